// compile_cost: what one compiled pattern costs, in our engine and in the installed peers
// (PCRE2 interpreted and JIT, RE2 in Latin-1 mode, Boost.Regex, Oniguruma, std::regex), and
// what one search of a short subject costs once everything is compiled. Two tables:
//
// Compiling. 1,000 distinct patterns, generated from a fixed seed: 850 small ones (words,
//   phrases, escaped punctuation, sets with counts, \d \w \s, alternations of words with and
//   without \b, repetitions, groups, ^ and $, lazy and counted dots) and 150 mid-size ones
//   (long alternations of words, log-line and key=value layouts, e-mail shapes, chains of small
//   pieces). Every pattern is in the syntax every engine reads the same way; the program checks
//   that each engine accepts each one and that all of them agree on matched / not matched over
//   a few sample lines. Per engine: microseconds per compile (each round compiles all 1,000
//   and keeps them alive; the median of the rounds' means), and the bytes each compiled pattern
//   holds once compiling has returned: the object the caller keeps (sizeof(vexora::Regex),
//   sizeof(RE2) ..., a pointer for the C libraries) plus the heap blocks that compiling left
//   live, plus for PCRE2-JIT the machine code, which its executable allocator keeps outside the
//   heap (PCRE2_INFO_JITSIZE). Heap bytes are counted by this program's own malloc, calloc,
//   realloc, free and aligned allocations, which forward to glibc's and add up
//   malloc_usable_size of each block; operator new reaches them as well, so the count is the
//   same for C and C++ engines. Memory an engine builds lazily at its first search (RE2's DFA
//   states, say) is not part of the figure.
// Searching. A dozen small patterns on 20-byte subjects, matching and not, anchored and not:
//   nanoseconds per call with everything the call needs kept across calls (our engine: one
//   MatchContext and one MatchResult given to MatchInto; PCRE2: pcre2_match with match data
//   made once from the pattern; RE2: RE2::Match asked for the whole match's span; Boost and
//   std::regex: one match_results; Oniguruma: one region), and our Find, which takes no
//   context from the caller and finds one of its own for each call. Each engine's answer is
//   checked against the expected one; a cell where it differs shows "wrong" and is left out of
//   the ratios and means.
//
//   compile_cost [--rounds N] [--engines NAME,NAME...]   (default 7 rounds, every engine)
//   compile_cost --patterns                             (prints the 1,000 patterns)
//
// Engine names: vexora, pcre2, pcre2-jit, re2, boost, onig, std. --help prints those lines; an
// option it does not know, a name it does not have or a bad count is an error (exit status 2);
// a pattern an engine refuses, or patterns the engines disagree on, end it with status 1.
// Run it pinned to one processor: taskset -c 2 build/release/bench/compile_cost
//
// The program uses only the engine's public operations (the constructor, MatchInto, Find), so
// that it keeps building however the engine's inside changes.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <oniguruma.h>
#include <pcre2.h>
#include <re2/re2.h>
#include <vexora/regex.h>

#include <boost/regex.hpp>

// ---------------------------------------------------------------------------------------------
// Heap accounting. Every allocation function of the C library is replaced by one that forwards
// to glibc's own and, while `counting` is set, adds the block's usable size to the live total
// (and takes it off again when the block is freed). The totals are only ever read as the
// difference between two moments inside one counting stretch, so blocks made before a stretch
// and freed inside it count as memory given back, which they are. Only the main thread runs.

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace heap {

bool counting = false;
int64_t liveBytes = 0;
int64_t liveBlocks = 0;
int64_t allocations = 0;  // blocks handed out, realloc included

inline void Added(void* block) {
    if (counting && block != nullptr) {
        liveBytes += static_cast<int64_t>(malloc_usable_size(block));
        ++liveBlocks;
        ++allocations;
    }
}

inline void Removed(void* block) {
    if (counting && block != nullptr) {
        liveBytes -= static_cast<int64_t>(malloc_usable_size(block));
        --liveBlocks;
    }
}

inline void* Aligned(size_t alignment, size_t size) {
    void* block = __libc_memalign(alignment, size);
    Added(block);
    return block;
}

struct Totals {
    int64_t bytes = 0;
    int64_t blocks = 0;
    int64_t allocations = 0;
};

inline Totals Now() {
    return {liveBytes, liveBlocks, allocations};
}

// Whether the replacement functions are the ones in use, for malloc and for operator new: a
// program linked so that they are not would report every engine as holding nothing.
bool Counts() {
    static void* volatile probe = nullptr;
    counting = true;
    const int64_t before = liveBytes;
    probe = std::malloc(1000);
    const bool fromMalloc = liveBytes - before >= 1000;
    std::free(probe);
    probe = ::operator new(1000);
    const bool fromNew = liveBytes - before >= 1000;
    ::operator delete(probe);
    const bool balanced = liveBytes == before;
    counting = false;
    return fromMalloc && fromNew && balanced;
}

}  // namespace heap

