// worst_case: patterns on which a backtracking search can take exponential or polynomial time,
// or hold memory in proportion to the subject, each on a subject that makes it fail late (or,
// for the memory cases, scan the whole subject first). For each pattern and subject size the
// table gives the seconds of one leftmost search from position 0 in our engine (a default
// MatchContext, no step budget), the PCRE2 interpreter, PCRE2-JIT, RE2 and Boost.Regex, each
// with its default limits; an engine's errors (PCRE2's match limit, Boost's complexity bound)
// are shown as errors, not as times. The FindAll rows time every non-overlapping match over a
// large subject instead (the loop a tokenizer or a search-and-replace runs), on sizes of their
// own from 1 MB to 64 MB, and their result is the count of matches.
//
// Every measurement runs in a child process under a time limit, so a search that would run
// for hours shows as "> Ns"; once an engine has passed the limit on a pattern, its larger
// sizes are not run and show as "(> Ns)". The result column is our engine's (or, where it did
// not finish, the first engine's that did); engines whose result differs are named. The last
// column is our engine's time growth per x64 of subject, from its two largest finished sizes,
// with a lower bound when the next size passed the limit; for the FindAll rows it is measured
// from 1 MB to 64 MB, followed by the growth of each x4 step.
//
//   worst_case [--limit SECONDS]    (default 3)
//
// --help prints that line; an argument it does not know, or a limit that is not a positive
// number, is an error (exit status 2).
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "bench/haystack.h"
#include "bench/peer_engines.h"

