// Hyperscan in block mode. It reports every end of a match rather than leftmost-first
// matches, so the non-overlapping matches are rebuilt from its reports: with the leftmost
// start of each end (HS_FLAG_SOM_LEFTMOST, where the pattern compiles with it), a match is the
// leftmost start seen, extended to the last end reported for it, and a report that starts
// inside a match already taken is dropped. Where the start is not tracked, a run of adjacent
// ends counts as one match, of unknown length (0). That is leftmost-longest at best, so the
// tables mark the engine as having different semantics. It has no back-references and no
// look-around, and a pattern that can match the empty string is refused. A pattern over its
// length limit that is one alternation group between a plain prefix and suffix, as a large
// word list is, is compiled as one expression per alternative, Hyperscan's own way with
// such sets.
#include <hs/hs.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench/optional_peers.h"

namespace vexora::bench {

namespace {

// Rebuilds the matches from Hyperscan's reports, which come in the order of their ends.
class MatchRebuilder {
  public:
    explicit MatchRebuilder(bool startsKnown) : withStarts(startsKnown) {}
    void Report(size_t from, size_t to) {
        if (!withStarts) {
            if (open && to == current.end + 1) {
                current.start = current.end = to;
                return;
            }
            Close();
            current = {to, to};
            open = true;
            return;
        }
        if (from < taken) return;  // inside a match already counted
        if (!open) {
            current = {from, to};
            open = true;
        } else if (from <= current.start) {
            current = {from, to};  // the same start reaching further, or one more to the left
        } else if (from >= current.end) {
            Close();
            current = {from, to};
            open = true;
        }
    }
    // Ends the match being built; the matches so far are in `matches`.
    void Close() {
        if (!open) return;
        matches.push_back(current);
        taken = current.end;
        open = false;
    }
    std::vector<Span> matches;

  private:
    bool withStarts;
    bool open = false;
    Span current;
    size_t taken = 0;
};

// The alternatives of a pattern shaped PREFIX(?:A|B|...)SUFFIX, each as PREFIX(?:A)SUFFIX,
// where PREFIX and SUFFIX hold no group, class or alternation and no quantifier follows the
// group; empty for any other pattern.
std::vector<std::string> SplitAlternation(std::string_view pattern) {
    const size_t open = pattern.find("(?:");
    if (open == std::string_view::npos) return {};
    std::vector<std::string> alternatives(1);
    int depth = 0;
    bool inClass = false;
    size_t close = std::string_view::npos;
    for (size_t k = open + 3; k < pattern.size() && close == std::string_view::npos; ++k) {
        const char c = pattern[k];
        if (c == '\\' && k + 1 < pattern.size()) {
            alternatives.back() += pattern.substr(k++, 2);
            continue;
        }
        if (inClass) {
            inClass = c != ']';
        } else if (c == '[') {
            inClass = true;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && depth == 0) {
            close = k;
            continue;
        } else if (c == ')') {
            --depth;
        } else if (c == '|' && depth == 0) {
            alternatives.emplace_back();
            continue;
        }
        alternatives.back() += c;
    }
    if (close == std::string_view::npos || alternatives.size() < 2) return {};
    const std::string_view prefix = pattern.substr(0, open), suffix = pattern.substr(close + 1);
    const auto plain = [](std::string_view part) {
        return part.find_first_of("()[]|") == std::string_view::npos;
    };
    if (!plain(prefix) || !plain(suffix) ||
        (!suffix.empty() && std::string_view("*+?{").find(suffix[0]) != std::string_view::npos))
        return {};
    for (std::string& alternative : alternatives)
        alternative = std::string(prefix) + "(?:" + alternative + ")" + std::string(suffix);
    return alternatives;
}

class HyperscanEngine final : public Engine {
  public:
    ~HyperscanEngine() override { Release(); }
    const char* Name() const override { return "hyperscan"; }
    bool ExactSemantics() const override { return false; }
    bool Prepare(const char* pattern, Syntax syntax) override {
        Release();
        unsigned flags = syntax.ignoreCase ? HS_FLAG_CASELESS : 0;
        if (syntax.unicode) flags |= HS_FLAG_UTF8 | HS_FLAG_UCP;
        withStarts = Compile(pattern, flags | HS_FLAG_SOM_LEFTMOST);
        if (!withStarts && !Compile(pattern, flags)) return false;
        return hs_alloc_scratch(database, &scratch) == HS_SUCCESS;
    }
    Outcome Find(const std::string& text, size_t at, Span& span) override {
        std::vector<Span> matches;
        if (!Scan(text, matches)) return Outcome::Error;
        for (const Span& match : matches) {
            if (match.start >= at) {
                span = match;
                return Outcome::Match;
            }
        }
        return Outcome::NoMatch;
    }
    Tally FindAll(const std::string& text) override {
        Tally tally;
        std::vector<Span> matches;
        tally.error = !Scan(text, matches);
        for (const Span& match : matches) {
            ++tally.count;
            tally.length += static_cast<long>(match.end - match.start);
        }
        return tally;
    }

  private:
    bool Compile(const char* pattern, unsigned flags) {
        hs_compile_error_t* error = nullptr;
        if (hs_compile(pattern, flags, HS_MODE_BLOCK, nullptr, &database, &error) == HS_SUCCESS)
            return true;
        errorText = error->message;
        hs_free_compile_error(error);
        database = nullptr;
        const std::vector<std::string> alternatives = SplitAlternation(pattern);
        if (alternatives.empty()) return false;
        std::vector<const char*> expressions;
        for (const std::string& alternative : alternatives)
            expressions.push_back(alternative.c_str());
        const std::vector<unsigned> allFlags(expressions.size(), flags), ids(expressions.size(), 0);
        if (hs_compile_multi(expressions.data(), allFlags.data(), ids.data(),
                             static_cast<unsigned>(expressions.size()), HS_MODE_BLOCK, nullptr,
                             &database, &error) == HS_SUCCESS)
            return true;
        errorText = error->message;
        hs_free_compile_error(error);
        database = nullptr;
        return false;
    }
    bool Scan(const std::string& text, std::vector<Span>& matches) {
        MatchRebuilder rebuilder(withStarts);
        const auto onMatch = [](unsigned, unsigned long long from, unsigned long long to, unsigned,
                                void* context) {
            static_cast<MatchRebuilder*>(context)->Report(from, to);
            return 0;
        };
        const hs_error_t rc = hs_scan(database, text.data(), static_cast<unsigned>(text.size()), 0,
                                      scratch, onMatch, &rebuilder);
        rebuilder.Close();
        matches = std::move(rebuilder.matches);
        if (rc == HS_SUCCESS) return true;
        errorText = "scan failed";
        return false;
    }
    void Release() {
        if (scratch != nullptr) hs_free_scratch(scratch);
        if (database != nullptr) hs_free_database(database);
        scratch = nullptr;
        database = nullptr;
    }
    hs_database_t* database = nullptr;
    hs_scratch_t* scratch = nullptr;
    bool withStarts = false;
};

}  // namespace

std::unique_ptr<Engine> MakeHyperscanEngine() {
    return std::make_unique<HyperscanEngine>();
}

}  // namespace vexora::bench
