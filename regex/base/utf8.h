// The units of a subject read as UTF-8 (the Utf8 flag): a valid sequence of one to four bytes
// is one unit, its code point; every other byte (an overlong form, a surrogate, a value above
// U+10FFFF, a truncated sequence, a stray continuation byte) is a unit of its own with no code
// point. Every non-continuation byte starts a unit, so the units of any subject are found
// locally, from either side, and no valid sequence is ever split. Covered by
// tests/regex/utf8_test.cpp.
#pragma once

#include <cstdint>

namespace vexora::utf8 {

inline constexpr char32_t kMaxCodePoint = 0x10FFFF;
// The code point of an invalid unit: no code point of Unicode, so no set holds it.
inline constexpr char32_t kInvalid = 0xFFFFFFFF;

inline bool IsContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid sequence at `at` (1 to 4), or 0 when the byte there begins none.
// `at` < length.
inline int32_t SequenceLength(const uint8_t* text, int32_t length, int32_t at) {
    const uint8_t lead = text[at];
    if (lead < 0x80) return 1;
    int32_t n = 0;
    uint8_t low = 0x80;   // the bounds of the second byte, which exclude the overlong forms,
    uint8_t high = 0xBF;  // the surrogates and the values above U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at > length - n) return 0;
    if (text[at + 1] < low || text[at + 1] > high) return 0;
    for (int32_t k = 2; k < n; ++k) {
        if (!IsContinuation(text[at + k])) return 0;
    }
    return n;
}

// The unit at `at` (< length): its code point (kInvalid for an invalid byte) and its length.
inline char32_t Decode(const uint8_t* text, int32_t length, int32_t at, int32_t* unitLength) {
    const uint8_t lead = text[at];
    if (lead < 0x80) {
        *unitLength = 1;
        return lead;
    }
    const int32_t n = SequenceLength(text, length, at);
    *unitLength = n == 0 ? 1 : n;
    if (n == 0) return kInvalid;
    char32_t value = lead & (0x7F >> n);
    for (int32_t k = 1; k < n; ++k) value = (value << 6) | (text[at + k] & 0x3F);
    return value;
}

// The start of the unit that ends at `at` (> 0), `at` being a unit boundary: the lead byte up
// to three continuation bytes back when its sequence ends exactly there, else at - 1.
inline int32_t UnitStartBefore(const uint8_t* text, int32_t length, int32_t at) {
    if (!IsContinuation(text[at - 1])) return at - 1;
    for (int32_t lead = at - 2; lead >= 0 && lead >= at - 4; --lead) {
        if (IsContinuation(text[lead])) continue;
        return SequenceLength(text, length, lead) == at - lead ? lead : at - 1;
    }
    return at - 1;
}

// The unit that ends at `at` (> 0): its code point and its start.
inline char32_t DecodeBefore(const uint8_t* text, int32_t length, int32_t at, int32_t* start) {
    *start = UnitStartBefore(text, length, at);
    int32_t n = 0;
    const char32_t value = Decode(text, length, *start, &n);
    return *start + n == at ? value : kInvalid;
}

// Whether `at` (0 to length) lies between two units, not inside a valid sequence.
inline bool IsBoundary(const uint8_t* text, int32_t length, int32_t at) {
    if (at <= 0 || at >= length || !IsContinuation(text[at])) return true;
    for (int32_t lead = at - 1; lead >= 0 && lead >= at - 3; --lead) {
        if (IsContinuation(text[lead])) continue;
        return lead + SequenceLength(text, length, lead) <= at;
    }
    return true;
}

// The first unit boundary at or after `at`.
inline int32_t NextBoundary(const uint8_t* text, int32_t length, int32_t at) {
    while (!IsBoundary(text, length, at)) ++at;
    return at;
}

// Writes the UTF-8 of `c` (a code point, not a surrogate) to `out`; gives its length.
inline int32_t Encode(char32_t c, uint8_t* out) {
    if (c < 0x80) {
        out[0] = static_cast<uint8_t>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<uint8_t>(0xC0 | (c >> 6));
        out[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<uint8_t>(0xE0 | (c >> 12));
        out[1] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<uint8_t>(0xF0 | (c >> 18));
    out[1] = static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    return 4;
}

inline bool IsScalarValue(char32_t c) {
    return c <= kMaxCodePoint && (c < 0xD800 || c > 0xDFFF);
}

}  // namespace vexora::utf8
