// The nodes that consume subject bytes: literal text, character sets, POSIX classes and
// back-references. Each looks at the "next byte": the one at position going forward, the one
// before position going right-to-left.
#pragma once

#include "regex/base/code_point_ranges.h"
#include "regex/nodes/regex_node.h"
#include "regex/scan/scan_types.h"

namespace vexora {

// A run of literal bytes, in subject order. One way only; pushes nothing.
class LiteralNode final : public NodeOf<NodeKind::Literal> {
  public:
    int32_t Match(MatchContext& context) const override;
    int32_t MatchNext(MatchContext& context) const override;

    ByteBuffer text;  // zero-terminated; the terminator is not counted
    int32_t rightToLeft = 0;
    int32_t ignoreCase = 0;
};

// [...] and the shared classes of the dot, \w, \s, \d and their negations. A byte is a member
// when a (low, high) pair of `ranges` holds it (bytes compare as signed 8-bit values), when it
// is one of `singles`, or when a nested class of `classes` matches it; `positive` 0 inverts
// that. A set never matches at the end of the subject. Pushes nothing.
class CharSetNode final : public NodeOf<NodeKind::CharSet> {
  public:
    int32_t Match(MatchContext& context) const override;
    int32_t MatchNext(MatchContext& context) const override;

    // Turns the members into a 256-bit table; called once the set is complete.
    void Seal();
    bool Contains(uint8_t c) const { return (table[c >> 6] >> (c & 63)) & 1; }
    // The members as a table.
    ByteTable Members() const { return ByteTable{{table[0], table[1], table[2], table[3]}}; }

    ByteBuffer ranges;  // pairs low, high, as written
    ByteBuffer singles;
    NodeList classes;  // nested CharSetNode or PosixClassNode, sealed before they are added
    int32_t rightToLeft = 0;
    int32_t positive = 1;

  private:
    uint64_t table[4] = {};
};

// A set of code points of the Utf8 mode: the dot, a negated set, \p{..}, the Unicode \w \d
// \s and their negations, and any set with a member beyond ASCII (a positive set of ASCII
// members alone is a CharSetNode). It consumes the whole unit at the position (right to left,
// the one before it): a code point that `ranges` holds, or an invalid byte when
// `invalidMember` is set, which it is for the negated sets only. Pushes the unit's length.
class CodePointSetNode final : public NodeOf<NodeKind::CodePointSet> {
  public:
    int32_t Match(MatchContext& context) const override;
    int32_t MatchNext(MatchContext& context) const override;

    // Sets the members, normalized ranges; called once.
    void Seal(CodePointRanges members, bool matchesInvalid);
    // Whether the unit with code point c (utf8::kInvalid for an invalid byte) is a member.
    bool Contains(char32_t c) const {
        if (c < 0x80) return (ascii[c >> 6] >> (c & 63)) & 1;
        if (c > 0x10FFFF) return invalidMember != 0;
        return RangesContain(ranges, c);
    }
    const CodePointRanges& Ranges() const { return ranges; }
    // The bytes a member unit can begin with, going forward: the ASCII members, the lead bytes
    // of the others and, with invalidMember, every byte from 0x80.
    const ByteTable& FirstBytes() const { return firstBytes; }

    int32_t rightToLeft = 0;
    int32_t invalidMember = 0;

  private:
    CodePointRanges ranges;
    uint64_t ascii[2] = {};
    ByteTable firstBytes;
};

// A literal of the Utf8 mode under IgnoreCase whose code points fold beyond the ASCII letters
// (é, k and KELVIN SIGN, σ and ς): each unit of the subject matches when its simple case
// folding is the literal's code point's. Pushes the position before it.
class FoldedLiteralNode final : public NodeOf<NodeKind::FoldedLiteral> {
  public:
    int32_t Match(MatchContext& context) const override;
    int32_t MatchNext(MatchContext& context) const override;

    Buffer<char32_t> folded;  // the literal's code points, folded, in subject order
    int32_t rightToLeft = 0;
};

// [:name:] and [:^name:], over a C-locale byte classification. With no `test` (an unknown
// name) the class never matches, negated or not.
class PosixClassNode final : public NodeOf<NodeKind::PosixClass> {
  public:
    using Test = int (*)(int);

    int32_t Match(MatchContext& context) const override;
    int32_t MatchNext(MatchContext& context) const override;
    bool Contains(uint8_t c) const { return test != nullptr && (test(c) != 0) == (positive != 0); }

    Test test = nullptr;
    int32_t rightToLeft = 0;
    int32_t positive = 1;
};

// \1, \k<name> ...: the text of a group's latest record on the current path (up to position
// when the group is still open). Pushes the offset before the reference.
class BackReferenceNode final : public NodeOf<NodeKind::BackReference> {
  public:
    int32_t Match(MatchContext& context) const override;
    int32_t MatchNext(MatchContext& context) const override;

    int32_t group = -1;
    int32_t rightToLeft = 0;
    int32_t ignoreCase = 0;
    // Utf8 mode: the text ends on a unit boundary, and under IgnoreCase the units compare by
    // their simple case folding.
    int32_t utf8 = 0;
    ByteBuffer name;  // only while compiling
};

// The C-locale byte classes behind [:name:]; bytes 0x80 to 0xFF belong to none of them.
// Fills `scan` for the members of a sealed set.
void PrepareScan(const CharSetNode& set, SetScan& scan);

namespace posix {
int IsAlnum(int c);
int IsAlpha(int c);
int IsAscii(int c);
int IsCntrl(int c);
int IsDigit(int c);
int IsGraph(int c);
int IsLower(int c);
int IsPrint(int c);
int IsPunct(int c);
int IsSpace(int c);
int IsUpper(int c);
int IsXdigit(int c);
int IsBlank(int c);
}  // namespace posix

}  // namespace vexora
