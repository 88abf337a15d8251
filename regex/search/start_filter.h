// StartFilter: where a forward search may skip start positions. Worked out from the compiled
// tree once, after Compile, it names the positions at which an attempt cannot succeed, so the
// search never tries them. It looks along the pattern's leading path (the items an attempt
// walks first, through nested sequences and groups) and finds one way to find candidates:
// - TextStart: a pattern anchored at the text start only starts at 0;
// - Literal: one that begins with a literal (exact or with letters folded) only where that
//   literal occurs; after a leading look-behind of a literal, as in (?<=Sherlock )Holmes, only
//   where both occur one after the other;
// - InnerLiteral: one whose leading repetitions are followed by a literal, as in
//   \w+\s+Holmes, only where that literal follows a stretch of bytes those repetitions can
//   consume, and, when the repetitions are bounded as in .{0,40}Holmes, at most as far before
//   it as they can consume; a positive look-ahead that begins with a literal stands for that
//   literal, as in \w+(?=ing\b). The repetitions may be over groups, alternations and other
//   repetitions, as the (\w+(?:\.\w+)*) before the @ of an address, whatever bytes those
//   consume; and an alternation of a few literals may stand for the literal, as in
//   (?m).*(?:19|20)\d\d$, whose candidates are then the line starts before a 19 or a 20;
// - Literal also: one whose first fixed offsets each admit one byte or the two cases of one
//   letter, as 0[xX], only where those bytes occur (scanned for as one literal);
// - FixedByte: one whose first items each consume one byte only where a single byte they
//   require at a fixed offset occurs, as the x in [a-q][^u-z]{13}x (memchr);
// - LiteralSet: one led by an alternation of branches that each begin with a literal, as
//   Holmes|Watson|Adler, only where one of those literals occurs (one or two, or short ones,
//   are scanned for by their rarest bytes, more by the fingerprints of
//   regex/scan/fingerprint_scan.h);
// - SetAutomaton: the same for a set larger than the fingerprints take, as the hundreds of
//   words of \b(?:the|of|and|...)\b, by the automaton of regex/scan/literal_automaton.h,
//   which finds the leftmost start of any of them at a cost per byte that does not grow with
//   the set; with \b in front and literals that begin with word bytes, only the starts of
//   words are looked at, each by a walk of the automaton's trie (a set that mixes literals with
//   folded and exact letters is left to the kinds below);
// - BehindSet: one led by a look-behind of a few literals, as (?<=Mr\. |Dr\. )[A-Z], only
//   right after an occurrence of one of them;
// - EqualPair: one with a group of fixed width and, a fixed distance later, a back-reference
//   to it, as (\w)\1, only where the subject has the same byte at both offsets;
// - RunPair: one led by a group, a separator and a back-reference to the group, where the start
//   fixes the group's text and where the reference begins, as \b(\w+) \1\b, \b(\w+)\s+\1\b
//   or (["'])[^"'\n]{1,40}\1, only where the subject repeats the group's text there;
// - ByteSet: one whose first consumed byte lies in a known set only at such bytes.
// Every candidate must also pass the checks the leading path allows: the bytes at the fixed
// offsets lie in their sets, and the anchors among those items (\b, ^, $ ...) hold where they
// stand; with \b in front, a candidate inside a word passes over the rest of the word.
// After a failed attempt, a pattern that begins with a repetition over a set and does
// not depend on where the match began (no back-reference, no recursion) passes over the rest
// of that set's run: a later start inside the run has fewer ways, each tried already.
// Besides, a pattern every match of which consumes a certain literal (the c of (?:a|b)*c)
// starts only where that literal occurs later on in the subject, or, right-to-left, earlier:
// where it occurs no more, the search fails at once. This also holds for right-to-left
// searches, which get no other filter.
// The filter never changes a result: an attempt at a skipped position would have failed.
// Covered by tests/regex/start_filter_test.cpp, which compares searches with and without it.
#pragma once

#include <cstdint>
#include <memory>

#include "regex/analysis/leading_path.h"
#include "regex/base/buffer.h"
#include "regex/scan/fingerprint_scan.h"
#include "regex/scan/literal_automaton.h"
#include "regex/scan/literal_scan.h"
#include "regex/scan/scan_types.h"

