// Lazy repetitions over a set, as the sequence and run matchers try them (shortest end first,
// one member more at a time, the ends where what follows cannot begin passed over by a scan),
// against the plain node tree: tables of rows through every search path, generated patterns
// with lazy runs before literals, sets, anchors, groups and look-arounds, and the matchers'
// own attempts at every start under small work budgets.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "regex/search/compiled_regex.h"
#include "regex/regex.h"
#include "support/find_all.h"
#include "support/plain_regex.h"
#include "support/search_paths.h"

namespace vexora {
namespace {

using testing::AllMatches;
using testing::ElementsOf;

enum class Served { Sequence, Run, Tree };

const char* PathName(Served served) {
    return served == Served::Sequence ? "sequence" : served == Served::Run ? "run" : "tree";
}

Served ServedBy(const Regex& regex) {
    if (Inside(regex).GetRunMatcher().Active()) return Served::Run;
    if (Inside(regex).GetSequenceMatcher().Active()) return Served::Sequence;
    return Served::Tree;
}

// Every search path from every start, and the find-all loop with shortcuts on and off.
void ExpectSameOnEveryPath(const std::string& pattern, int32_t flags, const std::string& subject) {
    const auto length = static_cast<int32_t>(subject.size());
    for (int32_t start = -1; start <= length; ++start) {
        SCOPED_TRACE("from " + std::to_string(start));
        const std::vector<testing::PathResult> paths =
            testing::SearchOnEveryPath(pattern, flags, subject, start);
        for (const testing::PathResult& path : paths) {
            SCOPED_TRACE(path.path);
            ASSERT_EQ(path.elements, paths[1].elements);  // [1]: shortcuts off
        }
    }
    if ((flags & RightToLeft) != 0) return;
    Regex shortcut(pattern, flags);
    const Regex plain = testing::PlainRegex(pattern, flags);
    MatchContext fast;
    MatchContext plainContext;
    ASSERT_EQ(AllMatches(shortcut, subject, fast), AllMatches(plain, subject, plainContext));
}

// Rows written for a path: the matcher named must be the one that serves the pattern, so that
// the row reaches the lazy loop it is about.
TEST(LazyRunTest, RowsFindWhatTheTreeFinds) {
    struct Row {
        const char* pattern;
        int32_t flags;
        Served served;
        const char* subject;
    };
    const std::string longComment = "x /* " + std::string(40, 'n') + " * / **/ y /* z";
    const Row rows[] = {
        // Before literals: the comment and the bracket, with and without (?s).
        {"(?s)/\\*.*?\\*/", 0, Served::Sequence, "a /* b */ c /* d\n* e **/ f /*/ g */"},
        {"/\\*.*?\\*/", 0, Served::Sequence, "a /* b */ c /* d\n* e **/ f /*/ g */"},
        {"/\\*[\\s\\S]*?\\*/", 0, Served::Sequence, "/**/ /* *\n/ */ /* never"},
        {"/\\*.*?\\*/", SingleLine, Served::Sequence, longComment.c_str()},
        {"/\\*.*?\\*/", 0, Served::Sequence, longComment.c_str()},
        {"\\(.*?\\)", 0, Served::Sequence, "f(a, (b)) g(\nh) (i)(j) (k"},
        {"\\([^)]*?\\)", 0, Served::Sequence, "f(a, (b)) g(\nh) (i)(j) (k"},
        {"<.+?>", 0, Served::Sequence, "<> <a><b> <\n> <c d>>"},
        {"a.{3,}?b", 0, Served::Sequence, "aab ab a12b a1234bb a\n23b"},
        {"a.{1,3}?bc", SingleLine, Served::Sequence, "abc abbc a\nbc a123bc a1234bc"},
        {"\"(?:[^\"\\\\]|\\\\.)*?\"", 0, Served::Tree, "\"a\\\"b\" \"\""},
        // Before sets, anchors, groups and look-arounds.
        {"x\\w*?\\d", 0, Served::Sequence, "xab1 x1 xa_b x 2 xa22"},
        {"x\\w+?[0-9]+", 0, Served::Sequence, "xab12 x1 xa_b x12"},
        {"\\w*?\\b", 0, Served::Run, "ab cd  e"},
        {"^\\w+?$", MultiLine, Served::Run, "ab\ncd e\n\nf"},
        {"\\w{3,}?\\b", 0, Served::Run, "ab abcd abc a"},
        {"[a-z]{2,4}?$", MultiLine, Served::Run, "abcdef\nab\nabcde\na"},
        {"\\d+?(?=x)", 0, Served::Sequence, "12x 3y 45 6x"},
        {"\\d+?(?!\\d)", 0, Served::Sequence, "12x 345"},
        {"a.*?(?<=b)c", 0, Served::Sequence, "abc ac abbc a\nbc"},
        {"(a.*?)(b|c)", 0, Served::Sequence, "a1b a2c a\nb abc"},
        {"(a.*?)(b)?c", 0, Served::Sequence, "a1bc a2c a\nbc"},
        {"a(.*?)\\1b", 0, Served::Sequence, "a11b axxb a12b aab"},
        {"a.*?\\z", 0, Served::Sequence, "a b\nc"},
        {"a.*?$", MultiLine, Served::Sequence, "a b\nc a\n"},
        {"a[^b]*?\\bc", 0, Served::Sequence, "a xc a c a\ncc"},
        // Nothing after the run, lazy runs one after another, a possessive tail.
        {"a.*?", 0, Served::Sequence, "aaa"},
        {"a.+?.*?b", 0, Served::Sequence, "aab a\nb axxb"},
        {"a.*?b*?c", 0, Served::Sequence, "abbc ac abxc"},
        {"a.*?b++c", 0, Served::Sequence, "abbc abxbc ac"},
        // Right to left: the tree serves it, the start filter with it.
        {"/\\*.*?\\*/", RightToLeft, Served::Tree, "a /* b */ c /* d */"},
        {"a.*?b", RightToLeft | SingleLine, Served::Tree, "a1b a\nb ab"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("/") + row.pattern + "/ flags " + std::to_string(row.flags) +
                     " on \"" + row.subject + "\"");
        EXPECT_STREQ(PathName(ServedBy(Regex(row.pattern, row.flags))), PathName(row.served));
        ExpectSameOnEveryPath(row.pattern, row.flags, row.subject);
    }
}

// A pattern around one or two lazy runs over a set: a literal or an anchor before it, then a
// literal, a set, an anchor, a group, a look-around or nothing after; least counts 0, 1 and 3,
// bounded maxima.
class LazyPatterns {
  public:
    explicit LazyPatterns(uint32_t seed) : random(seed) {}

