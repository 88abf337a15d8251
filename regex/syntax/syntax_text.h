// Small text helpers of the grammar: blanks, small numbers and the number test. Internal to
// the syntax parser.
#pragma once

#include <cstdint>

#include "regex/base/buffer.h"

namespace vexora::syntax_text {

inline bool IsWhiteSpace(uint8_t c) {
    return c == ' ' || (c >= 9 && c <= 13);
}
inline bool IsDigit(uint8_t c) {
    return c >= '0' && c <= '9';
}
// Group names compare with the ASCII letters folded, as bytes do in the C locale.
inline uint8_t UpperAscii(uint8_t c) {
    return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - ('a' - 'A')) : c;
}

// Reads at most three decimal digits at text[*at], advancing *at; the value is their number.
inline int32_t ReadSmallNumber(const uint8_t* text, int32_t length, int32_t* at) {
    int32_t value = 0;
    for (int32_t digits = 0; digits < 3 && *at < length && IsDigit(text[*at]); ++digits, ++*at)
        value = value * 10 + (text[*at] - '0');
    return value;
}

inline void SkipWhiteSpace(const uint8_t* text, int32_t length, int32_t* at) {
    while (*at < length && IsWhiteSpace(text[*at])) ++*at;
}

// The number test: optional blanks, one to three digits, optional blanks, nothing else.
// Gives the number, or -1 when the text is not one.
inline int32_t NumberTest(const uint8_t* text, int32_t length) {
    int32_t at = 0;
    SkipWhiteSpace(text, length, &at);
    if (at >= length || !IsDigit(text[at])) return -1;
    const int32_t value = ReadSmallNumber(text, length, &at);
    SkipWhiteSpace(text, length, &at);
    return at == length ? value : -1;
}
inline int32_t NumberTest(const ByteBuffer& text) {
    return NumberTest(text.Data(), text.Count());
}

// The value of the leading digits of a text (at most 3, after blanks), else 0.
inline int32_t LeadingNumber(const uint8_t* text, int32_t length) {
    int32_t at = 0;
    SkipWhiteSpace(text, length, &at);
    return ReadSmallNumber(text, length, &at);
}
inline int32_t LeadingNumber(const ByteBuffer& text) {
    return LeadingNumber(text.Data(), text.Count());
}

inline void AppendByte(ByteBuffer& buffer, uint8_t byte) {
    buffer.Append(&byte, 1, true);
}

}  // namespace vexora::syntax_text