namespace vexora {

class AlternationNode;
class CharSetNode;
class LiteralNode;

class StartFilter {
  public:
    enum class Kind : int32_t {
        None,
        TextStart,
        ByteSet,
        Literal,
        InnerLiteral,
        FixedByte,
        LiteralSet,
        SetAutomaton,
        BehindSet,
        EqualPair,
        RunPair
    };

    // Offsets checked at each candidate, and anchors kept, at most.
    static constexpr int32_t kMaxFixedOffsets = FixedPrefix::kMaxOffsets;
    static constexpr int32_t kFixedLanes = 16;
    static constexpr int32_t kMaxAnchors = 4;
    // Literals a LiteralSet scans for by their rarest bytes at most; a larger set, up to
    // FingerprintSet::kMaxLiterals, by its fingerprints where that rules out more starts than
    // the first bytes do, and a still larger one by its first bytes.
    static constexpr int32_t kMaxSetLiterals = kMaxScannedLiterals;
    // SetAutomaton: sets of more literals than LiteralSet scans for by their rarest bytes;
    // up to FingerprintSet::kMaxLiterals only when more than kDenseFingerprints of 10,000
    // starts in text would pass the fingerprints (common words do; names and rare words are
    // found faster by the fingerprints' vector scan).
    static constexpr int32_t kMinAutomatonLiterals = kMaxSetLiterals + 1;
    static constexpr int32_t kDenseFingerprints = 1500;
    // The longest literal of a look-behind a BehindSet scans for: each candidate looks again
    // at the bytes this far before the position it is asked from.
    static constexpr int32_t kMaxBehindLiteral = 64;

    // What one search remembers from candidate to candidate (InnerLiteral): where the literal
    // was last found, and from where on the bytes before it are all ones the leading
    // repetitions can consume. A search starts with a fresh cursor.
    // The required literal's occurrence found last (its start going forwards, its end going
    // backwards), which serves every start position up to it (down to it).
    struct Cursor {
        int32_t literalAt = -1;
        int32_t clearFrom = 0;
        int32_t requiredAt = -1;
        int32_t requiredEnd = INT32_MAX;
    };

    // Analyses a tree; a right-to-left one gets only the required literal, a null root nothing.
    // `nodes` are all the pattern's nodes, for what the whole pattern contains.
    void Build(const RegexNode* root, const NodeList& nodes, int32_t flags);
    void Reset();

    StartFilter();
    StartFilter(StartFilter&&) noexcept;
    StartFilter& operator=(StartFilter&&) noexcept;
    ~StartFilter();

    // The first start position at or after `from` (up to `length`) that may match, or
    // length + 1 when none can.
    int32_t NextCandidate(const uint8_t* subject, int32_t length, int32_t from,
                          Cursor& cursor) const;
    // Right-to-left: `from` when a match may end there, or -1 when none can at or before it.
    int32_t PreviousCandidate(const uint8_t* subject, int32_t from, Cursor& cursor) const;
    // After the attempt at candidate `start` failed (ran to its end, not abandoned): the first
    // position after it that is worth a try.
    int32_t AfterFailure(const uint8_t* subject, int32_t length, int32_t start) const;