    std::string Pattern() {
        static const char* const kFront[] = {"", "", "/", "a", "\\(", "(", "\\b", "^", "(?<=b)"};
        std::string front = Pick(kFront);
        std::string out = front;
        for (int k = Roll(3) == 0 ? 2 : 1; k > 0; --k) out += LazyRun() + Follow();
        if (front == "(") out += ")";
        return out;
    }

    std::string Subject() {
        static const char* const kPieces[] = {"a", "b", "*",  "/",  "*/", "/*",  "(",  ")",
                                              " ", "1", "\n", "ab", "ba", "aaa", "b*/"};
        std::string out;
        // Mostly short; now and then long enough for the scans' 16-byte blocks.
        for (int n = Roll(4) == 0 ? 20 + Roll(40) : Roll(12); n > 0; --n) out += Pick(kPieces);
        return out;
    }

  private:
    template <size_t N>
    const char* Pick(const char* const (&table)[N]) {
        return table[Roll(static_cast<int>(N))];
    }
    int Roll(int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); }

    std::string LazyRun() {
        static const char* const kSets[] = {".",   "[\\s\\S]", "[^)]", "[ab]",
                                            "\\w", "[^\\n*]",  "[^/]", "a"};
        static const char* const kCounts[] = {"*?",     "*?",     "+?",     "{3,}?", "??",
                                              "{0,2}?", "{1,4}?", "{3,5}?", "{1,}?"};
        const char* count = Pick(kCounts);  // drawn first, whatever the compiler's order
        return std::string(Pick(kSets)) + count;
    }
    std::string Follow() {
        static const char* const kFollow[] = {"\\*/",
                                              "\\)",
                                              "b",
                                              "ab",
                                              "[b)]",
                                              "\\d",
                                              "[ab]+",
                                              "b*",
                                              "b?",
                                              "$",
                                              "\\b",
                                              "(?m)$",
                                              "\\B",
                                              "(b)",
                                              "(a|b)",
                                              "(?:b|\\))",
                                              "(b)?",
                                              "(?=b)",
                                              "(?!a)",
                                              "(?<=a)",
                                              "(?=\\))",
                                              "",
                                              "(?i)B",
                                              "\\z",
                                              "(b+)",
                                              "(\\*)/",
                                              "(?:/)?",
                                              "(?:b.??\\)|a)",
                                              "(?:a[ab]*?/|\\*)"};
        return Pick(kFollow);
    }

