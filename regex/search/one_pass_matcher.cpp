#include "regex/search/one_pass_matcher.h"

#include <algorithm>

#include "regex/analysis/leading_path.h"
#include "regex/base/flags.h"
#include "regex/nodes/anchor_nodes.h"
#include "regex/nodes/group_nodes.h"
#include "regex/nodes/repeat_nodes.h"
#include "regex/nodes/structure_nodes.h"
#include "regex/nodes/text_nodes.h"

namespace vexora {

// The pattern as a program of instructions, each going on at `next`: Consume one byte of a
// set, Split into `next` before `alt` (the tree's order of the two ways), Save the position
// in a span slot, Assert an anchor, Accept (the end of the pattern). Compiled back to front,
// so that each construct is given the instruction it goes on with.
struct OnePassMatcher::Program {
    enum class Op : int32_t { Consume, Split, Save, Assert, Accept };
    struct Instruction {
        Op op = Op::Accept;
        int32_t next = -1;
        int32_t alt = -1;  // Split
        ByteTable bytes;   // Consume
        int32_t slot = 0;  // Save: 2 (g - 1) for the entry of group g, one more for its exit
        AnchorCheck anchor;
    };

    Buffer<Instruction> code;
    int32_t groupCount = 0;
    bool opened[kMaxGroups + 1] = {};
    bool ok = true;

    int32_t Add(const Instruction& instruction) {
        if (code.Count() >= kMaxInstructions) {
            ok = false;
            return -1;
        }
        code.Push(instruction);
        return code.Count() - 1;
    }
    int32_t Consume(const ByteTable& bytes, int32_t next) {
        Instruction instruction;
        instruction.op = Op::Consume;
        instruction.bytes = bytes;
        instruction.next = next;
        return Add(instruction);
    }
    int32_t Split(int32_t first, int32_t second) {
        Instruction instruction;
        instruction.op = Op::Split;
        instruction.next = first;
        instruction.alt = second;
        return Add(instruction);
    }

