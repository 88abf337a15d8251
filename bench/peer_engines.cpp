#include "bench/peer_engines.h"

#include <cstdint>
#include <cstring>
#include <regex>
#include <sstream>
#include <stdexcept>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <oniguruma.h>
#include <pcre2.h>
#include <re2/re2.h>

#include <boost/regex.hpp>

#include "bench/engine_base.h"
#include "bench/optional_peers.h"
#include "regex/regex.h"

namespace vexora::bench {

namespace {

// The search of Boost.Regex and std::regex, which share the shape of their interface: `search`
// runs the engine over the text from `at` to the end into `match`, and a search the engine
// could not finish throws `Error` (a complexity or stack bound), reported as an error.
template <typename Error, typename Results, typename Search>
Outcome FindWithIterators(const std::string& text, size_t at, Span& span, const Results& match,
                          std::string& errorText, Search search) {
    try {
        // `match` is the caller's own object, which the callback fills; it is read below only
        // after a successful search.
        if (!search(text.begin() + static_cast<long>(at), text.end())) return Outcome::NoMatch;
    } catch (const Error& error) {
        errorText = error.what();
        return Outcome::Error;
    }
    // Measured from the start of the text and not from `at`, since the iterators point into the
    // whole string.
    span.start = static_cast<size_t>(match[0].first - text.begin());
    span.end = static_cast<size_t>(match[0].second - text.begin());
    return Outcome::Match;
}

class OurEngine final : public EngineBase<OurEngine> {
  public:
    const char* Name() const override { return "vexora"; }
    bool Prepare(const char* pattern, Syntax syntax) override {
        regex.Compile(
            pattern, static_cast<int32_t>(std::strlen(pattern)),
            (syntax.ignoreCase ? vexora::IgnoreCase : 0) | (syntax.unicode ? vexora::Utf8 : 0));
        return true;
    }
    Outcome FindAt(const std::string& text, size_t at, Span& span) {
        if (!regex.MatchInto(text.data(), static_cast<int32_t>(text.size()),
                             static_cast<int32_t>(at), context, result)) {
            if (!context.budgetExhausted) return Outcome::NoMatch;
            errorText = "step budget";
            return Outcome::Error;
        }
        span.start = static_cast<size_t>(result[2]);
        span.end = static_cast<size_t>(result[3]);
        return Outcome::Match;
    }

  private:
    vexora::Regex regex;
    vexora::MatchContext context;
    vexora::MatchResult result;
};

// The JIT gets a stack of up to 256 MB instead of its 32 KB default, so that it fails only
// where the interpreter's limits would stop it too. Unicode rows use UTF-8 with Unicode
// properties for \w, \d, \s and \b; PCRE2 checks that the subject is valid UTF-8 on the
// search from its start, and the searches after it skip that check, which would otherwise
// cost a pass over the whole subject per match.
class Pcre2Engine final : public EngineBase<Pcre2Engine> {
  public:
    explicit Pcre2Engine(bool jit) : useJit(jit) {
        if (useJit) {
            jitStack = pcre2_jit_stack_create(32 * 1024, 256 * 1024 * 1024, nullptr);
            matchContext = pcre2_match_context_create(nullptr);
            pcre2_jit_stack_assign(matchContext, nullptr, jitStack);
        }
    }
    ~Pcre2Engine() override {
        Release();
        if (matchContext != nullptr) pcre2_match_context_free(matchContext);
        if (jitStack != nullptr) pcre2_jit_stack_free(jitStack);
    }
    const char* Name() const override { return useJit ? "pcre2-jit" : "pcre2"; }
    bool Prepare(const char* pattern, Syntax syntax) override {
        Release();
        int error = 0;
        PCRE2_SIZE offset = 0;
        uint32_t options = syntax.ignoreCase ? PCRE2_CASELESS : 0;
        if (syntax.unicode) options |= PCRE2_UTF | PCRE2_UCP;
        code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, options,
                             &error, &offset, nullptr);
        if (code == nullptr) return false;
        if (useJit && pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) != 0) return false;
        data = pcre2_match_data_create_from_pattern(code, nullptr);
        utf = syntax.unicode;
        return true;
    }
    Outcome FindAt(const std::string& text, size_t at, Span& span) {
        uint32_t options = useJit ? 0 : PCRE2_NO_JIT;
        // Only where `at` starts a character: elsewhere PCRE2 is left to report the bad offset.
        if (utf && at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            options |= PCRE2_NO_UTF_CHECK;
        const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), at,
                                   options, data, matchContext);
        if (rc == PCRE2_ERROR_NOMATCH) return Outcome::NoMatch;
        if (rc < 0) {
            PCRE2_UCHAR message[128];
            pcre2_get_error_message(rc, message, sizeof message);
            errorText = reinterpret_cast<const char*>(message);
            return Outcome::Error;
        }
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        span.start = ovector[0];
        span.end = ovector[1];
        return Outcome::Match;
    }

  private:
    void Release() {
        if (data != nullptr) pcre2_match_data_free(data);
        if (code != nullptr) pcre2_code_free(code);
        data = nullptr;
        code = nullptr;
    }
    bool useJit;
    bool utf = false;
    pcre2_code* code = nullptr;
    pcre2_match_data* data = nullptr;
    pcre2_jit_stack* jitStack = nullptr;
    pcre2_match_context* matchContext = nullptr;
};

