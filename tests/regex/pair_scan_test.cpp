// The start candidates of patterns that repeat a group (regex/search/pair_scan.h): which
// patterns get them, the scans against plain loops over their definitions, and generated
// patterns with groups and back-references, whose searches give the same matches and groups
// with shortcuts on (the sequence matcher, or the tree under a step budget, behind the filter)
// as with them off.
#include "regex/search/pair_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "regex/nodes/regex_node.h"
#include "regex/regex.h"
#include "regex/scan/literal_scan.h"
#include "regex/scan/set_scan.h"
#include "regex/search/compiled_regex.h"
#include "support/find_all.h"
#include "support/plain_regex.h"
#include "support/search_paths.h"

namespace vexora {
namespace {

using Kind = StartFilter::Kind;

TEST(PairScanTest, KindPerPattern) {
    struct Row {
        const char* pattern;
        int32_t flags;
        Kind kind;
        int32_t near;  // EqualPair: the offsets compared
        int32_t far;
    };
    const Row rows[] = {
        {"(\\w)\\1", 0, Kind::EqualPair, 0, 1},
        {"(\\w)\\1", IgnoreCase, Kind::EqualPair, 0, 1},
        {"(a)\\1", 0, Kind::EqualPair, 0, 1},
        {"\\b(\\w)\\1", 0, Kind::EqualPair, 0, 1},
        {"e(\\w\\w) \\1", 0, Kind::EqualPair, 1, 4},
        {"x(\\w)\\1", 0, Kind::ByteSet, 0, 0},  // x is rarer than equal pairs
        {"(\\w)(\\d{2})\\2", 0, Kind::EqualPair, 1, 3},
        {"([a-z]{3})\\b\\1", 0, Kind::EqualPair, 0, 3},
        {"(\\w)(?=a)\\1", 0, Kind::ByteSet, 0, 0},             // a look-around before the reference
        {"(\\w)z\\1", 0, Kind::FixedByte, 0, 0},               // z is rarer than equal pairs
        {"(\\w)+\\1", 0, Kind::ByteSet, 0, 0},                 // the group repeats
        {"(\\w)\\w*\\1", 0, Kind::ByteSet, 0, 0},              // no fixed distance
        {"()e\\1", 0, Kind::ByteSet, 0, 0},                    // an empty group repeats nothing
        {"(?<n>\\w)(?<n>\\w)\\k<n>", 0, Kind::ByteSet, 0, 0},  // a name for two groups
        {"\\b(\\w+) \\1\\b", 0, Kind::RunPair, 0, 0},
        {"\\b(\\w+) \\1\\b", IgnoreCase, Kind::RunPair, 0, 0},
        {"(\\d{2,4})x\\1", IgnoreCase, Kind::RunPair, 0, 0},
        {"([a-z]+?)--\\1", 0, Kind::RunPair, 0, 0},
        {"(\\w+)a\\1", 0, Kind::InnerLiteral, 0, 0},       // the run takes the literal's byte
        {"(\\w+)(?i)A\\1", 0, Kind::InnerLiteral, 0, 0},   // ... in the other case
        {"(\\w*) \\1", 0, Kind::InnerLiteral, 0, 0},       // the group may be empty
        {"(\\w+) \\2(\\w)", 0, Kind::InnerLiteral, 0, 0},  // a later group
        {"(\\w+)\\s+\\1", 0, Kind::RunPair, 0, 0},
        {"a(\\w+) \\1", 0, Kind::ByteSet, 0, 0},  // the group does not begin the match, and
                                                  // the a is rarer than the space
        {"(\\w)\\s\\1", 0, Kind::EqualPair, 0, 2},     // a gap of one width: a fixed distance
        {"(\\w)[^a]+\\1", 0, Kind::ByteSet, 0, 0},     // the gap may hold the group's bytes
        {"(\\w+)\\s*\\1", 0, Kind::ByteSet, 0, 0},     // the gap may be empty after a run
        {"([a-z]+)[A-Z ]+(?i:\\1)", 0, Kind::ByteSet, 0, 0},  // the gap holds the other case
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        Regex regex(row.pattern, row.flags);
        const StartFilter& filter = Inside(regex).GetStartFilter();
        EXPECT_EQ(filter.GetKind(), row.kind);
        if (row.kind != Kind::EqualPair) continue;
        EXPECT_EQ(filter.GetEqualPair().near, row.near);
        EXPECT_EQ(filter.GetEqualPair().far, row.far);
        EXPECT_EQ(filter.GetEqualPair().folded, (row.flags & IgnoreCase) != 0);
    }
}

// The three shapes of RunPair as the filter reads them: a fixed group's width, the run's
// bounds, the separator (a literal, or a gap and its bounds) and the folding of the reference.
TEST(PairScanTest, RunPairShapes) {
    constexpr int64_t kAny = -1;  // an unbounded repetition, whose most is INT32_MAX or more
    const struct {
        const char* pattern;
        int32_t flags;
        int32_t width;
        int32_t least;
        int64_t most;
        const char* literal;  // null: a gap
        int32_t gapLeast;
        int64_t gapMost;
        bool folded;
        bool decides;  // each candidate is a match: the pattern is the pair, after anchors
    } rows[] = {
        {"\\b(\\w+) \\1\\b", 0, 0, 1, kAny, nullptr, 1, 1, false, false},  // a gap of one byte
        {"\\b(\\w+) \\1", 0, 0, 1, kAny, nullptr, 1, 1, false, true},
        {"\\b(\\w+)--\\1", 0, 0, 1, kAny, "--", 0, 0, false, true},
        {"([a-z]+)A(?i:\\1)", 0, 0, 1, kAny, "A", 0, 0, true, true},  // the reference may begin A
        {"\\b(\\w+)\\s+\\1\\b", 0, 0, 1, kAny, nullptr, 1, kAny, false, false},
        {"\\b(\\w+)\\s+\\1\\b", IgnoreCase, 0, 1, kAny, nullptr, 1, kAny, true, false},
        {"(\\d{2,5}?)\\s{2}\\1", 0, 0, 2, 5, nullptr, 2, 2, false, true},
        {"([a-z]+)\\b[.,]\\b(?i:\\1)", 0, 0, 1, kAny, nullptr, 1, 1, true, false},
        {"([\"'])[^\"'\\n]{1,40}\\1", 0, 1, 1, 1, nullptr, 1, 40, false, true},
        {"(?<q>[\"'])[^\"'\\n]{1,40}\\k<q>", 0, 1, 1, 1, nullptr, 1, 40, false, true},
        {"([\"'])[^\"'\\n]{1,40}\\1(x)?", 0, 1, 1, 1, nullptr, 1, 40, false, false},
        {"(<\\w)[^<]*\\1", 0, 2, 2, 2, nullptr, 0, kAny, false, true},
        {"\\b([\"']\\w)\\s{0,3}\\1", IgnoreCase, 2, 2, 2, nullptr, 0, 3, true, true},
        {"^(\\w+)\\s+\\1", MultiLine, 0, 1, kAny, nullptr, 1, kAny, false, true},
        {"(?:)(\\w+)\\s+\\1", 0, 0, 1, kAny, nullptr, 1, kAny, false, false},
        {"((\\w+))\\s+\\1", 0, 0, 1, kAny, nullptr, 1, kAny, false, false},
        {"\\G(\\w+)\\s+\\1", 0, 0, 1, kAny, nullptr, 1, kAny, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pattern);
        const Regex regex(row.pattern, row.flags);
        const StartFilter& filter = Inside(regex).GetStartFilter();
        ASSERT_EQ(filter.GetKind(), Kind::RunPair);
        const RunPair& pair = filter.GetRunPair();
        EXPECT_EQ(pair.width, row.width);
        EXPECT_EQ(pair.least, row.least);
        if (row.most == kAny)
            EXPECT_GE(pair.most, int64_t{INT32_MAX});
        else
            EXPECT_EQ(pair.most, row.most);
        EXPECT_EQ(pair.gapped, row.literal == nullptr);
        if (row.literal != nullptr) {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(pair.literal.text.Data()),
                                  static_cast<size_t>(pair.literal.text.Count())),
                      row.literal);
        } else {
            EXPECT_EQ(pair.gapLeast, row.gapLeast);
            if (row.gapMost == kAny)
                EXPECT_GE(pair.gapMost, int64_t{INT32_MAX});
            else
                EXPECT_EQ(pair.gapMost, row.gapMost);
        }
        EXPECT_EQ(pair.folded, row.folded);
        EXPECT_EQ(filter.DecidesMatches(), row.decides);
    }
}

