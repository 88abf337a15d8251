// regex_peers: our engine side by side with the installed peers (PCRE2 interpreted and JIT,
// RE2 in Latin-1 mode, Rust's regex crate in byte mode, Boost.Regex, Oniguruma, std::regex,
// Hyperscan, and ICU for the UTF-8 rows; those three and Rust only where the build found them)
// on one table of workloads. Every engine compiles outside the timed part and finds all
// non-overlapping leftmost matches, stepping one byte past an empty match. Each row checks that
// the engines agree on the number and total length of the matches; an engine that disagrees
// with the majority, or stopped on an error (a match limit, a complexity exception), is named
// in the "disagree" column, and our ratio to it is marked '*' and left out of the geometric
// means. Hyperscan reports every match end rather than leftmost-first matches; its matches are
// rebuilt from them, so it has different semantics: it is checked, but it neither votes nor
// counts as the best peer.
//
//   regex_peers [--only NAME,NAME...] [text-file]
//
// --help prints that line; an option it does not know, a workload name it does not have, or a
// file it cannot read is an error (exit status 2, or 1 for the file).
// Without a file the subjects are generated: a 1 MB English-like haystack with a small
// vocabulary, 1 MB of prose with a larger one (with and without line breaks), and a few
// synthetic ones. A file replaces the haystack and the prose; its text with the line breaks
// turned into spaces replaces the prose without line breaks. The file is also the subject of
// the real-text rows (word lists, source-code and mail patterns) and, with each byte that is
// not part of valid UTF-8 replaced by '?', of the UTF-8 rows; bench/make_corpus.sh writes such
// a file. Without one those rows are skipped.
//
// On a subject larger than 4 MB each engine is first timed on its first 64 KB (its second run
// over them, once any lazily built automaton is built); one that would need more than
// kFullRunSeconds for the whole subject is measured on a prefix only (of up to 1 MB, what it
// crosses in about half a second): its throughput is shown with '~' and its count, of the
// prefix, does not take part in the agreement. Each row also gives our ratio to the fastest
// peer with exact semantics that agrees, and flags a row where we reach less than half of it.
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
#include "bench/word_lists.h"

namespace {

using vexora::bench::Engine;
using vexora::bench::MakeWordList;
using vexora::bench::Tally;
using vexora::bench::WordAlternation;

// The longest an engine may take for one run over a large subject (one of more than
// kLargeSubjectBytes) before it is measured on a prefix instead: one that a run crosses in
// about kPrefixSeconds, of kProbeBytes to kPrefixBytes.
constexpr double kFullRunSeconds = 3.0;
constexpr double kPrefixSeconds = 0.5;
constexpr size_t kProbeBytes = size_t{64} << 10;
constexpr size_t kPrefixBytes = size_t{1} << 20;
constexpr size_t kLargeSubjectBytes = size_t{4} << 20;
// A row where we reach less than this share of the best exact peer's throughput is flagged.
constexpr double kSlowRatio = 0.5;

enum Subject {
    kHaystack,   // the 1 MB haystack
    kEquals,     // "x=" and 10,000 x
    kCapitals,   // 1,000 A
    kProse,      // 1 MB of prose, lines of about 72 bytes
    kFlatProse,  // 1 MB of prose without line breaks
    kLongLines,  // 8 lines of prose of 10 KB, each with one '='
    kCorpus,     // the text file as it is
    kUtf8,       // the text file made valid UTF-8
    kSubjectCount,
};

struct Workload {
    std::string name;
    std::string pattern;
    bool ignoreCase;
    Subject subject;
    bool unicode = false;  // pattern and subject are UTF-8, classes and case folding Unicode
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
        // On the real-text corpus: large literal sets, and patterns from source code, mail and
        // documentation.
        {"words500", WordAlternation(MakeWordList(500, 500)), false, kCorpus},
        {"words5000", WordAlternation(MakeWordList(5000, 5000)), false, kCorpus},
        {"words50-i", WordAlternation(MakeWordList(50, 50)), true, kCorpus},
        {"hex", "\\b0[xX][0-9a-fA-F]+\\b", false, kCorpus},
        {"comment-line", "(?m)^\\s*\\*.*$", false, kCorpus},
        {"year-eol", "(?m).*(?:19|20)\\d\\d$", false, kCorpus},
        {"email", "(\\w+(?:\\.\\w+)*)@(\\w+(?:\\.\\w+)+)", false, kCorpus},
        {"dup-word", "\\b(\\w+)\\s+\\1\\b", false, kCorpus},
        {"quoted", "([\"'])[^\"'\\n]{1,40}\\1", false, kCorpus},
        {"define", "(?m)^#\\s*define\\s+\\w+\\s+.+$", false, kCorpus},
        // UTF-8 rows: Unicode properties, classes and case folding.
        {"unicode-letters", "\\p{L}+", false, kUtf8, true},
        {"greek-i", "αλφα|λόγος|κόσμος|θεός|ελλάδα", true, kUtf8, true},
        {"cyrillic-i", "файл|команда|строка|система|сергей", true, kUtf8, true},
        {"accented", "[àáâãäåèéêëìíîïòóôõöùúûüýÿçñ]+", false, kUtf8, true},
        {"word-mixed", "\\w+", false, kUtf8, true},
    };
}