extern "C" {

[[gnu::used, gnu::visibility("default")]] void* malloc(size_t size) noexcept {
    void* block = __libc_malloc(size);
    heap::Added(block);
    return block;
}

[[gnu::used, gnu::visibility("default")]] void free(void* block) noexcept {
    heap::Removed(block);
    __libc_free(block);
}

[[gnu::used, gnu::visibility("default")]] void* calloc(size_t count, size_t size) noexcept {
    void* block = __libc_calloc(count, size);
    heap::Added(block);
    return block;
}

[[gnu::used, gnu::visibility("default")]] void* realloc(void* block, size_t size) noexcept {
    if (block == nullptr) return malloc(size);
    const int64_t before = heap::counting ? static_cast<int64_t>(malloc_usable_size(block)) : 0;
    void* moved = __libc_realloc(block, size);
    if (heap::counting) {
        if (moved != nullptr) {
            heap::liveBytes += static_cast<int64_t>(malloc_usable_size(moved)) - before;
            ++heap::allocations;
        } else if (size == 0) {  // glibc frees the block and returns null
            heap::liveBytes -= before;
            --heap::liveBlocks;
        }
    }
    return moved;
}

[[gnu::used, gnu::visibility("default")]] void* reallocarray(void* block, size_t count,
                                                             size_t size) noexcept {
    size_t total = 0;
    if (__builtin_mul_overflow(count, size, &total)) return nullptr;
    return realloc(block, total);
}

[[gnu::used, gnu::visibility("default")]] void* memalign(size_t alignment, size_t size) noexcept {
    return heap::Aligned(alignment, size);
}

[[gnu::used, gnu::visibility("default")]] void* aligned_alloc(size_t alignment,
                                                              size_t size) noexcept {
    return heap::Aligned(alignment, size);
}

[[gnu::used, gnu::visibility("default")]] int posix_memalign(void** out, size_t alignment,
                                                             size_t size) noexcept {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
    void* block = heap::Aligned(alignment, size);
    if (block == nullptr) return 12;  // ENOMEM
    *out = block;
    return 0;
}

[[gnu::used, gnu::visibility("default")]] void* valloc(size_t size) noexcept {
    return heap::Aligned(4096, size);
}

[[gnu::used, gnu::visibility("default")]] void* pvalloc(size_t size) noexcept {
    return heap::Aligned(4096, (size + 4095) & ~size_t{4095});
}

}  // extern "C"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// ---------------------------------------------------------------------------------------------
// The engines. Each keeps a row of slots, one compiled pattern per slot, made before any
// measurement so that the row's own storage is never counted; Compile fills a slot, Release
// empties it. Search runs one leftmost search of the whole subject with the per-call state the
// engine keeps (TimeSearches runs it `calls` times without a virtual call in between).

// One optional object per slot, made once: the objects are constructed in place and never move.
template <typename T>
class Slots {
  public:
    void Reserve(size_t count) { items = std::make_unique<std::optional<T>[]>(count); }
    std::optional<T>& operator[](size_t slot) { return items[slot]; }

  private:
    std::unique_ptr<std::optional<T>[]> items;
};

class Engine {
  public:
    virtual ~Engine() = default;
    virtual const char* Name() const = 0;
    virtual void Reserve(size_t slots) = 0;
    virtual bool Compile(size_t slot, const std::string& pattern) = 0;
    virtual void Release(size_t slot) = 0;
    // What the caller keeps for a compiled pattern besides the heap: the object, or a pointer.
    virtual size_t ObjectBytes() const = 0;
    // Memory the compiled pattern holds outside the heap (PCRE2's JIT code).
    virtual size_t OffHeapBytes(size_t) const { return 0; }
    // Makes whatever the searches of `slot` reuse (PCRE2's match data from the pattern).
    virtual void PrepareSearches(size_t) {}
    virtual bool Search(size_t slot, const std::string& subject) = 0;
    // Nanoseconds per call over `calls` searches; `found` gets how many matched.
    virtual double TimeSearches(size_t slot, const std::string& subject, long calls,
                                long& found) = 0;
    // The engine's words about its last refused pattern.
    std::string error;
};

template <typename Self>
class EngineBase : public Engine {
  public:
    bool Search(size_t slot, const std::string& subject) final {
        return static_cast<Self*>(this)->SearchIn(slot, subject);
    }
    double TimeSearches(size_t slot, const std::string& subject, long calls, long& found) final {
        Self& self = *static_cast<Self*>(this);
        long matched = 0;
        const auto begin = Clock::now();
        for (long k = 0; k < calls; ++k) {
            matched += self.SearchIn(slot, subject) ? 1 : 0;
            asm volatile("" ::: "memory");  // each call is made, none merged with the next
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        found = matched;
        return seconds * 1e9 / static_cast<double>(calls);
    }
};

// Ours: the constructor compiles; MatchInto with one kept context and result, or Find.
class OurEngine final : public EngineBase<OurEngine> {
  public:
    explicit OurEngine(bool find) : useFind(find) {}
    const char* Name() const override { return useFind ? "vexora Find" : "vexora"; }
    void Reserve(size_t slots) override { regexes.Reserve(slots); }
    bool Compile(size_t slot, const std::string& pattern) override {
        regexes[slot].emplace(std::string_view(pattern));
        return true;
    }
    void Release(size_t slot) override { regexes[slot].reset(); }
    size_t ObjectBytes() const override { return sizeof(vexora::Regex); }
    bool SearchIn(size_t slot, const std::string& subject) {
        const vexora::Regex& regex = *regexes[slot];
        if (useFind) return regex.Find(std::string_view(subject)).has_value();
        return regex.MatchInto(subject.data(), static_cast<int32_t>(subject.size()), 0, context,
                               result);
    }

  private:
    bool useFind;
    Slots<vexora::Regex> regexes;
    vexora::MatchContext context;
    vexora::MatchResult result;
};

// PCRE2 with the default contexts; the JIT variant compiles for complete matches and searches
// through pcre2_match, which hands over to the JIT code.
class Pcre2Engine final : public EngineBase<Pcre2Engine> {
  public:
    explicit Pcre2Engine(bool jit) : useJit(jit), checkData(pcre2_match_data_create(64, nullptr)) {}
    ~Pcre2Engine() override {
        for (size_t slot = 0; slot < codes.size(); ++slot) Release(slot);
        pcre2_match_data_free(checkData);
    }
    const char* Name() const override { return useJit ? "pcre2-jit" : "pcre2"; }
    void Reserve(size_t slots) override {
        codes.resize(slots, nullptr);
        data.resize(slots, nullptr);
    }
    bool Compile(size_t slot, const std::string& pattern) override {
        int code = 0;
        PCRE2_SIZE offset = 0;
        codes[slot] = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), 0,
                                    &code, &offset, nullptr);
        if (codes[slot] != nullptr &&
            (!useJit || pcre2_jit_compile(codes[slot], PCRE2_JIT_COMPLETE) == 0))
            return true;
        PCRE2_UCHAR message[160] = "the JIT refused it";
        if (codes[slot] == nullptr) pcre2_get_error_message(code, message, sizeof message);
        error = reinterpret_cast<const char*>(message);
        return false;
    }
    void Release(size_t slot) override {
        if (data[slot] != nullptr) pcre2_match_data_free(data[slot]);
        if (codes[slot] != nullptr) pcre2_code_free(codes[slot]);
        data[slot] = nullptr;
        codes[slot] = nullptr;
    }
    size_t ObjectBytes() const override { return sizeof(pcre2_code*); }
    size_t OffHeapBytes(size_t slot) const override {
        size_t size = 0;
        if (useJit) pcre2_pattern_info(codes[slot], PCRE2_INFO_JITSIZE, &size);
        return size;
    }
    void PrepareSearches(size_t slot) override {
        if (data[slot] == nullptr)
            data[slot] = pcre2_match_data_create_from_pattern(codes[slot], nullptr);
    }
    bool SearchIn(size_t slot, const std::string& subject) {
        pcre2_match_data* into = data[slot] != nullptr ? data[slot] : checkData;
        return pcre2_match(codes[slot], reinterpret_cast<PCRE2_SPTR>(subject.data()),
                           subject.size(), 0, useJit ? 0 : PCRE2_NO_JIT, into, nullptr) >= 0;
    }

  private:
    bool useJit;
    pcre2_match_data* checkData;  // for the agreement check, which makes no match data per slot
    std::vector<pcre2_code*> codes;
    std::vector<pcre2_match_data*> data;
};

