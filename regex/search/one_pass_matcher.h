// OnePassMatcher: a pattern in which, at every point of an attempt, the next byte leaves at
// most one way on, matched by a walk over a table of states instead of the tree's node
// protocol: one step per byte, nothing kept for backtracking. [+-]?\d+(\.\d+)?, \b\w+@\w+\.com,
// (\d+)-(\d+) and (?:ab|cd)*e are such patterns; \d+\d (two ways on after a digit) and
// (?:ab|ac) (both begin with a) are not.
//
// Built from the tree when the pattern qualifies: forward, made only of literals, sets, anchors,
// capture groups (each group number once, at most kMaxGroups), alternations, exact and greedy
// repetitions whose body cannot match the empty string, and nothing else (no back-reference,
// look-around, atomic group, lazy or possessive repetition, condition, recursion or \G); small
// enough (kMaxInstructions, kMaxStates); and deterministic: from every state, the ways that
// consume a byte next begin with pairwise disjoint sets of bytes.
//
// The ways that end the match where they stand are kept in the tree's order among the ways on.
// A way that ends the match and comes before every way on that the next byte takes is taken;
// one that comes after the way taken is remembered, with the captures it would give, and is the
// result when the walk later finds no way on. That is exactly the tree's leftmost-first result
// and its captures: the tree, once the only way on that the subject allows has failed, goes back
// to the latest choice with a way left, and the only ways left that can succeed are these.
//
// A state whose ways pass anchors is walked exit by exit, except at the bytes where each of
// those anchors is decided by the byte there and by the bytes that lead into the state: $ of
// MultiLine before any byte but a line break, \b after word bytes. There the state steps by
// its table as a state without anchors does, runs included, so .*$ and \w+\b take their runs
// at once.
//
// The search uses it with shortcuts on and no step budget, as the run and sequence matchers
// (for the anchored attempt, and for the search unless the pattern is a fixed string);
// tests/regex/one_pass_test.cpp checks it against searches without shortcuts.
#pragma once

#include <cstdint>

#include "regex/base/buffer.h"
#include "regex/search/start_filter.h"

namespace vexora {

class OnePassMatcher {
  public:
    static constexpr int32_t kMaxGroups = 8;
    // Program instructions and states at most; a larger pattern is left to the other matchers.
    static constexpr int32_t kMaxInstructions = 512;
    static constexpr int32_t kMaxStates = 96;
    // Ways out of one state at most (each a way on or a way that ends the match).
    static constexpr int32_t kMaxExits = 64;

    // Analyses a tree; one that does not qualify (see above) leaves the matcher inactive.
    void Build(const RegexNode* root, int32_t groupCount, int32_t flags);
    void Reset();
    bool Active() const { return states.Count() > 0; }

    // The attempt at `start`. On a match it gives the end and, in spans[2 g - 2] and
    // spans[2 g - 1] for each group g from 1, the group's entry and exit (-1 when unset).
    // `spans` holds 2 x kMaxGroups elements.
    bool MatchAt(const uint8_t* subject, int32_t length, int32_t start, int32_t* spans,
                 int32_t* end) const;
    // As MatchAt for a caller that needs only the end: the same walk without the spans.
    bool MatchEnd(const uint8_t* subject, int32_t length, int32_t start, int32_t* end) const;
    // The attempt of a search: MatchAt, or MatchEnd when `spans` is null, that also tells how
    // far the walk read: `*reached` is the offset where it stopped (at most `length`), so an
    // attempt read reached - start + 1 bytes at most.
    bool SearchAt(const uint8_t* subject, int32_t length, int32_t start, int32_t* spans,
                  int32_t* end, int32_t* reached) const;

  private:
    struct Program;

    // A way out of a state: the anchors it passes, the group ends it sets, then either the byte
    // it consumes (and the state after it) or the end of the match.
    struct Exit {
        bool accepts = false;
        ByteTable bytes;  // a way on: the byte it consumes
        int32_t target = -1;
        int32_t firstAction = 0;  // actions[firstAction ..]: span slots set to the position
        int32_t actionCount = 0;
        int32_t firstAnchor = 0;  // anchors[firstAnchor ..]: must hold at the position
        int32_t anchorCount = 0;
    };

    struct State {
        int32_t firstExit = 0;  // exits[firstExit .. firstExit + exitCount)
        int32_t exitCount = 0;
    };