// Subjects of runs of equal bytes, letters in both cases, bytes from 0x80 on, pairs that
// only ORing 0x20 makes equal ('@' and '`', 0xC9 and 0xE9), quotes and line breaks.
class SubjectMaker {
  public:
    explicit SubjectMaker(uint32_t seed) : random(seed) {}

    std::string Subject(int most) {
        static const char kBytes[] = "aAbB1 -x_@`\x80\xc9\xe9\xff\"\n";
        std::string text;
        const int length = Roll(most + 1);
        while (static_cast<int>(text.size()) < length) {
            const char c = kBytes[Roll(sizeof kBytes - 1)];
            text.append(1 + (Roll(3) == 0 ? Roll(4) : 0), c);
        }
        text.resize(static_cast<size_t>(length));
        return text;
    }
    // A subject of pieces that often come twice with a few bytes between, as a group's text
    // and its reference do.
    std::string Repeating(int most) {
        std::string text;
        while (static_cast<int>(text.size()) < most) {
            const std::string piece = Subject(8);
            text += piece;
            if (Roll(3) == 0) continue;
            // Between them a few bytes, or a long run of one byte that gaps often hold.
            static const char kLong[] = " -@x1\x80";
            text += Roll(4) == 0 ? std::string(static_cast<size_t>(10 + Roll(60)),
                                               kLong[Roll(sizeof kLong - 1)])
                                 : Subject(3);
            text += piece;
        }
        return text;
    }
    int Roll(int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); }

  private:
    std::mt19937 random;
};