// RE2 has no back-references and no look-around; such patterns do not compile. Unicode rows
// use UTF-8, where RE2's \w, \s, \d and \b still stay ASCII. Its memory budget is raised
// from 8 MB to 1 GB, as Rust's regex gets, so that a pattern of thousands of words compiles
// and keeps its DFA instead of falling back to the slow simulation.
constexpr int64_t kRe2Memory = int64_t{1} << 30;

class Re2Engine final : public EngineBase<Re2Engine> {
  public:
    const char* Name() const override { return "re2"; }
    bool Prepare(const char* pattern, Syntax syntax) override {
        RE2::Options options;
        options.set_encoding(syntax.unicode ? RE2::Options::EncodingUTF8
                                            : RE2::Options::EncodingLatin1);
        options.set_case_sensitive(!syntax.ignoreCase);
        options.set_max_mem(kRe2Memory);
        options.set_log_errors(false);
        regex = std::make_unique<RE2>(pattern, options);
        return regex->ok();
    }
    Outcome FindAt(const std::string& text, size_t at, Span& span) {
        const re2::StringPiece subject(text);
        re2::StringPiece match;
        if (!regex->Match(subject, at, text.size(), RE2::UNANCHORED, &match, 1))
            return Outcome::NoMatch;
        span.start = static_cast<size_t>(match.data() - text.data());
        span.end = span.start + match.size();
        return Outcome::Match;
    }

  private:
    std::unique_ptr<RE2> regex;
};

// Perl syntax with the dot, ^ and $ as in our engine's defaults. A search that exceeds Boost's
// complexity or memory bounds throws; that is reported as an error. Bytes only.
class BoostEngine final : public EngineBase<BoostEngine> {
  public:
    const char* Name() const override { return "boost"; }
    bool Prepare(const char* pattern, Syntax syntax) override {
        if (syntax.unicode) return false;
        auto flags = boost::regex::perl | boost::regex::no_mod_s | boost::regex::no_mod_m |
                     boost::regex::no_except;
        if (syntax.ignoreCase) flags |= boost::regex::icase;
        regex.assign(pattern, flags);
        return regex.status() == 0;
    }
    Outcome FindAt(const std::string& text, size_t at, Span& span) {
        auto flags = boost::match_default | boost::match_not_dot_newline;
        if (at > 0) flags |= boost::match_prev_avail;
        return FindWithIterators<std::runtime_error>(
            text, at, span, match, errorText, [&](auto begin, auto end) {
                return boost::regex_search(begin, end, match, regex, flags);
            });
    }

  private:
    boost::regex regex;
    boost::match_results<std::string::const_iterator> match;
};

