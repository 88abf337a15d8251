// Generated differential tests of the Utf8 mode.
//
// Shortcuts: random patterns of the mode's constructs over random subjects of characters and
// invalid bytes, searched from every offset (also inside sequences) and attempted at every
// offset, with the shortcuts on and off and the memo forced on and off: every way must agree.
//
// PCRE2 (UTF and UCP, $ at the very end only) as an oracle, over the patterns and subjects on
// which the two definitions agree: subjects of valid UTF-8 drawn from letters (with the odd case
// orbits: Σ σ ς, K k KELVIN SIGN, S s LONG S), decimal digits, symbols and blanks, on which
// Unicode's \w (Alphabetic, marks, Nd, Pc, Join_Control) and PCRE2's (letters, numbers, '_')
// agree; patterns of literals, the dot, sets and their ranges and negations, \w \d \s and their
// negations, \p{..}, \b, anchors, groups, alternation, greedy and lazy repetitions, look-ahead
// and one-unit look-behind, and (?i) only over patterns without sets and properties (PCRE2
// folds sets; this engine's sets do not fold).
#include <gtest/gtest.h>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <string>
#include <vector>

#include "regex/base/utf8.h"
#include "regex/regex.h"
#include "regex/search/compiled_regex.h"
#include "support/find_all.h"
#include "support/generated_cases.h"
#include "support/search_paths.h"

