// The pattern lexer: token streams of patterns, written as "s" (special) or "l" (literal)
// followed by the byte; \xNN for bytes that do not print.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "regex/syntax/pattern_lexer.h"
#include "regex/regex.h"

namespace vexora {
namespace {

// Turns a pattern into its token stream as readable text and compares that text with expected
// strings. Table tests pass rows to RunTable, which lexes each pattern through Tokens and renders
// each token with TokenText. Tests of the lookahead window, positions and lengths drive a
// PatternLexer directly, since the text form carries none of these.
std::string TokenText(const PatternToken& token) {
    std::string text = token.isSpecial ? "s" : "l";
    // The blank (32) is written as \x20, so it can't be confused with the blanks that Tokens puts
    // between tokens.
    if (token.ch > 32 && token.ch < 127) {
        text += static_cast<char>(token.ch);
    } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", token.ch);
        text += hex;
    }
    return text;
}

// The tokens up to the end token, separated by blanks.
std::string Tokens(const std::string& pattern, int32_t flags = 0) {
    PatternLexer lexer;
    // The size is passed separately, so a NUL inside the pattern is lexed like other bytes.
    lexer.ResetLexer(reinterpret_cast<const uint8_t*>(pattern.data()),
                     static_cast<int32_t>(pattern.size()), flags);
    std::string out;
    // The guard ends the loop after 1000 tokens, so a lexer that never reaches its end token gives
    // a mismatch instead of a hang. A longer pattern would be cut short here.
    for (int guard = 0; guard < 1000 && !lexer.Current().IsEnd(); ++guard) {
        if (!out.empty()) out += " ";
        out += TokenText(lexer.Current());
        lexer.Advance();
    }
    return out;
}

struct LexCase {
    std::string pattern;
    int32_t flags;
    std::string tokens;
};

void RunTable(const std::vector<LexCase>& cases) {
    for (const LexCase& c : cases) {
        SCOPED_TRACE("\"" + c.pattern + "\" flags " + std::to_string(c.flags));
        // EXPECT rather than ASSERT, so the rows after a mismatch still run.
        EXPECT_EQ(Tokens(c.pattern, c.flags), c.tokens);
    }
}

TEST(LexerTest, EmptyPatternFillsTheWindowWithEndTokens) {
    PatternLexer lexer;
    lexer.ResetLexer(reinterpret_cast<const uint8_t*>(""), 0, 0);
    EXPECT_TRUE(lexer.Current().IsEnd());
    EXPECT_TRUE(lexer.Next().IsEnd());
    EXPECT_TRUE(lexer.AfterNext().IsEnd());
    // Advancing at the end must stay on an end token, which has length 0.
    lexer.Advance();
    EXPECT_TRUE(lexer.Current().IsEnd());
    EXPECT_EQ(lexer.Current().length, 0);
    // A literal NUL is a different token from the end token.
    lexer.ResetLexer(reinterpret_cast<const uint8_t*>("\0"), 1, 0);
    EXPECT_FALSE(lexer.Current().IsEnd());
    EXPECT_FALSE(lexer.Current() == lexer.Next());
    EXPECT_TRUE(lexer.Next().IsEnd());
}

TEST(LexerTest, OperatorsOutsideAndInsideBrackets) {
    // A ] is special only while a [ is open: in "[]]" the first closes the set and the second is
    // literal, but "[[a]]" opens two, so both are special. Likewise ^ and : are special only at
    // the start of a set.
    RunTable({
        {"[+-]?\\d+(\\.\\d+)?", 0, "s[ l+ s- s] s? sd s+ s( l. sd s+ s) s?"},
        {"a\\", 0, "la l\\"},
        {"[a-z]", 0, "s[ la s- lz s]"},
        {"a-z", 0, "la l- lz"},
        {"[]]", 0, "s[ s] l]"},
        {"[^^]", 0, "s[ s^ l^ s]"},
        {"[:^alpha:]", 0, "s[ s: s^ la ll lp lh la l: s]"},
        {"[a:]", 0, "s[ la l: s]"},
        {"^$()*+.?{|}", 0, "s^ s$ s( s) s* s+ s. s? s{ s| s}"},
        {"[$()*+.?{|}]", 0, "s[ l$ l( l) l* l+ l. l? l{ l| l} s]"},
        {"[[a]]", 0, "s[ s[ la s] s]"},
        {"]", 0, "l]"},
        {"[a^]", 0, "s[ la l^ s]"},
    });
}

TEST(LexerTest, Escapes) {
    RunTable({
        {"\\d\\D\\w\\W\\s\\S\\A\\Z\\B\\G\\k\\g", 0, "sd sD sw sW ss sS sA sZ sB sG sk sg"},
        {"\\b[\\b]", 0, "sb s[ l\\x08 s]"},
        {"[\\G]", 0, "s[ s]"},
        {"\\a\\t\\n\\v\\f\\r\\e", 0, "l\\x07 l\\x09 l\\x0A l\\x0B l\\x0C l\\x0D l\\x1B"},
        {"\\12", 0, "s\\ l1 l2"},
        {"\\x4g", 0, "l\\x04 lg"},
        {"\\x", 0, "lx"},
        {"\\xg", 0, "lx lg"},
        {"\\u12345", 0, "l4 l5"},
        {"\\x{}", 0, "l\\x00"},
        {"\\x{41", 0, "lA"},
        {"\\x{FFFFFFFF}a", 0, "l\\xFF la"},  // eight digits: no overflow
        {"\\x{123456789}a", 0, "lx la"},     // digits past eight are skipped to the brace
        {"\\x{141}", 0, "lA"},
        {"\\.\\*\\[\\-\\(\\c\\z\\\\", 0, "l. l* l[ l- l( lc lz l\\"},
        {std::string("\\\0", 2), 0, "l\\x00"},
        {"\\Qa.b\\E.", 0, "la l. lb s."},
        {"\\Ux\\E", 0, "lX"},
        {"\\LAB", 0, "la lb"},
        {"\\Q(\\", 0, "l( l\\"},
        {"a\\Eb", 0, "la lb"},
    });
}

TEST(LexerTest, TokenPositionsAndLengths) {
    struct Row {
        std::string pattern;
        int32_t position;
        int32_t length;
    };
    // Length counts pattern bytes, not the decoded character, so \x{41} has length 6. In "(?#c)b"
    // the comment fills bytes 0 to 4, which puts b at position 5.
    const Row rows[] = {
        {"\\x41", 0, 4}, {"\\u0041", 0, 6}, {"\\x{41}", 0, 6}, {"\\x{}", 0, 4},
        {"\\12", 0, 1},  {"\\d", 0, 2},     {"a", 0, 1},       {"(?#c)b", 5, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        PatternLexer lexer;
        lexer.ResetLexer(reinterpret_cast<const uint8_t*>(row.pattern.data()),
                         static_cast<int32_t>(row.pattern.size()), 0);
        EXPECT_EQ(lexer.Current().position, row.position);
        EXPECT_EQ(lexer.Current().length, row.length);
    }
}

TEST(LexerTest, CommentsAndFreeSpacing) {
    // Extended drops blanks even inside brackets, but keeps escaped or \Q-quoted ones. A (?#...)
    // comment vanishes without the flag too, and an unclosed one runs to the end of the pattern.
    RunTable({
        {"a b # note\nc", Extended, "la lb lc"},
        {"a b", 0, "la l\\x20 lb"},
        {"a\\ b", Extended, "la l\\x20 lb"},
        {"[a b]", Extended, "s[ la lb s]"},
        {"a#x\rb", Extended, "la lb"},
        {"a#b", 0, "la l# lb"},
        {"a(?#comment)b", 0, "la lb"},
        {"[a(?#x)b]", 0, "s[ la lb s]"},
        {"a(?#unclosed", 0, "la"},
        {"\\Qa b#\\E", Extended, "la l\\x20 lb l#"},
    });
}

}  // namespace
}  // namespace vexora
