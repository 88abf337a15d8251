// The dispatch of alternations never changes a result: alternations of literals, sets and
// other branches, generated at random, find the same matches with shortcuts on and off. Also
// which alternations get a dispatch.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "regex/search/compiled_regex.h"
#include "regex/regex.h"
#include "regex/nodes/structure_nodes.h"
#include "support/find_all.h"
#include "support/plain_regex.h"

namespace vexora {
namespace {

using testing::AllMatches;

// Whether the alternation nearest the root has a dispatch.
bool RootDispatches(const Regex& regex) {
    for (int32_t k = 0; k < Inside(regex).Nodes().Count(); ++k) {
        if (auto* alternation = dynamic_cast<const AlternationNode*>(Inside(regex).Nodes()[k]))
            return alternation->dispatch != nullptr;
    }
    return false;
}

TEST(DispatchTest, WhichAlternationsDispatch) {
    const struct {
        const char* pattern;
        int32_t flags;
        bool dispatches;
    } rows[] = {
        {"the|of|and|to", 0, true},
        {"\\b(?:the|of|and)\\b", IgnoreCase, true},
        {"Sherlock Holmes|Sherlock Hope", 0, true},  // one first byte, told apart by the rest
        {"(a)|b", 0, true},
        {"a|", 0, true},         // the empty alternative stays listed everywhere
        {"\\w+|\\W+", 0, true},  // two sets that exclude each other
        {"a*|b*", 0, false},     // both may match anywhere: nothing to rule out
        {"\\1|(a)", 0, true},
        {"the|of", RightToLeft, false},
        {"(?<=the|of)x", 0, false},  // a look-behind's alternation runs right-to-left
        {"(?:a|b)(?R)?", 0, false},  // patterns with a recursion keep every alternative
        {"a", 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pattern);
        Regex regex(row.pattern, row.flags);
        EXPECT_EQ(RootDispatches(regex), row.dispatches);
        const Regex plain = testing::PlainRegex(row.pattern, row.flags);
        EXPECT_FALSE(RootDispatches(plain));
    }
}

TEST(DispatchTest, WrittenOrderDecidesAmongAlternativesOfOneByte) {
    const struct {
        const char* pattern;
        int32_t flags;
        const char* subject;
        int32_t start;
        int32_t end;
    } rows[] = {
        {"the|then|there", 0, "xthere", 1, 4},
        {"(?:the|then|there)\\b", 0, "xthere", 1, 6},
        {"(?:THE|then)\\b", IgnoreCase, "Then", 0, 4},
        {"ab|a|abc", 0, "abc", 0, 2},
        {"(?:a[bc]|ab+c|abbc)$", 0, "abbc", 0, 4},
        {"(?:x|)y|xy", 0, "xy", 0, 2},
        {"longer prefix words|longer prefix|long", 0, "a longer prefix wordy", 2, 15},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pattern);
        Regex regex(row.pattern, row.flags);
        const MatchResult found = regex.Match(row.subject, 0);
        EXPECT_EQ(found.ValueAt(2, -1), row.start);
        EXPECT_EQ(found.ValueAt(3, -1), row.end);
    }
}

// Alternations of literals (some ignoring case, some longer than the eight bytes checked at
// once), sets, groups and empty branches, over subjects of the same few bytes.
class AlternationGenerator {
  public:
    explicit AlternationGenerator(uint32_t seed) : random(seed) {}

    std::string Pattern() {
        static const char* const kBranches[] = {
            "ab",  "abc",     "a",         "b",        "ba",       "abab",    "aAbB",
            "",    "[ab]c",   "\\w+",      "\\s",      "(a)b",     "(?:ab)+", "a?b",
            "\\1", "(?i)AB",  "ababababa", "abababab", "(?=a)ab",  "\\bab",   "c|a",
            "a.c", "(?i:bA)", "(?:a|b)c",  "ca",       "aaaaaaaaa"};
        static const char* const kAround[][2] = {{"", ""},      {"\\b(?:", ")\\b"}, {"(", ")"},
                                                 {"(?:", ")+"}, {"x(?:", ")"},      {"(?:", ")c"}};
        std::string out;
        const int n = 2 + Roll(6);
        for (int k = 0; k < n; ++k) {
            if (k > 0) out += "|";
            out += kBranches[Roll(sizeof kBranches / sizeof *kBranches)];
        }
        const auto& around = kAround[Roll(sizeof kAround / sizeof *kAround)];
        return around[0] + out + around[1];
    }

    std::string Subject() {
        static const char kBytes[] = "abcAB x";
        std::string text;
        const int length = Roll(24);
        for (int k = 0; k < length; ++k) text += kBytes[Roll(sizeof kBytes - 1)];
        return text;
    }

  private:
    int Roll(int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); }
    std::mt19937 random;
};

TEST(DispatchTest, GeneratedAlternationsFindTheSameMatches) {
    AlternationGenerator generator(20261222);
    MatchContext fast;
    MatchContext plainContext;
    static const int32_t kFlags[] = {0, IgnoreCase, SingleLine, MultiLine};
    int dispatched = 0;
    for (int round = 0; round < 20000; ++round) {
        const std::string pattern = generator.Pattern();
        const int32_t flags = kFlags[round % 4];
        Regex shortcut;
        shortcut.Compile(pattern.data(), static_cast<int32_t>(pattern.size()), flags);
        const Regex plain = testing::PlainRegex(pattern, flags);
        dispatched += RootDispatches(shortcut) ? 1 : 0;
        for (int s = 0; s < 3; ++s) {
            const std::string subject = generator.Subject();
            SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" + subject +
                         "\"");
            ASSERT_EQ(AllMatches(shortcut, subject, fast),
                      AllMatches(plain, subject, plainContext));
        }
    }
    EXPECT_GT(dispatched, 10000);  // most generated alternations are dispatched
}

}  // namespace
}  // namespace vexora