    std::mt19937 random;
};

TEST(LazyRunTest, GeneratedPatternsFindWhatTheTreeFinds) {
    LazyPatterns generator(20260103);
    static const int32_t kFlags[] = {0,          SingleLine,  MultiLine,
                                     IgnoreCase, RightToLeft, SingleLine | RightToLeft};
    MatchContext fast;
    MatchContext plainContext;
    int served[3] = {};
    for (int round = 0; round < 6000; ++round) {
        const std::string pattern = generator.Pattern();
        const int32_t flags = kFlags[round % 6];
        Regex shortcut;
        shortcut.Compile(pattern.data(), static_cast<int32_t>(pattern.size()), flags);
        const Regex plain = testing::PlainRegex(pattern, flags);
        ++served[static_cast<int>(ServedBy(shortcut))];
        for (int s = 0; s < 3; ++s) {
            const std::string subject = generator.Subject();
            const auto length = static_cast<int32_t>(subject.size());
            for (int32_t start = -1; start <= length; start += 1 + length / 3) {
                SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" +
                             subject + "\" from " + std::to_string(start));
                const MatchResult expected =
                    plain.Match(subject.data(), length, start, &plainContext);
                ASSERT_EQ(ElementsOf(shortcut.Match(subject.data(), length, start, &fast)),
                          ElementsOf(expected));
                ASSERT_EQ(fast.lastMatchEnd, plainContext.lastMatchEnd);
            }
            if ((flags & RightToLeft) == 0) {
                SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" +
                             subject + "\", every match");
                ASSERT_EQ(AllMatches(shortcut, subject, fast),
                          AllMatches(plain, subject, plainContext));
            }
        }
    }
    // The generated shapes reach both matchers, not only the tree.
    EXPECT_GT(served[static_cast<int>(Served::Sequence)], 2000);
    EXPECT_GT(served[static_cast<int>(Served::Run)], 50);
}

// The tree's anchored attempt at `start`: its end and the groups' spans, or empty.
std::vector<int32_t> TreeAttemptAt(const Regex& plain, const std::string& subject, int32_t start) {
    const MatchResult result = plain.MatchAt(subject, start);
    if (result.Count() == 0) return {};
    return std::vector<int32_t>(result.Data() + 3, result.Data() + result.Count());
}