// Perl syntax, in ASCII or, for unicode rows, in UTF-8.
class OnigurumaEngine final : public EngineBase<OnigurumaEngine> {
  public:
    OnigurumaEngine() {
        static const bool initialized = [] {
            OnigEncoding encodings[] = {ONIG_ENCODING_ASCII, ONIG_ENCODING_UTF8};
            return onig_initialize(encodings, 2) == ONIG_NORMAL;
        }();
        (void)initialized;
        region = onig_region_new();
    }
    ~OnigurumaEngine() override {
        Release();
        onig_region_free(region, 1);
    }
    const char* Name() const override { return "onig"; }
    bool Prepare(const char* pattern, Syntax syntax) override {
        Release();
        OnigErrorInfo info;
        const auto* begin = reinterpret_cast<const OnigUChar*>(pattern);
        return onig_new(&regex, begin, begin + std::strlen(pattern),
                        syntax.ignoreCase ? ONIG_OPTION_IGNORECASE : ONIG_OPTION_NONE,
                        syntax.unicode ? ONIG_ENCODING_UTF8 : ONIG_ENCODING_ASCII, ONIG_SYNTAX_PERL,
                        &info) == ONIG_NORMAL;
    }
    Outcome FindAt(const std::string& text, size_t at, Span& span) {
        const auto* begin = reinterpret_cast<const OnigUChar*>(text.data());
        const auto* stop = begin + text.size();
        const int rc = onig_search(regex, begin, stop, begin + at, stop, region, ONIG_OPTION_NONE);
        if (rc == ONIG_MISMATCH) return Outcome::NoMatch;
        if (rc < 0) {
            OnigUChar message[ONIG_MAX_ERROR_MESSAGE_LEN];
            onig_error_code_to_str(message, rc);
            errorText = reinterpret_cast<const char*>(message);
            return Outcome::Error;
        }
        span.start = static_cast<size_t>(region->beg[0]);
        span.end = static_cast<size_t>(region->end[0]);
        return Outcome::Match;
    }

  private:
    void Release() {
        if (regex != nullptr) onig_free(regex);
        regex = nullptr;
    }
    OnigRegex regex = nullptr;
    OnigRegion* region = nullptr;
};

// ECMAScript syntax: no look-behind and no inline options, which fail to compile. std::regex
// recurses once per subject byte, so callers run it on a thread with a large stack. Bytes only.
class StdEngine final : public EngineBase<StdEngine> {
  public:
    const char* Name() const override { return "std"; }
    bool Prepare(const char* pattern, Syntax syntax) override {
        if (syntax.unicode) return false;
        auto flags = std::regex::ECMAScript;
        if (syntax.ignoreCase) flags |= std::regex::icase;
        try {
            regex = std::regex(pattern, flags);
        } catch (const std::regex_error&) {
            return false;
        }
        return true;
    }
    Outcome FindAt(const std::string& text, size_t at, Span& span) {
        auto flags = std::regex_constants::match_default;
        if (at > 0) flags |= std::regex_constants::match_prev_avail;
        return FindWithIterators<std::regex_error>(
            text, at, span, match, errorText, [&](auto begin, auto end) {
                return std::regex_search(begin, end, match, regex, flags);
            });
    }

  private:
    std::regex regex;
    // Holds iterators into the last text searched, so it is meaningful only while that string
    // lives unchanged.
    std::smatch match;
};

}  // namespace

std::unique_ptr<Engine> MakeEngine(const std::string& name) {
    if (name == "vexora") return std::make_unique<OurEngine>();
    if (name == "pcre2") return std::make_unique<Pcre2Engine>(false);
    if (name == "pcre2-jit") return std::make_unique<Pcre2Engine>(true);
    if (name == "re2") return std::make_unique<Re2Engine>();
    if (name == "boost") return std::make_unique<BoostEngine>();
    if (name == "onig") return std::make_unique<OnigurumaEngine>();
    if (name == "std") return std::make_unique<StdEngine>();
    if (name == "rust") return MakeRustEngine();
    if (name == "hyperscan") return MakeHyperscanEngine();
    if (name == "icu") return MakeIcuEngine();
    return nullptr;
}

std::vector<std::unique_ptr<Engine>> MakeEngines(const std::vector<std::string>& names) {
    std::vector<std::unique_ptr<Engine>> engines;
    for (const std::string& name : names) {
        if (auto engine = MakeEngine(name)) engines.push_back(std::move(engine));
    }
    return engines;
}

std::vector<std::string> SplitNames(const std::string& list) {
    std::vector<std::string> names;
    std::stringstream stream(list);
    for (std::string name; std::getline(stream, name, ',');) names.push_back(name);
    return names;
}

}  // namespace vexora::bench
