// Searches through whole patterns: one table of {pattern, flags, subject, start, result} rows in
// labelled sections. A result lists every element of the MatchResult; {} is no match.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "regex/regex.h"
#include "support/search_paths.h"

namespace vexora {
namespace {

// Runs patterns over subjects and compares every element of the result with a written-out list.
// Most tests hand rows to RunTable, which repeats each search without a context, with a context
// shared by the table's rows, and over every path SearchOnEveryPath offers, and expects one answer
// from all of them. The tests after that build their own Regex and MatchContext where a row cannot
// express the case: a length shorter than the text, an object cleared and compiled again, or
// context fields read after a search.
struct SearchCase {
    const char* pattern;
    int32_t flags;
    // A string of its own, since a row may build its subject; its size is the length handed to the
    // search.
    std::string subject;
    // May lie outside the subject. Forward, -1 searches from 0 and a start past the length finds
    // nothing; right to left, -1 and anything past the length both mean the end.
    int32_t start;
    // On a match: 1, the number of groups in the pattern, then a start and end pair for the whole
    // match and for each group, with -1, -1 for a group that took no part. So {1, 1, 0, 3, 1, 3}
    // is one group, the match at 0..3 and the group at 1..3.
    std::vector<int32_t> expected;
};

using testing::ElementsOf;

void RunTable(const std::vector<SearchCase>& cases) {
    MatchContext reused;  // one context across all rows: nothing may leak between searches
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(std::string("/") + c.pattern + "/ flags " + std::to_string(c.flags) +
                     " on \"" + c.subject + "\" from " + std::to_string(c.start));
        Regex regex(c.pattern, c.flags);
        const auto length = static_cast<int32_t>(c.subject.size());
        EXPECT_EQ(ElementsOf(regex.Match(c.subject.data(), length, c.start)), c.expected);
        // The context still holds what earlier rows left in it, so a search that relied on a fresh
        // one would differ here from the line above.
        EXPECT_EQ(ElementsOf(regex.Match(c.subject.data(), length, c.start, &reused)), c.expected);
        // Takes the pattern and flags rather than the Regex above; each result carries the name of
        // its path, which the inner trace adds to a failure.
        for (const testing::PathResult& path :
             testing::SearchOnEveryPath(c.pattern, c.flags, c.subject, c.start)) {
            SCOPED_TRACE(path.path);
            EXPECT_EQ(path.elements, c.expected);
        }
    }
}

// The fraction counts only as a whole. On "5." the group finds no digit after the dot, so the
// match ends at 1 and the group stays -1, -1. On "1.2.3" from 1 the dot cannot begin a number, so
// the match starts at 2 and takes "2.3", with the group at 3..5.
TEST(SearchTest, NumberPattern) {
    const char* number = "[+-]?\\d+(\\.\\d+)?";
    RunTable({
        {number, 0, "COM10", 0, {1, 1, 3, 5, -1, -1}},
        {number, 0, "2007-4-9", 4, {1, 1, 4, 6, -1, -1}},
        {number, 0, "1.5", 0, {1, 1, 0, 3, 1, 3}},
        {number, 0, "COM", 0, {}},
        {number, 0, "5.", 0, {1, 1, 0, 1, -1, -1}},
        {number, 0, "x+5", 0, {1, 1, 1, 3, -1, -1}},
        {number, 0, "1.2.3", 1, {1, 1, 2, 5, 3, 5}},
    });
}

// Right to left, an attempt at p takes the bytes before p. For "b" on "abab" from 3, the byte
// before 3 is an a, so the attempt fails; the byte before 2 is the b at 1, giving 1..2. A backward
// "^a" on "aa" fails from 2, because ^ is then tested at 1, and holds from 1.
TEST(SearchTest, StartPositionsAndDirections) {
    RunTable({
        // An empty subject: patterns that can match nothing match at 0.
        {"a*(b)?", 0, "", 0, {1, 1, 0, 0, -1, -1}},
        {"a", 0, "", 0, {}},
        // Forward from the length makes one attempt there; beyond it none.
        {"$", 0, "ab", 2, {1, 0, 2, 2}},
        {"$", 0, "ab", 3, {}},
        {"", 0, "ab", 3, {}},
        {"b", 0, "abab", -1, {1, 0, 1, 2}},
        // Right-to-left: attempts from the end (or the start given) down to 0; the match ends
        // at the attempt's position and the slots still read start <= end.
        {"b", RightToLeft, "abab", -1, {1, 0, 3, 4}},
        {"b", RightToLeft, "abab", 3, {1, 0, 1, 2}},
        {"b", RightToLeft, "abab", 99, {1, 0, 3, 4}},
        {"ab", RightToLeft, "abab", -1, {1, 0, 2, 4}},
        {"(a)(b)", RightToLeft, "xaby", -1, {1, 2, 1, 3, 1, 2, 2, 3}},
        {"a+", RightToLeft, "aaba", 2, {1, 0, 0, 2}},
        {"^a", RightToLeft, "aa", -1, {1, 0, 0, 1}},
        {"\\d+", RightToLeft, "a12b345", -1, {1, 0, 4, 7}},
        {"", RightToLeft, "ab", -1, {1, 0, 2, 2}},
    });
}

// \s depends on direction: forward it leaves out form feed and vertical tab, right to left it
// holds both. After a finished range a dash is a plain member, so [a-c-e]+ takes "b-e". As signed
// values 0xC3 is -61 and 0xA9 is -87, which is why both lie in the range from 0x80 (-128) to 0x00.
// The subject "\xC3" "a" is split because a C++ hex escape would take the a as another digit.
TEST(SearchTest, SetsAndClasses) {
    RunTable({
        {"[^a]", 0, "a", 0, {}},  // a negated set never matches at the end
        {".", 0, "", 0, {}},
        {".", 0, "\n", 0, {}},
        {".", 0, "\r", 0, {1, 0, 0, 1}},
        {".", SingleLine, "\n", 0, {1, 0, 0, 1}},
        {"(?s).", 0, "\n", 0, {1, 0, 0, 1}},
        {"\\s", 0, "\f\v", 0, {}},
        {"\\s", RightToLeft, "x\f", -1, {1, 0, 1, 2}},
        {"\\s", RightToLeft, "\v", -1, {1, 0, 0, 1}},
        {"\\S+", 0, " ab ", 0, {1, 0, 1, 3}},
        {"\\w+", 0, "-a_9-", 0, {1, 0, 1, 4}},
        {"\\W", 0, "a_-", 0, {1, 0, 2, 3}},
        {"\\D+", 0, "12ab3", 0, {1, 0, 2, 4}},
        {"[a-c]+", 0, "xabcd", 0, {1, 0, 1, 4}},
        {"[a-c]", IgnoreCase, "B", 0, {}},  // sets ignore IgnoreCase
        {"[abc]", IgnoreCase, "B", 0, {}},  // single bytes of a set too, not only ranges
        {"@", IgnoreCase, "`", 0, {}},      // only letters fold: 0x40 and 0x60 stay apart
        {"(?i)@+", 0, "`@", 0, {1, 0, 1, 2}},
        {"(?i)[a-z]", 0, "A", 0, {}},
        {"abc", IgnoreCase, "xABC", 0, {1, 0, 1, 4}},
        {"[z-a]", 0, "az", 0, {}},
        {"[]", 0, "a]", 0, {}},
        {"[^]", 0, "\n", 0, {1, 0, 0, 1}},
        {"[a-c-e]+", 0, "b-e d", 0, {1, 0, 0, 3}},
        {"[a\\-z]+", 0, "b-az", 0, {1, 0, 1, 4}},
        {"[\\d_]+", 0, "x1_2y", 0, {1, 0, 1, 4}},
        {"[^\\d]", 0, "12a", 0, {1, 0, 2, 3}},
        // Bytes compare as signed values in ranges: 0x80..0xFF order below 0x00.
        {"[\\x00-\\x7f]",
         0,
         "\xC3"
         "a",
         0,
         {1, 0, 1, 2}},
        {"[\\x80-\\x00]+", 0, "a\xC3\xA9", 0, {1, 0, 1, 3}},
        {"[[:alpha:]]+", 0, "ab1", 0, {1, 0, 0, 2}},
        {"[:^digit:]", 0, "1x", 0, {1, 0, 1, 2}},
        {"[:foo:]", 0, "abc", 0, {}},
        {"[:^foo:]", 0, "abc", 0, {}},
        {"[[:digit:]x]+", 0, "ax1x2", 0, {1, 0, 1, 5}},
        {"[:xdigit:]+", 0, "xfF9g", 0, {1, 0, 1, 4}},
        {"[:blank:]+", 0, "a \t\nb", 0, {1, 0, 1, 3}},
        {"[:punct:]", 0, "a\xE9!", 0, {1, 0, 2, 3}},
        {"[:alpha:]", 0, "\xE9", 0, {}},  // bytes above 127 are in no class
        {"[[:upper:][:digit:]]+", 0, "aB1c", 0, {1, 0, 1, 3}},
    });
}

// In (?:a|ab)*c on "ababc", the attempt at 0 takes a, fails on c, swaps to ab and stands at 2; no
// further turn is added, so c fails there, and the match comes from 2. Counts read at most three
// digits: a{1234} takes 123 bytes. With the bounds reversed, a{2,1} still takes two, and a{x}
// takes none. A star with nothing to repeat, or after another star, is a literal.
TEST(SearchTest, Repetitions) {
    RunTable({
        {"(?:a|)*", 0, "aab", 0, {1, 0, 0, 2}},
        {"(?:a|ab)*c", 0, "ababc", 0, {1, 0, 2, 5}},  // a greedy repetition never regrows
        {"a*?", 0, "aa", 0, {1, 0, 0, 0}},
        {"a*?b", 0, "aab", 0, {1, 0, 0, 3}},
        {"a+?", 0, "aaa", 0, {1, 0, 0, 1}},
        {"a{2,3}?", 0, "aaaa", 0, {1, 0, 0, 2}},
        {"(a|ab)*?c", 0, "abac", 0, {1, 1, 0, 4, 2, 3}},
        {"a{3}", 0, "aaaa", 0, {1, 0, 0, 3}},
        {"a{3}", 0, "aa", 0, {}},
        {"a{0}b", 0, "ab", 0, {1, 0, 1, 2}},
        {"a{2,}", 0, "aaaa", 0, {1, 0, 0, 4}},
        {"a{1,2}b", 0, "aaab", 0, {1, 0, 1, 4}},
        {"a{2,1}", 0, "aaa", 0, {1, 0, 0, 2}},
        {"a{x}", 0, "aaa", 0, {1, 0, 0, 0}},
        {"a{1234}", 0, std::string(124, 'a'), 0, {1, 0, 0, 123}},
        {"a*+a", 0, "aaa", 0, {}},
        {"a++b", 0, "aab", 0, {1, 0, 0, 3}},
        {"(?:(a)*+x|a)", 0, "a", 0, {1, 1, 0, 1, -1, -1}},  // possessive undo drops captures
        {"(a)*", 0, "aaa", 0, {1, 1, 0, 3, 2, 3}},
        {"(a)*b", 0, "aac", 0, {}},
        {"(a|b)*?b", 0, "aab", 0, {1, 1, 0, 3, 1, 2}},
        {"(?:a?)+b", 0, "aab", 0, {1, 0, 0, 3}},
        {"(a*)*b", 0, "aab", 0, {1, 1, 0, 3, 0, 2}},
        {"(a*)+b", 0, "b", 0, {1, 1, 0, 1, 0, 0}},
        {"*a", 0, "x*a", 0, {1, 0, 1, 3}},
        {"a**", 0, "aa*", 0, {1, 0, 0, 3}},
        {"x{2}?", 0, "xxx", 0, {1, 0, 0, 2}},
    });
}

// Alternatives are tried in written order, so |a matches nothing at 0 although an a is there. A
// group keeps its capture from an earlier turn when a later one skips it: in (a(b)?)+ on "aba" the
// second turn sets group 1 to 2..3 while group 2 stays at 1..2. A group left open closes at the
// end of the pattern.
TEST(SearchTest, AlternationAndGroups) {
    RunTable({
        {"a|b", 0, "cb", 0, {1, 0, 1, 2}},
        {"a|", 0, "b", 0, {1, 0, 0, 0}},
        {"|a", 0, "a", 0, {1, 0, 0, 0}},
        {"(a)|(b)", 0, "b", 0, {1, 2, 0, 1, -1, -1, 0, 1}},
        {"(a)(b(c))", 0, "abc", 0, {1, 3, 0, 3, 0, 1, 1, 3, 2, 3}},
        {"a)b", 0, "ab", 0, {1, 0, 0, 1}},  // an unmatched ')' ends the pattern
        {"(ab", 0, "xab", 0, {1, 1, 1, 3, 1, 3}},
        {"(?:ab)+", 0, "ababa", 0, {1, 0, 0, 4}},
        {"(a(b)?)+", 0, "aba", 0, {1, 2, 0, 3, 2, 3, 1, 2}},
    });
}

// A modifier lasts to the end of the group it stands in and carries over a |, so a(?i)b|c matches
// "C", while in (a(?i)b)c the last c is exact again. Without a colon, (?i(a)b) is still a group
// under the modifier. The Extended flag drops blanks inside a set too: [a b]+ stops before the
// blank in "ab ".
TEST(SearchTest, InlineModifiers) {
    RunTable({
        {"a(?i)b|c", 0, "aB", 0, {1, 0, 0, 2}},
        {"a(?i)b|c", 0, "C", 0, {1, 0, 0, 1}},
        {"a(?i)b|c", 0, "AB", 0, {}},
        {"(a(?i)b)c", 0, "aBc", 0, {1, 1, 0, 3, 0, 2}},
        {"(a(?i)b)c", 0, "aBC", 0, {}},
        {"(?i:a)b", 0, "Ab", 0, {1, 0, 0, 2}},
        {"(?i:a)b", 0, "AB", 0, {}},
        {"a(?-i)b", IgnoreCase, "Ab", 0, {1, 0, 0, 2}},
        {"a(?-i)b", IgnoreCase, "AB", 0, {}},
        {"(?i(a)b)", 0, "AB", 0, {1, 1, 0, 2, 0, 1}},
        {"(?m)^b", 0, "a\nb", 0, {1, 0, 2, 3}},
        {"(?-m)^b", MultiLine, "a\nb", 0, {}},
        {"(?x) a b # c", 0, " a b # c", 0, {1, 0, 0, 8}},  // x is no modifier: blanks stay
        {"a b # c\n c", Extended, "abc", 0, {1, 0, 0, 3}},
        {"a\\ b", Extended, "a b", 0, {1, 0, 0, 3}},
        {"[a b]+", Extended, "ab ", 0, {1, 0, 0, 2}},
    });
}

// Anchors see the bytes before the start: \b on "abc" from 1 finds only 3. From 2 in "a\r\nb",
// which is between CR and LF, a multiline $ does not hold, and the next place is the end at 4. \G
// ties the match to the start only under Global, given as a flag or as (?g); otherwise it holds
// anywhere, as x\G at 1..2 shows.
TEST(SearchTest, Anchors) {
    RunTable({
        {"\\b", 0, "abc", 1, {1, 0, 3, 3}},
        {"\\b", 0, "abc", 0, {1, 0, 0, 0}},
        {"\\Bb", 0, "ab", 0, {1, 0, 1, 2}},
        {"\\B", 0, "abc", 2, {1, 0, 2, 2}},
        {"\\B", 0, "abc", 3, {}},
        {"^b", 0, "a\nb", 0, {}},
        {"(?m)^", 0, "a\r\nb", 1, {1, 0, 3, 3}},  // not between CR and LF
        {"(?m)$", 0, "a\r\nb", 0, {1, 0, 1, 1}},
        {"(?m)$", 0, "a\r\nb", 2, {1, 0, 4, 4}},
        {"(?m)^", 0, "a\rb", 1, {1, 0, 2, 2}},
        {"(?m)$", 0, "a\nb", 0, {1, 0, 1, 1}},
        {"a$", 0, "a\n", 0, {}},  // $ is the very end of the subject
        {"a\\Z", 0, "ba", 0, {1, 0, 1, 2}},
        {"\\Ab", MultiLine, "a\nb", 0, {}},
        {"\\Gab", Global, "xab", 0, {}},
        {"\\Gab", 0, "xab", 0, {1, 0, 1, 3}},
        {"\\Gab", Global, "xab", 1, {1, 0, 1, 3}},
        {"x\\G", 0, "ax", 0, {1, 0, 1, 2}},
        {"(?g)\\Gb", 0, "ab", 0, {}},
        {"^*a", 0, "a", 0, {1, 0, 0, 1}},
    });
}

// A search over the first `length` bytes of a longer text: no test reads the byte at length,
// which belongs to the caller.
TEST(SearchTest, NothingPastTheLengthIsRead) {
    // Has no start field: every row searches from -1.
    struct Row {
        const char* pattern;
        int32_t flags;
        const char* text;
        // Smaller than the text's own length in each row, so a real byte lies just past the end.
        // For a\b on "ab" with length 1, looking at the b would put position 1 inside a word and
        // lose the match.
        int32_t length;
        std::vector<int32_t> expected;
    };
    const Row rows[] = {
        {"a\\b", 0, "ab", 1, {1, 0, 0, 1}},
        {"a\\B", 0, "ab", 1, {}},
        {"a$", 0, "ab", 1, {1, 0, 0, 1}},
        {"a(?!b)", 0, "ab", 1, {1, 0, 0, 1}},
        {"a[^x]?", 0, "ab", 1, {1, 0, 0, 1}},
        {"a(?m:$)", 0, "a\n", 1, {1, 0, 0, 1}},
        {"\\b", RightToLeft, "ab", 1, {1, 0, 1, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("/") + row.pattern + "/ on the first " +
                     std::to_string(row.length) + " bytes of \"" + row.text + "\"");
        for (const bool shortcuts : {true, false}) {
            for (const auto memoization :
                 {MatchContext::Memoization::Always, MatchContext::Memoization::Never}) {
                SCOPED_TRACE(shortcuts ? "shortcuts on" : "shortcuts off");
                Regex regex;
                // Set while the object is still empty, ahead of Compile; the constructor that
                // takes a pattern compiles at once and leaves no room for this order.
                regex.SetShortcuts(shortcuts);
                regex.Compile(row.pattern, static_cast<int32_t>(std::strlen(row.pattern)),
                              row.flags);
                // A new context for each run, so that nothing remembered under one memoization
                // setting reaches the next.
                MatchContext context;
                context.memoization = memoization;
                EXPECT_EQ(ElementsOf(regex.Match(row.text, row.length, -1, &context)),
                          row.expected);
            }
        }
    }
}

// \Q without \E quotes to the end of the pattern. \U and \L change the case of the pattern's
// letters, so \Ux matches "X". A code above one byte keeps its low byte: 0x141 becomes 0x41, an A.
// A backslash at the very end, or before a letter with no special meaning here such as c or z,
// leaves a literal.
TEST(SearchTest, EscapesAndQuoting) {
    RunTable({
        {"\\Qa.b\\E.", 0, "a.bc", 0, {1, 0, 0, 4}},
        {"\\Qa.b", 0, "axb", 0, {}},
        {"\\Ux\\E", 0, "X", 0, {1, 0, 0, 1}},
        {"\\LAB", 0, "ab", 0, {1, 0, 0, 2}},
        {"\\x41\\u0042\\x{43}", 0, "ABC", 0, {1, 0, 0, 3}},
        {"\\x{141}", 0, "A", 0, {1, 0, 0, 1}},
        {"\\x412", 0, "A2", 0, {1, 0, 0, 2}},  // \x takes two digits; the 2 is a literal
        {"\\t\\n\\r", 0, "\t\n\r", 0, {1, 0, 0, 3}},
        {"a\\", 0, "a\\", 0, {1, 0, 0, 2}},
        {"a(?#comment)b", 0, "ab", 0, {1, 0, 0, 2}},
        {"\\c\\z", 0, "cz", 0, {1, 0, 0, 2}},
    });
}

// A reference to a group still open stands for what it has taken so far: in (a\1) on "aa" the
// reference repeats the first a, and the group ends at 2. One to a group not yet set fails, as in
// \1(a). Captures of an abandoned alternative are undone: on "aabbd" the first one sets group 1 to
// 0..4, fails on c, and the second matches with the group at -1, -1.
TEST(SearchTest, ReferencesAndLookAround) {
    RunTable({
        {"(a)\\1", 0, "aa", 0, {1, 1, 0, 2, 0, 1}},
        {"(a)\\1", 0, "ab", 0, {}},
        {"(a)\\1", IgnoreCase, "aA", 0, {1, 1, 0, 2, 0, 1}},
        {"(a\\1)", 0, "aa", 0, {1, 1, 0, 2, 0, 2}},
        {"(a\\1)", 0, "ab", 0, {}},
        {"\\1(a)", 0, "aa", 0, {}},
        {"a\\0", 0, "aa", 0, {1, 0, 0, 2}},
        {"(?<=a)b", 0, "ab", 0, {1, 0, 1, 2}},
        {"(?<!a)b", 0, "ab", 0, {}},
        {"(?<!a)b", 0, "cb", 0, {1, 0, 1, 2}},
        {"(?<=ab)c", 0, "xabc", 0, {1, 0, 3, 4}},
        {"(?<=\\d+)x", 0, "a123x", 0, {1, 0, 4, 5}},  // a look-behind of any length
        {"(?<=\\s)x", 0, "\fx", 0, {1, 0, 1, 2}},     // right-to-left \s holds a form feed
        {"(?=(a))a", 0, "a", 0, {1, 1, 0, 1, 0, 1}},
        {"(?!(a))b", 0, "b", 0, {1, 1, 0, 1, -1, -1}},
        {"(?>a+)a", 0, "aaa", 0, {}},
        {"(?>a|ab)c", 0, "abc", 0, {}},
        {"(?:(a)|b)(?(1)c|d)", 0, "ac", 0, {1, 1, 0, 2, 0, 1}},
        {"(?:(a)|b)(?(1)c|d)", 0, "bd", 0, {1, 1, 0, 2, -1, -1}},
        {"(?:(a)|b)(?(1)c|d)", 0, "ad", 0, {}},
        {"(?:(a)|b)(?(1)c|d)", 0, "bc", 0, {}},
        {"(a(?1)?b)", 0, "aabb", 0, {1, 1, 0, 4, 0, 4}},
        {"(?:(a(?1)?b)c|aabbd)", 0, "aabbd", 0, {1, 1, 0, 5, -1, -1}},
        {"\\((?:[^()]|(?R))*\\)", 0, "x(a(b)c)", 0, {1, 0, 1, 8}},
        {"(?<x>a)\\k<x>", 0, "aa", 0, {1, 1, 0, 2, 0, 1}},
        {"(?(?=a)ab|cd)", 0, "cd", 0, {1, 0, 0, 2}},
        {"(?(?=a)ab|cd)", 0, "ab", 0, {1, 0, 0, 2}},
        {"(?(?=a)ax|cd)", 0, "ab", 0, {}},
    });
}

TEST(SearchTest, EmptyPatternObjects) {
    Regex none(nullptr);
    EXPECT_EQ(none.Match("abc", 0).Count(), 0);
    Regex cleared("a");
    // The second argument of ValueAt comes back when the result has no such element, so it is
    // chosen to differ from the value expected of a match.
    EXPECT_EQ(cleared.Match("a", 0).ValueAt(0, 0), 1);
    cleared.Clear();
    MatchContext context;
    // A value that no search of this one-byte subject could store, so any write to the field would
    // show.
    context.position = 7;
    const MatchResult result = cleared.Match("a", 0, &context);
    EXPECT_EQ(result.ValueAt(0, 0), 0);
    EXPECT_EQ(result.ValueAt(2, -1), -1);
    EXPECT_EQ(context.position, 7);  // an empty Regex does not touch the context
    cleared.Compile(nullptr, 0, 0);
    EXPECT_EQ(cleared.Match("a", 0).Count(), 0);
    // An object that was cleared and compiled from null still takes a new pattern.
    cleared.Compile("b", 1, 0);
    EXPECT_EQ(cleared.Match("ab", 0).ValueAt(2, -1), 1);
    EXPECT_EQ(Regex("").Match(nullptr, 0).ValueAt(0, 0), 1);  // a null subject is empty
}

// The run of b in "abbc" lies at 1..3, so both position fields end at 3, just past the match.
TEST(SearchTest, ContextHoldsTheMatchEnd) {
    Regex regex("b+", Global);
    MatchContext context;
    const MatchResult result = regex.Match("abbc", 0, &context);
    EXPECT_EQ(result.ValueAt(3, -1), 3);
    EXPECT_EQ(context.position, 3);
    EXPECT_EQ(context.lastMatchEnd, 3);
    Regex anchored("\\Gc", Global);
    // Continues from the stored end: under Global, \G holds only at start 3, where the c is.
    // Starting at 0 would find nothing.
    EXPECT_EQ(anchored.Match("abbc", context.lastMatchEnd, &context).ValueAt(2, -1), 3);
}

}  // namespace
}  // namespace vexora