class Re2Engine final : public EngineBase<Re2Engine> {
  public:
    Re2Engine() {
        options.set_encoding(RE2::Options::EncodingLatin1);
        options.set_log_errors(false);
    }
    const char* Name() const override { return "re2"; }
    void Reserve(size_t slots) override { regexes.Reserve(slots); }
    bool Compile(size_t slot, const std::string& pattern) override {
        regexes[slot].emplace(pattern, options);
        if (regexes[slot]->ok()) return true;
        error = regexes[slot]->error();
        return false;
    }
    void Release(size_t slot) override { regexes[slot].reset(); }
    size_t ObjectBytes() const override { return sizeof(RE2); }
    bool SearchIn(size_t slot, const std::string& subject) {
        re2::StringPiece match;
        return regexes[slot]->Match(subject, 0, subject.size(), RE2::UNANCHORED, &match, 1);
    }

  private:
    RE2::Options options;
    Slots<RE2> regexes;
};

// Perl syntax with the dot, ^ and $ as in our engine's defaults.
class BoostEngine final : public EngineBase<BoostEngine> {
  public:
    const char* Name() const override { return "boost"; }
    void Reserve(size_t slots) override { regexes.Reserve(slots); }
    bool Compile(size_t slot, const std::string& pattern) override {
        regexes[slot].emplace(pattern, boost::regex::perl | boost::regex::no_mod_s |
                                           boost::regex::no_mod_m | boost::regex::no_except);
        if (regexes[slot]->status() == 0) return true;
        error = "status " + std::to_string(regexes[slot]->status());
        return false;
    }
    void Release(size_t slot) override { regexes[slot].reset(); }
    size_t ObjectBytes() const override { return sizeof(boost::regex); }
    bool SearchIn(size_t slot, const std::string& subject) {
        return boost::regex_search(subject.begin(), subject.end(), match, *regexes[slot],
                                   boost::match_default | boost::match_not_dot_newline);
    }

  private:
    Slots<boost::regex> regexes;
    boost::match_results<std::string::const_iterator> match;
};

class OnigurumaEngine final : public EngineBase<OnigurumaEngine> {
  public:
    OnigurumaEngine() {
        static const bool initialized = [] {
            OnigEncoding encodings[] = {ONIG_ENCODING_ASCII};
            return onig_initialize(encodings, 1) == ONIG_NORMAL;
        }();
        (void)initialized;
        region = onig_region_new();
    }
    ~OnigurumaEngine() override {
        for (size_t slot = 0; slot < regexes.size(); ++slot) Release(slot);
        onig_region_free(region, 1);
    }
    const char* Name() const override { return "onig"; }
    void Reserve(size_t slots) override { regexes.resize(slots, nullptr); }
    bool Compile(size_t slot, const std::string& pattern) override {
        OnigErrorInfo info;
        const auto* begin = reinterpret_cast<const OnigUChar*>(pattern.data());
        const int code = onig_new(&regexes[slot], begin, begin + pattern.size(), ONIG_OPTION_NONE,
                                  ONIG_ENCODING_ASCII, ONIG_SYNTAX_PERL, &info);
        if (code == ONIG_NORMAL) return true;
        OnigUChar message[ONIG_MAX_ERROR_MESSAGE_LEN];
        onig_error_code_to_str(message, code, &info);
        error = reinterpret_cast<const char*>(message);
        regexes[slot] = nullptr;
        return false;
    }
    void Release(size_t slot) override {
        if (regexes[slot] != nullptr) onig_free(regexes[slot]);
        regexes[slot] = nullptr;
    }
    size_t ObjectBytes() const override { return sizeof(OnigRegex); }
    bool SearchIn(size_t slot, const std::string& subject) {
        const auto* begin = reinterpret_cast<const OnigUChar*>(subject.data());
        const auto* end = begin + subject.size();
        return onig_search(regexes[slot], begin, end, begin, end, region, ONIG_OPTION_NONE) >= 0;
    }

  private:
    std::vector<OnigRegex> regexes;
    OnigRegion* region = nullptr;
};

class StdEngine final : public EngineBase<StdEngine> {
  public:
    const char* Name() const override { return "std"; }
    void Reserve(size_t slots) override { regexes.Reserve(slots); }
    bool Compile(size_t slot, const std::string& pattern) override {
        try {
            regexes[slot].emplace(pattern, std::regex::ECMAScript);
        } catch (const std::regex_error& refused) {
            error = refused.what();
            regexes[slot].reset();
            return false;
        }
        return true;
    }
    void Release(size_t slot) override { regexes[slot].reset(); }
    size_t ObjectBytes() const override { return sizeof(std::regex); }
    bool SearchIn(size_t slot, const std::string& subject) {
        return std::regex_search(subject, match, *regexes[slot]);
    }

