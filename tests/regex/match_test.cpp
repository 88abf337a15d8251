// The string_view surface: Find, FindAll, Match's groups by number and by name, GroupNumber,
// the rule for empty matches, views that end before their text does, and moving a Regex.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "regex/search/compiled_regex.h"
#include "regex/regex.h"
#include "support/find_all.h"

namespace vexora {
namespace {

static_assert(std::ranges::input_range<MatchRange>);
static_assert(std::is_nothrow_move_constructible_v<Regex>);
static_assert(std::is_nothrow_move_assignable_v<Regex>);

using Span = std::pair<size_t, size_t>;

std::vector<Span> Spans(const Regex& regex, std::string_view subject) {
    std::vector<Span> found;
    for (const Match& m : regex.FindAll(subject)) found.emplace_back(m.Start(), m.End());
    return found;
}

struct FindAllCase {
    const char* pattern;
    int32_t flags;
    std::string subject;
    std::vector<Span> expected;
};

TEST(MatchTest, FindAllGivesEveryMatch) {
    const std::vector<FindAllCase> cases = {
        // After an empty match the next search starts one byte on; an empty match where a
        // longer one ended is reported.
        {"x*", 0, "axxb", {{0, 0}, {1, 3}, {3, 3}, {4, 4}}},
        {"", 0, "ab", {{0, 0}, {1, 1}, {2, 2}}},
        {"", 0, "", {{0, 0}}},
        {"a", 0, "banana", {{1, 2}, {3, 4}, {5, 6}}},
        {"ana", 0, "banana", {{1, 4}}},
        {"\\d+", 0, "a1b22c333", {{1, 2}, {3, 5}, {6, 9}}},
        {"[+-]?\\d+(\\.\\d+)?", 0, "2007-4-10 x1.5", {{0, 4}, {4, 6}, {6, 9}, {11, 14}}},
        {"\\b", 0, "ab cd", {{0, 0}, {2, 2}, {3, 3}, {5, 5}}},
        {"^", MultiLine, "a\nb\n", {{0, 0}, {2, 2}, {4, 4}}},
        {"a|b*", 0, "abba", {{0, 1}, {1, 3}, {3, 4}, {4, 4}}},
        {"q", 0, "abc", {}},
        // Right-to-left: from the end towards the start, the same rule mirrored.
        {"\\d+", RightToLeft, "a1b22c333", {{6, 9}, {3, 5}, {1, 2}}},
        {"x*", RightToLeft, "axxb", {{4, 4}, {1, 3}, {1, 1}, {0, 0}}},
    };
    for (const FindAllCase& c : cases) {
        SCOPED_TRACE(std::string("/") + c.pattern + "/ flags " + std::to_string(c.flags) +
                     " on \"" + c.subject + "\"");
        const Regex regex(c.pattern, c.flags);
        EXPECT_EQ(Spans(regex, c.subject), c.expected);
        if ((c.flags & RightToLeft) != 0) continue;
        // Forward, the range finds what a find-all loop over the integer interface finds.
        MatchContext context;
        std::vector<int32_t> elements;
        for (const Match& m : regex.FindAll(c.subject))
            elements.insert(elements.end(), m.Result().Data(),
                            m.Result().Data() + m.Result().Count());
        EXPECT_EQ(elements, testing::AllMatches(regex, c.subject, context));
    }
}

TEST(MatchTest, MatchTextsAndGroupsByNumberAndName) {
    // Unnamed groups first: (\d\d) is 1, (-(?<day>...)) is 2; then year 3 and day 4.
    const Regex date("(?<year>\\d{4})-(\\d\\d)(-(?<day>\\d\\d))?");
    EXPECT_EQ(date.GroupNumber("year"), 3);
    EXPECT_EQ(date.GroupNumber("YEAR"), 3);
    EXPECT_EQ(date.GroupNumber("day"), 4);
    EXPECT_EQ(date.GroupNumber("month"), -1);
    EXPECT_EQ(date.GroupNumber(""), -1);

    std::vector<Match> all;
    for (const Match& m : date.FindAll("on 2021-03 and 2022-04-05.")) all.push_back(m);
    ASSERT_EQ(all.size(), 2u);

    const Match& first = all[0];
    EXPECT_EQ(first.Text(), "2021-03");
    EXPECT_EQ(first.Start(), 3u);
    EXPECT_EQ(first.End(), 10u);
    EXPECT_EQ(first.GroupCount(), 4);
    EXPECT_EQ(first.Group(0), std::optional<std::string_view>("2021-03"));
    EXPECT_EQ(first.Group(1), std::optional<std::string_view>("03"));
    EXPECT_EQ(first.Group("year"), std::optional<std::string_view>("2021"));
    EXPECT_EQ(first.Group(2), std::nullopt);      // took no part
    EXPECT_EQ(first.Group("Day"), std::nullopt);  // took no part
    EXPECT_EQ(first.Group(5), std::nullopt);      // no such group
    EXPECT_EQ(first.Group(-1), std::nullopt);
    EXPECT_EQ(first.Group("month"), std::nullopt);

    const Match& second = all[1];
    EXPECT_EQ(second.Text(), "2022-04-05");
    EXPECT_EQ(second.Group(2), std::optional<std::string_view>("-05"));
    EXPECT_EQ(second.Group("day"), std::optional<std::string_view>("05"));
    EXPECT_EQ(second.Group(3), std::optional<std::string_view>("2022"));
}

TEST(MatchTest, GroupNumberFollowsTheNamingRules) {
    struct Row {
        const char* pattern;
        const char* name;
        int32_t number;
    };
    const Row rows[] = {
        {"(a)(?<x>b)(c)", "x", 3},    // named after the unnamed ones
        {"(?<n>a)|(?<N>b)", "N", 1},  // a repeated name, without regard to case, shares one
        {"(?'q'a)(?P<r>b)", "r", 2},
        {"(?<5>a)", "5", -1},  // a number is no name
        {"(a)", "1", -1},
        {"", "x", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " name " + row.name);
        EXPECT_EQ(Regex(row.pattern).GroupNumber(row.name), row.number);
    }
    const Regex shared("(?<n>a)|(?<N>b)");
    const std::optional<Match> m = shared.Find("b");
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->Group("n"), std::optional<std::string_view>("b"));
    const Regex numberName("(?<5>a)");
    const std::optional<Match> numbered = numberName.Find("xa");
    ASSERT_TRUE(numbered.has_value());
    EXPECT_EQ(numbered->GroupCount(), 5);
    EXPECT_EQ(numbered->Group(5), std::optional<std::string_view>("a"));
    EXPECT_EQ(numbered->Group(4), std::nullopt);
}

TEST(MatchTest, FindFromAStartPosition) {
    const Regex digits("\\d+");
    const std::string subject = "a12b3";
    EXPECT_EQ(digits.Find(subject)->Text(), "12");
    EXPECT_EQ(digits.Find(subject, 2)->Text(), "2");
    EXPECT_EQ(digits.Find(subject, 3)->Start(), 4u);
    EXPECT_EQ(digits.Find(subject, 5), std::nullopt);
    EXPECT_EQ(digits.Find(subject, 99), std::nullopt);
    const Regex end("$");
    EXPECT_EQ(end.Find(subject, 5)->Start(), 5u);

    const Regex backwards("\\d+", RightToLeft);
    EXPECT_EQ(backwards.Find(subject)->Text(), "3");      // the first from the end
    EXPECT_EQ(backwards.Find(subject, 3)->Text(), "12");  // ends at the start position
    EXPECT_EQ(backwards.Find(subject, 99)->Text(), "3");  // past the end: from the end
    EXPECT_EQ(backwards.Find(subject, 0), std::nullopt);
}

// Each subject lies in a heap block of exactly its view's size, so that a read past the view
// is a read past the block, which AddressSanitizer reports.
TEST(MatchTest, SearchesReadNothingPastTheView) {
    struct Row {
        const char* pattern;
        std::string text;  // the view covers the first `viewLength` bytes
        size_t viewLength;
        std::optional<Span> expected;
    };
    const std::vector<Row> rows = {
        {"abc$", "abcabc", 4, std::nullopt},  {"c+", "abccccc", 4, Span{2, 4}},
        {"a.*", "xabcdef", 4, Span{1, 4}},    {"(b)\\1", "abb", 2, std::nullopt},
        {"b(?=c)", "abc", 2, std::nullopt},   {"bcd", "abcd", 3, std::nullopt},
        {"\\w+\\b", "ab cd", 4, Span{0, 2}},  {"d\\b", "abcde", 4, Span{3, 4}},
        {"[a-z]{3}", "xyz", 2, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " over \"" + row.text.substr(0, row.viewLength) +
                     "\" of \"" + row.text + "\"");
        auto block = std::make_unique<char[]>(row.viewLength);
        std::memcpy(block.get(), row.text.data(), row.viewLength);
        const std::string_view view(block.get(), row.viewLength);
        const Regex regex(row.pattern);
        const std::optional<Match> found = regex.Find(view);
        ASSERT_EQ(found.has_value(), row.expected.has_value());
        if (found) {
            EXPECT_EQ(Span(found->Start(), found->End()), *row.expected);
        }
        const MatchResult classic = regex.Match(view, 0);
        EXPECT_EQ(classic.ValueAt(0, 0), row.expected ? 1 : 0);
        size_t count = 0;
        for (const Match& m : regex.FindAll(view)) {
            EXPECT_LE(m.End(), row.viewLength);
            ++count;
        }
        EXPECT_EQ(count > 0, row.expected.has_value());
    }
}

TEST(MatchTest, PatternsFromViews) {
    const std::string_view text = "a+b";
    const Regex prefix(text.substr(0, 2));  // "a+": the b is not part of it
    EXPECT_EQ(prefix.Find("xaab")->Text(), "aa");
    const Regex empty{std::string_view()};  // the empty pattern, not an empty Regex
    ASSERT_NE(Inside(empty).Root(), nullptr);
    EXPECT_EQ(Spans(empty, "ab"), (std::vector<Span>{{0, 0}, {1, 1}, {2, 2}}));
    const Regex withNul(std::string_view("a\0b", 3));  // a zero byte in the pattern is a byte
    EXPECT_EQ(withNul.Find(std::string_view("xa\0b", 4))->Start(), 1u);
}

TEST(MatchTest, MovingARegexHandsOverItsTree) {
    Regex first("(\\d)(\\d)?");
    Regex second(std::move(first));
    EXPECT_EQ(Inside(first).Root(), nullptr);
    EXPECT_EQ(first.Find("12"), std::nullopt);
    EXPECT_EQ(first.GroupCount(), 0);
    EXPECT_EQ(second.Find("x12")->Group(2), std::optional<std::string_view>("2"));
    EXPECT_TRUE(second.IsLinearTime());  // what was worked out at Compile moves along
    EXPECT_FALSE(first.IsLinearTime());

    Regex third("other");
    third = std::move(second);  // frees third's own tree
    EXPECT_EQ(Inside(second).Root(), nullptr);
    EXPECT_EQ(third.Find("x12")->Text(), "12");
    Regex& same = third;
    third = std::move(same);  // moving onto itself keeps the tree
    EXPECT_EQ(third.Find("x12")->Text(), "12");

    std::vector<Regex> many;
    for (int k = 0; k < 20; ++k) many.emplace_back(std::to_string(k));  // grows by moving
    EXPECT_EQ(many[13].Find("x13y")->Start(), 1u);
    first = Regex("a");  // a Regex moved from can be given a new tree
    EXPECT_EQ(first.Find("ba")->Start(), 1u);
}

// A Regex is a small handle: a copy shares the compiled tree, and compiling or clearing one of
// them leaves the other as it was.
static_assert(sizeof(Regex) <= 64, "a Regex holds its compiled state behind one pointer");

TEST(MatchTest, CopiesShareTheTreeUntilOneIsCompiledAgain) {
    Regex original("(\\d+)-(\\d+)", IgnoreCase);
    Regex copy(original);
    EXPECT_EQ(Inside(copy).Root(), Inside(original).Root());
    EXPECT_EQ(copy.Flags(), IgnoreCase);
    EXPECT_EQ(copy.Find("x12-3")->Group(2), std::optional<std::string_view>("3"));

    copy.Compile("z", 1, 0);
    EXPECT_EQ(copy.Find("x12-3"), std::nullopt);
    EXPECT_EQ(original.Find("x12-3")->Group(1), std::optional<std::string_view>("12"));
    EXPECT_EQ(original.Flags(), IgnoreCase);

    Regex assigned;
    assigned = original;
    original.Clear();
    EXPECT_TRUE(original.Empty());
    EXPECT_EQ(original.Find("1-2"), std::nullopt);
    EXPECT_EQ(assigned.Find("1-2")->Text(), "1-2");  // the tree outlives the Regex cleared
    EXPECT_EQ(assigned.GroupCount(), 2);

    Regex& same = assigned;
    assigned = same;  // copying onto itself keeps the tree
    EXPECT_EQ(assigned.Find("1-2")->Text(), "1-2");
    EXPECT_FALSE(assigned.Empty());
}

// What a compiled Regex shows of itself beside its results.
struct CompiledState {
    int32_t flags;
    bool shortcuts;
    int32_t groupCount;
    bool linearTime;
    int32_t memoKeys;
    StartFilter::Kind startKind;
    bool runMatcher;
    bool sequenceMatcher;
    bool operator==(const CompiledState&) const = default;
};

CompiledState StateOf(const Regex& regex) {
    return {regex.Flags(),
            regex.Shortcuts(),
            regex.GroupCount(),
            regex.IsLinearTime(),
            Inside(regex).MemoKeys(),
            Inside(regex).GetStartFilter().GetKind(),
            Inside(regex).GetRunMatcher().Active(),
            Inside(regex).GetSequenceMatcher().Active()};
}

// A Regex moved into another (by construction, then by assignment over a compiled one) searches
// as one compiled in its place, with every shortcut and the memo plan; the one moved from is
// left as Clear leaves it, its flags and its shortcut setting kept.
TEST(MatchTest, AMovedRegexKeepsAllItsCompile) {
    struct MoveCase {
        const char* pattern;
        int32_t flags;
        bool shortcuts;
        std::string subject;
    };
    const std::vector<MoveCase> cases = {
        {"[A-Za-z]{8,13}", 0, true, "a Sherlockian detective"},    // run matcher
        {"[+-]?\\d+(\\.\\d+)?", 0, true, "2007-4-10 x1.5"},        // sequence matcher
        {"Holmes|Watson", IgnoreCase, true, "holmes and WATSON"},  // literal set
        {"(a+)+b", 0, true, "aaaaaaaaaaaaaaaaaaaaaaaaab aaaa"},    // memo plan
        {"(?<w>\\w+) \\k<w>", 0, true, "the the cat"},             // back-reference
        {"\\d+", RightToLeft, true, "a1b22c333"},                  // right to left
        {"(\\d)(\\d)?", 0, false, "x12 3"},                        // shortcuts off
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(std::string("/") + c.pattern + "/ flags " + std::to_string(c.flags) +
                     (c.shortcuts ? "" : " without shortcuts"));
        const auto compile = [&c](Regex& regex) {
            regex.SetShortcuts(c.shortcuts);
            regex.Compile(c.pattern, static_cast<int32_t>(std::strlen(c.pattern)), c.flags);
        };
        Regex reference;
        compile(reference);
        Regex cleared;
        compile(cleared);
        cleared.Clear();
        Regex original;
        compile(original);

        Regex constructed(std::move(original));
        Regex assigned("other(pattern)");
        assigned = std::move(constructed);
        EXPECT_EQ(StateOf(assigned), StateOf(reference));
        MatchContext context;
        MatchContext referenceContext;
        EXPECT_EQ(testing::AllMatches(assigned, c.subject, context),
                  testing::AllMatches(reference, c.subject, referenceContext));
        EXPECT_EQ(Spans(assigned, c.subject), Spans(reference, c.subject));

        for (const Regex* left : {&original, &constructed}) {
            EXPECT_EQ(Inside(*left).Root(), nullptr);
            EXPECT_EQ(Inside(*left).Nodes().Count(), 0);
            EXPECT_EQ(StateOf(*left), StateOf(cleared));
            EXPECT_EQ(left->Flags(), c.flags);
            EXPECT_EQ(left->Shortcuts(), c.shortcuts);
        }
    }
}

// A Match and a MatchRange refer to their Regex, so a temporary Regex cannot hand them out.
template <typename R>
concept FindsOn = requires(R&& regex) {
    std::forward<R>(regex).Find("a");
};
template <typename R>
concept FindsAllOn = requires(R&& regex) {
    std::forward<R>(regex).FindAll("a");
};
static_assert(FindsOn<const Regex&> && FindsAllOn<const Regex&>);
static_assert(!FindsOn<Regex> && !FindsAllOn<Regex>);

// Once the range's context and result have grown, a step reuses their storage.
TEST(MatchTest, FindAllReusesItsStorage) {
    std::string subject;
    for (int k = 0; k < 200; ++k) subject += "ab ";
    const Regex regex("(a)|(b)|(?<s> )");
    MatchRange range = regex.FindAll(subject);
    const int32_t* storage = nullptr;
    int32_t capacity = 0;
    int steps = 0;
    for (const Match& m : range) {
        if (steps++ == 0) {
            storage = m.Result().Data();
            capacity = m.Result().Capacity();
            continue;
        }
        ASSERT_EQ(m.Result().Data(), storage);
        ASSERT_EQ(m.Result().Capacity(), capacity);
    }
    EXPECT_EQ(steps, 600);
    // begin() walks again from the start.
    EXPECT_EQ(range.begin()->Text(), "a");
}

TEST(MatchTest, AnEmptyRegexFindsNothing) {
    const Regex none;
    EXPECT_EQ(none.Find("abc"), std::nullopt);
    EXPECT_TRUE(Spans(none, "abc").empty());
    EXPECT_EQ(none.GroupNumber("x"), -1);
}

}  // namespace
}  // namespace vexora
