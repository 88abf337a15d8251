// The literal automaton against plain loops over its literals (generated sets of 1 to 10,000
// literals with shared prefixes and literals that end others, bytes past 0x7F, folded sets,
// both forms), the sets it refuses, which patterns get it, and searches through it (the start
// filter's SetAutomaton and the set matcher) against searches without shortcuts.
#include "regex/scan/literal_automaton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "regex/regex.h"
#include "regex/scan/literal_scan.h"
#include "regex/search/compiled_regex.h"
#include "support/find_all.h"
#include "support/plain_regex.h"

namespace vexora {
namespace {

// Both sides are folded, so a literal may be given in mixed case and neither it nor the subject
// has to be lowered beforehand.
bool SameByte(uint8_t a, uint8_t b, bool folded) {
    return folded ? AsciiLower(a) == AsciiLower(b) : a == b;
}

// Expects `at` to be no greater than the subject's size: the size check subtracts unsigned values,
// and a larger `at` would wrap to a huge remainder and let the loop read past the end.
bool OccursAt(const std::string& literal, const std::string& subject, size_t at, bool folded) {
    if (literal.size() > subject.size() - at) return false;
    for (size_t i = 0; i < literal.size(); ++i) {
        if (!SameByte(static_cast<uint8_t>(literal[i]), static_cast<uint8_t>(subject[at + i]),
                      folded))
            return false;
    }
    return true;
}

// The leftmost start at or after `from` of any literal, the plain way.
int32_t PlainFindStart(const std::vector<std::string>& literals, const std::string& subject,
                       size_t from, bool folded) {
    // Positions are the outer loop and literals the inner one, so the first hit is the least start
    // over the whole set, whichever literal begins there. The loop stops before the subject's end,
    // which is right only because no set here holds an empty literal.
    for (size_t at = from; at < subject.size(); ++at) {
        for (const std::string& literal : literals) {
            if (OccursAt(literal, subject, at, folded)) return static_cast<int32_t>(at);
        }
    }
    return -1;
}

// A literal's index in `literals` is the number that LiteralAt reports for it. The folding applies
// to the set as a whole, as a set that mixes folded and exact letters is one that Build refuses.
struct Set {
    std::vector<std::string> literals;
    bool folded = false;
};

// `count` literals over `alphabet`, 1 to `longest` bytes; some are made from others (a prefix
// of one, a suffix of one, one repeated) so that the trie shares paths and literals end others.
Set MakeSet(std::mt19937& random, int32_t count, const std::string& alphabet, int32_t longest,
            bool folded) {
    Set set;
    set.folded = folded;
    // Counts entries, not distinct texts: duplicates are kept, so `count` is also the number of
    // literals passed to Build.
    while (static_cast<int32_t>(set.literals.size()) < count) {
        std::string literal;
        const auto roll = random() % 8;
        // Three rolls in eight reuse an earlier literal. The first literal is spelled out at
        // random whatever the roll, since there is nothing to reuse yet.
        if (roll < 3 && !set.literals.empty()) {
            const std::string& other = set.literals[random() % set.literals.size()];
            // `cut` is below the size of `other`, so the suffix and the prefix both keep at least
            // one byte and no empty literal arises. With "abca" and a cut of 1, roll 0 gives "bca"
            // and roll 1 gives "ab", which then gets one more letter.
            const size_t cut = random() % other.size();
            literal = roll == 0   ? other.substr(cut)
                      : roll == 1 ? other.substr(0, cut + 1)
                                  : other;  // the same text again, under a higher number
            // The added letter makes the prefix branch off the path it shares with `other`. A
            // prefix that already has `longest` bytes gets none, which keeps the limit on length.
            if (roll == 1 && literal.size() < static_cast<size_t>(longest))
                literal += alphabet[random() % alphabet.size()];
        } else {
            const auto n = 1 + static_cast<int32_t>(random() % static_cast<uint32_t>(longest));
            for (int32_t k = 0; k < n; ++k) literal += alphabet[random() % alphabet.size()];
        }
        // `other` refers into this vector, so the push has to come after its last use: growing the
        // vector may move the strings.
        set.literals.push_back(literal);
    }
    return set;
}

// About one step in three appends a whole literal, the rest a single byte, so that occurrences are
// frequent but also overlap and stand among near misses. The set must not be empty, because its
// size is used as a divisor.
std::string MakeSubject(std::mt19937& random, const Set& set, const std::string& alphabet,
                        size_t length) {
    std::string subject;
    while (subject.size() < length) {
        if (random() % 3 == 0) {
            std::string literal = set.literals[random() % set.literals.size()];
            if (set.folded) {
                for (char& c : literal) {
                    // Flipping 0x20 changes the case of an ASCII letter ('a' 0x61 becomes 'A'
                    // 0x41) but would turn other bytes into different ones ('1' 0x31 into 0x11),
                    // hence the letter test.
                    if (random() % 2 == 0 && IsAsciiLetter(static_cast<uint8_t>(c))) c ^= 0x20;
                }
            }
            subject += literal;
        } else {
            subject += alphabet[random() % alphabet.size()];
        }
    }
    // The loop ends at `length` or beyond, so this only ever shortens. It can cut the last literal
    // in the middle, which gives subjects that end inside a literal.
    subject.resize(length);
    return subject;
}

// The entries point at the bytes of the strings in `set`, so the set must outlive the result and
// stay unchanged while it is used.
std::vector<SetLiteral> AsSetLiterals(const Set& set) {
    std::vector<SetLiteral> literals;
    for (const std::string& text : set.literals)
        literals.push_back({reinterpret_cast<const uint8_t*>(text.data()),
                            static_cast<int32_t>(text.size()), set.folded});
    return literals;
}

// Every literal that occurs at `at`, by its end, with the least number among equal texts.
std::vector<std::pair<int32_t, int32_t>> PlainLiteralsAt(const Set& set, const std::string& subject,
                                                         size_t at) {
    std::vector<std::pair<int32_t, int32_t>> found;
    // Literals are tried in rising number, so the first one kept for an end has the least number.
    // Two that occur at the same place with the same end are equal texts, apart from case when
    // folded. For "ab", "a", "ab" on "abc" at 0 this finds (2, 0) and (1, 1) and drops the third.
    for (size_t k = 0; k < set.literals.size(); ++k) {
        if (!OccursAt(set.literals[k], subject, at, set.folded)) continue;
        const auto end = static_cast<int32_t>(at + set.literals[k].size());
        bool seen = false;
        for (const auto& entry : found) seen = seen || entry.first == end;
        if (!seen) found.emplace_back(end, static_cast<int32_t>(k));
    }
    // The trie walk meets shorter literals first, so the pairs are put in order of their ends to
    // compare equal to it.
    std::sort(found.begin(), found.end());
    return found;
}

// Walks down from the root one child per byte and stops at the first byte without a child. It
// never restarts at a later position, so what it collects are just the literals that begin at
// `at`. The bytes are passed as they stand, so for a folded set Child has to accept either case.
std::vector<std::pair<int32_t, int32_t>> TrieLiteralsAt(const LiteralAutomaton& automaton,
                                                        const std::string& subject, size_t at) {
    std::vector<std::pair<int32_t, int32_t>> found;
    int32_t state = LiteralAutomaton::kRoot;
    for (size_t p = at; p < subject.size();) {
        // `p` moves past the byte before the state is looked at, so it is the exclusive end of a
        // literal that ends in this state, as PlainLiteralsAt counts it.
        state = automaton.Child(state, static_cast<uint8_t>(subject[p++]));
        if (state < 0) break;
        if (automaton.LiteralAt(state) >= 0)
            found.emplace_back(static_cast<int32_t>(p), automaton.LiteralAt(state));
    }
    return found;
}

TEST(LiteralAutomatonTest, FindsTheLeftmostStartAsAPlainLoopDoes) {
    struct Row {
        int32_t count;
        const char* alphabet;
        int32_t longest;
        bool folded;
        size_t subjectLength;
        int rounds;
    };
    // The larger sets get fewer rounds, because the plain loop may compare each literal at each
    // position of each subject.
    const Row rows[] = {
        {1, "ab", 4, false, 60, 200},
        {2, "ab", 5, false, 60, 200},
        {5, "abc", 6, false, 80, 200},
        {30, "abcd", 8, false, 120, 100},
        {30, "aBcD", 8, true, 120, 100},
        {200, "abcdefgh", 9, false, 300, 40},
        {200, "a\x80\xff\x01 ", 7, false, 300, 40},
        {200, "aBc\xe9\xc9 ", 7, true, 300, 40},
        {1000, "abcdefghijklmnopqrstuvwxyz", 10, false, 400, 10},
        {1000, "abcdefghijKLMNOPQRSTUVWXYZ", 10, true, 400, 10},
        {10000, "abcdefghijklmnopqrstuvwxyz", 10, false, 300, 3},
    };
    // The seed is fixed and the raw generator output is reduced with %, not through a
    // distribution, whose results may differ between standard libraries.
    std::mt19937 random(20270103);
    for (const Row& row : rows) {
        const std::string alphabet = row.alphabet;
        const Set set = MakeSet(random, row.count, alphabet, row.longest, row.folded);
        const std::vector<SetLiteral> literals = AsSetLiterals(set);
        // A bound of 0 leaves no room for a table, so the second pass runs the link form over the
        // same literals. The generator runs on between the passes, so the subjects differ.
        for (const int64_t bound : {LiteralAutomaton::kMaxTableBytes, int64_t{0}}) {
            SCOPED_TRACE(::testing::Message() << row.count << " literals over \"" << row.alphabet
                                              << "\", table bound " << bound);
            LiteralAutomaton automaton;
            ASSERT_TRUE(automaton.Build(literals.data(), row.count, bound));
            EXPECT_EQ(automaton.HasTable(), bound > 0);
            EXPECT_EQ(automaton.FindStart(nullptr, 0, 0), -1);  // the empty subject
            for (int round = 0; round < row.rounds; ++round) {
                const std::string subject =
                    MakeSubject(random, set, alphabet, random() % row.subjectLength);
                const auto* bytes = reinterpret_cast<const uint8_t*>(subject.data());
                const auto length = static_cast<int32_t>(subject.size());
                // Steps of 1 to 7 keep the quadratic plain check affordable. `from` may equal the
                // subject's size, where the answer has to be -1.
                for (size_t from = 0; from <= subject.size(); from += 1 + random() % 7) {
                    ASSERT_EQ(automaton.FindStart(bytes, length, static_cast<int32_t>(from)),
                              PlainFindStart(set.literals, subject, from, set.folded))
                        << "from " << from << " in \"" << subject << "\"";
                    if (from < subject.size()) {
                        ASSERT_EQ(TrieLiteralsAt(automaton, subject, from),
                                  PlainLiteralsAt(set, subject, from))
                            << "at " << from << " in \"" << subject << "\"";
                    }
                }
            }
        }
    }
}

// The start state's skip: bytes a literal begins with that are rare in text are scanned for,
// over stretches long enough for the vector scans.
TEST(LiteralAutomatonTest, SkipsWhereNoLiteralBegins) {
    // These begin with just three different bytes, Q, X and Z, and some are prefixes of others
    // ("Xa" of "Xavier").
    const std::vector<std::string> texts = {"Qx", "Zebra", "Qua", "Zz", "Xavier", "Xa"};
    Set set{texts, false};
    const std::vector<SetLiteral> literals = AsSetLiterals(set);
    for (const int64_t bound : {LiteralAutomaton::kMaxTableBytes, int64_t{0}}) {
        LiteralAutomaton automaton;
        ASSERT_TRUE(automaton.Build(literals.data(), static_cast<int32_t>(literals.size()), bound));
        EXPECT_TRUE(automaton.SkipsStart());
        std::mt19937 random(7);
        for (int round = 0; round < 200; ++round) {
            std::string subject(random() % 300, 'a');
            // 37 draws in 40 give one of "abcde" and 3 give Q, X or Z. The skip thus has long
            // stretches to cross, and often stops at a byte that begins no literal there and has
            // to go on.
            for (char& c : subject)
                c = "abcdeQXZ"[random() % 40 < 37 ? random() % 5 : 5 + random() % 3];
            // Replacing zero bytes inserts the literal. An empty subject is left alone, as its
            // size cannot be a divisor.
            if (random() % 2 == 0 && !subject.empty())
                subject.replace(random() % subject.size(), 0, texts[random() % texts.size()]);
            const auto* bytes = reinterpret_cast<const uint8_t*>(subject.data());
            for (size_t from = 0; from <= subject.size(); from += 1 + random() % 40) {
                ASSERT_EQ(automaton.FindStart(bytes, static_cast<int32_t>(subject.size()),
                                              static_cast<int32_t>(from)),
                          PlainFindStart(texts, subject, from, false))
                    << subject;
            }
        }
    }
}

TEST(LiteralAutomatonTest, SetsItRefuses) {
    const uint8_t ab[] = "ab";
    const uint8_t digits[] = "12";
    const uint8_t dot[] = ".";
    struct Row {
        std::vector<SetLiteral> literals;
        bool built;
    };
    // In the last row the length 1 makes the first and third literals the text "a", so a prefix
    // and a duplicate together are accepted.
    const Row rows[] = {
        {{{ab, 2, true}, {ab, 2, false}}, false},      // folded and exact letters
        {{{ab, 2, true}, {digits, 2, false}}, true},   // no letter in the exact one
        {{{digits, 2, true}, {dot, 1, false}}, true},  // no letters at all
        {{{ab, 2, false}, {ab, 0, false}}, false},     // an empty literal
        {{{ab, 1, false}, {ab, 2, false}, {ab, 1, false}}, true},
    };
    for (const Row& row : rows) {
        LiteralAutomaton automaton;
        EXPECT_EQ(automaton.Build(row.literals.data(), static_cast<int32_t>(row.literals.size())),
                  row.built);
        EXPECT_EQ(automaton.Built(), row.built);
    }
    // An empty set is refused too, and the null pointer that comes with it must not be read.
    LiteralAutomaton none;
    EXPECT_FALSE(none.Build(nullptr, 0));
    // A trie of more than kMaxStates states is not built; one of exactly as many is.
    std::string longText(static_cast<size_t>(LiteralAutomaton::kMaxStates), 'a');
    // A single literal never branches, so n bytes need n states and the root. A text of kMaxStates
    // bytes is therefore one state too many, and the same text less its last byte fits exactly.
    for (size_t k = 0; k < longText.size(); ++k) longText[k] = static_cast<char>('a' + k % 7);
    const SetLiteral tooLong[] = {
        {reinterpret_cast<const uint8_t*>(longText.data()), LiteralAutomaton::kMaxStates, false}};
    // The same object is built again after a refusal, so a failed Build must leave it fit for
    // another.
    LiteralAutomaton large;
    EXPECT_FALSE(large.Build(tooLong, 1));
    const SetLiteral fits[] = {{reinterpret_cast<const uint8_t*>(longText.data()),
                                LiteralAutomaton::kMaxStates - 1, false}};
    ASSERT_TRUE(large.Build(fits, 1));
    EXPECT_EQ(large.States(), LiteralAutomaton::kMaxStates);
    // The seven letters and one class for the other bytes make 8 classes. At four bytes an entry
    // that is 32 bytes a state, 64 MiB in all.
    EXPECT_FALSE(large.HasTable());  // 2^21 states of 8 classes pass the table's bound
    const auto* subject = reinterpret_cast<const uint8_t*>(longText.data());
    EXPECT_EQ(large.FindStart(subject, LiteralAutomaton::kMaxStates, 0), 0);
    // From 1 on there are exactly as many bytes left as the literal has, but they begin with 'b',
    // so the size alone does not rule the match out.
    EXPECT_EQ(large.FindStart(subject, LiteralAutomaton::kMaxStates, 1), -1);
}

// The table's bytes stay within kMaxTableBytes: a set that would need more gets the link form.
TEST(LiteralAutomatonTest, TableWithinItsBound) {
    std::mt19937 random(5);
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (const int32_t count : {100, 5000, 40000}) {
        const Set set = MakeSet(random, count, alphabet, 12, false);
        const std::vector<SetLiteral> literals = AsSetLiterals(set);
        LiteralAutomaton automaton;
        ASSERT_TRUE(automaton.Build(literals.data(), count));
        // A table row is as wide as the next power of two: 37 classes take 64 entries, which is
        // 256 bytes a state.
        int32_t width = 1;
        while (width < automaton.Classes()) width *= 2;
        // The 64-bit factor comes first so that the whole product is computed in 64 bits.
        const int64_t tableBytes = int64_t{4} * width * automaton.States();
        SCOPED_TRACE(count);
        EXPECT_EQ(automaton.HasTable(), tableBytes <= LiteralAutomaton::kMaxTableBytes);
        // With the factor of two below, this allows 24 bytes a state beside the table, or 64
        // without one. The 4096 covers what does not grow with the states.
        const int64_t perState = automaton.HasTable() ? 12 : 32;
        EXPECT_LE(automaton.MemoryBytes(), (automaton.HasTable() ? tableBytes : 0) +
                                               2 * perState * automaton.States() + 4096);
    }
}

// The words go into the pattern unescaped, so they must hold no character that has a meaning in a
// pattern.
std::string Alternation(const std::vector<std::string>& words) {
    std::string out;
    for (size_t k = 0; k < words.size(); ++k) out += (k > 0 ? "|" : "") + words[k];
    return out;
}

// Words have 2 to 7 letters and may repeat. Over a two-letter alphabet there are only 252
// different ones, so a set of 600 is sure to hold duplicates.
std::vector<std::string> RandomWords(std::mt19937& random, int32_t count, const char* letters) {
    std::vector<std::string> words;
    const std::string alphabet = letters;
    for (int32_t k = 0; k < count; ++k) {
        std::string word;
        const auto n = 2 + random() % 6;
        for (uint32_t i = 0; i < n; ++i) word += alphabet[random() % alphabet.size()];
        words.push_back(word);
    }
    return words;
}

TEST(LiteralAutomatonTest, WhichPatternsGetIt) {
    std::mt19937 random(11);
    const std::string many = Alternation(RandomWords(random, 500, "abcdefghijklmnopqrstuvwxyz"));
    const std::string common = "the|of|and|to|a|in|that|it|is|was|i|for|on|you|he|be|with|as|by|at";
    const std::string names =
        "sherlock holmes|dr\\. watson|john watson|mrs\\. hudson|inspector lestrade|"
        "inspector gregson|professor moriarty|irene adler|mycroft holmes|colonel moran";
    using Kind = StartFilter::Kind;
    struct Row {
        std::string pattern;
        int32_t flags;
        Kind kind;
        bool setMatcher;
    };
    // The two expectations are separate: the automaton can find the starts of a pattern whose
    // matches the set matcher cannot give. That is so when more follows the literals, as with
    // \s+\w+, or when there is a second group to fill.
    const Row rows[] = {
        {"\\b(?:" + many + ")\\b", 0, Kind::SetAutomaton, true},
        {"(?:" + many + ")", IgnoreCase, Kind::SetAutomaton, true},
        {"^(?:" + many + ")$", MultiLine, Kind::SetAutomaton, true},
        {"(?:" + many + ")\\s+\\w+", 0, Kind::SetAutomaton, false},
        {"\\b(" + many + ")\\b", 0, Kind::SetAutomaton, true},  // the group spans the match
        {"(?<w>\\b(?:" + many + "))", 0, Kind::SetAutomaton, true},
        {"((" + many + "))", 0, Kind::SetAutomaton, false},  // two groups
        {"(" + many + ")()", 0, Kind::SetAutomaton, false},
        {"\\b(?:" + common + ")\\b", 0, Kind::SetAutomaton, true},  // dense fingerprints
        {names, IgnoreCase, Kind::LiteralSet, false},               // rare ones
        {"(?:" + many + "|(?i:xyz))", 0, Kind::ByteSet, false},     // folded beside exact
        {"(?:" + many + "|q*)", 0, Kind::None, false},              // a branch without literal
        {"\\A(?:" + many + ")", 0, Kind::TextStart, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern.substr(0, 40));
        const Regex regex(row.pattern, row.flags);
        EXPECT_EQ(Inside(regex).GetStartFilter().GetKind(), row.kind);
        EXPECT_EQ(Inside(regex).GetSetMatcher().Active(), row.setMatcher);
        // An active set matcher must also be the one the plan chose, and an inactive one must not
        // be.
        EXPECT_EQ(Inside(regex).Plan().search == Matcher::Set, row.setMatcher);
        // The plain form must not use the set matcher, or the comparisons in the next test would
        // check it against itself.
        const Regex plain = testing::PlainRegex(row.pattern, row.flags);
        EXPECT_FALSE(Inside(plain).GetSetMatcher().Active());
    }
}

// Generated sets in patterns that the set matcher serves and in ones where the automaton only
// filters the starts, over subjects made of their words: every search gives what the search
// without shortcuts gives.
TEST(LiteralAutomatonTest, SearchesFindTheSameMatches) {
    // The % in each shape is where the alternation goes. The last shape can match nothing, since
    // \B and \b contradict each other at one position, so there the searches must agree on finding
    // no match.
    const char* const shapes[] = {
        "\\b(?:%)\\b",       "(?:%)",           "\\B(?:%)",       "(?m)^(?:%)$",
        "(?:%)\\b",          "(?i)\\b(?:%)\\b", "(?:%)\\s+\\w+",  "\\b(%)\\b",
        "(\\b(?:%)\\b)",     "(?<n>%)\\B",      "((%))",          "(?:%)(?=b)",
        "\\b(?:%)x?",        "(?:%|\\d\\d)",    "(?i)(?:%)[a-c]", "(?:%)\\b(?<=a)",
        "\\b\\b(?:%)\\B\\b",
    };
    const char* const alphabets[] = {"ab", "abcAB", "abcdefghij", "ab\xe9", "a_1 ", "QXZqxz"};
    std::mt19937 random(20270104);
    // Both contexts serve all the patterns in turn, so anything a search wrongly left behind in
    // one could show in a later comparison.
    MatchContext fast;
    MatchContext plainContext;
    int skipping = 0;  // those whose automaton scans for the bytes literals begin with
    int filtered = 0;  // patterns whose starts the automaton finds
    int matched = 0;   // patterns the set matcher serves
    int patterns = 0;
    for (const char* shape : shapes) {
        for (const char* letters : alphabets) {
            for (const int32_t count : {9, 70, 600}) {
                const std::vector<std::string> words = RandomWords(random, count, letters);
                std::string pattern = shape;
                pattern.replace(pattern.find('%'), 1, Alternation(words));
                const Regex shortcut(pattern);
                const Regex plain = testing::PlainRegex(pattern, 0);
                ++patterns;
                filtered +=
                    Inside(shortcut).GetStartFilter().GetKind() == StartFilter::Kind::SetAutomaton;
                matched += Inside(shortcut).Plan().search == Matcher::Set;
                // The filter has an automaton only for some patterns, so the pointer is tested
                // before it is asked.
                const LiteralAutomaton* automaton = Inside(shortcut).GetStartFilter().Automaton();
                skipping += automaton != nullptr && automaton->SkipsStart();
                for (int round = 0; round < 30; ++round) {
                    std::string subject;
                    // 0 to 19 pieces, so the empty subject comes up as well. Half of the pieces
                    // are whole words, a quarter single letters and a quarter a space, a newline
                    // or a 1, which decide where \b, ^ and $ hold.
                    const auto pieces = random() % 20;
                    for (uint32_t k = 0; k < pieces; ++k) {
                        const auto roll = random() % 4;
                        subject += roll == 0 ? std::string(1, " \n1"[random() % 3])
                                   : roll == 1
                                       ? std::string(1, letters[random() % std::strlen(letters)])
                                       : words[random() % words.size()];
                    }
                    SCOPED_TRACE(pattern.substr(0, 60) + " on \"" + subject + "\"");
                    ASSERT_EQ(testing::AllMatches(shortcut, subject, fast),
                              testing::AllMatches(plain, subject, plainContext));
                }
            }
        }
    }
    // The 17 shapes, 6 alphabets and 3 counts give 306 patterns, so more than 153 must be filtered
    // and more than 76 served by the set matcher. Without these floors the test would still pass
    // if no pattern took the shortcuts.
    EXPECT_GT(filtered, patterns / 2);
    EXPECT_GT(matched, patterns / 4);
    EXPECT_GT(skipping, 10);
}

}  // namespace
}  // namespace vexora
