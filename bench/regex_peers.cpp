// regex_peers: our engine side by side with the installed peers (PCRE2 interpreted and JIT,
// RE2 in Latin-1 mode, Boost.Regex, Oniguruma, std::regex) on one table of workloads. Every
// engine compiles outside the timed part and finds all non-overlapping leftmost matches,
// stepping one byte past an empty match; the counts show where engines disagree.
//
//   regex_peers [text-file]      (without a file: a generated English-like haystack of 1 MB)
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <oniguruma.h>
#include <pcre2.h>
#include <re2/re2.h>

#include <boost/regex.hpp>

#include "bench/haystack.h"
#include "regex/core/regex.h"

namespace {

struct Workload {
    const char* name;
    const char* pattern;
    bool ignoreCase;
    int haystack;  // 0 the text, 1 "x=" and 10,000 x, 2 1,000 A
    bool backReference;
    bool lookBehind;
};

const Workload kWorkloads[] = {
    {"literal", "Sherlock Holmes", false, 0, false, false},
    {"literal-i", "Sherlock Holmes", true, 0, false, false},
    {"names", "Sherlock Holmes|John Watson|Irene Adler|Inspector Lestrade|Professor Moriarty",
     false, 0, false, false},
    {"names-i", "Sherlock Holmes|John Watson|Irene Adler|Inspector Lestrade|Professor Moriarty",
     true, 0, false, false},
    {"sher|hol", "Sher[a-z]+|Hol[a-z]+", false, 0, false, false},
    {"words", "\\b[0-9A-Za-z_]+\\b", false, 0, false, false},
    {"long-words", "\\b[0-9A-Za-z_]{12,}\\b", false, 0, false, false},
    {"letters8-13", "[A-Za-z]{8,13}", false, 0, false, false},
    {"aq-not-uz", "[a-q][^u-z]{13}x", false, 0, false, false},
    {"around-holmes", "\\w+\\s+Holmes\\s+\\w+", false, 0, false, false},
    {"dot-star-eq", ".*.*=.*", false, 1, false, false},
    {"upper-alt", ".*[^A-Z]|[A-Z]", false, 2, false, false},
    {"number", "[+-]?\\d+(\\.\\d+)?", false, 0, false, false},
    {"doubled-word", "\\b(\\w+) \\1\\b", false, 0, true, false},
    {"after-sherlock", "(?<=Sherlock )Holmes", false, 0, false, true},
};

struct Tally {
    long count = 0;
    long length = 0;
};

// Every non-overlapping leftmost match of a subject of `size` bytes: `find(at, start, end)`
// searches from `at` and gives the match's span. After an empty match the next search starts
// one byte further on.
template <typename Find>
Tally FindAll(size_t size, Find find) {
    Tally tally;
    size_t at = 0;
    size_t start = 0;
    size_t end = 0;
    while (at <= size && find(at, start, end)) {
        ++tally.count;
        tally.length += static_cast<long>(end - start);
        at = end > start ? end : end + 1;
    }
    return tally;
}

// One engine: Prepare compiles (false when the engine cannot take the workload), Run finds
// every match in `text`.
class Engine {
  public:
    virtual ~Engine() = default;
    virtual const char* Name() const = 0;
    virtual bool Prepare(const Workload& workload) = 0;
    virtual Tally Run(const std::string& text) = 0;
};

class OurEngine final : public Engine {
  public:
    const char* Name() const override { return "vexora"; }
    bool Prepare(const Workload& w) override {
        regex.Compile(w.pattern, static_cast<int32_t>(std::strlen(w.pattern)),
                      w.ignoreCase ? vexora::IgnoreCase : 0);
        return true;
    }
    Tally Run(const std::string& text) override {
        const auto length = static_cast<int32_t>(text.size());
        return FindAll(text.size(), [&](size_t at, size_t& start, size_t& end) {
            if (!regex.MatchInto(text.data(), length, static_cast<int32_t>(at), context, result))
                return false;
            start = static_cast<size_t>(result[2]);
            end = static_cast<size_t>(result[3]);
            return true;
        });
    }

