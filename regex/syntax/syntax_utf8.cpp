// The grammar's reading of code points in the Utf8 mode. The lexer stays a lexer of bytes, the
// same in both modes, so that an inline (?u) can switch the mode anywhere: the grammar reads
// the bytes of a multi-byte character from the pattern itself and steps over their tokens,
// each a literal of one byte (no continuation or lead byte is an operator, blank or escape).
#include <string_view>

#include "regex/base/code_point_ranges.h"
#include "regex/base/flags.h"
#include "regex/base/utf8.h"
#include "regex/syntax/syntax_parser.h"
#include "regex/syntax/syntax_text.h"

namespace vexora {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHexDigit(uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

uint32_t HexValue(uint8_t c) {
    if (c <= '9') return static_cast<uint32_t>(c - '0');
    return static_cast<uint32_t>((c | 0x20) - 'a' + 10);
}

bool IsAsciiLetter(uint8_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The bytes a property name may hold; anything else ends the attempt to read one.
bool IsNameByte(uint8_t c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == ' ' ||
           c == '=' || c == '&' || c == '^';
}

}  // namespace

void SyntaxParser::DropNote(int32_t offset, DiagnosticKind kind) const {
    if (notes == nullptr) return;
    for (auto it = notes->end(); it != notes->begin();) {
        --it;
        if (it->offset == offset && it->kind == kind) {
            notes->erase(it);
            return;
        }
    }
}

void SyntaxParser::AppendCodePoint(ByteBuffer& into, char32_t c) const {
    uint8_t bytes[4];
    into.Append(bytes, utf8::Encode(c, bytes), false);
}

bool SyntaxParser::IsPropertyEscape(const PatternToken& token) const {
    return !token.isSpecial && (token.ch == 'p' || token.ch == 'P') && token.length == 2 &&
           pattern[token.position] == '\\';
}

// \N{U+HHHH}: one to six hex digits, nothing else between the braces.
bool SyntaxParser::ReadNamedCodePoint(int32_t at, char32_t* value, int32_t* end) const {
    int32_t k = at + 2;
    if (k + 3 > patternLength || pattern[k] != '{' || pattern[k + 1] != 'U' ||
        pattern[k + 2] != '+')
        return false;
    k += 3;
    uint32_t v = 0;
    int32_t digits = 0;
    while (k < patternLength && IsHexDigit(pattern[k]) && digits < 6) {
        v = v * 16 + HexValue(pattern[k]);
        ++k;
        ++digits;
    }
    if (digits == 0 || k >= patternLength || pattern[k] != '}') return false;
    *value = v;
    *end = k + 1;
    return true;
}

int32_t SyntaxParser::MultiTokenEnd(const PatternToken& token) const {
    if (token.isSpecial) return -1;
    const int32_t p = token.position;
    if (token.ch == 'N' && token.length == 2 && pattern[p] == '\\') {
        char32_t value = 0;
        int32_t end = -1;
        return ReadNamedCodePoint(p, &value, &end) ? end : -1;
    }
    const int32_t at = p + token.length - 1;
    if (token.ch < 0x80 || token.length > 2 || pattern[at] != token.ch) return -1;
    const int32_t n = utf8::SequenceLength(pattern, patternLength, at);
    return n >= 2 ? at + n : -1;
}

char32_t SyntaxParser::ReadCodePoint() {
    const PatternToken token = Current();
    if (token.isSpecial) return token.ch;
    const int32_t p = token.position;
    if (token.length > 2 && pattern[p] == '\\' &&
        (pattern[p + 1] == 'x' || pattern[p + 1] == 'u')) {
        DropNote(p, DiagnosticKind::CodePointEscape);
        if (utf8::IsScalarValue(token.value)) return token.value;
        Note(p, DiagnosticKind::CodePointOutOfRange);
        return kReplacement;
    }
    char32_t value = 0;
    int32_t end = -1;
    if (token.ch == 'N' && token.length == 2 && pattern[p] == '\\' &&
        ReadNamedCodePoint(p, &value, &end)) {
        DropNote(p, DiagnosticKind::UnknownEscape);
        while (lexer.Next().position < end && !lexer.Next().IsEnd()) Advance();
        if (utf8::IsScalarValue(value)) return value;
        Note(p, DiagnosticKind::CodePointOutOfRange);
        return kReplacement;
    }
    // The byte itself, also after a backslash (an escaped non-ASCII character is itself).
    const int32_t at = p + token.length - 1;
    if (token.ch < 0x80 || token.length > 2 || pattern[at] != token.ch) return token.ch;
    int32_t n = 0;
    const char32_t c = utf8::Decode(pattern, patternLength, at, &n);
    if (c == utf8::kInvalid) {
        Note(at, DiagnosticKind::InvalidUtf8);
        return kReplacement;
    }
    for (int32_t k = 1; k < n && lexer.Next().position == at + k; ++k) Advance();
    return c;
}

bool SyntaxParser::FollowedByNoQuantifier(int32_t end) const {
    if (end >= patternLength) return true;
    const uint8_t c = pattern[end];
    return c != '{' && c != '?' && c != '*' && c != '+' && c != '(' && c != '#' && c != '\\' &&
           !syntax_text::IsWhiteSpace(c);
}

// The byte mode's literal run, by code points: the last code point before a quantifier is a
// piece of its own. A character of several tokens is taken into a run under way only where
// the pattern byte after it shows that no quantifier follows; else it begins the next piece,
// which splits the text into two literals of the same meaning.
int32_t SyntaxParser::ParseUtf8LiteralRun(int32_t f) {
    const int32_t begin = Current().position;
    const auto runStart = static_cast<int32_t>(tree->bytes.size());
    ByteBuffer run;
    while (!Current().IsEnd()) {
        const PatternToken token = Current();
        if (!token.isSpecial) {
            if (IsPropertyEscape(token)) break;  // an atom of its own
            if (run.Count() > 0) {
                const int32_t end = MultiTokenEnd(token);
                if (end >= 0 && !FollowedByNoQuantifier(end)) break;
            }
            const PatternToken& next = lexer.Next();
            const bool quantified = next.Is('{') || next.Is('?') || next.Is('*') || next.Is('+');
            if (quantified && run.Count() > 0 && MultiTokenEnd(token) < 0) break;
            AppendCodePoint(run, ReadCodePoint());
            // After a character of several tokens the token after its last tells.
            const PatternToken after = lexer.Next();
            Advance();
            if (after.Is('{') || after.Is('?') || after.Is('*') || after.Is('+')) break;
            continue;
        }
        if (token.ch == ')' || token.ch == '|' || run.Count() > 0) break;
        if (token.ch == '*' || token.ch == '+' || token.ch == '?' || token.ch == '{')
            Note(token.position, DiagnosticKind::NothingToRepeat);
        AppendCodePoint(run, token.ch);
        Advance();
    }
    if (run.Count() == 0) return AddEmpty(f);
    tree->bytes.insert(tree->bytes.end(), run.Data(), run.Data() + run.Count());
    const int32_t literal = Add(SyntaxKind::Literal, f);
    At(literal).begin = begin;
    At(literal).text = {runStart, run.Count()};
    Finish(literal);
    return literal;
}

// A single or a range of a set, by code points; the ends of a range stay as written.
void SyntaxParser::ParseUtf8Member(ByteBuffer& ranges, ByteBuffer& singles) {
    const PatternToken first = Current();
    const char32_t low = ReadCodePoint();
    if (lexer.Next().Is('-') && !lexer.AfterNext().isSpecial &&
        !IsPropertyEscape(lexer.AfterNext())) {
        Advance();
        Advance();
        const char32_t high = ReadCodePoint();
        Advance();
        if (low > high) Note(first.position, DiagnosticKind::ReversedRange);
        AppendCodePoint(ranges, low);
        AppendCodePoint(ranges, high);
        return;
    }
    if (first.Is('[')) Note(first.position, DiagnosticKind::BracketInSet);
    AppendCodePoint(singles, low);
    Advance();
}

// property := '\p' ( letter | '{' '^'? name '}' ) | '\P' ...     -- \P and ^ negate
int32_t SyntaxParser::ParseProperty(int32_t f) {
    const PatternToken token = Current();
    const int32_t p = token.position;
    DropNote(p, DiagnosticKind::PropertyEscape);
    DropNote(p, DiagnosticKind::UnknownEscape);
    const int32_t node = Add(SyntaxKind::Property, f);
    bool positive = token.ch == 'p';
    int32_t nameBegin = p + 2;
    int32_t nameEnd = nameBegin;
    int32_t end = p + 2;
    if (nameBegin < patternLength && pattern[nameBegin] == '{') {
        int32_t close = nameBegin + 1;
        while (close < patternLength && IsNameByte(pattern[close])) ++close;
        if (close < patternLength && pattern[close] == '}') {
            nameBegin += 1;
            nameEnd = close;
            end = close + 1;
        }
    } else if (nameBegin < patternLength && IsAsciiLetter(pattern[nameBegin])) {
        nameEnd = end = nameBegin + 1;
    }
    if (nameBegin < nameEnd && pattern[nameBegin] == '^') {
        positive = !positive;
        ++nameBegin;
    }
    const std::string_view name(reinterpret_cast<const char*>(pattern) + nameBegin,
                                static_cast<size_t>(nameEnd - nameBegin));
    CodePointRanges members;
    if (!PropertyRanges(name, members)) Note(p, DiagnosticKind::UnknownProperty);
    SyntaxNode& property = At(node);
    property.positive = positive;
    property.text = {static_cast<int32_t>(tree->bytes.size()), nameEnd - nameBegin};
    tree->bytes.insert(tree->bytes.end(), pattern + nameBegin, pattern + nameEnd);
    while (Current().position < end && !Current().IsEnd()) Advance();
    Finish(node);
    return node;
}

}  // namespace vexora
