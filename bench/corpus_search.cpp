// corpus_search: every non-overlapping leftmost match of a few patterns in one text file, by our
// engine and the peers named, each search repeated and its best time kept, in MB/s. Each line
// also gives the number and total length of the matches, so that a disagreement shows.
//
//   corpus_search [--engines NAME,NAME...] [--rounds N] [-i] text-file pattern...
//
// The engines default to vexora, pcre2-jit and re2; -i compiles the patterns ignoring case.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/peer_engines.h"

namespace {

std::vector<std::string> SplitNames(const std::string& list) {
    std::vector<std::string> names;
    std::stringstream stream(list);
    for (std::string name; std::getline(stream, name, ',');) {
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: corpus_search [--engines NAME,NAME...] [--rounds N] [-i] text-file "
                 "pattern...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> names = {"vexora", "pcre2-jit", "re2"};
    int rounds = 5;
    bool ignoreCase = false;
    std::vector<std::string> rest;
    for (int k = 1; k < argc; ++k) {
        const std::string argument = argv[k];
        if (argument == "--engines" && k + 1 < argc) {
            names = SplitNames(argv[++k]);
        } else if (argument == "--rounds" && k + 1 < argc) {
            rounds = std::atoi(argv[++k]);
            if (rounds < 1 || rounds > 1000) return Usage();
        } else if (argument == "-i") {
            ignoreCase = true;
        } else if (argument == "--help" || (argument.size() > 1 && argument[0] == '-')) {
            return Usage();
        } else {
            rest.push_back(argument);
        }
    }
    if (rest.size() < 2) return Usage();
    std::ifstream file(rest[0], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "corpus_search: cannot read %s\n", rest[0].c_str());
        return 1;
    }
    std::stringstream contents;
    contents << file.rdbuf();
    const std::string text = contents.str();
    const double megabytes = static_cast<double>(text.size()) / 1e6;
    std::vector<std::unique_ptr<vexora::bench::Engine>> engines;
    for (const std::string& name : names) {
        auto engine = vexora::bench::MakeEngine(name);
        if (engine == nullptr) {
            std::fprintf(stderr, "corpus_search: no engine %s\n", name.c_str());
            return 2;
        }
        engines.push_back(std::move(engine));
    }
    std::printf("%.1f MB, best of %d\n", megabytes, rounds);
    for (size_t p = 1; p < rest.size(); ++p) {
        std::printf("%s\n", rest[p].c_str());
        for (auto& engine : engines) {
            if (!engine->Prepare(rest[p].c_str(), vexora::bench::Syntax{ignoreCase, false})) {
                std::printf("  %-10s cannot compile it\n", engine->Name());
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
            std::printf("  %-10s %10.1f MB/s  %8ld matches  %10ld bytes%s\n", engine->Name(),
                        megabytes / best, tally.count, tally.length,
                        tally.error ? "  (stopped on an error)" : "");
        }
    }
    return 0;
}
