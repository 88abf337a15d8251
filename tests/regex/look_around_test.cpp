// Look-arounds next to repetitions: a literal at the head of a positive look-ahead after the
// leading repetitions, and a leading look-behind of several literals, give the start filter
// something to scan for. Generated patterns of that shape (repetitions followed or preceded by
// look-aheads and look-behinds of literals, sets and anchors, with and without case folding,
// with bytes of 0x80 and above) find exactly what the plain node protocol finds.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <span>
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
using testing::PlainRegex;

// Each pattern under each of a few flags, on each subject: the search from every start, and
// all matches, give with the shortcuts what the plain node protocol gives, and leave the same
// match end in the context.
void ExpectThePlainMatches(std::span<const char* const> patterns,
                           std::span<const char* const> subjects) {
    static const int32_t kFlags[] = {0, IgnoreCase, MultiLine};
    MatchContext fast;
    MatchContext plainContext;
    for (const char* pattern : patterns) {
        for (int32_t flags : kFlags) {
            const Regex shortcut(pattern, flags);
            const Regex plain = PlainRegex(pattern, flags);
            for (const char* text : subjects) {
                const std::string subject = text;
                const auto n = static_cast<int32_t>(subject.size());
                for (int32_t start = -1; start <= n; ++start) {
                    SCOPED_TRACE(std::string("/") + pattern + "/ flags " + std::to_string(flags) +
                                 " on \"" + subject + "\" from " + std::to_string(start));
                    ASSERT_EQ(ElementsOf(shortcut.Match(subject.data(), n, start, &fast)),
                              ElementsOf(plain.Match(subject.data(), n, start, &plainContext)));
                    ASSERT_EQ(fast.lastMatchEnd, plainContext.lastMatchEnd);
                }
                SCOPED_TRACE(std::string("/") + pattern + "/ all on \"" + subject + "\"");
                ASSERT_EQ(AllMatches(shortcut, subject, fast),
                          AllMatches(plain, subject, plainContext));
            }
        }
    }
}

TEST(LookAroundFilterTest, ALookAheadLiteralAfterRepetitionsIsScannedFor) {
    using Kind = StartFilter::Kind;
    struct Row {
        const char* pattern;
        int32_t flags;
        Kind kind;
        int64_t most;  // InnerLiteral: how far before the literal a match starts at most
    };
    const Row rows[] = {
        {"\\w+(?=ing\\b)", 0, Kind::InnerLiteral, -1},
        {"\\w+(?=ing\\b)", IgnoreCase, Kind::InnerLiteral, -1},
        {"[a-z]{2,5}(?=(?:ed)\\b)", 0, Kind::InnerLiteral, 5},
        {"\\w+(?=\\bing)", 0, Kind::InnerLiteral, -1},  // zero-width items before the literal
        {"\\w+?(?=ing)", 0, Kind::InnerLiteral, -1},
        {"\\d+(?=px)\\w+", 0, Kind::InnerLiteral, -1},
        {"\\w+(?!ing)", 0, Kind::ByteSet, -1},     // a negative look-ahead requires nothing
        {"\\w+(?=[ab]c)", 0, Kind::ByteSet, -1},   // nor one that begins with a set
        {"\\w+(?=ing|ed)", 0, Kind::ByteSet, -1},  // nor an alternation
        {"\\w+(?<=ing)", 0, Kind::ByteSet, -1},    // a look-behind reads before the position
        {"ab(?=bc)\\w+", 0, Kind::Literal, -1},    // the leading literal comes first
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        const Regex regex(row.pattern, row.flags);
        const StartFilter& filter = Inside(regex).GetStartFilter();
        EXPECT_EQ(filter.GetKind(), row.kind);
        if (row.kind == Kind::InnerLiteral) {
            EXPECT_EQ(filter.PrefixMost(), row.most);
        }
    }
}