bool Same(uint8_t a, uint8_t b, bool folded) {
    return a == b || (folded && BytesEqualFolded(a, b));
}

int32_t PlainEqualPair(const EqualPair& pair, const uint8_t* subject, int32_t length,
                       int32_t from) {
    for (int32_t at = from; at + pair.far < length; ++at) {
        if (Same(subject[at + pair.near], subject[at + pair.far], pair.folded)) return at;
    }
    return length + 1;
}

// Straight from the definition: `at` begins a word when wordStart holds; the group's text from
// `at` (as far as the run's bytes go, or `width` bytes, the first of them in the run's set),
// the separator after it (the literal, or the gap's bytes as far as they go), both within their
// bounds, then the group's text again.
int32_t PlainRunPair(const RunPair& pair, const uint8_t* subject, int32_t length, int32_t from) {
    auto runOf = [&](const ByteTable& set, int64_t at) {
        int64_t n = 0;
        while (at + n < length && set.Has(subject[at + n])) ++n;
        return n;
    };
    for (int32_t at = from; at <= length; ++at) {
        if (pair.wordStart && at > 0 && IsWordByte(subject[at - 1])) continue;
        int64_t end = at;
        if (pair.width > 0) {
            end = at + pair.width;
            if (end > length || !pair.run.Has(subject[at])) continue;
        } else {
            const int64_t run = runOf(pair.run, at);
            if (run < pair.least || run > pair.most) continue;
            end = at + run;
        }
        int64_t again = end;
        if (pair.gapped) {
            const int64_t gap = runOf(pair.gap, end);
            if (gap < pair.gapLeast || gap > pair.gapMost) continue;
            again = end + gap;
        } else {
            const int32_t n = pair.literal.text.Count();
            if (end + n > length || !LiteralAt(pair.literal, subject, static_cast<int32_t>(end)))
                continue;
            again = end + n;
        }
        const int64_t n = end - at;
        if (again + n > length) continue;
        bool same = true;
        for (int64_t k = 0; k < n && same; ++k)
            same = Same(subject[at + k], subject[again + k], pair.folded);
        if (same) return at;
    }
    return length + 1;
}