    Kind GetKind() const { return kind; }
    bool Admits(uint8_t c) const { return firstKnown && first.Has(c); }
    int32_t FixedOffsets() const { return fixedCount; }
    int32_t AnchorCount() const { return anchorCount; }
    bool SkipsRuns() const { return runSet != nullptr; }
    // The literal every match consumes, when one is checked (empty otherwise).
    const ByteBuffer& Required() const { return required.text; }
    // Whether a set of bytes that every match consumes one of is checked instead.
    bool RequiresSet() const { return requiredSet != nullptr; }
    // EqualPair: the pair of offsets compared.
    const vexora::EqualPair& GetEqualPair() const {
        static const vexora::EqualPair none;
        return pairs != nullptr ? pairs->equal : none;
    }
    // RunPair: the group, separator and reference the candidates repeat.
    const vexora::RunPair& GetRunPair() const {
        static const vexora::RunPair none;
        return pairs != nullptr ? pairs->run : none;
    }
    // Whether each candidate is a match, which MatchAtCandidate gives (a RunPair that decides).
    bool DecidesMatches() const {
        return kind == Kind::RunPair && pairs != nullptr && pairs->run.decides;
    }
    // The group of a filter that decides, and where it ends and the match ends at candidate
    // `start`.
    int32_t DecidedGroup() const { return pairs->run.group; }
    void MatchAtCandidate(const uint8_t* subject, int32_t length, int32_t start, int32_t* groupEnd,
                          int32_t* end) const;
    // InnerLiteral: how far before the literal a match may start at most, or -1 when not bound.
    int64_t PrefixMost() const { return prefixMost; }
    // Literal: how many bytes of the found text stand before the start (a look-behind's).
    int32_t LiteralBack() const { return literalBack; }
    // SetAutomaton: the alternation whose alternatives' literals the automaton holds, literal
    // k being the one alternative k begins with; null for other kinds.
    const AlternationNode* AutomatonSet() const { return automatonSet; }
    const LiteralAutomaton* Automaton() const { return automaton.get(); }

  private:
    struct Reading;

    void ReadFront(Reading& reading);
    void ReadFixedPrefix(Reading& reading);
    void ReadInnerLiteral(Reading& reading) const;
    void ReadFirstBytes(const RegexNode* root);
    void ReadLeadingRun(const Reading& reading, const NodeList& nodes);
    void ChooseKind(const Reading& reading, const NodeList& nodes);
    bool ReadPairs(const Reading& reading, const NodeList& nodes);
    bool ReadLiteralSet(const RegexNode* leading);
    bool ReadSetAutomaton(const RegexNode* leading);
    bool ReadFixedLiteral();
    bool InnerLiteralPays(const Reading& reading) const;
    bool ReadBehindSet(const AlternationNode* alternation);
    bool ReadFingerprints(const LiteralNode* const* texts, int32_t count);
    void ReadRequired(const RegexNode* root, bool backwards);
    bool RequiredHolds(const uint8_t* subject, int32_t length, int32_t at, Cursor& cursor) const;

    int32_t Find(const uint8_t* subject, int32_t length, int32_t from, Cursor& cursor) const;
    int32_t FindAfterPrefix(const uint8_t* subject, int32_t length, int32_t from,
                            Cursor& cursor) const;
    bool Passes(const uint8_t* subject, int32_t length, int32_t at) const;
    bool FixedLanesHold(const uint8_t* subject, int32_t at) const;
    bool FixedBytesHold(const uint8_t* subject, int32_t at) const;
    void PrepareFixedLanes();
    [[gnu::noinline]] int32_t FindLiterals(const uint8_t* subject, int32_t length,
                                           int32_t from) const;
    [[gnu::noinline]] int32_t FindInAutomaton(const uint8_t* subject, int32_t length,
                                              int32_t from) const;
    int32_t FindAtWordStarts(const uint8_t* subject, int32_t length, int32_t from) const;
    [[gnu::noinline]] int32_t FindAfterSet(const uint8_t* subject, int32_t length,
                                           int32_t from) const;
    int32_t FindBehindLiteral(const uint8_t* subject, int32_t length, int32_t from) const;
    [[gnu::noinline]] int32_t FindPair(const uint8_t* subject, int32_t length, int32_t from) const;
    void PrepareInnerBranches(const AlternationNode* alternation);
    int32_t FindInnerBranch(const uint8_t* subject, int32_t length, int32_t from) const;

    // What the rarer kinds scan for, made only for a filter of such a kind: a compiled pattern
    // of another kind holds none of their tables.
    struct SetLiterals {
        LiteralScan texts[kMaxSetLiterals];
        std::unique_ptr<FingerprintSet> fingerprints;
        int32_t count = 0;
        int32_t behindLeast = 0;
        int32_t behindMost = 0;
        bool behindRare = false;
        SetScan behindScan;
    };
    struct Pairs {
        vexora::EqualPair equal;
        vexora::RunPair run;
    };
    // InnerLiteral after an alternation whose branches begin with literals, as in
    // .*(?:19|20)\d\d: those literals, the shortest `least` bytes long.
    struct InnerBranches {
        LiteralScan texts[kMaxScannedLiterals];
        int32_t count = 0;
        int32_t least = 0;
    };

