// LiteralAutomaton: an automaton over a set of literals (the trie of the literals with, for
// each state, a link to the longest proper suffix of its text that is also a trie path) that
// finds, from a position, the leftmost start of an occurrence of any of them in one pass over
// the subject, at a cost per byte that does not grow with the set. The literals are exact, or
// all of them have their ASCII letters folded as IgnoreCase folds them (literals without
// letters go either way); a set that mixes the two is not taken.
//
// Two forms, chosen once when it is built:
// - a full transition table, when states x classes x 4 bytes stays within kMaxTableBytes:
//   the bytes are sorted into classes (each byte a literal holds its own class, its other case
//   with it when folded, all other bytes one class), rows are padded to a power of two of
//   classes, and every entry is the row of the next state, so a byte costs one look-up;
// - else the trie's own edges (sorted by byte) and the suffix links, which a byte follows
//   until a state has an edge for it (amortized one step per byte), the start state's edges
//   as a table of 256.
// Memory: 12 bytes per state (depth, longest literal ending there, literal number), plus the
// table (at most kMaxTableBytes) or the edges and links (13 bytes per state). Build refuses a
// set whose trie would pass kMaxStates states, so an automaton holds at most about 55 MB, and
// the sets of real patterns far less (5,000 words: 22,000 states, a table of 2.9 MB).
// Where the bytes that leave the start state are rare in text (bytes a literal may begin
// with), a vector scan passes over the stretches that stay there.
// Only for the engine's own files; tests/regex/literal_automaton_test.cpp compares it with a
// plain loop over the literals.
#pragma once

#include <cstdint>

#include "regex/base/buffer.h"
#include "regex/scan/fingerprint_scan.h"
#include "regex/scan/scan_types.h"

namespace vexora {

struct LiteralTrie;  // the trie while an automaton is built

class LiteralAutomaton {
  public:
    // The bound on the full table's bytes, above which the link form is built.
    static constexpr int64_t kMaxTableBytes = int64_t{4} << 20;
    // The most states a trie may have (about one per byte of all literals).
    static constexpr int32_t kMaxStates = 1 << 21;

    // Builds the automaton of the `count` (>= 1) non-empty literals, literal k numbered k. A
    // table bound below kMaxTableBytes (0: never) makes the link form more often, for tests.
    // False, with nothing built, for a set it does not take: mixed folded and exact letters,
    // an empty literal, or too many states.
    bool Build(const SetLiteral* literals, int32_t count, int64_t tableBound = kMaxTableBytes);

    // The first offset at or after `from` at which one of the literals occurs in the `length`
    // bytes of `subject`, or -1.
    int32_t FindStart(const uint8_t* subject, int32_t length, int32_t from) const;

    // The trie, for a walk from a known start: the start state, the state after `c` from
    // `state` along the trie (-1 when no literal goes on so), and the least number of the
    // literals whose text ends at a state (-1 when none does).
    static constexpr int32_t kRoot = 0;
    int32_t Child(int32_t state, uint8_t c) const;
    int32_t LiteralAt(int32_t state) const { return terminal[state]; }
    // Whether one of the literals occurs at `at`, which is within the subject.
    bool OccursAt(const uint8_t* subject, int32_t length, int32_t at) const;

    bool Built() const { return states > 0; }
    bool HasTable() const { return tableForm; }
    bool Folded() const { return folded; }
    int32_t States() const { return states; }
    int32_t Classes() const { return classCount; }
    bool SkipsStart() const { return skipStart; }
    // The heap bytes it holds.
    int64_t MemoryBytes() const;

  private:
    void ChooseClasses(const LiteralTrie& trie);
    void FillLinks(const LiteralTrie& trie);
    void FillTable(const LiteralTrie& trie);
    template <bool Skip>
    int32_t FindByTable(const uint8_t* subject, int32_t length, int32_t from) const;
    int32_t FindByLinks(const uint8_t* subject, int32_t length, int32_t from) const;
    int32_t LinkChild(int32_t state, uint8_t folded) const;
    int32_t LinkNext(int32_t state, uint8_t c) const;
    // The rest of FindStart once an occurrence from `best` on ended at `p` in `state`.
    int32_t FinishByTable(const uint8_t* subject, int32_t length, int32_t p, uint32_t entry,
                          int32_t best) const;

    int32_t states = 0;
    bool folded = false;
    bool tableForm = false;
    bool skipStart = false;
    uint8_t fold[256] = {};  // a subject byte as the literals hold it (lowered when folded)
    // Per state: its depth (the length of its text), the length of the longest literal that
    // ends its text (0 when none), and the least literal number that is its text (-1: none).
    IntBuffer depth;
    IntBuffer longest;
    IntBuffer terminal;
    // Table form: a byte's class, rows of 1 << shift entries, each the next state's row
    // offset; states from firstOutput on (row offsets from outputRow on) end a literal.
    int32_t classCount = 0;
    uint8_t classOf[256] = {};
    int32_t shift = 0;
    Buffer<uint32_t> table;
    uint32_t outputRow = 0;
    // Link form: the edges of state s are childBytes / childStates[childBegin[s] ..
    // childBegin[s + 1]) by byte; link[s] the suffix state; rootNext the start state's, by
    // subject byte.
    IntBuffer childBegin;
    ByteBuffer childBytes;
    IntBuffer childStates;
    IntBuffer link;
    int32_t rootNext[256] = {};
    // The bytes that leave the start state, when they are rare enough to be scanned for.
    SetScan leaving;
};

}  // namespace vexora