    int32_t Compile(const RegexNode* node, int32_t next);
    int32_t CompileRepeat(const RegexNode* child, int32_t min, int32_t extra, int32_t next);
};

namespace {

// The bytes \w matches, for the word boundaries.
const ByteTable& WordBytes() {
    static const ByteTable words = [] {
        ByteTable table;
        for (int c = 0; c < 256; ++c) {
            if (IsWordByte(static_cast<uint8_t>(c))) table.Add(static_cast<uint8_t>(c));
        }
        return table;
    }();
    return words;
}

ByteTable TableOf(const CharSetNode* set) {
    return set->Members();
}

template <typename Node>
ByteTable TableOf(const Node* set) {
    ByteTable table;
    for (int c = 0; c < 256; ++c) {
        if (set->Contains(static_cast<uint8_t>(c))) table.Add(static_cast<uint8_t>(c));
    }
    return table;
}

bool Disjoint(const ByteTable& a, const ByteTable& b) {
    for (int k = 0; k < 4; ++k) {
        if ((a.bits[k] & b.bits[k]) != 0) return false;
    }
    return true;
}

// Whether the subtree may match without consuming a byte (so anything the program does not
// take counts as such).
bool MayMatchEmpty(const RegexNode* node) {
    if (auto* sequence = As<SequenceNode>(node)) {
        for (int32_t k = 0; k < sequence->items.Count(); ++k) {
            if (!MayMatchEmpty(sequence->items[k])) return false;
        }
        return true;
    }
    if (auto* alternation = As<AlternationNode>(node)) {
        for (int32_t k = 0; k < alternation->alternatives.Count(); ++k) {
            if (MayMatchEmpty(alternation->alternatives[k])) return true;
        }
        return false;
    }
    if (auto* literal = As<LiteralNode>(node)) return literal->text.Count() == 0;
    if (As<CharSetNode>(node) != nullptr) return false;
    if (As<PosixClassNode>(node) != nullptr) return false;
    if (auto* greedy = As<GreedyRepeatNode>(node))
        return greedy->min == 0 || MayMatchEmpty(greedy->child);
    if (auto* exact = As<ExactRepeatNode>(node))
        return exact->count == 0 || MayMatchEmpty(exact->child);
    return true;
}

}  // namespace

int32_t OnePassMatcher::Program::Compile(const RegexNode* node, int32_t next) {
    if (!ok || node == nullptr) {
        ok = false;
        return -1;
    }
    if (auto* sequence = As<SequenceNode>(node)) {
        if (sequence->rightToLeft) ok = false;
        for (int32_t k = sequence->items.Count() - 1; k >= 0 && ok; --k)
            next = Compile(sequence->items[k], next);
        return next;
    }
    if (auto* alternation = As<AlternationNode>(node)) {
        const int32_t count = alternation->alternatives.Count();
        if (count == 0) {
            ok = false;
            return -1;
        }
        int32_t rest = Compile(alternation->alternatives[count - 1], next);
        for (int32_t k = count - 2; k >= 0 && ok; --k)
            rest = Split(Compile(alternation->alternatives[k], next), rest);
        return rest;
    }
    if (auto* literal = As<LiteralNode>(node)) {
        if (literal->rightToLeft) ok = false;
        for (int32_t k = literal->text.Count() - 1; k >= 0 && ok; --k) {
            ByteTable byte;
            AddByte(byte, literal->text[k], literal->ignoreCase != 0);
            next = Consume(byte, next);
        }
        return next;
    }
    if (auto* set = As<CharSetNode>(node)) {
        if (set->rightToLeft) ok = false;
        return Consume(TableOf(set), next);
    }
    if (auto* posix = As<PosixClassNode>(node)) {
        if (posix->rightToLeft) ok = false;
        return Consume(TableOf(posix), next);
    }
    if (auto* marker = As<CaptureMarkerNode>(node)) {
        const int32_t group = marker->group;
        if (group < 1 || group > groupCount || (!marker->isClose && opened[group])) {
            ok = false;  // group 0's own records, or a group that occurs twice
            return -1;
        }
        if (!marker->isClose) opened[group] = true;
        Instruction save;
        save.op = Op::Save;
        save.slot = 2 * (group - 1) + (marker->isClose ? 1 : 0);
        save.next = next;
        return Add(save);
    }
    if (auto* anchor = As<AnchorNode>(node)) {
        Instruction check;
        check.op = Op::Assert;
        check.anchor = {static_cast<int32_t>(anchor->kind), anchor->positive != 0, 0};
        check.next = next;
        return Add(check);
    }
    if (As<EmptyNode>(node) != nullptr) return next;
    // A repetition whose body may match nothing drops such iterations, which a program of
    // plain choices does not model; one that repeats the body a great many times is too large.
    if (auto* exact = As<ExactRepeatNode>(node)) {
        if (MayMatchEmpty(exact->child) || exact->count > kMaxInstructions) {
            ok = false;
            return -1;
        }
        return CompileRepeat(exact->child, exact->count, 0, next);
    }
    if (auto* greedy = As<GreedyRepeatNode>(node)) {
        if (MayMatchEmpty(greedy->child) || greedy->min > kMaxInstructions) {
            ok = false;
            return -1;
        }
        return CompileRepeat(greedy->child, greedy->min, greedy->extra, next);
    }
    ok = false;  // any other construct: the pattern does not qualify
    return -1;
}

// `min` bodies, then `extra` more, each optional and tried first (greedy): without a bound,
// one Split that loops back over the body.
int32_t OnePassMatcher::Program::CompileRepeat(const RegexNode* child, int32_t min, int32_t extra,
                                               int32_t next) {
    int32_t rest = next;
    if (extra == kUnbounded - min) {
        const int32_t loop = Split(-1, next);
        if (!ok) return -1;
        const int32_t body = Compile(child, loop);
        if (!ok) return -1;
        code[loop].next = body;
        rest = loop;
    } else {
        if (extra > kMaxInstructions) {
            ok = false;
            return -1;
        }
        for (int32_t k = 0; k < extra && ok; ++k) rest = Split(Compile(child, rest), next);
    }
    for (int32_t k = 0; k < min && ok; ++k) rest = Compile(child, rest);
    return ok ? rest : -1;
}

void OnePassMatcher::Reset() {
    states = Buffer<State>();
    exits = Buffer<Exit>();
    steps = Buffer<Step>();
    runs = ByteBuffer();
    for (uint8_t& c : classOf) c = 0;
    classCount = 0;
    width = 0;
    actions = IntBuffer();
    anchors = Buffer<AnchorCheck>();
    groupCount = 0;
}

void OnePassMatcher::Build(const RegexNode* root, int32_t groups, int32_t flags) {
    Reset();
    if (root == nullptr || (flags & RightToLeft) != 0 || groups > kMaxGroups) return;
    Program program;
    program.groupCount = groups;
    Program::Instruction accept;
    accept.op = Program::Op::Accept;
    const int32_t entry = program.Compile(root, program.Add(accept));
    if (!program.ok || entry < 0) return;
    groupCount = groups;
    // The states: one per instruction where the program goes on after a byte (and the
    // start), so that the bytes a repetition loops over take its state back to itself.
    IntBuffer stateOf;
    stateOf.Resize(program.code.Count(), -1);
    IntBuffer entries;
    entries.Push(entry);
    stateOf[entry] = 0;
    StateWalk walk;
    for (int32_t s = 0; s < entries.Count(); ++s) {
        const int32_t firstNew = exits.Count();
        if (!AddState(program, entries[s], walk)) {
            Reset();
            return;
        }
        for (int32_t e = firstNew; e < exits.Count(); ++e) {
            Exit& exit = exits[e];
            if (exit.accepts) continue;
            // Until here the target is the Consume instruction.
            const int32_t after = program.code[exit.target].next;
            if (stateOf[after] < 0) {
                if (entries.Count() == kMaxStates) {
                    Reset();
                    return;
                }
                stateOf[after] = entries.Count();
                entries.Push(after);
            }
            exit.target = stateOf[after];
        }
    }
    SplitClasses();
    FillSteps();
    states.ShrinkToFit();  // built once and only read from here on
    exits.ShrinkToFit();
    anchors.ShrinkToFit();
    steps.ShrinkToFit();
}

// The state whose ways are those of the program from `entry`: walks every way in the tree's
// order up to the byte it consumes or the end of the pattern, with the anchors and group ends
// it passes. Its ways on must begin with disjoint bytes.
bool OnePassMatcher::AddState(const Program& program, int32_t entry, StateWalk& walk) {
    using Pending = StateWalk::Pending;
    Buffer<Pending>& pending = walk.pending;
    IntBuffer& pathActions = walk.pathActions;
    Buffer<AnchorCheck>& pathAnchors = walk.pathAnchors;
    pending.Truncate(0);
    State state;
    state.firstExit = exits.Count();
    // Every cycle of the program passes a Consume, so the walk ends; the bound only keeps a
    // pattern with very many ways from costing much to analyse.
    int32_t walked = 4 * kMaxInstructions;
    pending.Push({entry, 0, 0});
    while (pending.Count() > 0) {
        const Pending way = pending.Pop({});
        pathActions.Truncate(way.actionCount);
        pathAnchors.Truncate(way.anchorCount);
        int32_t at = way.at;
        for (;;) {
            if (--walked < 0) return false;
            const Program::Instruction& instruction = program.code[at];
            if (instruction.op == Program::Op::Save) {
                pathActions.Push(instruction.slot);
            } else if (instruction.op == Program::Op::Assert) {
                pathAnchors.Push(instruction.anchor);
            } else if (instruction.op == Program::Op::Split) {
                pending.Push({instruction.alt, pathActions.Count(), pathAnchors.Count()});
            } else {
                break;
            }
            at = instruction.next;
        }
        if (state.exitCount == kMaxExits || pathActions.Count() > 255) return false;
        Exit exit;
        exit.accepts = program.code[at].op == Program::Op::Accept;
        exit.bytes = program.code[at].bytes;
        exit.target = at;
        exit.firstAction = actions.Count();
        exit.actionCount = pathActions.Count();
        for (int32_t k = 0; k < pathActions.Count(); ++k) actions.Push(pathActions[k]);
        exit.firstAnchor = anchors.Count();
        exit.anchorCount = pathAnchors.Count();
        for (int32_t k = 0; k < pathAnchors.Count(); ++k) anchors.Push(pathAnchors[k]);
        for (int32_t k = state.firstExit; k < exits.Count(); ++k) {
            if (!exits[k].accepts && !exit.accepts && !Disjoint(exits[k].bytes, exit.bytes))
                return false;  // two ways on for one byte
        }
        exits.Push(exit);
        ++state.exitCount;
    }
    states.Push(state);
    return true;
}

// The byte classes: bytes that lie in the same sets of every way on. Each set splits the
// classes into the bytes in it and those not.
void OnePassMatcher::SplitClasses() {
    // The classes as byte tables, each split by every distinct set an exit consumes: a class
    // that holds bytes both in and outside the set becomes two. At most 256 classes.
    uint64_t classes[256][4];  // only the first `count` are set
    for (uint64_t& word : classes[0]) word = ~uint64_t{0};
    int32_t count = 1;
    // A set that already split the classes splits none again: every class lies in it or
    // outside it. Line anchors split them by the line feed and the carriage return too, and
    // word boundaries by the word bytes, so that an anchor that the byte after a position
    // decides is decided alike for a whole class (see DecidedAnchor).
    bool lines = false;
    bool boundaries = false;
    for (int32_t k = 0; k < anchors.Count(); ++k) {
        const auto kind = static_cast<AnchorKind>(anchors[k].kind);
        lines = lines || kind == AnchorKind::LineStart || kind == AnchorKind::LineEnd;
        boundaries = boundaries || kind == AnchorKind::WordBoundary;
    }
    const int32_t splits = exits.Count() + 3;
    for (int32_t e = 0; e < splits; ++e) {
        ByteTable bytes;
        if (e < exits.Count()) {
            if (exits[e].accepts) continue;
            bytes = exits[e].bytes;
        } else if (e < exits.Count() + 2) {
            if (!lines) continue;
            bytes.Add(e == exits.Count() ? '\n' : '\r');
        } else {
            if (!boundaries) continue;
            bytes = WordBytes();
        }
        const int32_t before = count;
        for (int32_t k = 0; k < before; ++k) {
            uint64_t in[4];
            uint64_t out[4];
            bool hasIn = false;
            bool hasOut = false;
            for (int w = 0; w < 4; ++w) {
                in[w] = classes[k][w] & bytes.bits[w];
                out[w] = classes[k][w] & ~bytes.bits[w];
                hasIn = hasIn || in[w] != 0;
                hasOut = hasOut || out[w] != 0;
            }
            if (!hasIn || !hasOut) continue;
            for (int w = 0; w < 4; ++w) {
                classes[k][w] = in[w];
                classes[count][w] = out[w];
            }
            ++count;
        }
    }
    // Numbered in the order of their lowest bytes, so that byte 0's class is class 0.
    int32_t lowest[256];
    int32_t order[256];
    for (int32_t k = 0; k < count; ++k) {
        int w = 0;
        while (classes[k][w] == 0) ++w;
        lowest[k] = 64 * w + __builtin_ctzll(classes[k][w]);
        order[k] = k;
    }
    std::sort(order, order + count, [&](int32_t x, int32_t y) { return lowest[x] < lowest[y]; });
    for (int32_t id = 0; id < count; ++id) {
        const uint64_t* members = classes[order[id]];
        for (int w = 0; w < 4; ++w) {
            for (uint64_t bits = members[w]; bits != 0; bits &= bits - 1)
                classOf[64 * w + __builtin_ctzll(bits)] = static_cast<uint8_t>(id);
        }
    }
    classCount = count;
}

// The step a state takes by its exit `taken` (local; -1: none), remembering its exit
// `remembered` (local; -1: none).
OnePassMatcher::Step OnePassMatcher::StepOf(const State& state, int32_t taken,
                                            int32_t remembered) const {
    Step step;
    if (taken < 0) return step;  // kNoWay
    const Exit& exit = exits[state.firstExit + taken];
    step.flags = exit.accepts ? kAccept : kTake;
    if (exit.actionCount > 0) {
        step.flags |= kActions;
        step.exit = static_cast<int16_t>(state.firstExit + taken);
    }
    if (!exit.accepts) {
        step.state = static_cast<uint8_t>(exit.target);
        step.row = static_cast<uint16_t>(exit.target * width);
        if (remembered >= 0) {
            step.flags |= kRemember;
            step.remembered = static_cast<int16_t>(state.firstExit + remembered);
        }
    }
    return step;
}

namespace {

// What the bytes that lead into a state have in common, as far as anchors ask: known is false
// for the start, which is also entered without a byte.
struct LeadIn {
    bool known = false;
    bool words = true;     // all word bytes
    bool others = true;    // no word byte
    bool noBreaks = true;  // neither a line feed nor a carriage return
    bool feeds = true;     // all line feeds
    bool returns = true;   // all carriage returns
    bool noReturn = true;  // no carriage return
};

LeadIn LeadInOf(const ByteTable* bytes) {
    LeadIn lead;
    lead.known = bytes != nullptr;
    if (bytes == nullptr) return lead;
    const ByteTable& words = WordBytes();
    bool anyWord = false;
    bool anyOther = false;
    for (int w = 0; w < 4; ++w) {
        anyWord = anyWord || (bytes->bits[w] & words.bits[w]) != 0;
        anyOther = anyOther || (bytes->bits[w] & ~words.bits[w]) != 0;
    }
    const int32_t count = bytes->Count();
    const bool feed = bytes->Has('\n');
    const bool carriage = bytes->Has('\r');
    lead.words = !anyOther;
    lead.others = !anyWord;
    lead.noBreaks = !feed && !carriage;
    lead.feeds = count == 0 || (count == 1 && feed);
    lead.returns = count == 0 || (count == 1 && carriage);
    lead.noReturn = !carriage;
    return lead;
}

// How an anchor turns out at a position before a byte `next` of the subject (not at its end),
// after a byte of which `lead` tells: 1 when it holds, 0 when it does not, -1 when that depends
// on more than those.
int DecidedAnchor(const AnchorCheck& anchor, uint8_t next, const LeadIn& lead) {
    int holds = -1;
    switch (static_cast<AnchorKind>(anchor.kind)) {
        case AnchorKind::TextStart:
            if (lead.known) holds = 0;  // a byte was consumed before the position
            break;
        case AnchorKind::TextEnd:
            holds = 0;
            break;
        case AnchorKind::LineStart:
            if (!lead.known)
                holds = -1;
            else if (lead.noBreaks)
                holds = 0;
            else if (lead.feeds)
                holds = 1;
            else if (lead.returns)
                holds = next != '\n';
            break;
        case AnchorKind::LineEnd:
            if (next == '\r')
                holds = 1;
            else if (next != '\n')
                holds = 0;
            else if (lead.known && lead.noReturn)
                holds = 1;
            else if (lead.known && lead.returns)
                holds = 0;
            break;
        case AnchorKind::WordBoundary:
            if (lead.known && lead.words)
                holds = !IsWordByte(next);
            else if (lead.known && lead.others)
                holds = IsWordByte(next);
            break;
        case AnchorKind::UnicodeWordBoundary:
            break;  // the code points around decide, not one byte
    }
    if (holds < 0) return -1;
    return (holds != 0) == anchor.positive ? 1 : 0;
}

}  // namespace

// The rows: per class, the first exit in order that ends the match or consumes a byte of the
// class, and the first exit after it that ends the match; at the end of the subject, the first
// exit that ends the match. A state with anchors has such a step for the classes at which each
// of its anchors is decided by the byte there and by the bytes that lead into the state, the
// exits whose anchors fail left out; its other entries walk its exits (kAnchoredRow).
void OnePassMatcher::FillSteps() {
    width = classCount + 1;
    int representative[256] = {};
    for (int c = 255; c >= 0; --c) representative[classOf[c]] = c;
    // The bytes consumed into each state, when there are anchors; the start is also entered
    // without one.
    Buffer<ByteTable> before;
    if (anchors.Count() > 0) {
        before.Resize(states.Count(), ByteTable{});
        for (int32_t e = 0; e < exits.Count(); ++e) {
            if (!exits[e].accepts) before[exits[e].target].Merge(exits[e].bytes);
        }
    }
    int32_t classSizes[256] = {};
    for (int c = 0; c < 256; ++c) ++classSizes[classOf[c]];
    Step anchored;
    anchored.flags = kAnchoredRow;
    steps.Resize(states.Count() * width, Step{});
    for (int32_t s = 0; s < states.Count(); ++s) {
        const State& state = states[s];
        Step* row = steps.Data() + s * width;
        const LeadIn entered = LeadInOf(s == 0 || anchors.Count() == 0 ? nullptr : &before[s]);
        for (int32_t k = 0; k <= classCount; ++k) {
            const auto next = static_cast<uint8_t>(k < classCount ? representative[k] : 0);
            int32_t taken = -1;
            int32_t remembered = -1;
            bool decided = true;
            for (int32_t x = 0; x < state.exitCount && decided; ++x) {
                const Exit& exit = exits[state.firstExit + x];
                const bool takes = exit.accepts || (k < classCount && exit.bytes.Has(next));
                if (!takes || (taken >= 0 && !exit.accepts)) continue;
                bool holds = true;
                for (int32_t a = 0; a < exit.anchorCount && holds; ++a) {
                    const int outcome =
                        k < classCount ? DecidedAnchor(anchors[exit.firstAnchor + a], next, entered)
                                       : -1;
                    decided = outcome >= 0;
                    holds = outcome == 1;
                }
                if (!holds) continue;
                if (taken < 0) {
                    taken = x;
                    if (exit.accepts) break;
                } else if (taken >= 0 && exit.accepts) {
                    remembered = x;
                    break;
                }
            }
            row[k] = decided ? StepOf(state, taken, remembered) : anchored;
        }
        MarkRun(s, representative, classSizes);
    }
    MarkIntoRuns();
}

// The steps without actions that take a byte into another state with a run: they take the run
// too, which saves the walk a step at the start of every run it enters (the digits after a
// sign or a point, the rest of a word).
void OnePassMatcher::MarkIntoRuns() {
    // Each state's first step of its run, if it has one.
    Buffer<int32_t> runClass;
    runClass.Resize(states.Count(), -1);
    for (int32_t s = 0; s < states.Count(); ++s) {
        const Step* row = steps.Data() + s * width;
        for (int32_t c = 0; c < classCount && runClass[s] < 0; ++c) {
            if (row[c].flags & kRun) runClass[s] = c;
        }
    }
    for (int32_t s = 0; s < states.Count(); ++s) {
        Step* row = steps.Data() + s * width;
        for (int32_t k = 0; k < classCount; ++k) {
            Step& step = row[k];
            if ((step.flags & ~kRemember) != kTake || step.state == s) continue;
            if (runClass[step.state] < 0) continue;
            const Step* runStep = steps.Data() + step.state * width + runClass[step.state];
            step.flags |= kIntoRun;
            step.exit = (runStep->flags & kRemember) != 0 ? runStep->remembered : int16_t{-1};
        }
    }
}

// The classes whose step takes state `s` back to itself without actions and with the same end
// remembered as the widest such class: their bytes form the state's run, so that the run's last
// byte remembers what its first does. (The others, as the carriage return where $ holds before
// it, take their own steps.)
void OnePassMatcher::MarkRun(int32_t s, const int* representative, const int32_t* members) {
    Step* row = steps.Data() + s * width;
    const Step* widest = nullptr;
    int32_t widestCount = 0;
    for (int32_t k = 0; k < classCount; ++k) {
        const Step& step = row[k];
        if ((step.flags & ~kRemember) != kTake || step.state != s) continue;
        if (members[k] > widestCount) {
            widest = &step;
            widestCount = members[k];
        }
    }
    if (widest == nullptr) return;
    const Step reference = *widest;
    runOffset[s] = runs.Count();
    runs.Resize(runOffset[s] + 256, 0);
    uint8_t* run = runs.Data() + runOffset[s];
    bool inRun[256] = {};
    for (int32_t k = 0; k < classCount; ++k) {
        Step& step = row[k];
        if ((step.flags & ~kRemember) != kTake || step.state != s ||
            step.flags != reference.flags || step.remembered != reference.remembered)
            continue;
        step.flags |= kRun;
        inRun[classOf[representative[k]]] = true;
    }
    for (int c = 0; c < 256; ++c) run[c] = inRun[classOf[c]] ? 1 : 0;
}

inline bool OnePassMatcher::AnchorsHold(const Exit& exit, const uint8_t* subject, int32_t length,
                                        int32_t position) const {
    for (int32_t k = 0; k < exit.anchorCount; ++k) {
        if (!Holds(anchors[exit.firstAnchor + k], subject, length, position)) return false;
    }
    return true;
}

// The step of the state whose row begins at `row`, which has anchors, at `position`: its first
// exit whose anchors hold and that ends the match or consumes the byte there, remembering the
// first such exit after it that ends the match.
OnePassMatcher::Step OnePassMatcher::WalkStep(int32_t row, const uint8_t* subject, int32_t length,
                                              int32_t position) const {
    const State& state = states[row / width];
    int32_t taken = -1;
    int32_t remembered = -1;
    for (int32_t k = 0; k < state.exitCount; ++k) {
        const Exit& exit = exits[state.firstExit + k];
        if (taken >= 0 && !exit.accepts) continue;
        if (taken < 0 && !exit.accepts &&
            (position >= length || !exit.bytes.Has(subject[position])))
            continue;
        if (!AnchorsHold(exit, subject, length, position)) continue;
        if (taken >= 0) {
            remembered = k;
            break;
        }
        taken = k;
        if (exit.accepts) break;
    }
    return StepOf(state, taken, remembered);
}

// Sets the group ends a way passes: an entry opens its group afresh, as the tree's record
// does, with no exit yet.
inline void OnePassMatcher::Apply(int32_t firstAction, int32_t actionCount, int32_t position,
                                  int32_t* spans) const {
    for (int32_t k = 0; k < actionCount; ++k) {
        const int32_t slot = actions[firstAction + k];
        spans[slot] = position;
        if ((slot & 1) == 0) spans[slot + 1] = -1;
    }
}

// Remembers the exit `remembered` that ends the match at `position`, with the spans there.
inline void OnePassMatcher::Remember(int32_t remembered, int32_t position, const int32_t* spans,
                                     Fallback& fallback) {
    if (fallback.stale) {
        for (int32_t k = 0; k < 2 * kMaxGroups; ++k) fallback.spans[k] = spans[k];
        fallback.stale = false;
        fallback.copied = true;
    }
    fallback.end = position;
    fallback.exit = remembered;
}

// The walk, with the groups' spans kept when `kSpans` holds and only the end otherwise; where
// it stopped goes to `reached` when that is not null.
template <bool kSpans>
inline bool OnePassMatcher::Walk(const uint8_t* subject, int32_t length, int32_t start,
                                 int32_t* spans, int32_t* end, int32_t* reached) const {
    Fallback fallback;
    if constexpr (kSpans) {
        for (int32_t k = 0; k < 2 * kMaxGroups; ++k) spans[k] = -1;
    }
    // Remembers the exit `remembered`, which ends the match at `position`.
    auto remember = [&](int32_t remembered, const uint8_t* position) {
        if constexpr (kSpans) {
            Remember(remembered, static_cast<int32_t>(position - subject), spans, fallback);
        } else {
            fallback.end = static_cast<int32_t>(position - subject);
        }
    };
    const Step* table = steps.Data();
    const Step* row = table;
    Step walked;  // the step of a state with anchors
    const uint8_t* at = subject + start;
    const uint8_t* stop = subject + length;
    for (;;) {
        const Step* step = row + (at < stop ? classOf[*at] : classCount);
        const uint8_t flags = step->flags;
        // The most frequent steps first: a run of bytes that the state loops over, then a byte
        // taken without actions (and perhaps the run after it); either may leave an end of the
        // match to go back to.
        if (flags & kRun) {
            const uint8_t* run = runs.Data() + runOffset[step->state];
            ++at;
            while (at < stop && run[*at] != 0) ++at;
            if (flags & kRemember) remember(step->remembered, at - 1);
            row = table + step->row;
            continue;
        }
        if ((flags & ~(kRemember | kIntoRun)) == kTake) {
            if (flags & kRemember) remember(step->remembered, at);
            row = table + step->row;
            ++at;
            if (flags & kIntoRun) {
                const uint8_t* run = runs.Data() + runOffset[step->state];
                const uint8_t* first = at;
                while (at < stop && run[*at] != 0) ++at;
                if (step->exit >= 0 && at != first) remember(step->exit, at - 1);
            }
            continue;
        }
        const auto position = static_cast<int32_t>(at - subject);
        if (flags & kAnchoredRow) {
            walked = WalkStep(static_cast<int32_t>(row - table), subject, length, position);
            step = &walked;
        }
        if (step->flags & kNoWay) break;
        if (step->flags & kRemember) remember(step->remembered, at);
        if constexpr (kSpans) {
            if (step->flags & kActions) {
                const Exit& taken = exits[step->exit];
                Apply(taken.firstAction, taken.actionCount, position, spans);
                fallback.stale = true;
            }
        }
        if (step->flags & kAccept) {
            if (reached != nullptr) *reached = position;
            *end = position;
            return true;
        }
        row = table + step->row;
        ++at;
    }
    if (reached != nullptr) *reached = static_cast<int32_t>(at - subject);
    if (fallback.end < 0) return false;
    if constexpr (kSpans) {
        for (int32_t k = 0; k < 2 * kMaxGroups; ++k)
            spans[k] = fallback.copied ? fallback.spans[k] : -1;
        const Exit& exit = exits[fallback.exit];
        Apply(exit.firstAction, exit.actionCount, fallback.end, spans);
    }
    *end = fallback.end;
    return true;
}

bool OnePassMatcher::MatchAt(const uint8_t* subject, int32_t length, int32_t start, int32_t* spans,
                             int32_t* end) const {
    return Walk<true>(subject, length, start, spans, end, nullptr);
}

bool OnePassMatcher::MatchEnd(const uint8_t* subject, int32_t length, int32_t start,
                              int32_t* end) const {
    return Walk<false>(subject, length, start, nullptr, end, nullptr);
}

bool OnePassMatcher::SearchAt(const uint8_t* subject, int32_t length, int32_t start, int32_t* spans,
                              int32_t* end, int32_t* reached) const {
    return spans != nullptr ? Walk<true>(subject, length, start, spans, end, reached)
                            : Walk<false>(subject, length, start, nullptr, end, reached);
}

}  // namespace vexora
