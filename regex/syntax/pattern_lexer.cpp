/*
 * Splits a regular-expression pattern into tokens in one pass from left to right. Advance shifts a
 * four-token window and calls ScanToken until it has stored a new last token; ScanToken deals with
 * quoting, blanks, comments and operators and hands a backslash to ScanEscape. They share
 * scanPosition, which Emit moves past the bytes of the token it stores, and the bracket depth and
 * quoting state, so a byte's meaning depends on what came before it. SetNotes has to come before
 * ResetLexer, which already scans the first tokens and may record notes about them.
 */
#include "regex/syntax/pattern_lexer.h"

#include "regex/base/flags.h"

namespace vexora {

namespace {

bool IsWhiteSpace(uint8_t c) {
    return c == ' ' || (c >= 9 && c <= 13);
}

// The -1 for any other byte is what ends the digit loop in ReadHex.
int HexDigit(uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void PatternLexer::ResetLexer(const uint8_t* text, int32_t length, int32_t compileFlags) {
    pattern = text;
    patternLength = length;
    flags = compileFlags;
    scanPosition = 0;
    propertyBrace = -1;
    bracketDepth = 0;
    quoting = false;
    caseConversion = CaseConversion::None;
    // The old window has to go, because ScanToken looks back at it to judge '^' and ':'.
    previousToken = currentToken = nextToken = afterNextToken = PatternToken{};
    // Three shifts bring the first token to currentToken: for "ab" the window is then a, b, end.
    Advance();
    Advance();
    Advance();
}

void PatternLexer::Advance() {
    previousToken = currentToken;
    currentToken = nextToken;
    nextToken = afterNextToken;
    while (!ScanToken()) {
    }
}

// previousToken stays, so Finish and ParseGroup can still ask what was read last. Later calls of
// Advance find scanPosition at the end and go on giving end tokens.
void PatternLexer::Stop() {
    scanPosition = patternLength;
    quoting = false;
    const PatternToken end{0, 1, patternLength, 0};
    currentToken = nextToken = afterNextToken = end;
}

void PatternLexer::Emit(uint8_t ch, bool special, int32_t length, uint32_t value) {
    // The position is taken before the step, so scanPosition must still stand on the token's first
    // byte when Emit is called.
    afterNextToken = PatternToken{ch, special ? 1 : 0, scanPosition, length, value};
    scanPosition += length;
}

// Reads up to maxDigits hex digits from `from`, inside the pattern; returns how many it read.
int32_t PatternLexer::ReadHex(int32_t from, int32_t maxDigits, uint32_t& value) const {
    value = 0;
    int32_t digits = 0;
    while (digits < maxDigits && from + digits < patternLength) {
        const int d = HexDigit(pattern[from + digits]);
        if (d < 0) break;
        // "2F" gives 2 * 16 + 15 = 47. Callers ask for at most 8 digits, which just fit 32 bits.
        value = value * 16 + static_cast<uint32_t>(d);
        ++digits;
    }
    return digits;
}

bool PatternLexer::ScanToken() {
    // Tested before quoting, so a \Q without its \E simply ends with the pattern.
    if (scanPosition >= patternLength) {
        afterNextToken = PatternToken{0, 1, scanPosition, 0};
        return true;
    }
    const uint8_t c = pattern[scanPosition];
    if (quoting) {
        if (c == '\\' && scanPosition + 1 < patternLength && pattern[scanPosition + 1] == 'E') {
            quoting = false;
            caseConversion = CaseConversion::None;
            scanPosition += 2;
            return false;
        }
        uint8_t converted = c;
        if (caseConversion == CaseConversion::ToLower && c >= 'A' && c <= 'Z') converted = c + 32;
        if (caseConversion == CaseConversion::ToUpper && c >= 'a' && c <= 'z') converted = c - 32;
        Emit(converted, false, 1);
        return true;
    }
    const bool extended = (flags & Extended) != 0;
    const bool inBrackets = bracketDepth > 0;
    // While scanning, nextToken is the token produced just before and currentToken the one
    // before that.
    const PatternToken& p1 = nextToken;
    const PatternToken& p2 = currentToken;
    // Quoted blanks were handled above and an escaped blank goes through ScanEscape, so both
    // survive. Blanks inside brackets are dropped too.
    if (IsWhiteSpace(c) && extended) {
        ++scanPosition;
        return false;
    }
    switch (c) {
        case '#':
            if (!extended) break;
            // Stops on the line break itself, which the next call skips as white space.
            while (scanPosition < patternLength && pattern[scanPosition] != '\n' &&
                   pattern[scanPosition] != '\r')
                ++scanPosition;
            return false;
        case '(':
            // Recognised with or without the Extended flag. The first ')' ends the comment, even
            // one after a backslash.
            if (scanPosition + 2 < patternLength && pattern[scanPosition + 1] == '?' &&
                pattern[scanPosition + 2] == '#') {
                const int32_t open = scanPosition;
                scanPosition += 3;
                while (scanPosition < patternLength && pattern[scanPosition] != ')') ++scanPosition;
                if (scanPosition < patternLength)
                    ++scanPosition;
                else
                    Note(open, DiagnosticKind::UnclosedComment);
                return false;
            }
            Emit(c, !inBrackets, 1);
            return true;
        case '$':
        case ')':
        case '*':
        case '+':
        case '.':
        case '?':
        case '{':
        case '|':
        case '}':
            Emit(c, !inBrackets, 1);
            return true;
        case '-':
            // An escaped or quoted '-' comes out literal, so ParseBracketExpression never takes it
            // for a range.
            Emit(c, inBrackets, 1);
            return true;
        case '[':
            // Counts nested brackets: [[:digit:]] goes to depth 2, and its two ']' bring it back
            // to 0.
            ++bracketDepth;
            Emit(c, true, 1);
            return true;
        case ']':
            if (inBrackets) --bracketDepth;
            // inBrackets was read before the decrement, so the ']' that closes the outermost
            // bracket is still an operator; one with no open bracket is a literal.
            Emit(c, inBrackets, 1);
            return true;
        case '^':
            // In brackets '^' is an operator only straight after '[' or "[:", so in [a^] it is a
            // member.
            Emit(c, !inBrackets || p1.Is('[') || (p2.Is('[') && p1.Is(':')), 1);
            return true;
        case ':':
            // The ':' of "(?:" is therefore a literal, and ParseModifiers compares its byte alone.
            Emit(c, p1.Is('['), 1);
            return true;
        case '\\':
            return ScanEscape();
        default:
            break;
    }
    Emit(c, false, 1);
    return true;
}

bool PatternLexer::ScanEscape() {
    if (scanPosition + 1 >= patternLength) {
        Note(scanPosition, DiagnosticKind::TrailingBackslash);
        Emit('\\', false, 1);
        return true;
    }
    const uint8_t e = pattern[scanPosition + 1];
    const bool inBrackets = bracketDepth > 0;
    switch (e) {
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            Emit('\\', true, 1);  // the digits follow as literals: a back-reference number
            return true;
        case 'A':
        case 'B':
        case 'D':
        case 'S':
        case 'W':
        case 'Z':
        case 'd':
        case 'g':
        case 'k':
        case 's':
        case 'w':
            Emit(e, true, 2);
            return true;
        case 'G':
            // No token is stored, so the window is unchanged: in [\G^a] the '^' still follows '['
            // and negates the set.
            if (inBrackets) {
                scanPosition += 2;
                return false;
            }
            Emit('G', true, 2);
            return true;
        case 'b':
            if (inBrackets)
                Emit(8, false, 2);
            else
                Emit('b', true, 2);
            return true;
        case 'a':
            Emit(7, false, 2);
            return true;
        case 't':
            Emit(9, false, 2);
            return true;
        case 'n':
            Emit(10, false, 2);
            return true;
        case 'v':
            Emit(11, false, 2);
            return true;
        case 'f':
            Emit(12, false, 2);
            return true;
        case 'r':
            Emit(13, false, 2);
            return true;
        case 'e':
            Emit(27, false, 2);
            return true;
        case 'x':
        case 'u': {
            const int32_t after = scanPosition + 2;
            uint32_t value = 0;
            if (after < patternLength && pattern[after] == '{') {
                ReadHex(after + 1, 8, value);
                if (value > (e == 'u' ? 0x7Fu : 0xFFu))
                    Note(scanPosition, DiagnosticKind::CodePointEscape);
                int32_t end = after + 1;
                while (end < patternLength && pattern[end] != '}') ++end;
                if (end < patternLength) ++end;  // the closing brace
                Emit(static_cast<uint8_t>(value & 0xFF), false, end - scanPosition, value);
                return true;
            }
            // Fewer digits are accepted: \x4g gives value 4 over 3 bytes, and g starts the next
            // token. With no digit at all the letter stands for itself.
            const int32_t digits = ReadHex(after, e == 'x' ? 2 : 4, value);
            if (digits == 0) Note(scanPosition, DiagnosticKind::UnknownEscape);
            if (e == 'u' && value > 0x7F) Note(scanPosition, DiagnosticKind::CodePointEscape);
            if (digits == 0)
                Emit(e, false, 2);
            else
                Emit(static_cast<uint8_t>(value & 0xFF), false, 2 + digits, value);
            return true;
        }
        case 'Q':
        case 'L':
        case 'U':
            // bracketDepth is kept while quoting, so in [\Q]\E] the first ']' is a member and the
            // second closes the set.
            quoting = true;
            caseConversion = e == 'L'   ? CaseConversion::ToLower
                             : e == 'U' ? CaseConversion::ToUpper
                                        : CaseConversion::None;
            scanPosition += 2;
            return false;
        case 'E':
            // Reached only outside quoting, since ScanToken takes the closing \E itself; a stray
            // \E gives no token.
            quoting = false;
            caseConversion = CaseConversion::None;
            scanPosition += 2;
            return false;
        default:
            // Must come before Emit, because the note takes its offset from scanPosition, which is
            // still on the backslash.
            NoteLetterEscape(e, inBrackets);
            Emit(e, false, 2);  // \0 byte, \\, \., \*, \c, \z ...: the byte itself
            return true;
    }
}

// Every letter that reaches here stands for itself, which is rarely what its writer meant:
// other dialects read \z as the end of the subject, \p{..} as a property class, \h, \K, \c..
// as escapes of their own. Other bytes after a backslash are the usual way to write the byte.
void PatternLexer::NoteLetterEscape(uint8_t letter, bool inBrackets) {
    const bool isLetter = (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z');
    if (!isLetter) return;
    const int32_t at = scanPosition;
    if ((letter == 'p' || letter == 'P') && !inBrackets && at + 2 < patternLength &&
        pattern[at + 2] == '{') {
        // Recorded even when notes is null. ParseCountedQuantifier compares it with its own brace
        // to leave out a second note.
        propertyBrace = at + 2;
        Note(at, DiagnosticKind::PropertyEscape);
    } else if (letter == 'z' && !inBrackets) {
        Note(at, DiagnosticKind::EndOfTextEscape);
    } else {
        Note(at, DiagnosticKind::UnknownEscape);
    }
}

}  // namespace vexora