  private:
    Slots<std::regex> regexes;
    std::smatch match;
};

const char* const kEngineNames[] = {"vexora", "pcre2", "pcre2-jit", "re2", "boost", "onig", "std"};

std::unique_ptr<Engine> MakeEngine(const std::string& name) {
    if (name == "vexora") return std::make_unique<OurEngine>(false);
    if (name == "pcre2") return std::make_unique<Pcre2Engine>(false);
    if (name == "pcre2-jit") return std::make_unique<Pcre2Engine>(true);
    if (name == "re2") return std::make_unique<Re2Engine>();
    if (name == "boost") return std::make_unique<BoostEngine>();
    if (name == "onig") return std::make_unique<OnigurumaEngine>();
    if (name == "std") return std::make_unique<StdEngine>();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The patterns. A splitmix64 sequence from a fixed seed picks shapes and words, so every run
// and every machine gets the same 1,000 patterns.

class Random {
  public:
    explicit Random(uint64_t seed) : state(seed) {}
    uint64_t Next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }

  private:
    uint64_t state;
};

const char* const kWords[] = {
    "the",    "of",     "and",    "error",  "warning", "server", "client",  "request",
    "reply",  "user",   "admin",  "file",   "path",    "name",   "value",   "index",
    "count",  "total",  "start",  "end",    "open",    "close",  "read",    "write",
    "green",  "red",    "blue",   "alpha",  "beta",    "gamma",  "delta",   "north",
    "south",  "east",   "west",   "apple",  "orange",  "lemon",  "cherry",  "monday",
    "friday", "june",   "march",  "holmes", "watson",  "london", "paris",   "berlin",
    "token",  "parser", "buffer", "stream", "socket",  "thread", "queue",   "cache",
    "table",  "column", "order",  "price",  "amount",  "status", "version", "release",
};
const char* const kExtensions[] = {"txt", "log", "csv", "json", "html", "cpp", "png", "tar"};
const char* const kLevels[] = {"INFO", "WARN", "ERROR", "DEBUG", "TRACE", "FATAL"};
const char* const kDomains[] = {"com", "org", "net", "edu", "io", "de", "fr", "uk"};

template <typename T, size_t N>
const T& Pick(Random& random, const T (&items)[N]) {
    return items[random.Below(static_cast<int>(N))];
}

std::string Word(Random& random) {
    return Pick(random, kWords);
}

std::string Number(int value) {
    return std::to_string(value);
}

// `count` distinct words joined by '|'.
std::string Alternation(Random& random, int count) {
    std::vector<std::string> words;
    while (static_cast<int>(words.size()) < count) {
        std::string word = Word(random);
        if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
    }
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : "|") + word;
    return text;
}

// A small pattern; with `inner` set, only the shapes that may stand inside a longer one (no
// anchors).
std::string SmallPattern(Random& random, bool inner = false) {
    int shape = random.Below(12);
    if (inner && shape == 9) shape = 8;
    switch (shape) {
        case 0:
            return Word(random);
        case 1:
            return Word(random) + " " + Word(random);
        case 2:
            return Word(random) + "\\." + Pick(random, kExtensions);
        case 3: {
            const char low = static_cast<char>('a' + random.Below(10));
            const char high = static_cast<char>(low + 3 + random.Below(12));
            const int least = random.Between(1, 4);
            return std::string("[") + low + "-" + high + "]{" + Number(least) + "," +
                   Number(least + random.Between(1, 8)) + "}";
        }
        case 4:
            switch (random.Below(4)) {
                case 0:
                    return "\\d{" + Number(random.Between(1, 4)) + "}-\\d{" +
                           Number(random.Between(2, 6)) + "}";
                case 1:
                    return "\\w+\\s+" + Word(random);
                case 2:
                    return Word(random) + "\\s*=\\s*\\d+";
                default:
                    return "\\d+\\.\\d{" + Number(random.Between(1, 3)) + "," +
                           Number(random.Between(4, 6)) + "}";
            }
        case 5:
            return Alternation(random, random.Between(2, 6));
        case 6:
            return "\\b(?:" + Alternation(random, random.Between(2, 5)) + ")\\b";
        case 7: {
            if (random.Below(3) == 0) return "(?:" + Word(random) + ")+";
            static const char* const quantifiers[] = {"", "*", "+", "?", "{1,3}", "{2}"};
            const std::string letters = Word(random);
            std::string text;
            for (char letter : letters) text += letter + std::string(Pick(random, quantifiers));
            return text;
        }
        case 8:
            switch (random.Below(3)) {
                case 0:
                    return "(\\w+)\\s+(" + Word(random) + ")";
                case 1:
                    return "(" + Word(random) + "|" + Word(random) + ")(\\d+)";
                default:
                    return "(" + Word(random) + ")-(\\d{" + Number(random.Between(1, 5)) + "})";
            }
        case 9:
            switch (random.Below(4)) {
                case 0:
                    return "^" + Word(random);
                case 1:
                    return Word(random) + "$";
                case 2:
                    return "^" + Word(random) + "\\s+\\d+$";
                default:
                    return "^[A-Z][a-z]{" + Number(random.Between(1, 3)) + "," +
                           Number(random.Between(4, 9)) + "}:";
            }
        case 10:
            if (random.Below(2) == 0) {
                const std::string tag = Word(random);
                return "<" + tag + ">.*?</" + tag + ">";
            }
            return Word(random) + ".{0," + Number(random.Between(2, 30)) + "}" + Word(random);
        default:
            switch (random.Below(3)) {
                case 0:
                    return "[A-Z][a-z]+ " + Word(random);
                case 1:
                    return "[^,;" + std::string(1, static_cast<char>('a' + random.Below(26))) +
                           "]+" + Word(random);
                default:
                    return "[" + Word(random) + "]+";
            }
    }
}

