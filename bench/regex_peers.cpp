// regex_peers: our engine side by side with the installed peers (PCRE2 interpreted and JIT,
// RE2 in Latin-1 mode, Boost.Regex, Oniguruma, std::regex) on one table of workloads. Every
// engine compiles outside the timed part and finds all non-overlapping leftmost matches,
// stepping one byte past an empty match. Each row checks that the engines agree on the number
// and total length of the matches; an engine that disagrees with the majority, or stopped on an
// error (a match limit, a complexity exception), is named in the last column, and our ratio to
// it is marked '*' and left out of the geometric mean.
//
//   regex_peers [--only NAME,NAME...] [text-file]
//
// --help prints that line; an option it does not know, a workload name it does not have, or a
// file it cannot read is an error (exit status 2, or 1 for the file).
// Without a file the subjects are generated: a 1 MB English-like haystack with a small
// vocabulary, 1 MB of prose with a larger one (with and without line breaks), and a few
// synthetic ones. A file replaces the haystack and the prose; its text with the line breaks
// turned into spaces replaces the prose without line breaks.
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "bench/haystack.h"
#include "bench/peer_engines.h"

namespace {

using vexora::bench::Engine;
using vexora::bench::Tally;

enum Subject {
    kHaystack,   // the 1 MB haystack
    kEquals,     // "x=" and 10,000 x
    kCapitals,   // 1,000 A
    kProse,      // 1 MB of prose, lines of about 72 bytes
    kFlatProse,  // 1 MB of prose without line breaks
    kLongLines,  // 8 lines of prose of 10 KB, each with one '='
    kSubjectCount,
};

struct Workload {
    std::string name;
    std::string pattern;
    bool ignoreCase;
    Subject subject;
};

// \b(?:the|of|and|...)\b over the 200 common words of the prose.
std::string CommonWordsPattern() {
    std::string pattern = "\\b(?:";
    for (std::string_view word : vexora::bench::CommonWords()) {
        if (pattern.size() > 5) pattern += '|';
        pattern += word;
    }
    return pattern + ")\\b";
}

std::vector<Workload> MakeWorkloads() {
    const std::string names =
        "Sherlock Holmes|John Watson|Irene Adler|Inspector Lestrade|Professor Moriarty";
    const std::string manyNames =
        "sherlock holmes|dr\\. watson|john watson|mrs\\. hudson|inspector lestrade|"
        "inspector gregson|professor moriarty|irene adler|mycroft holmes|colonel moran|"
        "violet hunter|jabez wilson";
    return {
        {"literal", "Sherlock Holmes", false, kHaystack},
        {"literal-i", "Sherlock Holmes", true, kHaystack},
        {"names", names, false, kHaystack},
        {"names-i", names, true, kHaystack},
        {"sher|hol", "Sher[a-z]+|Hol[a-z]+", false, kHaystack},
        {"words", "\\b[0-9A-Za-z_]+\\b", false, kHaystack},
        {"long-words", "\\b[0-9A-Za-z_]{12,}\\b", false, kHaystack},
        {"letters8-13", "[A-Za-z]{8,13}", false, kHaystack},
        {"aq-not-uz", "[a-q][^u-z]{13}x", false, kHaystack},
        {"around-holmes", "\\w+\\s+Holmes\\s+\\w+", false, kHaystack},
        {"dot-star-eq", ".*.*=.*", false, kEquals},
        {"upper-alt", ".*[^A-Z]|[A-Z]", false, kCapitals},
        {"number", "[+-]?\\d+(\\.\\d+)?", false, kHaystack},
        {"doubled-word", "\\b(\\w+) \\1\\b", false, kHaystack},
        {"after-sherlock", "(?<=Sherlock )Holmes", false, kHaystack},
        // On the prose: literal sets, case-insensitive literals, scans, look-around and
        // back-references.
        {"common-words", CommonWordsPattern(), false, kProse},
        {"common-words-i", CommonWordsPattern(), true, kProse},
        {"names-many-i", manyNames, true, kProse},
        {"holmes-i", "(?i)holmes", false, kProse},
        {"literal-prose", "Sherlock Holmes", false, kProse},
        {"url", "https?://[^\\s]+", false, kProse},
        {"absent", "Professor Challenger", false, kProse},
        {"ing-ahead", "\\w+(?=ing\\b)", false, kProse},
        {"title-behind", "(?<=Mr\\. |Mrs\\. |Dr\\. |Inspector )[A-Z][a-z]+", false, kProse},
        {"double-letter", "(\\w)\\1", false, kProse},
        {"doubled-word-p", "\\b(\\w+) \\1\\b", false, kProse},
        {"context40-flat", ".{0,40}Holmes.{0,40}", false, kFlatProse},
        {"dot-star-eq-10k", ".*.*=.*", false, kLongLines},
    };
}

struct Measurement {
    bool available = false;
    double megabytesPerSecond = 0;
    Tally tally;
};

// Runs `engine` over `text` until about a quarter of a second has passed (at least once) and
// gives the best throughput seen.
Measurement Measure(Engine& engine, const Workload& workload, const std::string& text) {
    Measurement result;
    if (!engine.Prepare(workload.pattern.c_str(), workload.ignoreCase)) return result;
    result.available = true;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(250);
    double best = 1e300;
    do {
        const auto begin = Clock::now();
        result.tally = engine.FindAll(text);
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

// Which measurements agree with the majority on the matches found: engines that stopped on an
// error never do; among the others the most frequent (count, length) wins, ties going to ours.
std::vector<bool> Agreement(const std::vector<Measurement>& row) {
    std::map<std::pair<long, long>, int> votes;
    for (const Measurement& m : row) {
        if (m.available && !m.tally.error) ++votes[{m.tally.count, m.tally.length}];
    }
    std::pair<long, long> majority{-1, -1};
    int best = 0;
    for (const auto& [key, count] : votes) {
        if (count > best) {
            best = count;
            majority = key;
        }
    }
    const Measurement& ours = row[0];
    if (ours.available && !ours.tally.error && votes[{ours.tally.count, ours.tally.length}] == best)
        majority = {ours.tally.count, ours.tally.length};
    std::vector<bool> agrees;
    for (const Measurement& m : row) {
        agrees.push_back(!m.available || (!m.tally.error && m.tally.count == majority.first &&
                                          m.tally.length == majority.second));
    }
    return agrees;
}

std::string Cell(const Measurement& m, bool agrees) {
    if (!m.available) return "n/a";
    char text[64];
    if (m.tally.error) {
        std::snprintf(text, sizeof text, "error (%ld)", m.tally.count);
    } else {
        std::snprintf(text, sizeof text, "%.1f (%ld)%s", m.megabytesPerSecond, m.tally.count,
                      agrees ? "" : "!");
    }
    return text;
}

// Our throughput over a peer's, with its running sum of logarithms for the geometric mean.
struct Ratio {
    double logSum = 0;
    int rows = 0;

    std::string Add(const Measurement& ours, const Measurement& peer, bool comparable) {
        if (!ours.available || !peer.available) return "n/a";
        const double ratio = ours.megabytesPerSecond / peer.megabytesPerSecond;
        char text[32];
        std::snprintf(text, sizeof text, "%.2fx%s", ratio, comparable ? "" : "*");
        if (comparable) {
            logSum += std::log(ratio);
            ++rows;
        }
        return text;
    }
    std::string Mean() const {
        char text[32];
        std::snprintf(text, sizeof text, "%.2fx", rows ? std::exp(logSum / rows) : 0.0);
        return text;
    }
};

// The file's bytes; false when it cannot be read (a folder opens, but reads as nothing).
bool ReadFile(const char* path, std::string& text) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::stringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    return !file.bad();
}

// Whether `name` is one of the comma-separated names of `list` (an empty list takes all).
bool Selected(const std::string& list, const std::string& name) {
    if (list.empty()) return true;
    return ("," + list + ",").find("," + name + ",") != std::string::npos;
}

constexpr const char* kUsage = "usage: regex_peers [--only NAME,NAME...] [text-file]\n";

// What the command line asks for: the rows to run (empty: all) and the text file (null: the
// generated subjects).
struct Options {
    std::string only;
    const char* file = nullptr;
    bool help = false;
};

// Reads the command line; false, having said why, for an option it does not know, --only
// without its names, or a second file.
bool ReadOptions(int argc, char** argv, Options& options) {
    for (int k = 1; k < argc; ++k) {
        const std::string argument = argv[k];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--only" && k + 1 < argc) {
            options.only = argv[++k];
        } else if (argument.starts_with("-")) {
            std::fprintf(stderr, "regex_peers: %s: %s\n", argument.c_str(),
                         argument == "--only" ? "needs a list of names" : "unknown option");
            return false;
        } else if (options.file != nullptr) {
            std::fprintf(stderr, "regex_peers: %s: only one text file is read\n", argv[k]);
            return false;
        } else {
            options.file = argv[k];
        }
    }
    return true;
}

// The first name of the --only list that no workload has, or an empty string.
std::string UnknownWorkload(const std::string& list, const std::vector<Workload>& workloads) {
    std::stringstream names(list);
    for (std::string name; std::getline(names, name, ',');) {
        const bool known = std::any_of(workloads.begin(), workloads.end(),
                                       [&](const Workload& w) { return w.name == name; });
        if (!known) return name.empty() ? std::string("(empty name)") : name;
    }
    return {};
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
    const std::string& only = options.only;
    const std::vector<Workload> workloads = MakeWorkloads();
    if (const std::string unknown = UnknownWorkload(only, workloads); !unknown.empty()) {
        std::fprintf(stderr, "regex_peers: --only: no workload is named %s\n", unknown.c_str());
        return 2;
    }
    std::vector<std::string> subjects(kSubjectCount);
    if (options.file != nullptr) {
        if (!ReadFile(options.file, subjects[kHaystack])) {
            std::fprintf(stderr, "regex_peers: %s: cannot be read\n", options.file);
            return 1;
        }
        subjects[kProse] = subjects[kHaystack];
        subjects[kFlatProse] = subjects[kHaystack];
        std::replace(subjects[kFlatProse].begin(), subjects[kFlatProse].end(), '\n', ' ');
    } else {
        subjects[kHaystack] = vexora::bench::MakeHaystack();
        subjects[kProse] = vexora::bench::MakeProse(1 << 20, 1887, true);
        subjects[kFlatProse] = vexora::bench::MakeProse(1 << 20, 1890, false);
    }
    subjects[kEquals] = "x=" + std::string(10000, 'x');
    subjects[kCapitals] = std::string(1000, 'A');
    subjects[kLongLines] = vexora::bench::MakeLongLines(8, 10000, 1892);

    const auto engines =
        vexora::bench::MakeEngines({"vexora", "pcre2", "pcre2-jit", "re2", "boost", "onig", "std"});
    const size_t pcre = 1, jit = 2, stdRegex = engines.size() - 1;

    std::printf("Throughput in MB/s (matches found); haystack %zu bytes, prose %zu bytes\n",
                subjects[kHaystack].size(), subjects[kProse].size());
    std::printf("'!' a count unlike the majority's, '*' a ratio left out of the mean\n\n");
    std::printf("%-16s", "workload");
    for (const auto& engine : engines) std::printf(" %18s", engine->Name());
    std::printf(" %10s %10s %10s  %s\n", "vs pcre2", "vs jit", "vs std", "disagree");

    Ratio versusPcre, versusJit, versusStd;
    for (const Workload& workload : workloads) {
        if (!Selected(only, workload.name)) continue;
        const std::string& subject = subjects[workload.subject];
        std::vector<Measurement> row;
        for (size_t k = 0; k < engines.size(); ++k) {
            Measurement m;
            if (k == stdRegex) {
                RunWithLargeStack([&] { m = Measure(*engines[k], workload, subject); });
            } else {
                m = Measure(*engines[k], workload, subject);
            }
            row.push_back(m);
        }
        const std::vector<bool> agrees = Agreement(row);
        std::printf("%-16s", workload.name.c_str());
        std::string disagree;
        for (size_t k = 0; k < engines.size(); ++k) {
            std::printf(" %18s", Cell(row[k], agrees[k]).c_str());
            if (!agrees[k])
                disagree += std::string(disagree.empty() ? "" : " ") + engines[k]->Name();
        }
        const bool oursAgrees = agrees[0];
        const std::string p = versusPcre.Add(row[0], row[pcre], oursAgrees && agrees[pcre]);
        const std::string j = versusJit.Add(row[0], row[jit], oursAgrees && agrees[jit]);
        const std::string s = versusStd.Add(row[0], row[stdRegex], oursAgrees && agrees[stdRegex]);
        std::printf(" %10s %10s %10s  %s\n", p.c_str(), j.c_str(), s.c_str(),
                    disagree.empty() ? "-" : disagree.c_str());
        std::fflush(stdout);
    }
    std::printf("%-16s", "geometric mean");
    for (size_t k = 0; k < engines.size(); ++k) std::printf(" %18s", "");
    std::printf(" %10s %10s %10s\n", versusPcre.Mean().c_str(), versusJit.Mean().c_str(),
                versusStd.Mean().c_str());
    return 0;
}
