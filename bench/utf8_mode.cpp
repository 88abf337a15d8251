// utf8_mode: what the UTF-8 mode costs on ASCII text. For each pattern, every match of a
// find-all loop over a text in the byte mode and in the UTF-8 mode, and over the first text
// also PCRE2's JIT in its UTF and UCP mode; the best of five runs, in MB/s.
// Usage: utf8_mode [text [second-text]] (default /tmp/corpus.txt and /tmp/c_inc.txt, 10 MB
// of each).
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "regex/regex.h"

namespace {

constexpr size_t kTextBytes = 10 * 1000 * 1000;
constexpr int kRuns = 5;

// A file that cannot be opened gives an empty string, which main reports as an error. The cut at
// kTextBytes counts bytes, so it can split a multi-byte character at the end.
std::string ReadText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.size() > kTextBytes) text.resize(kTextBytes);
    return text;
}

// Times kRuns full calls of `search` and keeps the fastest, as the one least disturbed by other
// load. MB here is 10^6 bytes: 10,000,000 bytes in 0.02 s give 500. `count` is overwritten by each
// run, so it holds the last run's matches, not a sum.
template <typename Search>
double BestMegabytesPerSecond(const std::string& text, Search search, long* count) {
    double best = 0;
    for (int run = 0; run < kRuns; ++run) {
        const auto begin = std::chrono::steady_clock::now();
        *count = search();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
        best = std::max(best, static_cast<double>(text.size()) / 1e6 / took.count());
    }
    return best;
}

// Find-all loop over one context and one result, reused from match to match. The int32_t offsets
// rely on ReadText's cap of 10,000,000 bytes.
long CountOurs(const vexora::Regex& regex, const std::string& text) {
    vexora::MatchContext context;
    vexora::MatchResult result;
    long count = 0;
    const auto length = static_cast<int32_t>(text.size());
    // `at` may equal the length, so that an empty match at the very end is still tried.
    for (int32_t at = 0; at <= length;) {
        if (!regex.MatchInto(text.data(), length, at, context, result)) break;
        ++count;
        // result[2] and result[3] serve as the match's start and end. An empty match would be
        // found again at the same place, so the search moves one past it: a match 5..5 continues
        // at 6, a match 5..8 at 8.
        at = result[3] > result[2] ? result[3] : result[2] + 1;
    }
    return count;
}

long CountPcre2(pcre2_code* code, const std::string& text) {
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    long count = 0;
    PCRE2_SIZE at = 0;
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    while (at <= text.size()) {
        // Negative codes cover both no match and errors, so either one ends the count.
        if (pcre2_jit_match(code, subject, text.size(), at, 0, data, nullptr) < 0) break;
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        ++count;
        // After an empty match the next offset must be a character boundary in UTF mode. Before a
        // two-byte character at 0, the step gives 1, and the loop below skips the continuation
        // byte (0x80 to 0xBF) to reach 2.
        at = ovector[1] > ovector[0] ? ovector[1] : ovector[0] + 1;
        while (at < text.size() && (subject[at] & 0xC0) == 0x80) ++at;
    }
    pcre2_match_data_free(data);
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    const char* paths[2] = {argc > 1 ? argv[1] : "/tmp/corpus.txt",
                            argc > 2 ? argv[2] : "/tmp/c_inc.txt"};
    const char* patterns[] = {"\\w+", "[a-z]+", "\\p{L}+", "License"};
    for (int t = 0; t < 2; ++t) {
        const std::string text = ReadText(paths[t]);
        if (text.empty()) {
            std::fprintf(stderr, "cannot read %s\n", paths[t]);
            return 1;
        }
        std::printf("%s (%zu bytes)\n", paths[t], text.size());
        std::printf("  %-10s %12s %12s %8s %14s\n", "pattern", "byte MB/s", "utf8 MB/s", "ratio",
                    t == 0 ? "pcre2-jit MB/s" : "");
        for (const char* pattern : patterns) {
            // Stays -1 in the output when the byte mode is not run for this pattern; its speed and
            // the ratio then print as 0.
            long byteCount = -1;
            long utf8Count = 0;
            const vexora::Regex units(pattern, vexora::Utf8);
            double utf8Speed = BestMegabytesPerSecond(
                text, [&] { return CountOurs(units, text); }, &utf8Count);
            double byteSpeed = 0;
            // \p{..} is no class in the byte mode.
            if (std::string(pattern).find("\\p") == std::string::npos) {
                const vexora::Regex bytes(pattern, 0);
                byteSpeed = BestMegabytesPerSecond(
                    text, [&] { return CountOurs(bytes, text); }, &byteCount);
                // Once more after the byte mode, the better of the two runs kept.
                utf8Speed = std::max(utf8Speed,
                                     BestMegabytesPerSecond(
                                         text, [&] { return CountOurs(units, text); }, &utf8Count));
            }
            std::string peer;
            if (t == 0) {
                int error = 0;
                PCRE2_SIZE offset = 0;
                // UCP gives \w its Unicode meaning. MATCH_INVALID_UTF lets the search run over
                // malformed bytes, such as a character cut by ReadText, which plain UTF mode
                // leaves undefined.
                pcre2_code* code = pcre2_compile(
                    reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED,
                    PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
                // Must come before CountPcre2, since pcre2_jit_match runs only JIT-compiled code.
                pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
                long peerCount = 0;
                const double speed = BestMegabytesPerSecond(
                    text, [&] { return CountPcre2(code, text); }, &peerCount);
                peer = std::to_string(static_cast<int>(speed)) + " (" + std::to_string(peerCount) +
                       ")";
                pcre2_code_free(code);
            }
            // The ratio is UTF-8 speed over byte speed: 400 against 500 MB/s prints 0.80, so below
            // 1 the UTF-8 mode is slower. Differing match counts mean that the two modes did
            // different work.
            std::printf("  %-10s %12.0f %12.0f %8.2f %14s   matches %ld / %ld\n", pattern,
                        byteSpeed, utf8Speed, byteSpeed > 0 ? utf8Speed / byteSpeed : 0.0,
                        peer.c_str(), byteCount, utf8Count);
        }
    }
    return 0;
}