// Subjects with the look-ahead's literal inside words, at their ends, at the very end of the
// subject and in other cases: every start position gives what the plain search gives.
TEST(LookAroundFilterTest, LookAheadLiteralsFindTheSameMatches) {
    const char* const patterns[] = {
        "\\w+(?=ing\\b)",   "\\w+(?=ing)",       "\\w*(?=ing\\b)",      "\\w+?(?=ing\\b)",
        "\\w++(?=ing)",     "\\w{2,4}(?=ing)",   "[a-z]+(?=ing$)",      "\\w+(?=(ing))",
        "(\\w+)(?=ing\\b)", "\\w+(?=ing\\b)\\w", "\\S+(?=\xc3\xa9\\b)", "[^ ]+(?=\xe9)",
    };
    const char* const subjects[] = {
        "",
        "ing",
        "sing",
        "singing",
        "kingdom sing",
        "Singing SING sINg",
        "ringing bring ing  thing\nwing",
        "inginging",
        "caf\xc3\xa9 caf\xc3\xa9s \xe9t\xe9",
        "a sing",
        "doing ",
    };
    ExpectThePlainMatches(patterns, subjects);
    // The matches themselves, for the pattern the filter was made for.
    const Regex ing("\\w+(?=ing\\b)");
    MatchContext context;
    EXPECT_EQ(AllMatches(ing, "singing kingdom ringing ing bring", context),
              (std::vector<int32_t>{1, 0, 0, 4, 1, 0, 16, 20, 1, 0, 28, 30}));
}

TEST(LookAroundFilterTest, ALeadingLookBehindOfLiteralsIsScannedFor) {
    using Kind = StartFilter::Kind;
    struct Row {
        const char* pattern;
        int32_t flags;
        Kind kind;
    };
    const Row rows[] = {
        {"(?<=Mr\\. |Mrs\\. |Dr\\. |Inspector )[A-Z][a-z]+", 0, Kind::BehindSet},
        {"(?<=Mr\\. |Dr\\. )\\w+", IgnoreCase, Kind::BehindSet},
        {"(?<=in|ing|ng)\\w", 0, Kind::BehindSet},
        {"\\b(?<=ab|cd)[a-z]", 0, Kind::BehindSet},
        {"(?<=Sherlock )Holmes", 0, Kind::Literal},      // one literal joins the next
        {"(?<=Mr\\. |Dr\\. )Holmes", 0, Kind::Literal},  // a leading literal comes first
        {"(?<=Mr\\. |Dr\\. )\\w+ Holmes", 0, Kind::InnerLiteral},
        {"(?<=Mr\\. |Dr\\. )x\\w", 0, Kind::ByteSet},  // one first byte: memchr
        {"(?<=a|bc)\\w", 0, Kind::ByteSet},            // a one-byte literal is everywhere
        {"(?<!ab|cd)\\w", 0, Kind::ByteSet},           // a negative one requires nothing
        {"(?<=a\\w|cd)\\w", 0, Kind::ByteSet},         // nor does one with a set
        {"(?<=a1|a2|a3|a4|a5|a6|a7|a8|a9)\\w", 0, Kind::ByteSet},  // too many for one scan
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        EXPECT_EQ(Inside(Regex(row.pattern, row.flags)).GetStartFilter().GetKind(), row.kind);
    }
    // Each candidate looks back as far as the longest literal, so that is bounded.
    const std::string longest(StartFilter::kMaxBehindLiteral, 'a');
    EXPECT_EQ(Inside(Regex("(?<=ab|" + longest + ")\\w")).GetStartFilter().GetKind(), Kind::BehindSet);
    EXPECT_EQ(Inside(Regex("(?<=ab|" + longest + "a)\\w")).GetStartFilter().GetKind(), Kind::ByteSet);
}

