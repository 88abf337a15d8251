// literal_sets: alternations of many literals, \b(?:w1|...|wn)\b, in our engine beside PCRE2
// (JIT) and RE2 on one text, a file or else 8 MB of the generated prose. The words are made
// deterministically: the 200 common words of the benchmark prose, then words of 3 to 10 random
// lowercase letters up to the count asked. Every engine compiles outside the timed part and finds
// all non-overlapping leftmost matches; the table shows MB/s and the number of matches, which must
// agree.
//
//   literal_sets [--engines NAME,NAME...] [text-file]
//
// The rows: 20, 500, 5,000 and 20,000 words (the last past the automaton's table bound) and 50
// with (?i), each between \b; 40 and 500 random words alone, which are rare in text; 500 words
// followed by a space and a word.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/haystack.h"
#include "bench/peer_engines.h"

namespace {

using vexora::bench::Engine;
using vexora::bench::Tally;

// (?:...) over `count` words: up to `common` of the common words, then random ones; with \b
// on both sides when `bounded`, else followed by `tail`.
std::string WordsPattern(size_t count, size_t common, uint32_t seed, bool bounded = true,
                         const char* tail = "") {
    std::vector<std::string> words;
    for (std::string_view word : vexora::bench::CommonWords()) {
        if (words.size() == count || words.size() == common) break;
        words.emplace_back(word);
    }
    std::mt19937 random(seed);
    while (words.size() < count) {
        const int length = 3 + static_cast<int>(random() % 8);
        std::string word;
        for (int k = 0; k < length; ++k) word += static_cast<char>('a' + random() % 26);
        words.push_back(word);
    }
    std::string pattern = bounded ? "\\b(?:" : "(?:";
    for (size_t k = 0; k < words.size(); ++k) {
        if (k > 0) pattern += '|';
        pattern += words[k];
    }
    return pattern + (bounded ? ")\\b" : ")") + tail;
}

struct Row {
    const char* name;
    std::string pattern;
    bool ignoreCase;
};

// The best of several runs over the text, about half a second in all, in MB/s.
double Measure(Engine& engine, const std::string& text, Tally& tally) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(500);
    double best = 1e300;
    do {
        const auto begin = Clock::now();
        tally = engine.FindAll(text);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - begin).count());
    } while (Clock::now() < deadline);
    return static_cast<double>(text.size()) / (1 << 20) / std::max(best, 1e-9);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> names = {"vexora", "pcre2-jit", "re2"};
    std::string file;
    for (int k = 1; k < argc; ++k) {
        const std::string argument = argv[k];
        if (argument == "--engines" && k + 1 < argc) {
            names = vexora::bench::SplitNames(argv[++k]);
        } else if (!argument.empty() && argument[0] != '-' && file.empty()) {
            file = argument;
        } else {
            std::fprintf(stderr, "usage: literal_sets [--engines NAME,NAME...] [text-file]\n");
            return 2;
        }
    }
    std::string text;
    if (file.empty()) {
        text = vexora::bench::MakeProse(size_t{8} << 20, 2026, true);
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "literal_sets: cannot read %s\n", file.c_str());
            return 1;
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const Row rows[] = {
        {"words-20", WordsPattern(20, 200, 7), false},
        {"words-500", WordsPattern(500, 200, 7), false},
        {"words-5000", WordsPattern(5000, 200, 7), false},
        {"words-20000", WordsPattern(20000, 200, 7), false},
        {"words-50-i", WordsPattern(50, 200, 7), true},
        {"random-40", WordsPattern(40, 0, 7, false), false},
        {"random-500", WordsPattern(500, 0, 7, false), false},
        {"words-500-tail", WordsPattern(500, 200, 7, false, " \\w+"), false},
    };
    auto engines = vexora::bench::MakeEngines(names);
    std::printf("%-12s", "row");
    for (const auto& engine : engines) std::printf("  %-22s", engine->Name());
    std::printf("\n");
    for (const Row& row : rows) {
        std::printf("%-12s", row.name);
        for (const auto& engine : engines) {
            if (!engine->Prepare(row.pattern.c_str(),
                                 vexora::bench::Syntax{row.ignoreCase, false})) {
                std::printf("  %-22s", "n/a");
                continue;
            }
            Tally tally;
            const double speed = Measure(*engine, text, tally);
            char cell[64];
            std::snprintf(cell, sizeof cell, "%.1f (%ld)%s", speed, tally.count,
                          tally.error ? " error" : "");
            std::printf("  %-22s", cell);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}