namespace vexora {
namespace {

using testing::GeneratedCases;

struct Tables {
    std::vector<std::string> atoms;
    std::vector<std::string> units;
};

struct Drawing {
    const std::vector<std::string>& atoms;
    bool lookBehind;
    // Whether a repetition may repeat what can match the empty string: the engines differ in
    // how they end such a loop (this one stops at an empty iteration), so PCRE2 never sees one.
    bool emptyLoops;
    bool hasGroup = false;
};

bool MayBeEmpty(const std::string& atom) {
    return atom == "^" || atom == "$" || atom == "\\b" || atom == "\\B";
}

// A pattern of at most `depth` levels of groups and repetitions over the atoms; `empty` tells
// whether it may match the empty string.
std::string Draw(GeneratedCases& random, Drawing& drawing, int depth, bool* empty) {
    const uint32_t pick = depth > 0 ? random.Next(12) : 0;
    const std::string& atom =
        drawing.atoms[random.Next(static_cast<uint32_t>(drawing.atoms.size()))];
    bool a = false;
    bool b = false;
    bool c = false;
    auto sub = [&](bool* e) { return Draw(random, drawing, depth - 1, e); };
    auto loop = [&](const std::string& body, bool bodyEmpty, const char* quantifier) {
        *empty = true;
        return bodyEmpty && !drawing.emptyLoops ? body : body + quantifier;
    };
    switch (pick) {
        case 1: {
            drawing.hasGroup = true;
            const std::string body = sub(empty);
            return "(" + body + ")";
        }
        case 2: {
            const std::string x = sub(&a);
            const std::string y = sub(&b);
            *empty = a || b;
            return "(?:" + x + "|" + y + ")";
        }
        case 3: {
            const std::string x = sub(&a);
            const std::string y = sub(&b);
            *empty = a && b;
            return x + y;
        }
        case 4: {
            const std::string body = sub(&a);
            return loop("(?:" + body + ")", a, "*");
        }
        case 5: {
            const std::string body = sub(&a);
            const std::string out = loop("(?:" + body + ")", a, "+?");
            *empty = a;
            return out;
        }
        case 6: {
            const std::string out = loop(atom, MayBeEmpty(atom), "{1,3}");
            *empty = MayBeEmpty(atom);
            return out;
        }
        case 7:
            return loop(atom, MayBeEmpty(atom), "?");
        case 8: {
            const std::string body = sub(&a);
            *empty = true;
            return "(?=" + body + ")";
        }
        case 9:
            if (drawing.lookBehind) {
                *empty = true;
                return "(?<=" + atom + ")";
            }
            return sub(empty);
        case 10:
            return loop(atom, MayBeEmpty(atom), "*");
        case 11: {
            const std::string x = sub(&a);
            const std::string y = sub(&b);
            const std::string z = sub(&c);
            *empty = a && b && c;
            return x + y + z;
        }
        default:
            *empty = MayBeEmpty(atom);
            return atom;
    }
}

std::string Subject(GeneratedCases& random, const std::vector<std::string>& units, uint32_t most) {
    std::string out;
    const uint32_t count = random.Next(most + 1);
    for (uint32_t k = 0; k < count; ++k)
        out += units[random.Next(static_cast<uint32_t>(units.size()))];
    return out;
}

const std::vector<std::string> kAtoms = {
    "a",
    "k",
    "\xC3\xA9",
    "\xCF\x83",
    "\xCE\xA3",
    "\xE2\x82\xAC",
    "\xF0\x9F\x98\x80",
    "\xE2\x84\xAA",
    ".",
    "[a-z]",
    "[^a]",
    "[\xC3\xA9-\xC5\xBF]",
    "[^\xC3\xA9"
    "a]",
    "\\w",
    "\\W",
    "\\d",
    "\\D",
    "\\s",
    "\\S",
    "\\p{L}",
    "\\P{L}",
    "\\p{Lu}",
    "\\p{Greek}",
    "[\\p{Greek}\\d]",
    "\\x{3C3}",
    "\\b",
    "\\B",
    "^",
    "$",
    "[^\\w]",
    "[\\W\\d]",
    "[[:alpha:]]",
    "[[:^digit:]]",
};

// Characters, and for the shortcuts the invalid bytes besides.
const std::vector<std::string> kUnits = {
    "a",
    "b",
    "k",
    "K",
    "z",
    "_",
    "1",
    " ",
    "\xC3\xA9",
    "\xC3\x89",
    "\xCF\x83",
    "\xCF\x82",
    "\xCE\xA3",
    "\xE2\x84\xAA",
    "\xC5\xBF",
    "s",
    "S",
    "\xE2\x82\xAC",
    "\xF0\x9F\x98\x80",
    "\xCE\xB1",
    "\xE2\x80\x83",
    "\xD9\xA3",
    "\xC5\x81",
    "\xC3\xBF",
};
const std::vector<std::string> kInvalidUnits = {"\xFF",     "\x80",         "\xC3",
                                                "\xE2\x82", "\xED\xA0\x80", "\xC0\xAF"};

#ifndef VEXORA_UTF8_CASES
#define VEXORA_UTF8_CASES 1500
#endif
constexpr int kShortcutCases = VEXORA_UTF8_CASES;

TEST(Utf8Differential, ShortcutsAgreeWithThePlainWalk) {
    std::vector<std::string> units = kUnits;
    units.insert(units.end(), kInvalidUnits.begin(), kInvalidUnits.end());
    const int32_t flagSets[] = {Utf8, Utf8 | IgnoreCase, Utf8 | RightToLeft,
                                Utf8 | SingleLine | MultiLine, Utf8 | RightToLeft | IgnoreCase};
    const testing::CaseTables none{};
    GeneratedCases random(0x75746638, none);
    int32_t matched = 0;
    for (int n = 0; n < kShortcutCases; ++n) {
        Drawing drawing{kAtoms, true, true};
        bool empty = false;
        std::string pattern = Draw(random, drawing, 3, &empty);
        if (drawing.hasGroup && random.Next(3) == 0) pattern += "\\1";
        const std::string subject = Subject(random, units, 8);
        const int32_t flags = flagSets[random.Next(5)];
        SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" + subject +
                     "\"");
        Regex fast(pattern, flags);
        Regex plain;
        plain.SetShortcuts(false);
        plain.Compile(pattern.data(), static_cast<int32_t>(pattern.size()), flags);
        const auto length = static_cast<int32_t>(subject.size());
        for (int32_t start = 0; start <= length; ++start) {
            const std::vector<testing::PathResult> paths =
                testing::SearchOnEveryPath(pattern, flags, subject, start);
            for (const testing::PathResult& path : paths)
                ASSERT_EQ(path.elements, paths.back().elements) << path.path << " from " << start;
            matched += !paths.back().elements.empty() && paths.back().elements[0] == 1;
            EXPECT_EQ(testing::ElementsOf(fast.MatchAt(subject, start)),
                      testing::ElementsOf(plain.MatchAt(subject, start)))
                << "attempt at " << start;
        }
        if ((flags & RightToLeft) == 0) {  // the find-all loop walks forwards
            MatchContext a;
            MatchContext b;
            EXPECT_EQ(testing::AllMatches(fast, subject, a),
                      testing::AllMatches(plain, subject, b));
        }
    }
    EXPECT_GT(matched, 1000);  // the cases match often enough to say something
}

// The run matcher's shape, every combination: anchors, one repetition over a set of code
// points, anchors; over subjects with multi-byte characters and invalid bytes.
TEST(Utf8Differential, RunsOverCodePointSetsAgreeWithThePlainWalk) {
    const char* sets[] = {"\\w", "\\W", "\\p{L}", "[^a]", "\\S", "\\d", ".", "[\xC3\xA9-\xC5\xBF]"};
    const char* quantifiers[] = {"+", "*", "{2}", "{1,3}", "++", "{2,}", "*+"};
    const char* before[] = {"", "\\b", "^", "\\B"};
    const char* after[] = {"", "\\b", "$", "\\B"};
    std::vector<std::string> subjects;
    const testing::CaseTables none{};
    GeneratedCases random(0x72756e73, none);
    std::vector<std::string> units = kUnits;
    units.insert(units.end(), kInvalidUnits.begin(), kInvalidUnits.end());
    for (int k = 0; k < 24; ++k) subjects.push_back(Subject(random, units, 7));
    for (const char* set : sets) {
        for (const char* quantifier : quantifiers) {
            for (const char* b : before) {
                for (const char* a : after) {
                    const std::string pattern = std::string(b) + set + quantifier + a;
                    const Regex fast(pattern, Utf8);
                    Regex plain;
                    plain.SetShortcuts(false);
                    plain.Compile(pattern.data(), static_cast<int32_t>(pattern.size()), Utf8);
                    EXPECT_EQ(Inside(fast).Plan().search, Matcher::Run) << pattern;
                    for (const std::string& subject : subjects) {
                        SCOPED_TRACE("/" + pattern + "/ on \"" + subject + "\"");
                        MatchContext x;
                        MatchContext y;
                        ASSERT_EQ(testing::AllMatches(fast, subject, x),
                                  testing::AllMatches(plain, subject, y));
                        for (int32_t at = 0; at <= static_cast<int32_t>(subject.size()); ++at)
                            ASSERT_EQ(testing::ElementsOf(fast.MatchAt(subject, at)),
                                      testing::ElementsOf(plain.MatchAt(subject, at)));
                    }
                }
            }
        }
    }
}

// The sequence matcher's shapes: pieces with repetitions over sets of code points among
// literals, byte sets, groups, anchors, alternations, look-aheads and byte-mode (?-u) items,
// whose ends may lie inside a sequence.
TEST(Utf8Differential, SequencesOverCodePointSetsAgreeWithThePlainWalk) {
    const std::vector<std::string> pieces = {
        "(\\w+)",  "\\W*",        "[^a]{2}",    "\xC3\xA9",  "\\s",         "@",
        "(?-u:.)", "\\p{L}++",    ".*",         "x?",        "(?:a|\\d+)",  "\\b",
        "(?=\\w)", "(\\S{1,2})?", "[a-z]+",     "\\P{L}+",   "(?-u:\\xA9)", "\\w{2,}",
        "k",       "\\w+?",       "(\\p{L}*?)", "[^a]{1,3}?"};
    std::vector<std::string> units = kUnits;
    units.insert(units.end(), kInvalidUnits.begin(), kInvalidUnits.end());
    units.push_back("@");
    const testing::CaseTables none{};
    GeneratedCases random(0x73657175, none);
    int32_t bySequence = 0;
    for (int n = 0; n < 1500; ++n) {
        std::string pattern;
        const uint32_t count = 2 + random.Next(3);
        for (uint32_t k = 0; k < count; ++k)
            pattern += pieces[random.Next(static_cast<uint32_t>(pieces.size()))];
        const int32_t flags = random.Next(4) == 0 ? Utf8 | IgnoreCase : Utf8;
        const Regex fast(pattern, flags);
        Regex plain;
        plain.SetShortcuts(false);
        plain.Compile(pattern.data(), static_cast<int32_t>(pattern.size()), flags);
        bySequence += Inside(fast).Plan().search == Matcher::Sequence;
        for (int s = 0; s < 4; ++s) {
            const std::string subject = Subject(random, units, 10);
            SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" + subject +
                         "\"");
            MatchContext x;
            MatchContext y;
            ASSERT_EQ(testing::AllMatches(fast, subject, x),
                      testing::AllMatches(plain, subject, y));
            for (int32_t at = 0; at <= static_cast<int32_t>(subject.size()); ++at) {
                ASSERT_EQ(testing::ElementsOf(fast.MatchAt(subject, at)),
                          testing::ElementsOf(plain.MatchAt(subject, at)))
                    << "attempt at " << at;
                ASSERT_EQ(testing::ElementsOf(fast.Match(subject, at)),
                          testing::ElementsOf(plain.Match(subject, at)))
                    << "search from " << at;
            }
        }
    }
    EXPECT_GT(bySequence, 500);  // most of them are the sequence matcher's
}