// `text` with every byte that is not part of a valid UTF-8 sequence (a stray continuation, a
// truncated, overlong or surrogate sequence, or one past U+10FFFF) replaced by '?'.
std::string ValidUtf8(std::string text) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    size_t k = 0;
    while (k < text.size()) {
        const unsigned char lead = byte(k);
        size_t length = lead < 0x80                   ? 1
                        : lead >= 0xC2 && lead < 0xE0 ? 2
                        : lead >= 0xE0 && lead < 0xF0 ? 3
                        : lead >= 0xF0 && lead < 0xF5 ? 4
                                                      : 0;
        bool valid = length > 0 && k + length <= text.size();
        for (size_t j = 1; valid && j < length; ++j) valid = (byte(k + j) & 0xC0) == 0x80;
        if (valid && length == 3) {
            const unsigned char second = byte(k + 1);
            valid = !(lead == 0xE0 && second < 0xA0) && !(lead == 0xED && second >= 0xA0);
        }
        if (valid && length == 4) {
            const unsigned char second = byte(k + 1);
            valid = !(lead == 0xF0 && second < 0x90) && !(lead == 0xF4 && second >= 0x90);
        }
        if (!valid) {
            text[k] = '?';
            length = 1;
        }
        k += length;
    }
    return text;
}

struct Measurement {
    bool available = false;
    bool prefixOnly = false;  // measured on the first megabyte only: too slow for the whole
    double megabytesPerSecond = 0;
    Tally tally;
};

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point begin) {
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

// Runs `engine` over `text` until about a quarter of a second has passed (at least once) and
// gives the best throughput seen.
void Time(Engine& engine, const std::string& text, Measurement& result) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(250);
    double best = 1e300;
    do {
        const auto begin = Clock::now();
        result.tally = engine.FindAll(text);
        best = std::min(best, SecondsSince(begin));
    } while (Clock::now() < deadline);
    result.megabytesPerSecond = static_cast<double>(text.size()) / (1 << 20) / std::max(best, 1e-9);
}

// The first `bytes` of `text`, cut after its last line break there (when it has one).
std::string Prefix(const std::string& text, size_t bytes) {
    const size_t lineEnd = text.rfind('\n', bytes);
    return text.substr(0, lineEnd == std::string::npos ? bytes : lineEnd + 1);
}