namespace {

using vexora::bench::Outcome;

// How one cell is measured: a leftmost search from position 0, or every match of the subject.
enum class Kind { Search, FindAll };

const size_t kSizes[] = {size_t{1} << 10, size_t{1} << 13, size_t{1} << 16, size_t{1} << 20};
// For FindAll over text that matches all along: the work there is linear in the subject, so
// what shows is the cost per match and whether finding them stays linear over a long run.
const size_t kLargeSizes[] = {size_t{1} << 20, size_t{1} << 22, size_t{1} << 24, size_t{1} << 26};

struct Case {
    const char* pattern;
    const char* subject;  // how the subject of n bytes is made
    std::string (*make)(size_t n);
    bool memory;  // a case for peak memory rather than time
    Kind kind = Kind::Search;
    std::span<const size_t> sizes = kSizes;
};

std::string Repeat(const std::string& unit, size_t n) {
    std::string text;
    text.reserve(n);
    while (text.size() < n) text += unit;
    text.resize(n);
    return text;
}

std::string Then(std::string text, char last) {
    text.back() = last;
    return text;
}

// English-like text with line breaks, in which "Holmes" never occurs.
std::string ProseWithoutHolmes(size_t n) {
    std::string text = vexora::bench::MakeHaystack(n, 2026);
    text.resize(n);
    for (size_t at = text.find("Holmes"); at != std::string::npos; at = text.find("Holmes", at))
        text[at + 5] = 'r';
    return text;
}

// Source-like text in which every line opens and closes a comment.
std::string CommentedSource(size_t n) {
    return Repeat("/* note */ int x = 1;\n", n);
}

// About 250 bytes of optional pieces, greedy and lazy, that can each match an `a` or nothing, so
// that a run of `a` can be shared out among them in more ways than any search can try one by
// one; the closing `[ab]\d` never matches on a subject without digits. (`\?` keeps a `??(` from
// reading as a trigraph.)
const std::string kOptionalPieces = [] {
    std::string pattern;
    for (int k = 0; k < 13; ++k) pattern += "a?=?\?(?:a?=?)?\?a??";
    return pattern + "[ab]\\d";
}();

const Case kCases[] = {
    {"(a+)+$", "a x n-1, !", [](size_t n) { return Then(Repeat("a", n), '!'); }, false},
    {"(a|a)*$", "a x n-1, !", [](size_t n) { return Then(Repeat("a", n), '!'); }, false},
    {"(\\w+\\s?)+$", "word word ... !", [](size_t n) { return Then(Repeat("word ", n), '!'); },
     false},
    {"(a*)*b", "a x n", [](size_t n) { return Repeat("a", n); }, false},
    {"(x+x+)+y", "x x n", [](size_t n) { return Repeat("x", n); }, false},
    {"(a|b|ab)*c", "abab...", [](size_t n) { return Repeat("ab", n); }, false},
    {"(.*a){12}", "x x n-11, a x 11",
     [](size_t n) { return Repeat("x", n - 11) + std::string(11, 'a'); }, false},
    {"\\s*#?\\s*$", "space x n-1, x", [](size_t n) { return Then(Repeat(" ", n), 'x'); }, false},
    {"((a+)+)+b", "a x n", [](size_t n) { return Repeat("a", n); }, false},
    {"(?:a|b)*c", "abab...", [](size_t n) { return Repeat("ab", n); }, false},
    {"(.)*x", "y x n", [](size_t n) { return Repeat("y", n); }, false},
    {"(?s)\\A(.)*Holmes", "prose, no Holmes", ProseWithoutHolmes, true},
    {"\\A(?:.|\\n)*Holmes", "prose, no Holmes", ProseWithoutHolmes, true},
    // Lazy scans to a closing token.
    {"(?s)/\\*.*?\\*/", "/* note */ int..", CommentedSource, false, Kind::FindAll, kLargeSizes},
    {"/\\*[\\s\\S]*?\\*/", "/* note */ int..", CommentedSource, false, Kind::FindAll, kLargeSizes},
    // The closing token comes only on the next line, out of the dot's reach: the subject holds
    // it, so that an engine cannot rule the match out by looking for it, and every opening
    // token on the long line starts a scan to the line's end.
    {"\\(.*?\\)", "f(a, f(a, ..\\n)", [](size_t n) { return Repeat("f(a, ", n - 2) + "\n)"; },
     false},
    // What a tokenizer's rules look like, on a long line whose closing token never comes.
    // A comment to the end of the line can only fail where no line break follows at all.
    {"(//.*?)(\\n)", "// a // a .. no \\n", [](size_t n) { return Repeat("// a ", n); }, false},
    {"(<<)(.+?)(>>)", "<< a << a ..\\n>>", [](size_t n) { return Repeat("<< a ", n - 3) + "\n>>"; },
     false},
    {"(\\{\\{)(.*?)(\\}\\})", "{{ a {{ a ..\\n}}",
     [](size_t n) { return Repeat("{{ a ", n - 3) + "\n}}"; }, false},
    // Any later quote would close the string, so the subject has none; `\\.` against `.` twice
    // and `.` against `\s` make every escape and every space a choice.
    {"\"(\\\\.|.|\\s)*?\"", "\" \\a \\a .. no \"",
     [](size_t n) { return "\"" + Repeat("\\a ", n - 1); }, false},
    // Every piece of the closing tag occurs, never all in a row.
    {"(.|\\n)+?(?=<\\s*/\\s*End\\s*>)", "x < / End x >\\n ..",
     [](size_t n) { return Repeat("x < / End x >\n", n); }, false},
    // A possessive piece inside a repeat: it cannot give back, but its sibling can.
    {"(a++|a)*$", "a x n-1, !", [](size_t n) { return Then(Repeat("a", n), '!'); }, false},
    // Chains of optional pieces, which share a run of `a` out in many ways.
    {"a?a??a?a??a?a??a?a??a?a??a?a??a?a??a?a??[bc]", "a x n",
     [](size_t n) { return Repeat("a", n); }, false},
    {kOptionalPieces.c_str(), "a x n", [](size_t n) { return Repeat("a", n); }, false},
    // A counted repeat of a counted repeat: 998001 bytes at least, matched at 1 MB only.
    {"(?:a{999}){999}", "a x n", [](size_t n) { return Repeat("a", n); }, false},
    {".{1,5}(?:((?:a|b|ab)a{2}b?)?\?(?:a|a){2}((?:a ?|a?)){1,5}|\\w{2}){1,5}$", "a x n-1, !",
     [](size_t n) { return Then(Repeat("a", n), '!'); }, false},
    // Every run of `a` before a `c` can end an inner or an outer iteration; the only match is
    // the last byte's `b`.
    // Look-arounds and atomic groups over repetitions, whose states record where the group ends.
    {"(?>(?:ab|a)*)[cd]x", "abab... cdx", [](size_t n) { return Repeat("ab", n / 2) + "cdx"; },
     false},
    {"(?=(?:ab|a)*c)\\w\\W", "abab... c!", [](size_t n) { return Repeat("ab", n / 2) + "c!"; },
     false},
    {"(?=.*?c)\\w\\W", "abab... c!", [](size_t n) { return Repeat("ab", n / 2) + "c!"; }, false},
    {"(?:ab|a)*+[cd]x", "abab... cdx", [](size_t n) { return Repeat("ab", n / 2) + "cdx"; }, false},
    {"(?<=x(?:ab)*?)\\w\\W", "xabab... !", [](size_t n) { return "x" + Repeat("ab", n / 2) + "!"; },
     false},
    {"(?:(?:a+[bc])*a)*b", "acaaca... cb", [](size_t n) { return Repeat("acaaca", n - 2) + "cb"; },
     false},
};

const char* const kEngines[] = {"vexora", "pcre2", "pcre2-jit", "re2", "boost"};
constexpr size_t kEngineCount = sizeof kEngines / sizeof kEngines[0];

enum class Status { Finished, Unavailable, Timeout, Skipped, Crashed };

// Processor seconds a child may spend on its subject and compiling, beyond the search's limit.
constexpr rlim_t kSetupSeconds = 60;

// What a child sends back about one measurement.
struct Report {
    Outcome outcome = Outcome::NoMatch;
    bool available = true;
    double seconds = 0;  // the best of the runs
    int runs = 0;
    size_t start = 0;
    size_t end = 0;
    long count = 0;  // FindAll: the matches found, and their bytes in all
    long length = 0;
    long peakKilobytes = 0;  // peak resident memory above what the child held before searching
    char error[512] = {};
};

struct Cell {
    Status status = Status::Skipped;
    Report report;
    int signal = 0;
};

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The child's side: builds the subject, compiles, then searches once (or, when a search is
// quick, repeatedly for a fifth of a second and keeps the best time); a FindAll case finds
// every match instead of one. The interval timer kills it with SIGALRM when the limit passes.
Report Measure(const char* engineName, const Case& c, size_t size, double limit) {
    Report report;
    const std::string subject = c.make(size);
    auto engine = vexora::bench::MakeEngine(engineName);
    if (!engine->Prepare(c.pattern, {})) {
        report.available = false;
        return report;
    }
    const long before = PeakKilobytes();
    itimerval timer{};
    timer.it_value.tv_sec = static_cast<time_t>(limit);
    timer.it_value.tv_usec = static_cast<suseconds_t>((limit - std::floor(limit)) * 1e6);
    setitimer(ITIMER_REAL, &timer, nullptr);
    using Clock = std::chrono::steady_clock;
    const double repeatFor = std::min(0.2, limit / 4);
    double total = 0;
    report.seconds = 1e300;
    vexora::bench::Span span;
    vexora::bench::Tally tally;
    do {
        const auto begin = Clock::now();
        if (c.kind == Kind::FindAll) {
            tally = engine->FindAll(subject);
            report.outcome = tally.error ? Outcome::Error : Outcome::Match;
        } else {
            report.outcome = engine->Find(subject, 0, span);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        report.seconds = std::min(report.seconds, seconds);
        total += seconds;
        ++report.runs;
    } while (total < repeatFor && report.runs < 1000);
    report.peakKilobytes = PeakKilobytes() - before;
    report.start = span.start;
    report.end = span.end;
    report.count = tally.count;
    report.length = tally.length;
    if (report.outcome == Outcome::Error)
        std::snprintf(report.error, sizeof report.error, "%s", engine->ErrorText().c_str());
    return report;
}

[[noreturn]] void RunChild(int out, const char* engineName, const Case& c, size_t size,
                           double limit) {
    // A runaway search fails its allocations instead of taking the machine's memory.
    const rlimit memory{rlim_t{8} << 30, rlim_t{8} << 30};
    setrlimit(RLIMIT_AS, &memory);
    // The interval timer covers the search only; this covers building the subject and
    // compiling, so that a pattern an engine takes forever to compile cannot hold the table.
    const rlim_t cpu = static_cast<rlim_t>(std::ceil(limit)) + kSetupSeconds;
    const rlimit cpuTime{cpu, cpu + 1};
    setrlimit(RLIMIT_CPU, &cpuTime);
    Report report;
    try {
        report = Measure(engineName, c, size, limit);
    } catch (const std::bad_alloc&) {
        report.outcome = Outcome::Error;
        std::snprintf(report.error, sizeof report.error, "out of memory");
    }
    const ssize_t written = write(out, &report, sizeof report);
    _exit(written == static_cast<ssize_t>(sizeof report) ? 0 : 1);
}

Cell RunCell(const char* engineName, const Case& c, size_t size, double limit) {
    Cell cell;
    int channel[2];
    if (pipe(channel) != 0) {
        cell.status = Status::Crashed;
        return cell;
    }
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        RunChild(channel[1], engineName, c, size, limit);
    }
    close(channel[1]);
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&cell.report);
    while (child > 0 && got < sizeof cell.report) {
        const ssize_t n = read(channel[0], bytes + got, sizeof cell.report - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(channel[0]);
    int wait = 0;
    if (child > 0) waitpid(child, &wait, 0);
    if (got == sizeof cell.report) {
        cell.status = cell.report.available ? Status::Finished : Status::Unavailable;
    } else if (child > 0 && WIFSIGNALED(wait) && WTERMSIG(wait) == SIGALRM) {
        cell.status = Status::Timeout;
    } else {
        cell.status = Status::Crashed;
        cell.signal = child > 0 && WIFSIGNALED(wait) ? WTERMSIG(wait) : 0;
    }
    return cell;
}

// A short name for an engine's error message, for the table; the messages are listed below it.
std::string ErrorTag(const std::string& message) {
    struct Tag {
        const char* needle;
        const char* tag;
    };
    static const Tag kTags[] = {
        {"match limit", "match-limit"},
        {"JIT stack", "jit-stack"},
        {"heap limit", "heap-limit"},
        {"depth limit", "depth-limit"},
        {"complexity", "complexity"},
        {"memory", "memory"},
        {"stack", "stack"},
    };
    for (const Tag& t : kTags) {
        if (message.find(t.needle) != std::string::npos) return t.tag;
    }
    return message.substr(0, 12);
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2e", seconds);
    return text;
}

std::string Limit(double limit) {
    char text[32];
    std::snprintf(text, sizeof text, "%gs", limit);
    return text;
}

std::string TimeText(const Cell& cell, double limit, std::map<std::string, std::string>& errors) {
    switch (cell.status) {
        case Status::Unavailable:
            return "n/a";
        case Status::Timeout:
            return "> " + Limit(limit);
        case Status::Skipped:
            return "(> " + Limit(limit) + ")";
        case Status::Crashed:
            if (cell.signal == SIGXCPU) return "setup > " + std::to_string(kSetupSeconds) + "s";
            return "crash " + std::to_string(cell.signal);
        case Status::Finished:
            break;
    }
    if (cell.report.outcome == Outcome::Error) {
        const std::string tag = ErrorTag(cell.report.error);
        errors[tag] = cell.report.error;
        return "ERR " + tag;
    }
    return Seconds(cell.report.seconds);
}

std::string MemoryText(const Cell& cell) {
    if (cell.status != Status::Finished) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(cell.report.peakKilobytes) / 1024);
    return text;
}

bool HasResult(const Cell& cell) {
    return cell.status == Status::Finished && cell.report.outcome != Outcome::Error;
}

// The length of a FindAll's matches is given only where two engines found as many matches but
// not the same ones.
std::string ResultText(const Report& report, Kind kind, bool withLength = false) {
    if (kind == Kind::FindAll) {
        std::string text = std::to_string(report.count) + " matches";
        if (withLength) text += " of " + std::to_string(report.length) + " bytes";
        return text;
    }
    if (report.outcome != Outcome::Match) return "no match";
    return std::to_string(report.start) + ".." + std::to_string(report.end);
}

bool SameResult(const Report& a, const Report& b, Kind kind) {
    if (kind == Kind::FindAll) return a.count == b.count && a.length == b.length;
    if (a.outcome != b.outcome) return false;
    return a.outcome != Outcome::Match || (a.start == b.start && a.end == b.end);
}

// The result shown for one row, and the engines whose result differs from it.
std::string ResultColumns(const std::vector<Cell>& row, Kind kind) {
    const Cell* shown = nullptr;
    for (const Cell& cell : row) {
        if (HasResult(cell)) {
            shown = &cell;
            break;
        }
    }
    if (shown == nullptr) return "?";
    bool withLength = false;
    for (const Cell& cell : row) {
        if (HasResult(cell) && !SameResult(cell.report, shown->report, kind) &&
            cell.report.count == shown->report.count)
            withLength = true;
    }
    std::string text = ResultText(shown->report, kind, withLength);
    if (shown != &row[0]) text += " (" + std::string(kEngines[shown - row.data()]) + ")";
    std::string differ;
    for (size_t k = 0; k < row.size(); ++k) {
        if (HasResult(row[k]) && !SameResult(row[k].report, shown->report, kind))
            differ +=
                std::string(" ") + kEngines[k] + "=" + ResultText(row[k].report, kind, withLength);
    }
    char padded[64];
    std::snprintf(padded, sizeof padded, "%-26s", text.c_str());
    return padded + (differ.empty() ? std::string("-") : "differs:" + differ);
}

std::string SizeName(size_t size) {
    return size >= (1 << 20) ? std::to_string(size >> 20) + " MB"
                             : std::to_string(size >> 10) + " KB";
}

// Our growth per x64 of subject from the two largest sizes that finished in time (measured
// directly when the smallest and largest sizes are x64 apart and both finished), and a lower
// bound from the largest one to the next when that one passed the limit. Sizes in steps
// smaller than x64 also get the growth of each step.
std::string Growth(const std::vector<Cell>& ours, std::span<const size_t> sizes, double limit) {
    std::vector<size_t> finished;
    for (size_t s = 0; s < ours.size(); ++s) {
        if (HasResult(ours[s])) finished.push_back(s);
    }
    const auto perX64 = [](double timeRatio, double sizeRatio) {
        return std::pow(timeRatio, std::log(64.0) / std::log(sizeRatio));
    };
    const auto sizeRatio = [&](size_t a, size_t b) {
        return static_cast<double>(sizes[b]) / static_cast<double>(sizes[a]);
    };
    std::string text;
    char part[96];
    if (finished.size() >= 2) {
        size_t a = finished[finished.size() - 2];
        const size_t b = finished.back();
        if (b + 1 == sizes.size() && HasResult(ours[0]) && sizeRatio(0, b) == 64) a = 0;
        std::snprintf(part, sizeof part, "x%.3g",
                      perX64(ours[b].report.seconds / ours[a].report.seconds, sizeRatio(a, b)));
        text = part;
        if (a == 0 && b > 1) {
            std::snprintf(part, sizeof part, " from %s to %s", SizeName(sizes[a]).c_str(),
                          SizeName(sizes[b]).c_str());
            text += part;
        }
    }
    if (!finished.empty() && finished.back() + 1 < ours.size() &&
        ours[finished.back() + 1].status == Status::Timeout) {
        const size_t b = finished.back();
        std::snprintf(part, sizeof part, "%s>x%.3g", text.empty() ? "" : ", ",
                      perX64(limit / ours[b].report.seconds, sizeRatio(b, b + 1)));
        text += part;
    }
    if (sizes.size() >= 2 && sizeRatio(0, 1) < 64 && finished.size() >= 2 &&
        sizeRatio(0, sizes.size() - 1) == 64) {
        std::snprintf(part, sizeof part, "; per x%g step:", sizeRatio(0, 1));
        text += part;
        for (size_t k = 1; k < finished.size(); ++k) {
            const size_t a = finished[k - 1], b = finished[k];
            std::snprintf(part, sizeof part, " x%.3g",
                          ours[b].report.seconds / ours[a].report.seconds);
            text += part;
        }
    }
    return text.empty() ? "n/a" : text;
}

constexpr const char* kUsage = "usage: worst_case [--limit SECONDS]    (default 3)\n";

// Reads the command line into `limit` (at least 0.05 s) and `help`; false, having said why, for
// an option it does not know or a limit that is not a positive number.
bool ReadOptions(int argc, char** argv, double& limit, bool& help) {
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--help") == 0 || std::strcmp(argv[k], "-h") == 0) {
            help = true;
        } else if (std::strcmp(argv[k], "--limit") == 0 && k + 1 < argc) {
            char* end = nullptr;
            const double seconds = std::strtod(argv[++k], &end);
            if (end == argv[k] || *end != '\0' || !(seconds > 0) || !std::isfinite(seconds)) {
                std::fprintf(stderr, "worst_case: --limit %s: not a positive number of seconds\n",
                             argv[k]);
                return false;
            }
            limit = std::max(0.05, seconds);
        } else {
            std::fprintf(stderr, "worst_case: %s: %s\n", argv[k],
                         std::strcmp(argv[k], "--limit") == 0 ? "needs a number of seconds"
                                                              : "unknown argument");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    double limit = 3;
    bool help = false;
    if (!ReadOptions(argc, argv, limit, help)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // results[case][engine][size]
    std::vector<std::vector<std::vector<Cell>>> results;
    std::map<std::string, std::string> errors;

    std::printf(
        "Seconds of one search from position 0 (best of repeated runs when quick); "
        "limit %s per measurement\n",
        Limit(limit).c_str());
    std::printf(
        "FindAll rows: seconds to find every match of the subject; their result is the count "
        "of matches\n");
    std::printf(
        "\"> %s\" passed the limit, \"(> %s)\" not run after a smaller size passed it; "
        "growth is ours per x64 of subject\n",
        Limit(limit).c_str(), Limit(limit).c_str());
    std::printf("A pattern too long for its column is on a line of its own above its rows\n\n");
    constexpr int kPatternWidth = 20;
    std::printf("%-*s %-18s %6s", kPatternWidth, "pattern", "subject", "size");
    for (const char* engine : kEngines) std::printf(" %16s", engine);
    std::printf("  %-26s %s\n", "result", "other results");
    for (const Case& c : kCases) {
        const size_t sizeCount = c.sizes.size();
        const bool ownLine = std::strlen(c.pattern) > kPatternWidth;
        if (ownLine) std::printf("%s\n", c.pattern);
        std::vector<std::vector<Cell>> byEngine(kEngineCount, std::vector<Cell>(sizeCount));
        for (size_t s = 0; s < sizeCount; ++s) {
            std::vector<Cell> row;
            for (size_t e = 0; e < kEngineCount; ++e) {
                const bool passedBefore = s > 0 && (byEngine[e][s - 1].status == Status::Timeout ||
                                                    byEngine[e][s - 1].status == Status::Skipped);
                if (!passedBefore) byEngine[e][s] = RunCell(kEngines[e], c, c.sizes[s], limit);
                row.push_back(byEngine[e][s]);
            }
            // The pattern heads its first row, or has a line of its own; a FindAll row says so
            // on the row after that.
            const size_t markRow = ownLine ? 0 : 1;
            const char* patternColumn = s == 0 && !ownLine                        ? c.pattern
                                        : s == markRow && c.kind == Kind::FindAll ? "(FindAll)"
                                                                                  : "";
            std::printf("%-*s %-18s %6s", kPatternWidth, patternColumn, s == 0 ? c.subject : "",
                        SizeName(c.sizes[s]).c_str());
            for (const Cell& cell : row)
                std::printf(" %16s", TimeText(cell, limit, errors).c_str());
            std::printf("  %s\n", ResultColumns(row, c.kind).c_str());
            std::fflush(stdout);
        }
        std::printf("%-*s %-18s %6s %s\n", kPatternWidth, "", "", "growth",
                    Growth(byEngine[0], c.sizes, limit).c_str());
        results.push_back(byEngine);
    }

    std::printf("\nPeak memory of the search in MB (resident memory above the subject's)\n\n");
    std::printf("%-*s %6s", kPatternWidth, "pattern", "size");
    for (const char* engine : kEngines) std::printf(" %16s", engine);
    std::printf("\n");
    for (size_t k = 0; k < std::size(kCases); ++k) {
        const Case& c = kCases[k];
        if (!c.memory) continue;
        for (size_t s = 0; s < c.sizes.size(); ++s) {
            std::printf("%-*s %6s", kPatternWidth, s == 0 ? c.pattern : "",
                        SizeName(c.sizes[s]).c_str());
            for (size_t e = 0; e < kEngineCount; ++e)
                std::printf(" %16s", MemoryText(results[k][e][s]).c_str());
            std::printf("\n");
        }
    }
    if (!errors.empty()) {
        std::printf("\nErrors:\n");
        for (const auto& [tag, message] : errors)
            std::printf("  %-12s %s\n", tag.c_str(), message.c_str());
    }
    return 0;
}