// PCRE2's first match from `start` as this engine's result elements; empty for none.
std::vector<int32_t> Pcre2Match(pcre2_code* code, const std::string& subject, int32_t start,
                                pcre2_match_data* data) {
    const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(),
                               static_cast<PCRE2_SIZE>(start), 0, data, nullptr);
    if (rc < 0) return {};
    uint32_t groups = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups);
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
    std::vector<int32_t> out = {1, static_cast<int32_t>(groups)};
    for (uint32_t k = 0; k <= groups; ++k) {
        const bool set = static_cast<int>(k) < rc && ovector[2 * k] != PCRE2_UNSET;
        out.push_back(set ? static_cast<int32_t>(ovector[2 * k]) : -1);
        out.push_back(set ? static_cast<int32_t>(ovector[2 * k + 1]) : -1);
    }
    return out;
}

TEST(Utf8Differential, AgreesWithPcre2InUtfAndUcpMode) {
    // Atoms whose meaning the two share; the caseless ones hold no set and no property.
    std::vector<std::string> atoms;
    for (const std::string& atom : kAtoms) {
        if (atom.find("[:") == std::string::npos) atoms.push_back(atom);
    }
    const std::vector<std::string> caselessAtoms = {
        "a",        "k", "s",   "\xC3\xA9", "\xCF\x83", "\xCE\xA3", "\xE2\x84\xAA",
        "\xC5\xBF", ".", "\\w", "\\W",      "\\d",      "\\s",      "\\b",
        "^",        "$"};
    const testing::CaseTables none{};
    GeneratedCases random(0x70637265, none);
    pcre2_match_data* data = pcre2_match_data_create(32, nullptr);
    int32_t compared = 0;
    int32_t matched = 0;
    for (int n = 0; n < 3000; ++n) {
        const bool caseless = random.Next(4) == 0;
        Drawing drawing{caseless ? caselessAtoms : atoms, true, false};
        bool empty = false;
        std::string pattern = Draw(random, drawing, 3, &empty);
        if (caseless) pattern = "(?i)" + pattern;
        if (drawing.hasGroup && random.Next(3) == 0) pattern += "\\1";
        const std::string subject = Subject(random, kUnits, 8);
        SCOPED_TRACE("/" + pattern + "/ on \"" + subject + "\"");
        int error = 0;
        PCRE2_SIZE offset = 0;
        pcre2_code* code =
            pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                          PCRE2_UTF | PCRE2_UCP | PCRE2_DOLLAR_ENDONLY, &error, &offset, nullptr);
        if (code == nullptr) continue;  // a look-behind PCRE2 cannot bound, say
        const std::optional<Regex> ours = Regex::TryCompile(pattern, Utf8);
        ASSERT_TRUE(ours.has_value());
        const auto length = static_cast<int32_t>(subject.size());
        for (int32_t start = 0; start <= length;
             start = utf8::NextBoundary(reinterpret_cast<const uint8_t*>(subject.data()), length,
                                        start + 1)) {
            const std::vector<int32_t> expected = Pcre2Match(code, subject, start, data);
            EXPECT_EQ(testing::ElementsOf(ours->Match(subject, start)), expected)
                << "from " << start;
            ++compared;
            matched += !expected.empty();
            if (start == length) break;
        }
        pcre2_code_free(code);
    }
    pcre2_match_data_free(data);
    EXPECT_GT(compared, 10000);
    EXPECT_GT(matched, compared / 4);
}

}  // namespace
}  // namespace vexora