// The sequence matcher's attempts at every start under small work budgets: a match it reports
// is the tree's at that start, and a failure with work left means the tree has none there
// either. A budget that runs out mid-attempt must not let a later way stand in for the ones it
// did not try. Gives how many attempts were compared.
int CompareAttemptsUnderBudgets(const Regex& shortcut, const Regex& plain,
                                const std::string& subject) {
    const SequenceMatcher& matcher = Inside(shortcut).GetSequenceMatcher();
    const int32_t groups = shortcut.GroupCount();
    const auto length = static_cast<int32_t>(subject.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(subject.data());
    int compared = 0;
    for (int32_t start = 0; start <= length; ++start) {
        const std::vector<int32_t> expected = TreeAttemptAt(plain, subject, start);
        for (int64_t budget : {0, 1, 2, 3, 5, 8, 13, 1000}) {
            SCOPED_TRACE("at " + std::to_string(start) + ", work " + std::to_string(budget));
            int32_t spans[2 * SequenceMatcher::kMaxGroups];
            int32_t end = -1;
            int64_t work = budget;
            if (matcher.MatchAt(bytes, length, start, spans, &end, &work)) {
                std::vector<int32_t> got = {end};
                for (int32_t g = 0; g < groups; ++g) {
                    const int32_t a = spans[2 * g];
                    const int32_t b = spans[2 * g + 1];
                    const bool set = a >= 0 && b >= 0;
                    got.push_back(!set ? -1 : a < b ? a : b);
                    got.push_back(!set ? -1 : a < b ? b : a);
                }
                EXPECT_EQ(got, expected);
            } else if (work >= 0) {
                EXPECT_EQ(std::vector<int32_t>(), expected);
            }
            ++compared;
        }
    }
    return compared;
}

TEST(LazyRunTest, SequenceMatcherAttemptsUnderSmallBudgets) {
    // Former bugs: the work ran out inside the optional group's body after an end of the run,
    // and the run's last end, gone on with in place, passed over the group and matched.
    struct Row {
        const char* pattern;
        const char* subject;
    };
    const Row rows[] = {{"[ab]*?(?:b.??;)?(?<=[b;])", "b;"}, {"[ab]*(?:a.??;)?(?<!a)", "ba;"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("/") + row.pattern + "/ on \"" + row.subject + "\"");
        const Regex shortcut(row.pattern);
        ASSERT_TRUE(Inside(shortcut).GetSequenceMatcher().Active());
        CompareAttemptsUnderBudgets(shortcut, testing::PlainRegex(row.pattern, 0), row.subject);
    }
    LazyPatterns generator(777);
    int compared = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string pattern = generator.Pattern();
        const int32_t flags = round % 2 == 0 ? 0 : SingleLine;
        const Regex shortcut(pattern, flags);
        if (!Inside(shortcut).GetSequenceMatcher().Active()) continue;
        const Regex plain = testing::PlainRegex(pattern, flags);
        for (int s = 0; s < 2; ++s) {
            const std::string subject = generator.Subject();
            SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" + subject +
                         "\"");
            compared += CompareAttemptsUnderBudgets(shortcut, plain, subject);
            if (::testing::Test::HasFailure()) return;
        }
    }
    EXPECT_GT(compared, 100000);
}

// The run matcher's attempt: a match it reports is the tree's at that start, and after a
// failure the tree matches at none of the starts it passes over.
TEST(LazyRunTest, RunMatcherAttemptsAndTheStartsTheyPassOver) {
    static const char* const kAnchors[] = {"", "", "\\b", "\\B", "^", "$", "(?m)$", "(?m)^"};
    static const char* const kSets[] = {".", "\\w", "[ab]", "[^\\n ]", "\\d", "a"};
    static const char* const kCounts[] = {"*?", "+?", "{3,}?", "{0,2}?", "{2,4}?", "??", "{3}"};
    static const char* const kBytes[] = {"a", "b", "1", " ", "\n", "ab", "aaaa"};
    std::mt19937 random(4242);
    auto roll = [&random](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
    int checked = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string pattern = kAnchors[roll(8)];
        pattern += kSets[roll(6)];
        pattern += kCounts[roll(7)];
        pattern += kAnchors[roll(8)];
        if (roll(3) == 0) pattern += kAnchors[roll(8)];
        const int32_t flags = round % 2 == 0 ? 0 : SingleLine;
        const Regex shortcut(pattern, flags);
        const RunMatcher& matcher = Inside(shortcut).GetRunMatcher();
        if (!matcher.Active()) continue;
        const Regex plain = testing::PlainRegex(pattern, flags);
        std::string subject;
        for (int n = roll(4) == 0 ? 10 + roll(20) : roll(8); n > 0; --n) subject += kBytes[roll(7)];
        const auto length = static_cast<int32_t>(subject.size());
        const auto* bytes = reinterpret_cast<const uint8_t*>(subject.data());
        for (int32_t start = 0; start <= length; ++start) {
            SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" + subject +
                         "\" at " + std::to_string(start));
            int32_t end = -1;
            int32_t next = -1;
            if (matcher.MatchAt(bytes, length, start, &end, &next)) {
                ASSERT_EQ(std::vector<int32_t>{end}, TreeAttemptAt(plain, subject, start));
                continue;
            }
            ASSERT_GT(next, start);
            for (int32_t passed = start; passed < next && passed <= length; ++passed) {
                SCOPED_TRACE("passed over " + std::to_string(passed));
                ASSERT_EQ(std::vector<int32_t>(), TreeAttemptAt(plain, subject, passed));
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace vexora
