// The shortcuts (start filter, tight repetition loops) never change a result: generated
// patterns and subjects give identical MatchResults with shortcuts on and off. Also which
// filter a pattern gets.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "regex/core/regex.h"

namespace vexora {
namespace {

TEST(StartFilterTest, KindPerPattern) {
    struct Row {
        const char* pattern;
        int32_t flags;
        StartFilter::Kind kind;
    };
    using Kind = StartFilter::Kind;
    const Row rows[] = {
        {"Sherlock Holmes", 0, Kind::Literal},
        {"(?<=Sherlock )Holmes", 0, Kind::Literal},
        {"(Sher)lock", 0, Kind::Literal},
        {"Sherlock", IgnoreCase, Kind::ByteSet},
        {"a", 0, Kind::ByteSet},
        {"[+-]?\\d+(\\.\\d+)?", 0, Kind::ByteSet},
        {"ab|cd", 0, Kind::ByteSet},
        {"^abc", 0, Kind::TextStart},
        {"\\Aabc|x", 0, Kind::ByteSet},
        {"(?m)^abc", 0, Kind::Literal},
        {"a*", 0, Kind::None},
        {"(a)\\1", 0, Kind::ByteSet},
        {"\\1(a)", 0, Kind::None},
        {"(?R)a", 0, Kind::None},
        {"abc", RightToLeft, Kind::None},
        {"", 0, Kind::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        Regex regex(row.pattern, row.flags);
        EXPECT_EQ(regex.GetStartFilter().GetKind(), row.kind);
        Regex plain;
        plain.SetShortcuts(false);
        plain.Compile(row.pattern, static_cast<int32_t>(std::strlen(row.pattern)), row.flags);
        EXPECT_EQ(plain.GetStartFilter().GetKind(), Kind::None);
    }
}

TEST(StartFilterTest, IgnoreCaseAdmitsBothCases) {
    Regex regex("sherlock", IgnoreCase);
    const StartFilter& filter = regex.GetStartFilter();
    EXPECT_TRUE(filter.Admits('s'));
    EXPECT_TRUE(filter.Admits('S'));
    EXPECT_FALSE(filter.Admits('h'));
}

// A small random pattern over the bytes a, b and 1, with most of the grammar in it.
class PatternGenerator {
  public:
    explicit PatternGenerator(uint32_t seed) : random(seed) {}

    std::string Pattern(int depth = 0) {
        std::string out = Branch(depth);
        while (Roll(6) == 0) out += "|" + Branch(depth);
        return out;
    }
    std::string Subject() {
        static const char kBytes[] = "aab1 A\n";
        std::string text;
        const int length = Roll(12);
        for (int k = 0; k < length; ++k) text += kBytes[Roll(sizeof kBytes - 1)];
        return text;
    }

  private:
    int Roll(int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); }

    std::string Branch(int depth) {
        std::string out;
        const int pieces = 1 + Roll(4);
        for (int k = 0; k < pieces; ++k) out += Piece(depth);
        return out;
    }
    std::string Piece(int depth) {
        std::string atom = Atom(depth);
        static const char* const kQuantifiers[] = {"",   "",   "",   "*",   "+",     "?",
                                                   "*?", "+?", "*+", "{2}", "{1,3}", "{0,2}?"};
        return atom + kQuantifiers[Roll(sizeof kQuantifiers / sizeof *kQuantifiers)];
    }
    std::string Atom(int depth) {
        static const char* const kAtoms[] = {
            "a",   "b",           "1",     "ab",    ".",     "[ab]",   "[^a]",   "\\d",
            "\\w", "\\s",         "\\b",   "^",     "$",     "\\B",    "(?i)a",  "A",
            "\\1", "[[:alpha:]]", "(?m)^", "(?=a)", "(?!b)", "(?<=a)", "(?<!1)", "\\Ga"};
        const int choice = Roll(depth < 3 ? 34 : 24);
        if (choice < 24) return kAtoms[choice];
        switch (choice) {
            case 24:
            case 25:
            case 26:
                return "(" + Pattern(depth + 1) + ")";
            case 27:
            case 28:
                return "(?:" + Pattern(depth + 1) + ")";
            case 29:
                return "(?>" + Pattern(depth + 1) + ")";
            case 30:
                return "(?=" + Pattern(depth + 1) + ")";
            case 31:
                return "(?<=" + Pattern(depth + 1) + ")";
            case 32:
                return "(?(1)" + Branch(depth + 1) + "|" + Branch(depth + 1) + ")";
            default:
                return "(?:a|b)";  // recursion: see the fuzz corpus
        }
    }

    std::mt19937 random;
};

std::vector<int32_t> Elements(const MatchResult& result) {
    return std::vector<int32_t>(result.Data(), result.Data() + result.Count());
}

TEST(ShortcutsTest, GeneratedPatternsGiveIdenticalResults) {
    PatternGenerator generator(20261222);
    MatchContext fast;
    MatchContext plainContext;
    static const int32_t kFlags[] = {0, IgnoreCase, MultiLine | Global, SingleLine, RightToLeft};
    int compared = 0;
    for (int round = 0; round < 20000; ++round) {
        const std::string pattern = generator.Pattern();
        const int32_t flags = kFlags[round % 5];
        Regex shortcut;
        shortcut.Compile(pattern.data(), static_cast<int32_t>(pattern.size()), flags);
        Regex plain;
        plain.SetShortcuts(false);
        plain.Compile(pattern.data(), static_cast<int32_t>(pattern.size()), flags);
        for (int s = 0; s < 4; ++s) {
            const std::string subject = generator.Subject();
            const auto length = static_cast<int32_t>(subject.size());
            for (int32_t start : {-1, 0, 2}) {
                SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" +
                             subject + "\" from " + std::to_string(start));
                const MatchResult expected =
                    plain.Match(subject.data(), length, start, &plainContext);
                ASSERT_EQ(Elements(shortcut.Match(subject.data(), length, start, &fast)),
                          Elements(expected));
                ASSERT_EQ(fast.lastMatchEnd, plainContext.lastMatchEnd);
                ++compared;
            }
        }
    }
    EXPECT_EQ(compared, 20000 * 4 * 3);
}

}  // namespace
}  // namespace vexora