// Adds c, and its other case when `folded` and it is an ASCII letter.
void AddCases(ByteTable& set, uint8_t c, bool folded) {
    set.Add(c);
    if (folded && ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')) set.Add(static_cast<uint8_t>(c ^ 0x20));
}

// A RunPair of one of its three shapes, drawn over the bytes of SubjectMaker's subjects; false
// when the draw is no shape the filter takes (a separator that may begin like the group).
bool DrawRunPair(SubjectMaker& maker, RunPair& pair) {
    pair = RunPair{};
    static const char* const kRuns[] = {"ab", "aAbB_1", "\x80\xc9\xe9\xff", "-x", "a"};
    for (const char* c = kRuns[maker.Roll(5)]; *c != 0; ++c) pair.run.Add(static_cast<uint8_t>(*c));
    pair.folded = maker.Roll(2) == 0;
    const int shape = maker.Roll(3);  // a run then a literal, a run then a gap, fixed then a gap
    if (shape == 2) {
        pair.width = 1 + maker.Roll(3);
        pair.least = pair.width;
        pair.most = pair.width;
    } else {
        pair.least = 1 + maker.Roll(3);
        pair.most = maker.Roll(2) == 0 ? INT64_MAX / 2 : pair.least + maker.Roll(4);
    }
    ByteTable first;
    if (shape == 0) {
        static const char* const kLiterals[] = {" ", "@", "- ", "x", "`a"};
        const char* literal = kLiterals[maker.Roll(5)];
        const bool folded = maker.Roll(2) == 0;
        PrepareLiteral(reinterpret_cast<const uint8_t*>(literal),
                       static_cast<int32_t>(std::strlen(literal)), folded, pair.literal);
        AddCases(first, static_cast<uint8_t>(literal[0]), folded);
    } else {
        static const char* const kGaps[] = {" ", " -", "@`", "x", "\x80\xc9", "1 "};
        for (const char* c = kGaps[maker.Roll(6)]; *c != 0; ++c) {
            pair.gap.Add(static_cast<uint8_t>(*c));
            AddCases(first, static_cast<uint8_t>(*c), pair.folded);
        }
        pair.gapped = true;
        pair.gapLeast = maker.Roll(3) + (shape == 1 ? 1 : 0);
        pair.gapMost = maker.Roll(2) == 0 ? INT64_MAX / 2 : pair.gapLeast + 1 + maker.Roll(3);
        PrepareScan(pair.gap, pair.gapScan);
        PrepareScan(pair.run, pair.runScan);
    }
    bool wordBytes = true;
    for (int c = 0; c < 256; ++c) {
        if (first.Has(static_cast<uint8_t>(c)) && pair.run.Has(static_cast<uint8_t>(c)))
            return false;
        if (pair.run.Has(static_cast<uint8_t>(c)) && !IsWordByte(static_cast<uint8_t>(c)))
            wordBytes = false;
    }
    pair.wordStart = shape != 2 && wordBytes && maker.Roll(2) == 0;  // as with a \b in front
    return true;
}

// Each subject lies in an allocation of exactly its length, so that a read past its end shows
// under the address sanitizer.
TEST(PairScanTest, ScansAgreeWithPlainLoops) {
    SubjectMaker maker(1223);
    int runPairsFound = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string text = round % 2 == 0 ? maker.Repeating(round % 3 == 0 ? 300 : 70)
                                                : maker.Subject(round % 3 == 0 ? 300 : 70);
        const auto length = static_cast<int32_t>(text.size());
        std::unique_ptr<uint8_t[]> owned(new uint8_t[text.size() + 1]);
        std::memcpy(owned.get(), text.data(), text.size());
        const uint8_t* subject = owned.get();
        EqualPair equal;
        equal.near = maker.Roll(3);
        equal.far = equal.near + 1 + maker.Roll(round % 5 == 0 ? 40 : 4);
        equal.folded = maker.Roll(2) == 0;
        RunPair run;
        const bool taken = DrawRunPair(maker, run);
        for (int32_t from = 0; from <= length; from += 1 + maker.Roll(9)) {
            SCOPED_TRACE("round " + std::to_string(round) + " from " + std::to_string(from));
            ASSERT_EQ(FindEqualPair(equal, subject, length, from),
                      PlainEqualPair(equal, subject, length, from));
            if (!taken) continue;
            const int32_t found = FindRunPair(run, subject, length, from);
            ASSERT_EQ(found, PlainRunPair(run, subject, length, from));
            runPairsFound += found <= length;
        }
    }
    EXPECT_GT(runPairsFound, 2000);
}

