// corpus_rows: a few patterns over one large text file, in our engine and the peers, as MB/s of
// finding every non-overlapping leftmost match (the best of several rounds). Each row prints the
// number and total length of the matches per engine, so that a difference shows at once.
//
//   corpus_rows FILE [--engines NAME,NAME...] [--rounds N] [-i] [PATTERN...]
//
// -i compiles the patterns ignoring case.
// Without patterns it runs its own table: the shapes the search's prefilter steers by an inner
// literal (a literal behind groups and nested repetitions, a hex number behind \b), by a line's
// required bytes ((?m)^...$ and a leading .*), and by delimiters whose first byte is as rare as
// the literal after them. Run it pinned: taskset -c 10-13 corpus_rows FILE.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/peer_engines.h"

namespace {

const char* const kPatterns[] = {
    R"((\w+(?:\.\w+)*)@(\w+(?:\.\w+)+))",
    R"((\w+)@(\w+(?:\.\w+)+))",
    R"(\b0[xX][0-9a-fA-F]+\b)",
    R"((?m)^\s*\*.*$)",
    R"((?m).*(?:19|20)\d\d$)",
    R"((?m)^#\s*define\s+\w+\s+.+$)",
    R"("[^"]*")",
    R"(<[^>]*>)",
    R"("(?:[^"\\]|\\.)*")",
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: corpus_rows FILE [--engines NAME,...] [--rounds N] [-i] [PATTERN...]\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    std::stringstream read;
    read << file.rdbuf();
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string text = read.str();
    std::vector<std::string> names = {"vexora", "pcre2-jit", "re2"};
    int rounds = 5;
    bool ignoreCase = false;
    std::vector<std::string> patterns;
    for (int k = 2; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "--engines" && k + 1 < argc) {
            names = vexora::bench::SplitNames(argv[++k]);
        } else if (arg == "--rounds" && k + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++k]));
        } else if (arg == "-i") {
            ignoreCase = true;
        } else {
            patterns.push_back(arg);
        }
    }
    if (patterns.empty()) patterns.assign(std::begin(kPatterns), std::end(kPatterns));
    auto engines = vexora::bench::MakeEngines(names);
    const double megabytes = static_cast<double>(text.size()) / 1e6;
    for (const std::string& pattern : patterns) {
        std::printf("%s\n", pattern.c_str());
        for (auto& engine : engines) {
            if (!engine->Prepare(pattern.c_str(), vexora::bench::Syntax{ignoreCase, false})) {
                std::printf("  %-10s  cannot compile\n", engine->Name());
                continue;
            }
            double best = 1e30;
            vexora::bench::Tally tally;
            for (int r = 0; r < rounds; ++r) {
                const auto begin = std::chrono::steady_clock::now();
                tally = engine->FindAll(text);
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
                best = std::min(best, took.count());
            }
            std::printf("  %-10s %10.0f MB/s  %8ld matches  %10ld bytes%s\n", engine->Name(),
                        megabytes / best, tally.count, tally.length,
                        tally.error ? "  (stopped on an error)" : "");
        }
    }
    return 0;
}
