// AlternativeDispatch: which alternatives of a forward alternation can match at a position,
// worked out once when the pattern is compiled. An alternation of many words, such as
// \b(?:the|of|and|...)\b, would otherwise try every word at every position it is entered; with
// the dispatch it looks up the byte at the position and tries only the alternatives that can
// begin with it, in their written order, so the leftmost-first result is the tree's. Each of
// those is first checked against the bytes of the literal it begins with (up to eight, ASCII
// letters folded when the literal ignores case) by one comparison of a word.
//
// An alternative whose first byte is not known (it may match the empty string, or begins with
// a back-reference, a recursion or a conditional) is listed for every byte and for the end of
// the subject. The node assembly makes a dispatch only with shortcuts on, and drops it in patterns
// with a recursion (an attempt abandoned at the recursion limit ends the whole attempt, even
// inside an alternative that is bound to fail). Covered by tests/regex/dispatch_test.cpp,
// which compares searches with shortcuts on and off.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "regex/base/buffer.h"
#include "regex/base/match_context.h"

namespace vexora {

class AlternativeDispatch {
  public:
    // A dispatch holds at most this many list entries per alternative (plus a fixed
    // allowance): alternatives that may begin with most bytes would fill 256 lists each and
    // gain little, so such an alternation keeps trying every alternative.
    static constexpr int32_t kEntriesPerAlternative = 16;
    static constexpr int32_t kEntriesAllowance = 1024;
    // The bytes of a leading literal checked before an alternative is tried.
    static constexpr int32_t kPrefixBytes = 8;

    // The dispatch over forward `alternatives`, or none when it would rule nothing out.
    static std::unique_ptr<AlternativeDispatch> Make(const NodeList& alternatives);

    // The alternatives listed for the next byte at the context's position (or for the end of
    // the subject), in written order: [*first, *end).
    void WaysAt(const MatchContext& context, const int32_t** first, const int32_t** end) const {
        const int32_t position = context.position;
        const int32_t key = static_cast<uint32_t>(position) < static_cast<uint32_t>(context.length)
                                ? context.subject[position]
                                : 256;
        *first = ways.Data() + begin[key];
        *end = ways.Data() + begin[key + 1];
    }

    // Whether the bytes at the context's position agree with the literal that alternative k
    // begins with (always, when it begins with none).
    bool Admits(int32_t k, const MatchContext& context) const {
        const Prefix& prefix = prefixes[k];
        if (prefix.length == 0) return true;
        const int32_t position = context.position;
        const uint8_t* at = context.subject + position;
        if (context.length - position >= kPrefixBytes) {
            uint64_t word;
            std::memcpy(&word, at, sizeof word);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
            word = __builtin_bswap64(word);
#endif
            return ((word | prefix.fold) & prefix.mask) == prefix.bytes;
        }
        if (context.length - position < prefix.length) return false;
        for (int32_t i = 0; i < prefix.length; ++i) {
            const uint64_t shift = 8 * static_cast<uint64_t>(i);
            const auto fold = static_cast<uint8_t>(prefix.fold >> shift);
            if (static_cast<uint8_t>(at[i] | fold) != static_cast<uint8_t>(prefix.bytes >> shift))
                return false;
        }
        return true;
    }

  private:
    // Up to eight bytes in subject order, as a little-endian word: a subject word w agrees
    // when ((w | fold) & mask) == bytes. fold holds 0x20 at letters compared without case
    // (bytes holds their lower case), mask 0xFF at the prefix's bytes.
    struct Prefix {
        uint64_t bytes = 0;
        uint64_t fold = 0;
        uint64_t mask = 0;
        int32_t length = 0;
    };

    // Entries for byte c are ways[begin[c] .. begin[c + 1]); key 256 is the end of the
    // subject.
    int32_t begin[258] = {};
    IntBuffer ways;
    Buffer<Prefix> prefixes;
};

}  // namespace vexora
