// The engines the regex benchmarks compare, behind one small interface: our engine and the
// installed peers (PCRE2 interpreted and JIT, RE2 in Latin-1 mode, Boost.Regex, Oniguruma and
// std::regex), each through its public API. Every engine compiles outside the timed part; a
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

class Engine {
  public:
    virtual ~Engine() = default;
    virtual const char* Name() const = 0;
    // Compiles `pattern`; false when the engine cannot take it (a construct it lacks).
    virtual bool Prepare(const char* pattern, bool ignoreCase) = 0;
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

// Engines by name: "vexora", "pcre2", "pcre2-jit", "re2", "boost", "onig", "std"; null for an
// unknown name.
std::unique_ptr<Engine> MakeEngine(const std::string& name);

// All of them, in the order the tables print them.
std::vector<std::unique_ptr<Engine>> MakeEngines(const std::vector<std::string>& names);

}  // namespace vexora::bench