  private:
    vexora::Regex regex;
    vexora::MatchContext context;
    vexora::MatchResult result;
};

class Pcre2Engine final : public Engine {
  public:
    explicit Pcre2Engine(bool jit) : useJit(jit) {}
    ~Pcre2Engine() override { Release(); }
    const char* Name() const override { return useJit ? "pcre2-jit" : "pcre2"; }
    bool Prepare(const Workload& w) override {
        Release();
        int error = 0;
        PCRE2_SIZE offset = 0;
        code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(w.pattern), PCRE2_ZERO_TERMINATED,
                             w.ignoreCase ? PCRE2_CASELESS : 0, &error, &offset, nullptr);
        if (code == nullptr) return false;
        if (useJit && pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) != 0) return false;
        data = pcre2_match_data_create_from_pattern(code, nullptr);
        return true;
    }
    Tally Run(const std::string& text) override {
        const auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
        const uint32_t options = useJit ? 0 : PCRE2_NO_JIT;
        return FindAll(text.size(), [&](size_t at, size_t& start, size_t& end) {
            if (pcre2_match(code, subject, text.size(), at, options, data, nullptr) < 0)
                return false;
            const PCRE2_SIZE* span = pcre2_get_ovector_pointer(data);
            start = span[0];
            end = span[1];
            return true;
        });
    }

  private:
    void Release() {
        if (data != nullptr) pcre2_match_data_free(data);
        if (code != nullptr) pcre2_code_free(code);
        data = nullptr;
        code = nullptr;
    }
    bool useJit;
    pcre2_code* code = nullptr;
    pcre2_match_data* data = nullptr;
};

class Re2Engine final : public Engine {
  public:
    const char* Name() const override { return "re2"; }
    bool Prepare(const Workload& w) override {
        if (w.backReference || w.lookBehind) return false;
        RE2::Options options;
        options.set_encoding(RE2::Options::EncodingLatin1);
        options.set_case_sensitive(!w.ignoreCase);
        options.set_log_errors(false);
        regex = std::make_unique<RE2>(w.pattern, options);
        return regex->ok();
    }
    Tally Run(const std::string& text) override {
        const re2::StringPiece subject(text);
        re2::StringPiece match;
        return FindAll(text.size(), [&](size_t at, size_t& start, size_t& end) {
            if (!regex->Match(subject, at, text.size(), RE2::UNANCHORED, &match, 1)) return false;
            start = static_cast<size_t>(match.data() - text.data());
            end = start + match.size();
            return true;
        });
    }

  private:
    std::unique_ptr<RE2> regex;
};

class BoostEngine final : public Engine {
  public:
    const char* Name() const override { return "boost"; }
    bool Prepare(const Workload& w) override {
        auto flags = boost::regex::perl | boost::regex::no_mod_s | boost::regex::no_mod_m |
                     boost::regex::no_except;
        if (w.ignoreCase) flags |= boost::regex::icase;
        regex.assign(w.pattern, flags);
        return regex.status() == 0;
    }
    Tally Run(const std::string& text) override {
        boost::match_results<std::string::const_iterator> m;
        return FindAll(text.size(), [&](size_t at, size_t& start, size_t& end) {
            auto flags = boost::match_default | boost::match_not_dot_newline;
            if (at > 0) flags |= boost::match_prev_avail;
            if (!boost::regex_search(text.begin() + static_cast<long>(at), text.end(), m, regex,
                                     flags))
                return false;
            start = static_cast<size_t>(m[0].first - text.begin());
            end = static_cast<size_t>(m[0].second - text.begin());
            return true;
        });
    }

  private:
    boost::regex regex;
};

class OnigurumaEngine final : public Engine {
  public:
    OnigurumaEngine() {
        OnigEncoding encodings[] = {ONIG_ENCODING_ASCII};
        onig_initialize(encodings, 1);
        region = onig_region_new();
    }
    ~OnigurumaEngine() override {
        Release();
        onig_region_free(region, 1);
        onig_end();
    }
    const char* Name() const override { return "onig"; }
    bool Prepare(const Workload& w) override {
        Release();
        OnigErrorInfo info;
        const auto* pattern = reinterpret_cast<const OnigUChar*>(w.pattern);
        return onig_new(&regex, pattern, pattern + std::strlen(w.pattern),
                        w.ignoreCase ? ONIG_OPTION_IGNORECASE : ONIG_OPTION_NONE,
                        ONIG_ENCODING_ASCII, ONIG_SYNTAX_PERL, &info) == ONIG_NORMAL;
    }
    Tally Run(const std::string& text) override {
        const auto* begin = reinterpret_cast<const OnigUChar*>(text.data());
        const auto* stop = begin + text.size();
        return FindAll(text.size(), [&](size_t at, size_t& start, size_t& end) {
            if (onig_search(regex, begin, stop, begin + at, stop, region, ONIG_OPTION_NONE) < 0)
                return false;
            start = static_cast<size_t>(region->beg[0]);
            end = static_cast<size_t>(region->end[0]);
            return true;
        });
    }

  private:
    void Release() {
        if (regex != nullptr) onig_free(regex);
        regex = nullptr;
    }
    OnigRegex regex = nullptr;
    OnigRegion* region = nullptr;
};