std::string MidPattern(Random& random) {
    switch (random.Below(5)) {
        case 0:
            return "\\b(?:" + Alternation(random, random.Between(15, 40)) + ")\\b";
        case 1: {
            std::string levels;
            for (const char* level : kLevels)
                if (random.Below(3) != 0)
                    levels += (levels.empty() ? "" : "|") + std::string(level);
            if (levels.empty()) levels = Pick(random, kLevels);
            return "^(\\d{4})-(\\d{2})-(\\d{2})[ T](\\d{2}):(\\d{2}):(\\d{2})\\s+(?:" + levels +
                   ")\\s+\\[(" + Alternation(random, random.Between(2, 5)) + ")\\]\\s+" +
                   Word(random) + "\\s+(\\d+)";
        }
        case 2: {
            std::string domains;
            for (int k = random.Between(2, 5); k > 0; --k)
                domains += (domains.empty() ? "" : "|") + std::string(Pick(random, kDomains));
            return "\\b[A-Za-z0-9._%+-]+@(?:" + Alternation(random, random.Between(2, 6)) +
                   ")\\.(?:" + domains + ")\\b";
        }
        case 3: {
            const std::string keys = Alternation(random, random.Between(2, 5));
            const std::string more = Alternation(random, random.Between(2, 4));
            return "(?:" + keys + ")\\s*=\\s*(?:\"[^\"]*\"|\\d+|" + Word(random) +
                   ")(?:\\s*,\\s*(?:" + more + ")\\s*=\\s*(?:\"[^\"]*\"|\\d+))*";
        }
        default: {
            static const char* const joints[] = {"\\s+", ".*?", "\\W+", "[ ,;]"};
            const std::string joint = Pick(random, joints);
            std::string text;
            for (int k = random.Between(4, 8); k > 0; --k)
                text += (text.empty() ? "" : joint) + "(?:" + SmallPattern(random, true) + ")";
            return text;
        }
    }
}

struct Corpus {
    std::vector<std::string> patterns;  // the small ones, then the mid-size ones
    size_t smallCount = 0;
};

constexpr size_t kSmallPatterns = 850;
constexpr size_t kMidPatterns = 150;
constexpr size_t kMidMinimumLength = 60;

Corpus MakeCorpus() {
    Random random(20240601);
    Corpus corpus;
    std::set<std::string> seen;
    while (corpus.patterns.size() < kSmallPatterns) {
        std::string pattern = SmallPattern(random);
        if (seen.insert(pattern).second) corpus.patterns.push_back(std::move(pattern));
    }
    corpus.smallCount = corpus.patterns.size();
    while (corpus.patterns.size() < kSmallPatterns + kMidPatterns) {
        std::string pattern = MidPattern(random);
        if (pattern.size() >= kMidMinimumLength && seen.insert(pattern).second)
            corpus.patterns.push_back(std::move(pattern));
    }
    return corpus;
}

// Lines the agreement check searches with every pattern.
const char* const kSampleLines[] = {
    "2024-03-15 10:22:01 ERROR [server] request 42 from alice@example.com failed",
    "2024-03-15T10:22:07 INFO [client] reply 7 sent to bob@watson.org at friday",
    "holmes and watson read the file index.txt in london, value = 12, count=3",
    "Status: open; total 3.14159 of 100 items, price=\"9\", amount = 250",
    "<alpha>green red blue</alpha> north-1234 south-56 queue cache table",
    "release 2.0 of the parser: buffer, stream and socket, thread 9",
    "apple orange lemon cherry monday june march paris berlin gamma delta",
    "Version: 12 beta",
};

// ---------------------------------------------------------------------------------------------
// Output helpers.

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Ratio(double value, double reference) {
    if (!(reference > 0) || !(value > 0)) return "n/a";
    return Format("%.2fx", value / reference);
}

// ---------------------------------------------------------------------------------------------
// The compile table.

struct CompileFigures {
    double microsAll = 0;  // median over rounds of the mean per pattern
    double microsSmall = 0;
    double microsMid = 0;
    double bytesAll = 0;  // mean live bytes per compiled pattern
    double bytesSmall = 0;
    double bytesMid = 0;
    double blocks = 0;              // mean live heap blocks per compiled pattern
    double allocations = 0;         // mean blocks handed out while compiling one pattern
    double offHeap = 0;             // mean bytes outside the heap (JIT code), part of bytesAll
    size_t object = 0;              // what the caller keeps, part of bytesAll
    std::vector<double> bytesEach;  // per pattern
};

// Compiles every pattern once in every engine, and searches the sample lines with each; false
// when an engine refuses a pattern or the engines disagree, having said where.
bool CheckCorpus(const std::vector<std::unique_ptr<Engine>>& engines, const Corpus& corpus) {
    bool good = true;
    int disagreements = 0;
    long matched = 0, searched = 0;
    for (size_t slot = 0; slot < corpus.patterns.size(); ++slot) {
        const std::string& pattern = corpus.patterns[slot];
        std::vector<bool> compiled;
        for (const auto& engine : engines) {
            compiled.push_back(engine->Compile(slot, pattern));
            if (!compiled.back()) {
                std::printf("REFUSED by %s: %s (%s)\n", engine->Name(), pattern.c_str(),
                            engine->error.c_str());
                good = false;
            }
        }
        const auto diagnostics = vexora::Diagnose(pattern);
        if (!diagnostics.empty()) {
            std::printf("READ DIFFERENTLY by vexora: %s (%s at %d)\n", pattern.c_str(),
                        std::string(diagnostics[0].message).c_str(), diagnostics[0].offset);
            good = false;
        }
        for (const char* line : kSampleLines) {
            const std::string subject = line;
            std::string answers;
            for (size_t e = 0; e < engines.size(); ++e)
                answers += compiled[e] ? (engines[e]->Search(slot, subject) ? 'y' : 'n') : '-';
            ++searched;
            matched += answers[0] == 'y' ? 1 : 0;
            if (answers.find_first_not_of(answers[0]) != std::string::npos) {
                if (++disagreements <= 10) {
                    std::printf("DISAGREEMENT on /%s/ over \"%s\":", pattern.c_str(), line);
                    for (size_t e = 0; e < engines.size(); ++e)
                        std::printf(" %s=%c", engines[e]->Name(), answers[e]);
                    std::printf("\n");
                }
                good = false;
            }
        }
        for (const auto& engine : engines) engine->Release(slot);
    }
    if (disagreements > 10) std::printf("... %d disagreements in all\n", disagreements);
    if (good) {
        std::printf(
            "Checked: every engine compiles every pattern, and all agree on %ld searches "
            "of sample lines (%ld found a match, %ld did not)\n\n",
            searched, matched, searched - matched);
    }
    return good;
}