    Kind kind = Kind::None;
    std::unique_ptr<SetLiterals> set;              // LiteralSet, BehindSet
    std::unique_ptr<Pairs> pairs;                  // EqualPair, RunPair
    std::unique_ptr<InnerBranches> innerBranches;  // InnerLiteral after an alternation
    std::unique_ptr<SetScan> runScan;              // runSet, ready for counting runs
    // SetAutomaton: the automaton of the literals the alternatives of automatonSet begin with.
    // With \b in front and literals that all begin with word bytes, matches start only at the
    // starts of words (atWordStarts), and only there is the trie walked, unless the bytes the
    // literals begin with are rare enough for the automaton to scan for them.
    std::unique_ptr<LiteralAutomaton> automaton;
    const AlternationNode* automatonSet = nullptr;
    bool atWordStarts = false;
    // The first consumed byte, when known (ByteSet; also checked by InnerLiteral).
    bool firstKnown = false;
    ByteTable first;
    SetScan firstScan;  // ByteSet, InnerLiteral: the same bytes, ready for scanning
    int32_t firstCount = 0;
    uint8_t onlyByte = 0;
    // Literal: the leading literal, and before it literalBack bytes that a leading
    // look-behind requires. InnerLiteral: the literal after the leading repetitions, which
    // consume at least prefixMin and at most prefixMost (-1: any number) bytes, each one of
    // prefixBytes.
    LiteralScan literal;
    int32_t literalBack = 0;
    ByteTable prefixBytes;
    bool prefixAll = false;        // prefixBytes holds every byte
    bool firstBeforeWalk = false;  // prefixBytes are most bytes of text
    // The one-byte literal is the only byte prefixBytes lack, as the > of <[^>]*>.
    bool onlyLiteralStops = false;
    int32_t prefixMin = 0;
    int64_t prefixMost = -1;
    // LiteralSet: the literals that the alternatives in front begin with, setCount of them:
    // in setLiterals up to kMaxSetLiterals, else in setFingerprints (made only for such a
    // set). BehindSet: the literals of the look-behind in front, setCount of them in
    // setLiterals, between behindLeast and behindMost bytes long.
    // BehindSet: the literals' first bytes, when they are rare in text; then those are looked
    // for, each literal compared where one is found, rather than the literals' bytes in blocks.
    // The literal every match consumes after its start (before it, right-to-left); none when
    // its text is empty.
    LiteralScan required;
    // Forwards, without a required literal: a set of bytes every match consumes one of, when
    // rare in text.
    std::unique_ptr<SetScan> requiredSet;
    // The sets of the bytes at offsets 0 .. fixedCount - 1 of every match; FixedByte looks
    // for rareByte at rareOffset.
    std::unique_ptr<ByteTable[]> fixed;  // fixedCount sets, one per offset
    int32_t fixedCount = 0;
    int32_t literalOffsets = 0;  // Literal: the first offsets, which the scan has matched
    // The checks of offsets literalOffsets .. fixedCount - 1 as one test of 16 lanes, where
    // fixedCount <= 16 and each of those sets is one range of bytes or all bytes but one
    // range: a lane holds when its byte less fixedLow is at most fixedSpan (inside the range),
    // the other way round where fixedOutside is 0xFF. The other lanes hold for every byte.
    bool fixedLanes = false;
    uint8_t fixedLow[kFixedLanes] = {};
    uint8_t fixedSpan[kFixedLanes] = {};
    uint8_t fixedOutside[kFixedLanes] = {};
    int32_t rareOffset = 0;
    uint8_t rareByte = 0;
    AnchorCheck anchors[kMaxAnchors];
    int32_t anchorCount = 0;
    bool boundaryInFront = false;  // \b among the zero-width items in front
    // The leading repetition's set and its largest count, for AfterFailure.
    const CharSetNode* runSet = nullptr;
    int64_t runBound = 0;
    // EqualPair, RunPair: what the candidates repeat.
};

}  // namespace vexora