// Measures `engine` on `text`, or on its prefix when it would be too slow for the whole.
Measurement Measure(Engine& engine, const Workload& workload, const std::string& text) {
    Measurement result;
    if (!engine.Prepare(workload.pattern.c_str(), {workload.ignoreCase, workload.unicode}))
        return result;
    result.available = true;
    if (text.size() > kLargeSubjectBytes) {
        // Two runs, the second one timed, so that a lazily built automaton is built by then.
        std::string prefix = Prefix(text, kProbeBytes);
        engine.FindAll(prefix);
        const auto begin = Clock::now();
        engine.FindAll(prefix);
        const double bytesPerSecond =
            static_cast<double>(prefix.size()) / std::max(SecondsSince(begin), 1e-9);
        if (static_cast<double>(text.size()) / bytesPerSecond > kFullRunSeconds) {
            const double fits = bytesPerSecond * kPrefixSeconds;
            if (fits > static_cast<double>(prefix.size()))
                prefix = Prefix(text, std::min(kPrefixBytes, static_cast<size_t>(fits)));
            result.prefixOnly = true;
            Time(engine, prefix, result);
            return result;
        }
    }
    Time(engine, text, result);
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

// Whether a measurement's matches can be compared with the others': it was made on the whole
// subject.
bool Counted(const Measurement& m) {
    return m.available && !m.prefixOnly;
}

// Which measurements agree with the majority on the matches found: engines that stopped on an
// error never do; among the others with exact semantics the most frequent (count, length)
// wins, ties going to ours. An engine measured on the prefix only is not judged.
std::vector<bool> Agreement(const std::vector<Measurement>& row, const std::vector<bool>& voters) {
    std::map<std::pair<long, long>, int> votes;
    for (size_t k = 0; k < row.size(); ++k) {
        const Measurement& m = row[k];
        if (voters[k] && Counted(m) && !m.tally.error) ++votes[{m.tally.count, m.tally.length}];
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
    if (Counted(ours) && !ours.tally.error && votes[{ours.tally.count, ours.tally.length}] == best)
        majority = {ours.tally.count, ours.tally.length};
    std::vector<bool> agrees;
    for (const Measurement& m : row) {
        agrees.push_back(!Counted(m) || (!m.tally.error && m.tally.count == majority.first &&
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
        std::snprintf(text, sizeof text, "%s%.1f (%ld)%s", m.prefixOnly ? "~" : "",
                      m.megabytesPerSecond, m.tally.count, agrees ? "" : "!");
    }
    return text;
}

// Our throughput over a peer's, with its running sum of logarithms for the geometric mean.
struct Ratio {
    double logSum = 0;
    int rows = 0;

    std::string Add(const Measurement& ours, const Measurement& peer, bool comparable) {
        if (!ours.available || !peer.available) return "n/a";
        return Add(ours.megabytesPerSecond / peer.megabytesPerSecond, comparable);
    }
    std::string Add(double ratio, bool comparable) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2fx%s", ratio, comparable ? "" : "*");
        if (comparable) {
            logSum += std::log(ratio);
            ++rows;
        }
        return text;
    }
    std::string Mean() const {
        if (rows == 0) return "n/a";
        char text[48];
        std::snprintf(text, sizeof text, "%.2fx (%d rows)", std::exp(logSum / rows), rows);
        return text;
    }
};

// The fastest peer with exact semantics that ran the row without an error and without
// disagreeing with the majority; 0 when there is none, or when we did not run the row or
// disagree.
size_t BestExactPeer(const std::vector<Measurement>& row, const std::vector<bool>& agrees,
                     const std::vector<bool>& exact) {
    size_t best = 0;
    if (!row[0].available || !agrees[0]) return 0;
    for (size_t k = 1; k < row.size(); ++k) {
        if (!exact[k] || !row[k].available || !agrees[k]) continue;
        if (best == 0 || row[k].megabytesPerSecond > row[best].megabytesPerSecond) best = k;
    }
    return best;
}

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
        if (!ReadFile(options.file, subjects[kCorpus])) {
            std::fprintf(stderr, "regex_peers: %s: cannot be read\n", options.file);
            return 1;
        }
        subjects[kHaystack] = subjects[kCorpus];
        subjects[kProse] = subjects[kCorpus];
        subjects[kFlatProse] = subjects[kCorpus];
        std::replace(subjects[kFlatProse].begin(), subjects[kFlatProse].end(), '\n', ' ');
        subjects[kUtf8] = ValidUtf8(subjects[kCorpus]);
    } else {
        subjects[kHaystack] = vexora::bench::MakeHaystack();
        subjects[kProse] = vexora::bench::MakeProse(1 << 20, 1887, true);
        subjects[kFlatProse] = vexora::bench::MakeProse(1 << 20, 1890, false);
    }
    subjects[kEquals] = "x=" + std::string(10000, 'x');
    subjects[kCapitals] = std::string(1000, 'A');
    subjects[kLongLines] = vexora::bench::MakeLongLines(8, 10000, 1892);

    const auto engines = vexora::bench::MakeEngines({"vexora", "pcre2", "pcre2-jit", "re2", "rust",
                                                     "boost", "onig", "std", "icu", "hyperscan"});
    const auto column = [&](const char* name) {
        for (size_t k = 0; k < engines.size(); ++k) {
            if (std::string(engines[k]->Name()) == name) return k;
        }
        return size_t{0};
    };
    const size_t pcre = column("pcre2"), jit = column("pcre2-jit"), stdRegex = column("std");
    std::vector<bool> exact;
    for (const auto& engine : engines) exact.push_back(engine->ExactSemantics());

    std::printf("Throughput in MB/s (matches found); haystack %zu bytes, prose %zu bytes",
                subjects[kHaystack].size(), subjects[kProse].size());
    if (options.file != nullptr) std::printf(", corpus %zu bytes", subjects[kCorpus].size());
    std::printf(
        "\n'!' a count unlike the majority's, '*' a ratio left out of the means, '~' a "
        "speed (and count) of the first %zu KB to %zu KB only (too slow for the whole)\n",
        kProbeBytes >> 10, kPrefixBytes >> 10);
    for (const auto& engine : engines) {
        if (!engine->ExactSemantics())
            std::printf(
                "%s (different semantics): matches rebuilt from every match end it "
                "reports; checked, but neither voting nor a best peer\n",
                engine->Name());
    }
    std::printf(
        "'vs best': our ratio to the fastest agreeing peer with exact semantics, "
        "'<' below %.1fx\n\n",
        kSlowRatio);
    std::printf("%-16s", "workload");
    for (const auto& engine : engines) std::printf(" %18s", engine->Name());
    std::printf(" %10s %10s %10s %18s  %s\n", "vs pcre2", "vs jit", "vs std", "vs best",
                "disagree");

    std::vector<Ratio> versus(engines.size());
    Ratio versusBest;
    std::vector<std::string> slowRows, skipped;
    for (const Workload& workload : workloads) {
        if (!Selected(only, workload.name)) continue;
        const std::string& subject = subjects[workload.subject];
        if (subject.empty()) {
            skipped.push_back(workload.name);
            continue;
        }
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
        const std::vector<bool> agrees = Agreement(row, exact);
        std::printf("%-16s", workload.name.c_str());
        std::string disagree;
        for (size_t k = 0; k < engines.size(); ++k) {
            std::printf(" %18s", Cell(row[k], agrees[k]).c_str());
            if (!agrees[k])
                disagree += std::string(disagree.empty() ? "" : " ") + engines[k]->Name();
        }
        const bool oursAgrees = agrees[0];
        std::vector<std::string> ratios(engines.size());
        for (size_t k = 1; k < engines.size(); ++k)
            ratios[k] = versus[k].Add(row[0], row[k], oursAgrees && agrees[k]);
        std::string best = "n/a";
        if (const size_t peer = BestExactPeer(row, agrees, exact); peer != 0) {
            const double ratio = row[0].megabytesPerSecond / row[peer].megabytesPerSecond;
            best = versusBest.Add(ratio, true) + " " + engines[peer]->Name() +
                   (ratio < kSlowRatio ? " <" : "");
            if (ratio < kSlowRatio) slowRows.push_back(workload.name + " " + best);
        }
        std::printf(" %10s %10s %10s %18s  %s\n", ratios[pcre].c_str(), ratios[jit].c_str(),
                    ratios[stdRegex].c_str(), best.c_str(),
                    disagree.empty() ? "-" : disagree.c_str());
        std::fflush(stdout);
    }
    std::printf("\ngeometric mean of our ratio to each peer:\n");
    for (size_t k = 1; k < engines.size(); ++k)
        std::printf("  vs %-12s %s\n", engines[k]->Name(), versus[k].Mean().c_str());
    std::printf("  vs %-12s %s\n", "best exact", versusBest.Mean().c_str());
    std::printf("rows below %.1fx of the best exact peer:", kSlowRatio);
    for (const std::string& row : slowRows) std::printf("\n  %s", row.c_str());
    std::printf("%s\n", slowRows.empty() ? " none" : "");
    if (!skipped.empty()) {
        std::printf("skipped, no text file given (they run on its real text):");
        for (const std::string& name : skipped) std::printf(" %s", name.c_str());
        std::printf("\n");
    }
    return 0;
}