std::vector<CompileFigures> MeasureCompiles(const std::vector<std::unique_ptr<Engine>>& engines,
                                            const Corpus& corpus, int rounds) {
    const size_t total = corpus.patterns.size();
    const size_t small = corpus.smallCount;
    std::vector<CompileFigures> figures(engines.size());
    std::vector<std::vector<double>> all(engines.size()), smalls(engines.size()),
        mids(engines.size());
    // Time: the rounds go through the engines in turn, so that a slow stretch of the machine
    // falls on all of them.
    for (int round = 0; round < rounds; ++round) {
        for (size_t e = 0; e < engines.size(); ++e) {
            Engine& engine = *engines[e];
            const auto begin = Clock::now();
            for (size_t slot = 0; slot < small; ++slot) engine.Compile(slot, corpus.patterns[slot]);
            const auto middle = Clock::now();
            for (size_t slot = small; slot < total; ++slot)
                engine.Compile(slot, corpus.patterns[slot]);
            const auto end = Clock::now();
            for (size_t slot = 0; slot < total; ++slot) engine.Release(slot);
            const double first = std::chrono::duration<double, std::micro>(middle - begin).count();
            const double second = std::chrono::duration<double, std::micro>(end - middle).count();
            all[e].push_back((first + second) / static_cast<double>(total));
            smalls[e].push_back(first / static_cast<double>(small));
            mids[e].push_back(second / static_cast<double>(total - small));
        }
    }
    // Memory: each pattern's compile, with the ones before it still alive.
    for (size_t e = 0; e < engines.size(); ++e) {
        Engine& engine = *engines[e];
        CompileFigures& f = figures[e];
        f.microsAll = Median(all[e]);
        f.microsSmall = Median(smalls[e]);
        f.microsMid = Median(mids[e]);
        double smallBytes = 0, midBytes = 0;
        heap::counting = true;
        for (size_t slot = 0; slot < total; ++slot) {
            const heap::Totals before = heap::Now();
            engine.Compile(slot, corpus.patterns[slot]);
            const heap::Totals after = heap::Now();
            const double offHeap = static_cast<double>(engine.OffHeapBytes(slot));
            const double bytes = static_cast<double>(after.bytes - before.bytes) +
                                 static_cast<double>(engine.ObjectBytes()) + offHeap;
            (slot < small ? smallBytes : midBytes) += bytes;
            f.bytesEach.push_back(bytes);
            f.blocks += static_cast<double>(after.blocks - before.blocks);
            f.allocations += static_cast<double>(after.allocations - before.allocations);
            f.offHeap += offHeap;
        }
        heap::counting = false;
        for (size_t slot = 0; slot < total; ++slot) engine.Release(slot);
        const auto count = static_cast<double>(total);
        f.bytesAll = (smallBytes + midBytes) / count;
        f.bytesSmall = smallBytes / static_cast<double>(small);
        f.bytesMid = midBytes / static_cast<double>(total - small);
        f.blocks /= count;
        f.allocations /= count;
        f.offHeap /= count;
        f.object = engine.ObjectBytes();
    }
    return figures;
}

void PrintCompileTable(const std::vector<std::unique_ptr<Engine>>& engines,
                       const std::vector<CompileFigures>& figures, const Corpus& corpus,
                       int rounds) {
    size_t smallMin = SIZE_MAX, smallMax = 0, midMin = SIZE_MAX, midMax = 0, bytes = 0;
    for (size_t k = 0; k < corpus.patterns.size(); ++k) {
        const size_t length = corpus.patterns[k].size();
        bytes += length;
        if (k < corpus.smallCount) {
            smallMin = std::min(smallMin, length);
            smallMax = std::max(smallMax, length);
        } else {
            midMin = std::min(midMin, length);
            midMax = std::max(midMax, length);
        }
    }
    std::printf(
        "Compile: %zu distinct patterns, %zu small (%zu-%zu bytes) and %zu mid-size "
        "(%zu-%zu bytes), %.1f bytes on average; median of %d round(s)\n",
        corpus.patterns.size(), corpus.smallCount, smallMin, smallMax,
        corpus.patterns.size() - corpus.smallCount, midMin, midMax,
        static_cast<double>(bytes) / static_cast<double>(corpus.patterns.size()), rounds);
    std::printf(
        "  us: microseconds per compile; bytes: held per compiled pattern (object + live "
        "heap + JIT code); x jit: ratio to pcre2-jit\n\n");
    size_t jit = figures.size();
    for (size_t e = 0; e < engines.size(); ++e)
        if (std::strcmp(engines[e]->Name(), "pcre2-jit") == 0) jit = e;
    const auto reference = [&](double CompileFigures::*field) {
        return jit < figures.size() ? figures[jit].*field : 0.0;
    };
    std::printf("%-10s %9s %9s %9s %8s | %10s %10s %10s %8s | %6s %7s %9s %9s\n", "engine",
                "us all", "us small", "us mid", "x jit", "bytes all", "bytes sml", "bytes mid",
                "x jit", "object", "blocks", "allocs", "JIT code");
    for (size_t e = 0; e < engines.size(); ++e) {
        const CompileFigures& f = figures[e];
        std::printf(
            "%-10s %9.2f %9.2f %9.2f %8s | %10.0f %10.0f %10.0f %8s | %6zu %7.1f %9.1f %9s\n",
            engines[e]->Name(), f.microsAll, f.microsSmall, f.microsMid,
            Ratio(f.microsAll, reference(&CompileFigures::microsAll)).c_str(), f.bytesAll,
            f.bytesSmall, f.bytesMid,
            Ratio(f.bytesAll, reference(&CompileFigures::bytesAll)).c_str(), f.object, f.blocks,
            f.allocations, f.offHeap > 0 ? Format("%.0f", f.offHeap).c_str() : "-");
    }
    if (jit < figures.size()) {
        std::printf("\n%-10s %9s %9s %9s          | %10s %10s %10s\n", "x jit", "all", "small",
                    "mid", "all", "small", "mid");
        for (size_t e = 0; e < engines.size(); ++e) {
            const CompileFigures& f = figures[e];
            std::printf("%-10s %9s %9s %9s          | %10s %10s %10s\n", engines[e]->Name(),
                        Ratio(f.microsAll, figures[jit].microsAll).c_str(),
                        Ratio(f.microsSmall, figures[jit].microsSmall).c_str(),
                        Ratio(f.microsMid, figures[jit].microsMid).c_str(),
                        Ratio(f.bytesAll, figures[jit].bytesAll).c_str(),
                        Ratio(f.bytesSmall, figures[jit].bytesSmall).c_str(),
                        Ratio(f.bytesMid, figures[jit].bytesMid).c_str());
        }
    }
    std::printf(
        "\n  object: bytes the caller keeps (sizeof, or a pointer), part of bytes; blocks: "
        "live heap blocks per pattern; allocs: blocks handed out while compiling one; "
        "heap bytes are malloc_usable_size, without the allocator's 8-byte header per "
        "block\n");
    for (size_t e = 0; e < engines.size(); ++e) {
        if (std::strcmp(engines[e]->Name(), "vexora") != 0) continue;
        std::vector<size_t> order(corpus.patterns.size());
        for (size_t k = 0; k < order.size(); ++k) order[k] = k;
        const std::vector<double>& each = figures[e].bytesEach;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return each[a] > each[b]; });
        std::printf("  vexora's largest:");
        for (size_t k = 0; k < 3 && k < order.size(); ++k) {
            std::printf(" %.0f bytes for %s%s", each[order[k]], corpus.patterns[order[k]].c_str(),
                        k < 2 ? ";" : "");
        }
        std::printf("\n");
    }
    std::printf("\n");
}