// Overlapping literals of different lengths, folded and not, before the end of the subject:
// from every start the first place right after one of them is the candidate.
TEST(LookAroundFilterTest, LookBehindLiteralsFindTheSameMatches) {
    const char* const patterns[] = {
        "(?<=Mr\\. |Mrs\\. |Dr\\. |Inspector )[A-Z][a-z]+",
        "(?<=in|ing|ng)\\w*",
        "(?<=ing|in|ng)(?:\\w|$)",
        "(?<=ab|abcd|bc)\\w?",
        "(?<=(?i)mr|dR)[a-z.]+",
        "(?<=Mr|Dr)\\.?\\s*\\w+",
        "(?<=\xc3\xa9|\xe9t)\\S+",
        "(?<=ing|in)\\b",
    };
    const char* const subjects[] = {
        "",
        "Mr. Holmes and Mrs. Hudson met Inspector Lestrade; Dr. Watson, Mr. x, Mr.Y",
        "ringing inning ng in",
        "abcd abcdx bcbc ab",
        "MR. dr. mR Dr mrs",
        "caf\xc3\xa9s \xe9t\xe9 \xc3\xa9",
        "Mr",
        "ing",
    };
    ExpectThePlainMatches(patterns, subjects);
    const Regex titles("(?<=Mr\\. |Mrs\\. |Dr\\. )[A-Z][a-z]+");
    MatchContext context;
    EXPECT_EQ(AllMatches(titles, "Mr. Holmes, Mrs. Hudson, Dr. X, Dr. Watson", context),
              (std::vector<int32_t>{1, 0, 4, 10, 1, 0, 17, 23, 1, 0, 36, 42}));
}

// Literals of eight bytes and more are compared eight bytes at a time, the last eight
// overlapping: a mismatch at any offset, and a subject that ends inside the literal, fail.
// Each near miss stands where an attempt compares it, before an occurrence that lets the
// search go on to it.
TEST(LookAroundFilterTest, LongLiteralsCompareEveryByte) {
    const std::string alphabet = "Sherlock Holmes, detective; 221b Baker Street";
    MatchContext fast;
    MatchContext plainContext;
    for (size_t n : {7, 8, 9, 15, 16, 17, 24, 33}) {
        const std::string literal = alphabet.substr(0, n);
        for (const std::string& pattern :
             {literal, "x?" + literal, "(?:x|y)" + literal, "[xy]\\s?" + literal + "(?!\\w)"}) {
            const Regex shortcut(pattern);
            ASSERT_TRUE(Inside(shortcut).GetSequenceMatcher().Active()) << pattern;
            const Regex plain = PlainRegex(pattern, 0);
            std::vector<std::string> subjects = {literal, "x" + literal, literal + " ",
                                                 "y" + literal.substr(0, n - 1)};
            for (size_t k = 0; k < n; ++k) {
                std::string wrong = "x" + literal;
                wrong[1 + k] ^= 0x01;
                subjects.push_back(wrong + " y" + literal);
                wrong[1 + k] ^= 0x81;  // a byte of 0x80 and above
                subjects.push_back(wrong + "x" + literal);
            }
            for (const std::string& subject : subjects) {
                SCOPED_TRACE("/" + pattern + "/ on \"" + subject + "\"");
                ASSERT_EQ(AllMatches(shortcut, subject, fast),
                          AllMatches(plain, subject, plainContext));
            }
        }
    }
    MatchContext context;
    EXPECT_EQ(AllMatches(Regex("x?Sherlock Holmes"), "xSherlock Holmez Sherlock Holmes", context),
              (std::vector<int32_t>{1, 0, 17, 32}));
}

// Patterns of a repetition next to look-arounds of literals, sets and anchors.
class LookAroundGenerator {
  public:
    explicit LookAroundGenerator(uint32_t seed) : random(seed) {}

    std::string Pattern() {
        static const char* const kSets[] = {"\\w",  "[a-z]", "[^ ]", "\\S",          ".",
                                            "[in]", "i",     "[ig]", "[\\x80-\\xff]"};
        static const char* const kCounts[] = {"+", "*", "{2}", "{1,3}", "+?", "*?", "++", "{2,}"};
        std::string out;
        if (Roll(3) == 0) out += Look(true);
        if (Roll(5) == 0) out += "\\b";
        if (Roll(6) == 0) out += "(";
        out += Pick(kSets);
        out += Pick(kCounts);
        if (out.find('(') != std::string::npos) out += ")";
        for (int k = Roll(3); k >= 0; --k) out += Look(false);
        if (Roll(3) == 0) {  // more after the look-arounds
            static const char* const kMore[] = {"\\w", "ing", "[a-z]*", "\\b", "$", "(g)", "i?"};
            out += Pick(kMore);
        }
        return out;
    }