// Patterns led by groups and back-references to them, in the shapes the scans take and in
// shapes next to them that they must turn down.
class PairPatternMaker {
  public:
    explicit PairPatternMaker(uint32_t seed) : random(seed) {}

    std::string Pattern() {
        static const char* const kFront[] = {"",    "",  "",     "\\b", "^",     "(?m)^",
                                             "\\B", "a", "[ab]", "a?",  "(?=a)", "(x)"};
        static const char* const kFixed[] = {
            "\\w",   "[ab]",   ".",  "a",     "[^ ]", "\\x80", "[\\x80-\\xff]",
            "(?i)a", "\\w{2}", "ab", "[aA]b", "@",    "[\"@]", "\"\\w"};
        static const char* const kRuns[] = {"\\w+",           "[ab]+", "\\d{1,3}", "[aA]*",
                                            "\\w+?",          "\\w++", "[^ ]{2,}", "[a1]{1,2}",
                                            "[\\x80-\\xff]+", "[a-z]+"};
        // Gaps over sets: several lengths or one, with or without the group's bytes.
        static const char* const kBetween[] = {"",
                                               "",
                                               " ",
                                               "-",
                                               "x",
                                               "1",
                                               "\\b",
                                               "(\\w)",
                                               "a{2}",
                                               "(?i)A",
                                               " +",
                                               "@",
                                               "- ",
                                               "(?=b)",
                                               "\\s",
                                               "\\s+",
                                               "[ -]+",
                                               "[^ab\"]{1,5}",
                                               "[^\"\\n]*",
                                               "\\s*",
                                               "[ @]{2,3}",
                                               "[x-]+?",
                                               " ++",
                                               "[^\"a\\n]{0,4}",
                                               "\\W+",
                                               "[ \\n]{2}",
                                               "\\b\\s+\\b",
                                               "[-x ]*+",
                                               "[\\x80-\\xff]+",
                                               "[^ab\"]{1,40}",
                                               "\\s{0,20}",
                                               "[ -]{3,17}"};
        static const char* const kReferences[] = {"\\1", "\\1", "\\1", "(?i:\\1)", "\\2", "\\k<g>"};
        static const char* const kTails[] = {"",  "",     "",      "",    "\\b", "$",
                                             "a", "\\w*", "(?=a)", "\\1", " "};
        std::string out = kFront[Roll(sizeof kFront / sizeof *kFront)];
        out += Roll(4) == 0 ? "(?<g>" : "(";
        if (Roll(2) == 0) {
            for (int k = 1 + Roll(2); k > 0; --k)
                out += kFixed[Roll(sizeof kFixed / sizeof *kFixed)];
        } else {
            out += kRuns[Roll(sizeof kRuns / sizeof *kRuns)];
        }
        out += ")";
        out += kBetween[Roll(sizeof kBetween / sizeof *kBetween)];
        out += kReferences[Roll(sizeof kReferences / sizeof *kReferences)];
        out += kTails[Roll(sizeof kTails / sizeof *kTails)];
        return out;
    }
    int Roll(int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); }

  private:
    std::mt19937 random;
};