// ---------------------------------------------------------------------------------------------
// The per-call table.

struct CallCase {
    const char* name;
    const char* pattern;
    const char* subject;  // 20 bytes
    bool matches;
};

const CallCase kCallCases[] = {
    {"literal", "world", "hello, world! again.", true},
    {"literal-none", "planet", "hello, world! again.", false},
    {"digits", "[0-9]+", "order number 4711 ok", true},
    {"digits-none", "[0-9]+", "no digits are here..", false},
    {"stamp ^$", "^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$", "2024-01-15T10:30:00Z", true},
    {"stamp-none-1st", "^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$", "x024-01-15T10:30:00Z",
     false},
    {"stamp-none-end", "^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$", "2024-01-15T10:30:00+",
     false},
    {"words \\b", "\\b(?:cat|dog|bird|fish)s?\\b", "we saw two dogs run.", true},
    {"words-none", "\\b(?:cat|dog|bird|fish)s?\\b", "we saw two cows run.", false},
    {"mail groups", "(\\w+)@(\\w+)\\.com", "mail bob@example.com", true},
    {"mail-none", "(\\w+)@(\\w+)\\.com", "mail bob at example.", false},
    {"request ^", "^GET /\\w*", "GET /index.html HTTP", true},
    {"request-none", "^GET /\\w*", "POST /index.htm HTTP", false},
};

struct CallFigure {
    bool wrong = false;
    double nanos = 0;
};

// Calls in a batch of about 10 ms for this engine and case.
long CallsPerBatch(Engine& engine, const std::string& subject) {
    long found = 0;
    long calls = 64;
    for (;;) {
        const double nanos = engine.TimeSearches(0, subject, calls, found);
        const double batch = nanos * static_cast<double>(calls);
        if (batch >= 2e6 || calls >= (1L << 30)) {
            return std::max(
                1L, static_cast<long>(static_cast<double>(calls) * 1e7 / std::max(batch, 1.0)));
        }
        calls *= 4;
    }
}

std::vector<std::vector<CallFigure>> MeasureCalls(
    const std::vector<std::unique_ptr<Engine>>& engines, int rounds) {
    std::vector<std::vector<CallFigure>> table;
    for (const CallCase& call : kCallCases) {
        const std::string pattern = call.pattern;
        const std::string subject = call.subject;
        std::vector<CallFigure> row(engines.size());
        std::vector<long> batch(engines.size(), 0);
        std::vector<std::vector<double>> samples(engines.size());
        for (size_t e = 0; e < engines.size(); ++e) {
            Engine& engine = *engines[e];
            if (!engine.Compile(0, pattern)) {
                std::printf("REFUSED by %s: %s (%s)\n", engine.Name(), call.pattern,
                            engine.error.c_str());
                row[e].wrong = true;
                continue;
            }
            engine.PrepareSearches(0);
            if (engine.Search(0, subject) != call.matches) {
                std::printf("MISMATCH: %s says %s for /%s/ on \"%s\"; not counted\n", engine.Name(),
                            call.matches ? "no match" : "a match", call.pattern, call.subject);
                row[e].wrong = true;
                continue;
            }
            batch[e] = CallsPerBatch(engine, subject);
        }
        for (int round = 0; round < rounds; ++round) {
            for (size_t e = 0; e < engines.size(); ++e) {
                if (row[e].wrong) continue;
                long found = 0;
                samples[e].push_back(engines[e]->TimeSearches(0, subject, batch[e], found));
                if (found != (call.matches ? batch[e] : 0)) row[e].wrong = true;
            }
        }
        for (size_t e = 0; e < engines.size(); ++e) {
            row[e].nanos = Median(samples[e]);
            engines[e]->Release(0);
        }
        table.push_back(row);
    }
    return table;
}

