// The pattern lexer: turns pattern bytes into PatternTokens, deciding for each byte whether it
// acts as an operator (special) or stands for itself (literal). It resolves escapes, skips
// free-spacing white space and comments, handles \Q..\E quoting (with \L and \U case
// conversion) and follows the nesting of bracket expressions. It never reports an error.
// The grammar reads a window of tokens: current, next and after-next; the lexer itself looks
// at the two tokens produced before the one it scans. Covered by tests/regex/lexer_test.cpp.
#pragma once

#include <cstdint>
#include <vector>

#include "regex/syntax/pattern_diagnostics.h"

namespace vexora {

struct PatternToken {
    uint8_t ch = 0;         // the byte, an escape's value, or a special escape's letter
    int32_t isSpecial = 0;  // 1 for an operator
    int32_t position = 0;   // index of the token's first pattern byte
    int32_t length = 0;     // pattern bytes covered; 0 for the end token
    // The whole value of a \x or \u escape, whose ch keeps only the low 8 bits (the code
    // point the Utf8 mode reads); for every other token ch itself.
    uint32_t value = 0;

    // Tokens compare by meaning; where they stand takes no part.
    bool operator==(const PatternToken& other) const {
        return ch == other.ch && isSpecial == other.isSpecial;
    }
    bool IsEnd() const { return ch == 0 && isSpecial; }
    bool Is(uint8_t special) const { return isSpecial && ch == special; }
};

class PatternLexer {
  public:
    void ResetLexer(const uint8_t* pattern, int32_t patternLength, int32_t flags);
    // Where to record the escapes and comments that other dialects read otherwise (Diagnose);
    // null, the default, records nothing. The tokens are the same either way.
    void SetNotes(std::vector<PatternDiagnostic>* list) { notes = list; }
    // The offset of the '{' of the last \p{ or \P{ scanned, -1 when there was none: the grammar
    // reads that brace as a count, which the note on the escape already explains.
    int32_t PropertyBrace() const { return propertyBrace; }
    // Shifts the window by one token; past the end it produces end tokens forever.
    void Advance();
    // Skips the rest of the pattern: from now on every token of the window is the end token.
    void Stop();

    const PatternToken& Previous() const { return previousToken; }
    const PatternToken& Current() const { return currentToken; }
    const PatternToken& Next() const { return nextToken; }
    const PatternToken& AfterNext() const { return afterNextToken; }

  private:
    enum class CaseConversion { None, ToLower, ToUpper };

    // Stores one token in afterNextToken and returns true, or consumes bytes that give no
    // token (free-spacing blanks, comments, quoting switches, \G in brackets) and returns false.
    bool ScanToken();
    bool ScanEscape();
    void Emit(uint8_t ch, bool special, int32_t length, uint32_t value);
    void Emit(uint8_t ch, bool special, int32_t length) { Emit(ch, special, length, ch); }
    int32_t ReadHex(int32_t from, int32_t maxDigits, uint32_t& value) const;
    // The note on an escape whose letter has no meaning here, or another meaning elsewhere.
    void NoteLetterEscape(uint8_t letter, bool inBrackets);
    void Note(int32_t offset, DiagnosticKind kind) const {
        if (notes != nullptr) AppendDiagnostic(*notes, offset, kind);
    }

    const uint8_t* pattern = nullptr;
    int32_t patternLength = 0;
    int32_t scanPosition = 0;
    int32_t bracketDepth = 0;
    bool quoting = false;
    CaseConversion caseConversion = CaseConversion::None;
    int32_t flags = 0;
    int32_t propertyBrace = -1;
    std::vector<PatternDiagnostic>* notes = nullptr;
    PatternToken previousToken, currentToken, nextToken, afterNextToken;
};

}  // namespace vexora