TEST(PairScanTest, GeneratedPatternsFindTheSameMatches) {
    PairPatternMaker patterns(20261223);
    SubjectMaker subjects(1224);
    MatchContext fast;
    MatchContext budgeted;
    budgeted.stepBudget = INT64_MAX / 4;  // the tree behind the filter: a budget it never uses
    MatchContext plainContext;
    static const int32_t kFlags[] = {0, IgnoreCase, MultiLine, IgnoreCase | SingleLine};
    int equalPairs = 0;
    int runPairs = 0;
    int gapAfterRun = 0;
    int gapAfterFixed = 0;
    int decided = 0;
    for (int round = 0; round < 12000; ++round) {
        const std::string pattern = patterns.Pattern();
        const int32_t flags = kFlags[round % 4];
        Regex shortcut(pattern, flags);
        const Regex plain = testing::PlainRegex(pattern, flags);
        const Kind kind = Inside(shortcut).GetStartFilter().GetKind();
        equalPairs += kind == Kind::EqualPair;
        runPairs += kind == Kind::RunPair;
        const RunPair& run = Inside(shortcut).GetStartFilter().GetRunPair();
        gapAfterRun += kind == Kind::RunPair && run.gapped && run.width == 0;
        gapAfterFixed += kind == Kind::RunPair && run.width > 0;
        decided += Inside(shortcut).GetStartFilter().DecidesMatches();
        for (int s = 0; s < 4; ++s) {
            std::string subject =
                s == 2 ? subjects.Repeating(150) : subjects.Subject(s == 0 ? 150 : 30);
            if (s == 1 && !subject.empty()) subject += subject.substr(subject.size() / 2);
            SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" + subject +
                         "\"");
            const std::vector<int32_t> expected = testing::AllMatches(plain, subject, plainContext);
            ASSERT_EQ(testing::AllMatches(shortcut, subject, fast), expected);
            ASSERT_EQ(testing::AllMatches(shortcut, subject, budgeted), expected);
        }
    }
    // The shapes the scans take are well represented.
    EXPECT_GT(equalPairs, 400) << runPairs;
    EXPECT_GT(runPairs, 500) << equalPairs;
    EXPECT_GT(gapAfterRun, 300) << runPairs;
    EXPECT_GT(gapAfterFixed, 300) << runPairs;
    EXPECT_GT(decided, 300) << runPairs;
}

// Groups that match nothing, so that their references match nothing either: no two bytes of
// a match need be equal.
TEST(PairScanTest, EmptyGroupsMakeNoPair) {
    const struct {
        const char* pattern;
        const char* subject;
        std::vector<int32_t> expected;
    } rows[] = {
        {"()e\\1", "xe", {1, 1, 1, 2, 1, 1}},
        {"()e\\1", "axe", {1, 1, 2, 3, 2, 2}},
        {"(\\b)e\\1", " e", {1, 1, 1, 2, 1, 1}},
        {"(\\w{0})e\\1", "xe", {1, 1, 1, 2, 1, 1}},
    };
    for (const auto& row : rows) {
        for (const testing::PathResult& path :
             testing::SearchOnEveryPath(row.pattern, 0, row.subject, 0)) {
            SCOPED_TRACE(std::string("/") + row.pattern + "/ on \"" + row.subject + "\", " +
                         path.path);
            EXPECT_EQ(path.elements, row.expected);
        }
    }
}

