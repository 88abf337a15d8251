// The engines the regex benchmarks compare, behind one small interface: our engine and the
// installed peers (PCRE2 interpreted and JIT, RE2 in Latin-1 mode, Boost.Regex, Oniguruma,
// std::regex, and where they were found at build time Rust's regex crate, Hyperscan and ICU),
// each through its public API. Every engine compiles outside the timed part; a
// search reports a match, no match, or an error the engine gave (a match limit, a complexity or
// stack exception), so that an error is never counted as "no match".
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace vexora::bench {

enum class Outcome { Match, NoMatch, Error };

struct Span {
    size_t start = 0;
    size_t end = 0;
};

// Every non-overlapping leftmost match of one subject, or where finding them stopped on an error.
struct Tally {
    long count = 0;
    long length = 0;
    bool error = false;
};

// How a pattern is read. By default subject and pattern are bytes, and the classes, word
// boundaries and case folding are ASCII; `unicode` reads both as UTF-8, with Unicode classes,
// properties and case folding.
struct Syntax {
    bool ignoreCase = false;
    bool unicode = false;
};

class Engine {
  public:
    virtual ~Engine() = default;
    virtual const char* Name() const = 0;
    // Whether the engine finds the leftmost match with the usual backtracking preferences
    // (first alternative, greedy quantifiers), so that its counts and speed compare directly.
    virtual bool ExactSemantics() const { return true; }
    // Compiles `pattern`; false when the engine cannot take it (a construct or a mode it lacks).
    virtual bool Prepare(const char* pattern, Syntax syntax) = 0;
    // The leftmost match in `text` from `at` on.
    virtual Outcome Find(const std::string& text, size_t at, Span& span) = 0;
    // Every non-overlapping leftmost match; after an empty match the next search starts one
    // byte further on.
    virtual Tally FindAll(const std::string& text) = 0;
    // What the engine said about its last error.
    const std::string& ErrorText() const { return errorText; }

  protected:
    std::string errorText;
};

// Engines by name: "vexora", "pcre2", "pcre2-jit", "re2", "boost", "onig", "std", and when
// built in, "rust", "hyperscan" and "icu"; null for an unknown name or one not built in.
std::unique_ptr<Engine> MakeEngine(const std::string& name);

// The names of a comma-separated list, as the benchmarks' --engines options take them.
std::vector<std::string> SplitNames(const std::string& list);

// The named engines that are built in, in the order given.
std::vector<std::unique_ptr<Engine>> MakeEngines(const std::vector<std::string>& names);

}  // namespace vexora::bench