void PrintCallTable(const std::vector<std::unique_ptr<Engine>>& engines,
                    const std::vector<std::vector<CallFigure>>& table, int rounds) {
    size_t jit = engines.size();
    for (size_t e = 0; e < engines.size(); ++e)
        if (std::strcmp(engines[e]->Name(), "pcre2-jit") == 0) jit = e;
    std::printf(
        "Per call: one leftmost search of a 20-byte subject, ns per call (median of %d "
        "batch(es) of about 10 ms); vexora keeps a MatchContext and MatchResult for "
        "MatchInto, vexora Find is given no context\n\n",
        rounds);
    std::printf("%-16s %-6s", "case", "match");
    for (const auto& engine : engines) std::printf(" %11s", engine->Name());
    std::printf("\n");
    for (size_t c = 0; c < table.size(); ++c) {
        std::printf("%-16s %-6s", kCallCases[c].name, kCallCases[c].matches ? "yes" : "no");
        for (const CallFigure& figure : table[c])
            std::printf(" %11s", figure.wrong ? "wrong" : Format("%.1f", figure.nanos).c_str());
        std::printf("\n");
    }
    if (jit == engines.size()) return;
    std::printf("\nRatio to pcre2-jit (below 1: faster)\n\n");
    std::printf("%-16s %-6s", "case", "match");
    for (const auto& engine : engines) std::printf(" %11s", engine->Name());
    std::printf("\n");
    std::vector<double> logSums(engines.size(), 0);
    std::vector<int> counted(engines.size(), 0);
    for (size_t c = 0; c < table.size(); ++c) {
        std::printf("%-16s %-6s", kCallCases[c].name, kCallCases[c].matches ? "yes" : "no");
        const CallFigure& reference = table[c][jit];
        for (size_t e = 0; e < engines.size(); ++e) {
            const CallFigure& figure = table[c][e];
            if (figure.wrong || reference.wrong) {
                std::printf(" %11s", "n/a");
                continue;
            }
            const double ratio = figure.nanos / reference.nanos;
            logSums[e] += std::log(ratio);
            ++counted[e];
            std::printf(" %11s", Format("%.2fx", ratio).c_str());
        }
        std::printf("\n");
    }
    std::printf("%-23s", "geometric mean");
    for (size_t e = 0; e < engines.size(); ++e) {
        std::printf(" %11s", counted[e] ? Format("%.2fx", std::exp(logSums[e] / counted[e])).c_str()
                                        : "n/a");
    }
    std::printf("\n");
}

// ---------------------------------------------------------------------------------------------

constexpr const char* kUsage =
    "usage: compile_cost [--rounds N] [--engines NAME,NAME...]   (default 7 rounds, every "
    "engine)\n"
    "       compile_cost --patterns                             (prints the 1,000 patterns)\n";

struct Options {
    int rounds = 7;
    std::vector<std::string> engines;
    bool help = false;
    bool listPatterns = false;
};

bool ReadOptions(int argc, char** argv, Options& options) {
    for (int k = 1; k < argc; ++k) {
        const std::string argument = argv[k];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--patterns") {
            options.listPatterns = true;
        } else if (argument == "--rounds" && k + 1 < argc) {
            char* end = nullptr;
            const long rounds = std::strtol(argv[++k], &end, 10);
            if (end == argv[k] || *end != '\0' || rounds < 1 || rounds > 1000) {
                std::fprintf(stderr, "compile_cost: --rounds %s: not a count from 1 to 1000\n",
                             argv[k]);
                return false;
            }
            options.rounds = static_cast<int>(rounds);
        } else if (argument == "--engines" && k + 1 < argc) {
            const std::string list = argv[++k];
            options.engines.clear();
            size_t from = 0;
            for (;;) {
                const size_t comma = list.find(',', from);
                const std::string name = list.substr(from, comma - from);
                if (std::find(std::begin(kEngineNames), std::end(kEngineNames), name) ==
                    std::end(kEngineNames)) {
                    std::fprintf(stderr, "compile_cost: --engines: no engine named \"%s\"\n",
                                 name.c_str());
                    return false;
                }
                options.engines.push_back(name);
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
        } else {
            std::fprintf(stderr, "compile_cost: %s: %s\n", argument.c_str(),
                         argument == "--rounds"    ? "needs a count"
                         : argument == "--engines" ? "needs a list of names"
                                                   : "unknown argument");
            return false;
        }
    }
    if (options.engines.empty())
        options.engines.assign(std::begin(kEngineNames), std::end(kEngineNames));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ReadOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    for (const CallCase& call : kCallCases) {
        if (std::strlen(call.subject) != 20) {
            std::fprintf(stderr, "compile_cost: the subject of %s is not 20 bytes\n", call.name);
            return 1;
        }
    }
    if (!heap::Counts()) {
        std::fprintf(stderr,
                     "compile_cost: the heap is not counted: the C library's allocation "
                     "functions were not replaced\n");
        return 1;
    }
    const Corpus corpus = MakeCorpus();
    if (options.listPatterns) {
        for (size_t k = 0; k < corpus.patterns.size(); ++k)
            std::printf("%s\t%s\n", k < corpus.smallCount ? "small" : "mid",
                        corpus.patterns[k].c_str());
        return 0;
    }
    std::vector<std::unique_ptr<Engine>> engines;
    for (const std::string& name : options.engines) engines.push_back(MakeEngine(name));
    for (const auto& engine : engines) engine->Reserve(corpus.patterns.size());

    // The check also warms every engine up: whatever an engine makes once per process (tables,
    // caches) is made here, and is not charged to a pattern below.
    if (!CheckCorpus(engines, corpus)) {
        std::printf("compile_cost: the patterns are not read alike by every engine\n");
        return 1;
    }
    const std::vector<CompileFigures> compiles = MeasureCompiles(engines, corpus, options.rounds);
    PrintCompileTable(engines, compiles, corpus, options.rounds);

    // The per-call table has our Find beside our kept-context call.
    for (size_t e = 0; e < engines.size(); ++e) {
        if (std::strcmp(engines[e]->Name(), "vexora") == 0) {
            engines.insert(engines.begin() + static_cast<long>(e) + 1,
                           std::make_unique<OurEngine>(true));
            engines[e + 1]->Reserve(corpus.patterns.size());
            break;
        }
    }
    const auto calls = MeasureCalls(engines, options.rounds);
    PrintCallTable(engines, calls, options.rounds);
    return 0;
}