// The new shapes at the edges: a pair at the subject's start and end, candidates that overlap,
// a start past some of them, the bounds of the gap, folding, and an empty group. Each row is
// searched on every path (shortcuts on and off, the memo forced on and off).
TEST(PairScanTest, GapPairsAtTheEdges) {
    const std::vector<int32_t> none;
    const struct {
        const char* pattern;
        int32_t flags;
        const char* subject;
        int32_t start;
        std::vector<int32_t> expected;
    } rows[] = {
        {"\\b(\\w+)\\s+\\1\\b", 0, "the the cat", 0, {1, 1, 0, 7, 0, 3}},
        {"\\b(\\w+)\\s+\\1\\b", 0, "a cat \t cat", 0, {1, 1, 2, 11, 2, 5}},
        {"\\b(\\w+)\\s+\\1\\b", 0, "the theory", 0, none},
        {"\\b(\\w+)\\s+\\1\\b", 0, "them the", 0, none},
        {"\\b(\\w+)\\s+\\1\\b", 0, "The the", 0, none},
        {"\\b(\\w+)\\s+\\1\\b", IgnoreCase, "The tHE", 0, {1, 1, 0, 7, 0, 3}},
        {"\\b(\\w+)\\s+\\1\\b", 0, "ab ab ab", 0, {1, 1, 0, 5, 0, 2}},
        {"\\b(\\w+)\\s+\\1\\b", 0, "ab ab ab", 1, {1, 1, 3, 8, 3, 5}},
        {"\\b(\\w+)\\s+\\1\\b", 0, "ab ab ab", 4, none},
        {"\\b(\\w+) \\1", 0, "ab ab ab", 1, {1, 1, 3, 8, 3, 5}},
        {"\\b(\\w+) \\1", IgnoreCase, "xab AB ab", 0, {1, 1, 4, 9, 4, 6}},
        {"(\\w+)\\s+\\1", 0, "xab ab", 0, {1, 1, 1, 6, 1, 3}},
        {"(\\w+)\\s+\\1", 0, "xab ab", 2, none},
        {"(\\w+)\\s+\\1", 0, "xab  ab", 0, {1, 1, 1, 7, 1, 3}},
        {"(\\w+)\\s{1,2}\\1", 0, "ab   ab", 0, none},
        {"(\\w+)\\s\\1", 0, "aa a", 0, {1, 1, 1, 4, 1, 2}},
        {"(\\w{2,3})\\s+\\1", 0, "abcd bcd", 0, {1, 1, 1, 8, 1, 4}},
        {"(\\w{2,3})\\s+\\1", 0, "abcd cd", 0, {1, 1, 2, 7, 2, 4}},
        {"([\"'])[^\"'\\n]{1,40}\\1", 0, "say \"hi\" 'x'", 0, {1, 1, 4, 8, 4, 5}},
        {"([\"'])[^\"'\\n]{1,40}\\1", 0, "say \"hi\" 'x'", 5, {1, 1, 9, 12, 9, 10}},
        {"([\"'])[^\"'\\n]{1,40}\\1", 0, "\"a\nb\" 'c'", 0, {1, 1, 6, 9, 6, 7}},
        {"([\"'])[^\"'\\n]{1,40}\\1", 0, "\"it's\"", 0, none},
        {"([\"'])[^\"'\\n]{1,40}\\1", 0, "\"\"", 0, none},
        {"([\"'])[^\"'\\n]{0,40}\\1", 0, "\"\"", 0, {1, 1, 0, 2, 0, 1}},
        {"([\"'])[^\"'\\n]{1,3}\\1", 0, "'abcd'\n'abc'", 0, {1, 1, 7, 12, 7, 8}},
        {"([\"'])[^\"'\\n]{1,3}\\1", 0, "'abc", 0, none},
        {"([\"'])[^\"'\\n]{1,40}\\1",
         0,
         "x'a long quote of 29 bytes here' y",
         0,
         {1, 1, 1, 32, 1, 2}},
        {"([\"'])[^\"'\\n]{1,40}\\1",
         0,
         "'forty bytes of text in one quote, exact!'",
         0,
         {1, 1, 0, 42, 0, 1}},
        {"([\"'])[^\"'\\n]{1,40}\\1",
         0,
         "'forty-one bytes of text in a quote, over!' 'z'",
         0,
         {1, 1, 42, 45, 42, 43}},
        {"(\\w+)\\s{1,20}\\1", 0, "ab                     ab ab", 0, {1, 1, 23, 28, 23, 25}},
        {"(<\\w)[^<]*\\1", IgnoreCase, "<a x <A", 0, {1, 1, 0, 7, 0, 2}},
        {"(<\\w)[^<]*\\1", 0, "<a x <A <a", 0, none},
        {"(<\\w)[^<]*\\1", 0, "<a x <A <a", 5, none},
        {"()[^a]*\\1", 0, "xa", 0, {1, 1, 0, 1, 0, 0}},
    };
    for (const auto& row : rows) {
        for (const testing::PathResult& path :
             testing::SearchOnEveryPath(row.pattern, row.flags, row.subject, row.start)) {
            SCOPED_TRACE(std::string("/") + row.pattern + "/ on \"" + row.subject + "\" from " +
                         std::to_string(row.start) + ", " + path.path);
            EXPECT_EQ(path.elements, row.expected);
        }
    }
}

