// Chains of repetitions the builder folds into one with shortcuts on (x?x?... and (?:x?)?
// nested) find the same matches and captures as the unfolded tree of the same pattern with
// shortcuts off; which chains fold; and a long chain that took exponential time unfolded.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "regex/regex.h"
#include "support/plain_regex.h"
#include "support/regex_dump.h"
#include "support/search_paths.h"

namespace vexora {
namespace {

using testing::Dump;

// Every result from every start position, also past both ends, one after another.
std::vector<int32_t> EveryStart(const Regex& regex, const std::string& subject,
                                MatchContext& context) {
    std::vector<int32_t> found;
    MatchResult result;
    const auto length = static_cast<int32_t>(subject.size());
    for (int32_t start = -1; start <= length + 1; ++start) {
        const bool matched = regex.MatchInto(subject.data(), length, start, context, result);
        found.push_back(matched ? 1 : 0);
        if (matched) found.insert(found.end(), result.Data(), result.Data() + result.Count());
    }
    return found;
}

// All subjects over `bytes` up to `longest` bytes long.
std::vector<std::string> Subjects(const std::string& bytes, int longest) {
    std::vector<std::string> out = {""};
    for (size_t from = 0; from < out.size(); ++from) {
        if (static_cast<int>(out[from].size()) == longest) continue;
        for (const char c : bytes) out.push_back(out[from] + c);
    }
    return out;
}

void ExpectSameAsPlain(const std::string& pattern, int32_t flags,
                       const std::vector<std::string>& subjects) {
    Regex folded;
    folded.Compile(pattern.data(), static_cast<int32_t>(pattern.size()), flags);
    const Regex plain = testing::PlainRegex(pattern, flags);
    MatchContext foldedContext;
    MatchContext plainContext;
    for (const std::string& subject : subjects) {
        SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" + subject +
                     "\"");
        ASSERT_EQ(EveryStart(folded, subject, foldedContext),
                  EveryStart(plain, subject, plainContext));
    }
}

TEST(RepeatChainTest, WhichChainsFold) {
    const struct {
        const char* pattern;
        int32_t flags;
        const char* tree;
    } rows[] = {
        // Repetitions of one kind over the same one-byte child, side by side.
        {"a?a?b", 0, "seq{greedy(0,2){lit{a}} lit{b}}"},
        {"a?\?a?\?a?\?", 0, "lazy(0,3){lit{a}}"},
        {"a?+a?+", 0, "poss(0,2){lit{a}}"},
        {"a{1,2}a*a?", 0, "greedy(1,max){lit{a}}"},
        {"a*a*a+", 0, "greedy(1,max){lit{a}}"},
        {"a+?a*?", 0, "lazy(1,max){lit{a}}"},
        {"[ab]?[ba]{2,3}", 0, "greedy(2,4){set{a b}}"},
        {"\\d?[0-9]?", 0, "greedy(0,2){%7}"},
        {"a?A?", IgnoreCase, "greedy(0,2){ilit{a}}"},
        {"a?[aA]?", IgnoreCase, "greedy(0,2){ilit{a}}"},  // the same bytes, written otherwise
        {"a?a?", RightToLeft, "greedy(0,2){rlit{a}}"},
        // x? directly around x? of either kind: the outer kind; around a wider one: the same
        // kind only.
        {"(?:a?)?", 0, "greedy(0,1){lit{a}}"},
        {"(?:a?\?)?", 0, "greedy(0,1){lit{a}}"},
        {"(?:a?)?\?", 0, "lazy(0,1){lit{a}}"},
        {"(?:a?\?)?\?", 0, "lazy(0,1){lit{a}}"},
        {"(?:(?:(?:ab)?)?){0,1}", 0, "greedy(0,1){lit{ab}}"},
        {"(?:a*)?", 0, "greedy(0,max){lit{a}}"},
        {"(?:a{0,3}?)?\?", 0, "lazy(0,3){lit{a}}"},
        {"(?:a?a?)?", 0, "greedy(0,2){lit{a}}"},
        {"(?:(a)?)?", 0, "greedy(0,1){cap1{lit{a}}}"},  // a group inside the inner one
        // What stays.
        // Greedy around y?? with a group in y: the pair keeps what y's empty later way
        // captured, where y? drops it.
        {"(?:(a?)?\?)?", 0, "greedy(0,1){lazy(0,1){cap1{greedy(0,1){lit{a}}}}}"},
        {"a?a?\?", 0, "seq{greedy(0,1){lit{a}} lazy(0,1){lit{a}}}"},
        {"a?+a+", 0, "seq{poss(0,1){lit{a}} greedy(1,max){lit{a}}}"},
        {"a?+a++", 0, "seq{poss(0,1){lit{a}} poss(1,max){lit{a}}}"},
        {"a++a?+", RightToLeft, "rseq{poss(1,max){rlit{a}} poss(0,1){rlit{a}}}"},
        {"a?b?", 0, "seq{greedy(0,1){lit{a}} greedy(0,1){lit{b}}}"},
        {"a?[a]?", IgnoreCase, "seq{greedy(0,1){ilit{a}} greedy(0,1){set{a}}}"},
        {"a?a?", RightToLeft | IgnoreCase, "greedy(0,2){rilit{a}}"},
        {"(?:ab)?(?:ab)?", 0, "seq{greedy(0,1){lit{ab}} greedy(0,1){lit{ab}}}"},
        {"(?:a*)?\?", 0, "lazy(0,1){greedy(0,max){lit{a}}}"},
        {"(?:a+)?", 0, "greedy(0,1){greedy(1,max){lit{a}}}"},
        {"(?:a?)+", 0, "greedy(1,max){greedy(0,1){lit{a}}}"},
        {"(?:a?)?+", 0, "poss(0,1){greedy(0,1){lit{a}}}"},
        {"(a?)?", 0, "greedy(0,1){cap1{greedy(0,1){lit{a}}}}"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pattern);
        Regex regex(row.pattern, row.flags);
        EXPECT_EQ(Dump(regex), row.tree);
    }
    // Without shortcuts the tree keeps the pattern's shape.
    EXPECT_EQ(Dump(testing::PlainRegex("a?a?b", 0)),
              "seq{greedy(0,1){lit{a}} greedy(0,1){lit{a}} lit{b}}");
    EXPECT_EQ(Dump(testing::PlainRegex("(?:a?\?)?", 0)), "greedy(0,1){lazy(0,1){lit{a}}}");
}

TEST(RepeatChainTest, FoldedChainsFindWhatTheUnfoldedOnesFind) {
    const std::vector<std::string> subjects = Subjects("aAb", 6);
    const char* const patterns[] = {
        // The four pairs, also around captures and wider repetitions.
        "(?:a?)?b",
        "(?:a?\?)?b",
        "(?:a?)?\?b",
        "(?:a?\?)?\?b",
        "x*(?:a?)?",
        "(?:(?:a?\?)?)?\?(b)",
        "((?:a?\?)?)a",
        "(?:(?:a?)?)?a",
        "(?:a*)?b",
        "(?:a*?)?\?",
        "(?:a{0,2})?a",
        "(?:(?:ab)?)?(?:(?:ab)?\?)?b",
        "(?:(?:a|)?\?)?b",
        "(?:(?:|a)?)?\?b",
        "(?:(?:a*|b)?)?c",
        "(?:(?:(a)|)?)?\\1",
        "(?<=(?:a?\?)?)b",
        "(?=(?:(a)?)?\?)\\w",
        "(?>(?:a?)?\?)a",
        "(?:(a)?)?(b)?",
        "(?:(a?)?)?\\1b",
        "(?:(.?)?\?)?a",
        "(?:(?:(a*)b?)?\?)?b",
        "((?:(?:a)?)?)\\1",
        // Side by side.
        "a?a?a?a?b",
        "a?\?a?\?a?\?b",
        "a?\?a?\?a?\?",
        "a?a?\?a?a?\?b",
        "[ab]?[ab]?[ab]?\?b",
        "a{1,2}a*?a?\?",
        "a*a?b",
        "a*?a?\?",
        "a?+a?+a?+a",
        "a?+a?+a+",
        "a?a?(a)?a?a?\\1",
        "(a)?a?a?\\1",
        "a?(a?)a?\\1",
        "a?(?:a?)?a?b",
        "(?:a?a?)?a",
        "(?:a?a?)?\?b",
        "(?:a?a?){2}",
        "(?:(a?)a?)*",
        "\\w?\\w?[a-z]?b",
        ".?.?b",
    };
    for (const int32_t flags :
         {0, static_cast<int32_t>(IgnoreCase), static_cast<int32_t>(RightToLeft),
          static_cast<int32_t>(RightToLeft | IgnoreCase)}) {
        for (const char* pattern : patterns) ExpectSameAsPlain(pattern, flags, subjects);
    }
}

// A possessive repetition keeps all it took, so the one after it gets only what is left: with
// a least count above 0 it may fail where one repetition of the summed bounds would match.
// Searches from -1, so that a right-to-left one starts at the end.
TEST(RepeatChainTest, PossessiveNeighbours) {
    const struct {
        const char* pattern;
        int32_t flags;
        const char* subject;
        std::vector<int32_t> expected;
    } rows[] = {
        {"a?+a++", 0, "a", {}},
        {"a?+a++", 0, "aa", {1, 0, 0, 2}},
        {"a*+a++", 0, "aaa", {}},
        {"a?+a{2,3}+", 0, "aa", {}},
        {"a{1,2}+a++", 0, "aa", {}},
        {"a?+a++b", 0, "ab", {}},
        {"[ab]?+[ab]++", 0, "b", {}},
        {"a?+A++", IgnoreCase, "A", {}},
        {"a?+a+", 0, "a", {}},            // possessive, then greedy
        {"a?a++", 0, "a", {1, 0, 0, 1}},  // greedy, then possessive: a? gives its byte back
        {"a++a?+", 0, "aa", {1, 0, 0, 2}},
        {"a?+a*+b", 0, "aab", {1, 0, 0, 3}},
        // Read right to left, the second repetition is tried first.
        {"a++a?+", RightToLeft, "a", {}},
        {"a?+a++", RightToLeft, "a", {1, 0, 0, 1}},
        {"(?<=a++a?+)b", 0, "ab", {}},
        {"(?<=a?+a++)b", 0, "ab", {1, 0, 1, 2}},
    };
    for (const auto& row : rows) {
        for (const testing::PathResult& path :
             testing::SearchOnEveryPath(row.pattern, row.flags, row.subject, -1)) {
            SCOPED_TRACE(std::string("/") + row.pattern + "/ flags " + std::to_string(row.flags) +
                         " on \"" + row.subject + "\", " + path.path);
            EXPECT_EQ(path.elements, row.expected);
        }
    }
}

// Random chains of small pieces with every quantifier, bare and in groups of either kind.
TEST(RepeatChainTest, GeneratedChainsFindWhatTheUnfoldedOnesFind) {
    static const char* const kAtoms[] = {"a", "A", "[ab]", "b", ".", "(a)", "(?:a)", "\\1"};
    static const char* const kQuantifiers[] = {"?",     "?\?",    "?+",    "*", "*?", "+",
                                               "{0,2}", "{1,2}?", "{0,1}", "",  "*+", "++"};
    std::mt19937 random(20261222);
    auto roll = [&random](size_t n) { return static_cast<size_t>(random() % n); };
    const std::vector<std::string> subjects = Subjects("aAb", 5);
    for (int round = 0; round < 600; ++round) {
        std::string pattern;
        const size_t pieces = 2 + roll(4);
        for (size_t k = 0; k < pieces; ++k) {
            std::string piece = std::string(kAtoms[roll(8)]) + kQuantifiers[roll(12)];
            if (roll(3) == 0)
                piece = (roll(2) ? "(?:" : "(") + piece + ")" + kQuantifiers[roll(12)];
            pattern += piece;
        }
        static const int32_t kFlags[] = {0, IgnoreCase, RightToLeft};
        ExpectSameAsPlain(pattern, kFlags[round % 3], subjects);
    }
}

// "a" then 200 '?' reads as a?? and 66 times \??: unfolded, every search tries
// 2^66 ways at each start position. Folded, the chain is one lazy repetition, and a search that
// walks the tree (as one with a step budget does) takes about 50 steps per start position.
TEST(RepeatChainTest, LongChainOfOptionalBytesSearchesInFewSteps) {
    const std::string pattern = "a" + std::string(200, '?') + "[ab]\\d";
    Regex regex(pattern);
    EXPECT_TRUE(regex.IsLinearTime());
    EXPECT_EQ(Dump(regex), "seq{lazy(0,1){lit{a}} lazy(0,66){lit{?}} set{a b} %7}");
    const std::string subject = std::string(100, '?') + "x";
    MatchContext context;
    context.stepBudget = 10'000'000;
    EXPECT_EQ(regex.Match(subject, 0, &context).Count(), 0);
    EXPECT_FALSE(context.budgetExhausted);
    EXPECT_LT(context.stepBudget - context.stepsLeft, 20'000);
    // A subject where it matches: the lazy chain takes as few as it can.
    const std::string matching = std::string(10, '?') + "a5";
    const MatchResult found = regex.Match(matching, 0, &context);
    ASSERT_EQ(found.Count(), 4);
    EXPECT_EQ(found[2], 0);
    EXPECT_EQ(found[3], 12);
}

}  // namespace
}  // namespace vexora