    std::string Subject() {
        static const char* const kPieces[] = {"ing", "in", "g",  "i",    "s",        "ING",
                                              "Ing", " ",  "\n", "\xe9", "\xc3\xa9", "Mr. ",
                                              "Dr",  "r",  "x1", "_"};
        std::string text;
        for (int k = Roll(9); k > 0; --k) text += Pick(kPieces);
        return text;
    }

  private:
    template <size_t N>
    const char* Pick(const char* const (&choices)[N]) {
        return choices[Roll(static_cast<int>(N))];
    }
    int Roll(int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); }

    // A look-ahead (or, when `leading`, mostly a look-behind) of a literal, set or anchor.
    std::string Look(bool leading) {
        static const char* const kBodies[] = {
            "ing",  "ing\\b",      "ing$", "in(?:g)", "\\bin", "(?i)ING", "[ig]n", "i",
            "\xe9", "\xc3\xa9\\b", "g\\B", "$",       "\\b",   "ng|g",    "(ng)",  "i\\w+"};
        static const char* const kBehind[] = {"Mr\\. |Mrs\\. |Dr\\. ",
                                              "s|in",
                                              "ing",
                                              "Mr|Dr",
                                              "(?i)mr",
                                              "\xe9|\xc3\xa9",
                                              "[a-z]",
                                              "i\\w",
                                              " ",
                                              "g|ng|ing",
                                              "in|ing|ng",
                                              "(?i)mR|Dr",
                                              "ng|\xe9g",
                                              "ab|in|sI",
                                              "Ing|ING|ing"};
        // Each body is drawn before its kind, as the generator always drew them, whatever
        // order a compiler gives the operands of a +.
        if (leading && Roll(4) != 0) {
            const char* body = Pick(kBehind);
            return std::string(Roll(4) == 0 ? "(?<!" : "(?<=") + body + ")";
        }
        if (!leading && Roll(5) == 0) return std::string("(?<=") + Pick(kBehind) + ")";
        const char* body = Pick(kBodies);
        return std::string(Roll(4) == 0 ? "(?!" : "(?=") + body + ")";
    }

    std::mt19937 random;
};

TEST(LookAroundFilterTest, GeneratedRepetitionsBesideLookAroundsFindTheSameMatches) {
    LookAroundGenerator generator(20261222);
    MatchContext fast;
    MatchContext plainContext;
    static const int32_t kFlags[] = {0, IgnoreCase, MultiLine, SingleLine | IgnoreCase};
    int compared = 0;
    int scanned = 0;     // patterns whose filter scans for a look-ahead's literal
    int behindSets = 0;  // or for a look-behind's literals
    for (int round = 0; round < 6000; ++round) {
        const std::string pattern = generator.Pattern();
        const int32_t flags = kFlags[round % 4];
        Regex shortcut;
        shortcut.Compile(pattern.data(), static_cast<int32_t>(pattern.size()), flags);
        scanned += Inside(shortcut).GetStartFilter().GetKind() == StartFilter::Kind::InnerLiteral;
        behindSets += Inside(shortcut).GetStartFilter().GetKind() == StartFilter::Kind::BehindSet;
        const Regex plain = PlainRegex(pattern, flags);
        for (int s = 0; s < 4; ++s) {
            const std::string subject = s == 0 ? std::string() : generator.Subject();
            const auto n = static_cast<int32_t>(subject.size());
            SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" + subject +
                         "\"");
            ASSERT_EQ(AllMatches(shortcut, subject, fast),
                      AllMatches(plain, subject, plainContext));
            for (int32_t start : {-1, 1, n - 1, n}) {
                SCOPED_TRACE("from " + std::to_string(start));
                ASSERT_EQ(ElementsOf(shortcut.Match(subject.data(), n, start, &fast)),
                          ElementsOf(plain.Match(subject.data(), n, start, &plainContext)));
                ASSERT_EQ(fast.lastMatchEnd, plainContext.lastMatchEnd);
                ++compared;
            }
        }
    }
    EXPECT_EQ(compared, 6000 * 4 * 4);
    EXPECT_GT(scanned, 1000);
    EXPECT_GT(behindSets, 300);
}

}  // namespace
}  // namespace vexora