    // What the walk does at one byte (or at the end) in one state, worked out beforehand where
    // the state's anchors are decided there (or it has none): one entry per byte class in the
    // state's row of `steps`.
    static constexpr uint8_t kTake = 0;          // consume the byte, go on in `row`
    static constexpr uint8_t kNoWay = 1;         // no way: the attempt ends
    static constexpr uint8_t kAccept = 2;        // the match ends here (after the actions)
    static constexpr uint8_t kActions = 4;       // set the spans of actions[firstAction ..]
    static constexpr uint8_t kRemember = 8;      // remember exit `remembered`, which ends here
    static constexpr uint8_t kAnchoredRow = 16;  // anchors not decided here: walk the exits
    // With kTake and no actions: the byte goes back to the same state, and so does every byte
    // of runs[state]; the whole run is taken at once, remembering the end before its last
    // byte when kRemember is set too.
    static constexpr uint8_t kRun = 32;
    // With kTake, no actions and no kRun: the next state has a run, which is taken at once
    // after the byte, as the next state's own kRun step would take it; `exit` is the exit that
    // the run remembers (-1 for none).
    static constexpr uint8_t kIntoRun = 64;
    // Eight bytes, so that the rows of a small pattern fill few cache lines.
    struct Step {
        uint8_t flags = kNoWay;
        uint8_t state = 0;        // kTake: the next state
        uint16_t row = 0;         // kTake: where the next state's row begins
        int16_t exit = -1;        // kActions: the exit taken, whose actions are set; kIntoRun:
                                  // the exit the next state's run remembers
        int16_t remembered = -1;  // kRemember: the exit remembered
    };
    static_assert(kMaxStates <= 256 && kMaxStates * 257 <= 65536 && kMaxStates * kMaxExits <= 32767,
                  "a Step's fields hold every state, row and exit");

    // The latest exit remembered that ends the match, where it was met, and the spans then
    // (out of date once `stale`: the spans changed since they were copied). Until the first
    // copy, `spans` is not written: the spans are still the initial ones, all unset.
    struct Fallback {
        int32_t end = -1;
        int32_t exit = -1;
        bool stale = false;
        bool copied = false;
        int32_t spans[2 * kMaxGroups];
    };

    static void Remember(int32_t remembered, int32_t position, const int32_t* spans,
                         Fallback& fallback);
    template <bool kSpans>
    bool Walk(const uint8_t* subject, int32_t length, int32_t start, int32_t* spans, int32_t* end,
              int32_t* reached) const;
    // The ways AddState walks, kept from state to state so that their storage is reused.
    struct StateWalk {
        struct Pending {
            int32_t at;
            int32_t actionCount;
            int32_t anchorCount;
        };
        Buffer<Pending> pending;
        IntBuffer pathActions;
        Buffer<AnchorCheck> pathAnchors;
    };
    bool AddState(const Program& program, int32_t entry, StateWalk& walk);
    void SplitClasses();
    void FillSteps();
    void MarkRun(int32_t s, const int* representative, const int32_t* members);
    void MarkIntoRuns();
    Step StepOf(const State& state, int32_t taken, int32_t remembered) const;
    // Kept out of line, as the rare steps are, so that the walk's loop stays small.
    [[gnu::noinline]] Step WalkStep(int32_t row, const uint8_t* subject, int32_t length,
                                    int32_t position) const;
    bool AnchorsHold(const Exit& exit, const uint8_t* subject, int32_t length,
                     int32_t position) const;
    void Apply(int32_t firstAction, int32_t actionCount, int32_t position, int32_t* spans) const;

    Buffer<State> states;  // states[0] is the attempt's start
    Buffer<Exit> exits;
    IntBuffer actions;
    Buffer<AnchorCheck> anchors;
    // Bytes that every exit treats alike share a class; classOf[byte] is its class.
    uint8_t classOf[256] = {};
    int32_t classCount = 0;
    // State s has the row of `width` = classCount + 1 entries from s x width: one per class,
    // then one for the end of the subject.
    Buffer<Step> steps;
    // For each state with a run, 256 bytes from runOffset[state]: 1 for each byte that takes the
    // state back to itself with kRun, else 0. A byte each rather than a bit, so that the walk
    // tests a byte of a run with one load.
    ByteBuffer runs;
    int32_t runOffset[kMaxStates] = {};
    int32_t width = 0;
    int32_t groupCount = 0;
};

}  // namespace vexora