class StdEngine final : public Engine {
  public:
    const char* Name() const override { return "std"; }
    bool Prepare(const Workload& w) override {
        if (w.lookBehind) return false;  // ECMAScript has no look-behind
        auto flags = std::regex::ECMAScript;
        if (w.ignoreCase) flags |= std::regex::icase;
        regex = std::regex(w.pattern, flags);
        return true;
    }
    Tally Run(const std::string& text) override {
        std::smatch m;
        return FindAll(text.size(), [&](size_t at, size_t& start, size_t& end) {
            auto flags = std::regex_constants::match_default;
            if (at > 0) flags |= std::regex_constants::match_prev_avail;
            if (!std::regex_search(text.begin() + static_cast<long>(at), text.end(), m, regex,
                                   flags))
                return false;
            start = static_cast<size_t>(m[0].first - text.begin());
            end = static_cast<size_t>(m[0].second - text.begin());
            return true;
        });
    }

  private:
    std::regex regex;
};

struct Measurement {
    bool available = false;
    double megabytesPerSecond = 0;
    Tally tally;
};

// Runs `engine` over `text` until about a quarter of a second has passed (at least once) and
// gives the best throughput seen.
Measurement Measure(Engine& engine, const Workload& workload, const std::string& text) {
    Measurement result;
    if (!engine.Prepare(workload)) return result;
    result.available = true;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(250);
    double best = 1e300;
    do {
        const auto begin = Clock::now();
        result.tally = engine.Run(text);
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        best = std::min(best, seconds);
    } while (Clock::now() < deadline);
    result.megabytesPerSecond = static_cast<double>(text.size()) / (1 << 20) / std::max(best, 1e-9);
    return result;
}

// std::regex recurses once per subject byte; it runs on a thread with a 1 GiB stack.
void RunWithLargeStack(const std::function<void()>& work) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, size_t{1} << 30);
    pthread_t thread;
    auto* job = new std::function<void()>(work);
    pthread_create(
        &thread, &attributes,
        [](void* argument) -> void* {
            auto* task = static_cast<std::function<void()>*>(argument);
            (*task)();
            delete task;
            return nullptr;
        },
        job);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

std::string Cell(const Measurement& m) {
    if (!m.available) return "n/a";
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", m.megabytesPerSecond);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::string text;
    if (argc > 1) {
        std::ifstream file(argv[1], std::ios::binary);
        std::stringstream contents;
        contents << file.rdbuf();
        text = contents.str();
    } else {
        text = vexora::bench::MakeHaystack();
    }
    const std::string equals = "x=" + std::string(10000, 'x');
    const std::string capitals(1000, 'A');

    std::vector<std::unique_ptr<Engine>> engines;
    engines.push_back(std::make_unique<OurEngine>());
    engines.push_back(std::make_unique<Pcre2Engine>(false));
    engines.push_back(std::make_unique<Pcre2Engine>(true));
    engines.push_back(std::make_unique<Re2Engine>());
    engines.push_back(std::make_unique<BoostEngine>());
    engines.push_back(std::make_unique<OnigurumaEngine>());
    engines.push_back(std::make_unique<StdEngine>());

    std::printf("Throughput in MB/s (matches found); haystack %zu bytes\n\n", text.size());
    std::printf("%-15s", "workload");
    for (const auto& engine : engines) std::printf(" %18s", engine->Name());
    std::printf(" %10s %10s\n", "vs pcre2", "vs std");

    double logPcre = 0, logStd = 0;
    int pcreRows = 0, stdRows = 0;
    for (const Workload& workload : kWorkloads) {
        const std::string& subject = workload.haystack == 1   ? equals
                                     : workload.haystack == 2 ? capitals
                                                              : text;
        std::vector<Measurement> row;
        for (const auto& engine : engines) {
            Measurement m;
            if (std::string(engine->Name()) == "std") {
                RunWithLargeStack([&] { m = Measure(*engine, workload, subject); });
            } else {
                m = Measure(*engine, workload, subject);
            }
            row.push_back(m);
        }
        std::printf("%-15s", workload.name);
        for (const Measurement& m : row) {
            const std::string cell =
                m.available ? Cell(m) + " (" + std::to_string(m.tally.count) + ")" : "n/a";
            std::printf(" %18s", cell.c_str());
        }
        const double ours = row[0].megabytesPerSecond;
        const double pcre = row[1].available ? ours / row[1].megabytesPerSecond : 0;
        const double stdRatio = row.back().available ? ours / row.back().megabytesPerSecond : 0;
        if (pcre > 0) {
            logPcre += std::log(pcre);
            ++pcreRows;
        }
        if (stdRatio > 0) {
            logStd += std::log(stdRatio);
            ++stdRows;
        }
        char versusStd[16] = "n/a";
        if (stdRatio > 0) std::snprintf(versusStd, sizeof versusStd, "%.1fx", stdRatio);
        std::printf(" %9.2fx %10s\n", pcre, versusStd);
    }
    std::printf("%-15s", "geometric mean");
    for (size_t k = 0; k < engines.size(); ++k) std::printf(" %18s", "");
    std::printf(" %9.2fx %9.1fx\n", pcreRows ? std::exp(logPcre / pcreRows) : 0.0,
                stdRows ? std::exp(logStd / stdRows) : 0.0);
    return 0;
}