// Right to left the pair scans serve no search, and the anchored attempt does not look for
// candidates: both give what the plain tree gives, from the middle of the subject too.
TEST(PairScanTest, RightToLeftAndAnchoredAttempts) {
    const char* const patterns[] = {"\\b(\\w+)\\s+\\1\\b", "([\"'])[^\"'\\n]{1,40}\\1",
                                    "(\\w+) \\1"};
    const std::string subject = "x 'ab' the the 'c\" d\"";
    for (const char* pattern : patterns) {
        const Regex backwards(pattern, RightToLeft);
        EXPECT_EQ(Inside(backwards).GetStartFilter().GetKind(), Kind::None) << pattern;
        const Regex plainBackwards = testing::PlainRegex(pattern, RightToLeft);
        const Regex forwards(pattern, 0);
        const Regex plain = testing::PlainRegex(pattern, 0);
        MatchContext reference;
        reference.memoization = MatchContext::Memoization::Never;
        MatchContext context;
        const auto length = static_cast<int32_t>(subject.size());
        for (int32_t start = 0; start <= length; ++start) {
            SCOPED_TRACE(std::string("/") + pattern + "/ at " + std::to_string(start));
            EXPECT_EQ(testing::ElementsOf(backwards.Match(subject.data(), length, start, &context)),
                      testing::ElementsOf(
                          plainBackwards.Match(subject.data(), length, start, &reference)));
            EXPECT_EQ(testing::ElementsOf(forwards.MatchAt(subject, start, &context)),
                      testing::ElementsOf(plain.MatchAt(subject, start, &reference)));
        }
    }
    MatchContext context;
    EXPECT_EQ(testing::ElementsOf(Regex("\\b(\\w+)\\s+\\1\\b").MatchAt(subject, 7, &context)),
              (std::vector<int32_t>{1, 1, 7, 14, 7, 10}));
    EXPECT_TRUE(
        testing::ElementsOf(Regex("\\b(\\w+)\\s+\\1\\b").MatchAt(subject, 8, &context)).empty());
}

// Matches that end with the subject, and references that would run past it.
TEST(PairScanTest, MatchesAtTheVeryEnd) {
    const struct {
        const char* pattern;
        int32_t flags;
        const char* subject;
    } rows[] = {
        {"(\\w)\\1", 0, "abcc"},
        {"(\\w)\\1", 0, "abc"},
        {"(\\w)\\1", IgnoreCase, "xyzZ"},
        {"(\\w\\w)-\\1", 0, "ab-a"},
        {"\\b(\\w+) \\1\\b", 0, "the cat cat"},
        {"\\b(\\w+) \\1\\b", 0, "the cat ca"},
        {"\\b(\\w+) \\1\\b", IgnoreCase, "a Cat cAT"},
        {"\\b(\\w+) \\1\\b", 0, "cat "},
        {"(\\d+)x\\1", IgnoreCase, "12X12"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("/") + row.pattern + "/ on \"" + row.subject + "\"");
        const Regex shortcut(row.pattern, row.flags);
        const Regex plain = testing::PlainRegex(row.pattern, row.flags);
        MatchContext fast;
        MatchContext plainContext;
        EXPECT_EQ(testing::AllMatches(shortcut, row.subject, fast),
                  testing::AllMatches(plain, row.subject, plainContext));
    }
    MatchContext context;
    EXPECT_EQ(testing::AllMatches(Regex("(\\w)\\1"), "abcc", context),
              (std::vector<int32_t>{1, 1, 2, 4, 2, 3}));
    EXPECT_EQ(testing::AllMatches(Regex("\\b(\\w+) \\1\\b", IgnoreCase), "a Cat cAT", context),
              (std::vector<int32_t>{1, 1, 2, 9, 2, 5}));
    EXPECT_TRUE(testing::AllMatches(Regex("\\b(\\w+) \\1\\b"), "the cat ca", context).empty());
}

}  // namespace
}  // namespace vexora
