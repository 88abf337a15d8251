#include "regex/analysis/memo_plan.h"

#include <algorithm>
#include <bit>
#include <unordered_set>
#include <vector>

#include "regex/nodes/group_nodes.h"
#include "regex/nodes/repeat_nodes.h"
#include "regex/nodes/structure_nodes.h"
#include "regex/nodes/text_nodes.h"

namespace vexora {

namespace {

// The repetitions around a place in the tree whose modes a key there takes in, innermost
// first.
struct Scope {
    int32_t depth = 0;
    int32_t slots[kMaxMemoScopeDepth] = {};
    int32_t firstModes[kMaxMemoScopeDepth] = {};
    int32_t firstSteps[kMaxMemoScopeDepth] = {};
    int32_t strides[kMaxMemoScopeDepth] = {};
    int32_t regrowing = 0;  // see MemoScope
    int64_t contexts = 1;   // the product of their mode counts
    // The product of the mode counts of every repetition around, also past a barrier: how
    // many times over a state here may be visited at one position without a record.
    int64_t weight = 1;
    // Nothing inside can be memoized: what follows depends on an iteration count the key does
    // not hold (inside a bounded or lazy repetition, or under too many modes).
    bool barrier = false;
};

// How Planner::Descend changes the scope for a child.
enum class Entry { Same, Barrier, Fresh, Inside, FreshInside };

// Whether a node for which `found` holds stands in the tree under `root` (walked with a stack
// of its own, as the planner walks).
template <typename Found>
bool HoldsNode(const RegexNode* root, Found found) {
    std::vector<const RegexNode*> stack{root};
    while (!stack.empty()) {
        const RegexNode* node = stack.back();
        stack.pop_back();
        if (node == nullptr) continue;
        if (found(node)) return true;
        if (const auto* conditional = As<ConditionalNode>(node)) {
            stack.push_back(conditional->condition);
            stack.push_back(conditional->yes);
            stack.push_back(conditional->no);
        } else if (const auto* sequence = As<SequenceNode>(node)) {
            for (int32_t k = 0; k < sequence->items.Count(); ++k)
                stack.push_back(sequence->items[k]);
        } else if (const auto* alternation = As<AlternationNode>(node)) {
            for (int32_t k = 0; k < alternation->alternatives.Count(); ++k)
                stack.push_back(alternation->alternatives[k]);
        } else if (const auto* look = As<LookAroundNode>(node)) {
            stack.push_back(look->child);
        } else if (const auto* atomic = As<AtomicGroupNode>(node)) {
            stack.push_back(atomic->child);
        } else if (const auto* exact = As<ExactRepeatNode>(node)) {
            stack.push_back(exact->child);
        } else if (const auto* repeat = BoundsOf(node)) {
            stack.push_back(repeat->child);
        }
    }
    return false;
}

// Whether a back-reference or a condition on a group stands under `root`.
bool ReadsGroups(const RegexNode* root) {
    return HoldsNode(root, [](const RegexNode* node) {
        const auto* conditional = As<ConditionalNode>(node);
        return As<BackReferenceNode>(node) != nullptr ||
               (conditional != nullptr && conditional->group >= 0);
    });
}

}  // namespace

bool HoldsGroups(const RegexNode* root) {
    return HoldsNode(root, [](const RegexNode* node) {
        const auto* marker = As<CaptureMarkerNode>(node);
        return (marker != nullptr && marker->group > 0) || As<RecursionNode>(node) != nullptr;
    });
}

namespace {

// The walk does not recurse: a tree may nest as deep as the grammar allows groups to, and it
// is walked on threads with little stack. Each node waits on the heap with the scope it stands
// in (an index into `scopes`) and the number of look-arounds, atomic groups and possessive
// repetitions around it.
class Planner {
  public:
    MemoPlan plan;
    bool usable = true;  // no construct that makes the whole pattern unmemoizable
    // The pattern reads what groups hold (a back-reference, a condition on a group): then only
    // the states inside a group that keeps one way and reads no group are memoized, whose
    // future is the rest of that group.
    bool readsGroups = false;
    bool linear = true;

    void Run(RegexNode* root);
    int64_t States() const { return plan.keys + unrolled; }

  private:
    struct Task {
        RegexNode* node;
        int32_t scope;
        int32_t isolated;
        bool oneWayGroup;
        bool readFree;
        bool groupEnds;
    };
    void Walk(RegexNode* node);
    // A look-around or an atomic group: its child in a scope of its own.
    void EnterOneWayGroup(RegexNode* child, bool negative) {
        ++isolated;
        const bool around = oneWayGroup;
        const bool free = readFree;
        const bool ends = groupEnds;
        oneWayGroup = true;
        readFree = !ReadsGroups(child);
        // What a negative look-around's child captures is dropped with the child's success.
        groupEnds = !HoldsGroups(child) || negative;
        Descend(child, Entry::Fresh);
        oneWayGroup = around;
        readFree = free;
        groupEnds = ends;
        --isolated;
    }
    void Push(RegexNode* node) {
        tasks.push_back({node, scopeIndex, isolated, oneWayGroup, readFree, groupEnds});
    }
    int32_t NewSlot() { return plan.modeSlots++; }
    void Memoize(MemoScope& scope);
    // Memoizes a bounded repetition that has a choice (a count it may take or leave) at its
    // entry.
    void MemoizeEntry(RepeatBounds& repeat);
    // Counts `states` more states that searches may visit at each position without a record:
    // the bytes of a literal, the iterations of a repetition over one byte with a bound.
    void Unrolled(int64_t states);
    // Walks `child` in the scope that `entry` makes of the current one; for Inside and
    // FreshInside, inside a repetition that gives its child `modes` modes in `slot`.
    void Descend(RegexNode* child, Entry entry, int32_t slot = -1, int32_t firstMode = -1,
                 int64_t modes = 0, bool regrowing = false, int32_t firstStep = 0);
    void AddRepetition(int32_t slot, int32_t firstMode, int64_t modes, bool regrowing,
                       int32_t firstStep);
    // The modes a repetition gives its child and how they go, by its kind and bounds.
    void DescendRepetition(RepeatBounds& repeat, bool greedy);

    int64_t unrolled = 0;  // see Unrolled
    Scope current;         // the scope of the node being walked, scopes[scopeIndex]
    int32_t scopeIndex = 0;
    int32_t isolated = 0;  // look-arounds, atomic groups and possessive repetitions around
    // The innermost of them is a look-around or an atomic group (not a possessive repetition).
    bool oneWayGroup = false;
    // The innermost of them reads no group (see readsGroups).
    bool readFree = false;
    // The innermost of them is a look-around or an atomic group that holds no capture group:
    // its states may record where it ends (LogGroupEndState).
    bool groupEnds = false;
    std::vector<Scope> scopes;
    std::vector<Task> tasks;
    std::unordered_set<const RegexNode*> visited;
};

void Planner::Run(RegexNode* root) {
    scopes.push_back(Scope());
    auto* sequence = As<SequenceNode>(root);
    if (readsGroups && sequence != nullptr && sequence->rightToLeft == 0) {
        // What groups a pattern reads does not matter to the states of the items before the
        // first one that reads a group or holds a group that is read, nor to those of the
        // items after the last one that reads: nothing after them reads a group that was set
        // before them. They are memoized as a group's that reads none.
        visited.insert(root);
        std::vector<int32_t> read;
        HoldsNode(root, [&read](const RegexNode* node) {
            if (const auto* reference = As<BackReferenceNode>(node))
                read.push_back(reference->group);
            if (const auto* conditional = As<ConditionalNode>(node);
                conditional && conditional->group >= 0)
                read.push_back(conditional->group);
            return false;
        });
        const NodeList& items = sequence->items;
        int32_t first = items.Count();
        int32_t last = -1;
        for (int32_t k = 0; k < items.Count(); ++k) {
            const bool reads = ReadsGroups(items[k]);
            const bool holdsRead = HoldsNode(items[k], [&read](const RegexNode* node) {
                const auto* marker = As<CaptureMarkerNode>(node);
                return (marker != nullptr &&
                        std::find(read.begin(), read.end(), marker->group) != read.end()) ||
                       As<RecursionNode>(node) != nullptr;
            });
            if ((reads || holdsRead) && first == items.Count()) first = k;
            if (reads) last = k;
        }
        for (int32_t k = items.Count() - 1; k >= 0; --k)
            tasks.push_back({items[k], 0, 0, false, k < first || k > last, false});
    } else {
        tasks.push_back({root, 0, 0, false, false, false});
    }
    while (!tasks.empty() && usable) {
        const Task task = tasks.back();
        tasks.pop_back();
        scopeIndex = task.scope;
        current = scopes[static_cast<size_t>(task.scope)];
        isolated = task.isolated;
        oneWayGroup = task.oneWayGroup;
        readFree = task.readFree;
        groupEnds = task.groupEnds;
        Walk(task.node);
    }
}

// Weights and state counts stop growing here, far past any limit they are held against.
constexpr int64_t kWeightCap = int64_t{1} << 40;

int64_t CappedProduct(int64_t a, int64_t b) {
    if (a <= 0 || b <= 0) return 0;
    return a > kWeightCap / b ? kWeightCap : std::min(a * b, kWeightCap);
}

bool Unbounded(const RepeatBounds& repeat) {
    return repeat.extra == kUnbounded - repeat.min;
}

void Planner::AddRepetition(int32_t slot, int32_t firstMode, int64_t modes, bool regrowing,
                            int32_t firstStep) {
    if (current.barrier || current.depth >= kMaxMemoScopeDepth || modes <= 0 ||
        current.contexts * modes > kMaxMemoContexts) {
        const int64_t weight = current.weight;
        current = Scope();
        current.barrier = true;
        current.weight = weight;
        return;
    }
    const auto count = static_cast<int32_t>(modes);
    for (int32_t k = current.depth; k > 0; --k) {
        current.slots[k] = current.slots[k - 1];
        current.firstModes[k] = current.firstModes[k - 1];
        current.firstSteps[k] = current.firstSteps[k - 1];
        current.strides[k] = current.strides[k - 1] * count;
    }
    current.slots[0] = slot;
    current.firstModes[0] = firstMode;
    current.firstSteps[0] = firstStep;
    current.strides[0] = 1;
    current.regrowing = (current.regrowing << 1) | (regrowing ? 1 : 0);
    current.depth += 1;
    current.contexts *= count;
}

void Planner::Descend(RegexNode* child, Entry entry, int32_t slot, int32_t firstMode, int64_t modes,
                      bool regrowing, int32_t firstStep) {
    if (child == nullptr) return;
    const Scope outer = current;
    if (entry == Entry::Barrier) {
        current = Scope();
        current.barrier = true;
    } else if (entry == Entry::Fresh || entry == Entry::FreshInside) {
        current = Scope();
    }
    current.weight = outer.weight;
    if (modes > 0) current.weight = CappedProduct(current.weight, modes);
    if (entry == Entry::Inside || entry == Entry::FreshInside)
        AddRepetition(slot, firstMode, modes, regrowing, firstStep);
    scopes.push_back(current);
    tasks.push_back({child, static_cast<int32_t>(scopes.size() - 1), isolated, oneWayGroup,
                     readFree, groupEnds});
    current = outer;
}

// Modes 0 to min - 1 are the counted run's iterations. Past it, what follows an iteration
// depends on how many more the repetition may take, and for a greedy one on whether it may
// grow again (not after a later way of its newest iteration). So an unbounded repetition has
// one mode for the extra iterations of a lazy one (min), two for a greedy one's (min: a first
// way, min + 1: a later way), and a bounded one the same for each count: extra iteration j in
// min + j (lazy), or min + 2 j and min + 2 j + 1 (greedy).
void Planner::DescendRepetition(RepeatBounds& repeat, bool greedy) {
    const bool unbounded = Unbounded(repeat);
    const int64_t counts = unbounded ? 1 : repeat.extra;
    const int32_t step = unbounded ? 0 : greedy ? 2 : 1;
    repeat.memo.modeSlot = NewSlot();
    repeat.memo.modeStep = step;
    Descend(repeat.child, Entry::Inside, repeat.memo.modeSlot, repeat.min,
            repeat.min + counts * (greedy ? 2 : 1), greedy, step);
}

void Planner::Memoize(MemoScope& scope) {
    if (readsGroups && !readFree) return;
    if (current.barrier) {
        linear = false;
        return;
    }
    scope.keyBase = plan.keys;
    scope.depth = current.depth;
    scope.regrowing = current.regrowing;
    // A failure holds up to this many moved-on iterations: 1 + that many values a state.
    const int32_t movedOn = std::popcount(static_cast<uint32_t>(current.regrowing));
    const int32_t shift = movedOn == 0 ? 0 : movedOn <= 2 ? 1 : 2;
    if (shift > plan.memoShift) plan.memoShift = shift;
    for (int32_t k = 0; k < current.depth; ++k) {
        scope.slots[k] = current.slots[k];
        scope.firstModes[k] = current.firstModes[k];
        scope.firstSteps[k] = current.firstSteps[k];
        scope.strides[k] = current.strides[k];
    }
    plan.keys += static_cast<int32_t>(current.contexts);
}

void Planner::MemoizeEntry(RepeatBounds& repeat) {
    if (repeat.extra == 0) return;
    repeat.memo.atEntry = true;
    Memoize(repeat.memo.scope);
    if (repeat.byteSet != nullptr) Unrolled(static_cast<int64_t>(repeat.min) + repeat.extra);
}

void Planner::Unrolled(int64_t states) {
    unrolled = std::min(unrolled + CappedProduct(states, current.weight), kWeightCap);
}

void Planner::Walk(RegexNode* node) {
    if (node == nullptr) return;
    if (auto* sequence = As<SequenceNode>(node)) {
        if (!visited.insert(node).second) usable = false;
        for (int32_t k = sequence->items.Count() - 1; k >= 0; --k) Push(sequence->items[k]);
        return;
    }
    if (auto* alternation = As<AlternationNode>(node)) {
        if (!visited.insert(node).second) usable = false;
        // Where two ways meet again: memoized at its entry.
        if (alternation->alternatives.Count() >= 2) Memoize(alternation->memo);
        for (int32_t k = alternation->alternatives.Count() - 1; k >= 0; --k)
            Push(alternation->alternatives[k]);
        return;
    }
    if (As<RecursionNode>(node) != nullptr) {
        usable = false;
        return;
    }
    if (As<BackReferenceNode>(node) != nullptr) return;
    if (auto* conditional = As<ConditionalNode>(node)) {
        Push(conditional->no);
        Push(conditional->yes);
        Push(conditional->condition);  // a look-around, which starts a scope of its own
        return;
    }
    // A look-around or an atomic group keeps its child's first way only: inside, a state
    // fails when no way from it reaches the child's end, whatever comes after the group.
    if (auto* look = As<LookAroundNode>(node)) {
        EnterOneWayGroup(look->child, look->positive == 0);
        return;
    }
    if (auto* atomic = As<AtomicGroupNode>(node)) {
        EnterOneWayGroup(atomic->child, false);
        return;
    }
    if (auto* exact = As<ExactRepeatNode>(node)) {
        if (!visited.insert(node).second) usable = false;
        if (exact->byteSet != nullptr) {
            Unrolled(exact->count);
            return;
        }
        exact->memo.modeSlot = NewSlot();
        Descend(exact->child, Entry::Inside, exact->memo.modeSlot, -1, exact->count);
        return;
    }
    if (auto* greedy = As<GreedyRepeatNode>(node)) {
        if (!visited.insert(node).second) usable = false;
        if (!Unbounded(*greedy)) {
            // A bounded repetition is memoized at its entry. With at most one iteration past
            // the counted run, what follows an iteration is where the repetition ends, however
            // it got there, as in x? and (...)?: the modes are those of an unbounded one. With
            // more, it depends on the count.
            MemoizeEntry(*greedy);
            if (greedy->byteSet == nullptr) DescendRepetition(*greedy, true);
            return;
        }
        // Inside a group that keeps one way a repetition may run in full at every entry, unless
        // its successes are recorded: those of a repetition over a set directly inside a
        // look-around or an atomic group, with no greedy iterations around it there, and those
        // of any other inside such a group that holds no capture group.
        const bool successes = isolated > 0 && oneWayGroup && !current.barrier &&
                               (greedy->byteSet != nullptr ? current.regrowing == 0 : groupEnds);
        if (isolated > 0 && !successes) linear = false;
        Memoize(greedy->memo.scope);
        if (successes && greedy->memo.scope.keyBase >= 0) {
            greedy->memo.successRow = plan.endRows;
            greedy->memo.groupEnds = greedy->byteSet == nullptr;
            plan.endRows += static_cast<int32_t>(current.contexts);
        }
        // Over a set the tight loop runs, never the child.
        if (greedy->byteSet != nullptr) return;
        if (greedy->memo.scope.keyBase < 0) {
            Descend(greedy->child, Entry::Barrier);
            return;
        }
        DescendRepetition(*greedy, true);
        return;
    }
    if (auto* lazy = As<LazyRepeatNode>(node)) {
        if (!visited.insert(node).second) usable = false;
        if (!Unbounded(*lazy)) {
            MemoizeEntry(*lazy);
            if (lazy->byteSet == nullptr) DescendRepetition(*lazy, false);
            return;
        }
        // As a greedy one, but with no later mode: a lazy repetition grows again after any way
        // of an iteration, so what follows an iteration is the same whichever way it took.
        // Inside a group that keeps one way, its states record where the group ends where the
        // group holds no capture group; elsewhere there its successes are not recorded.
        const bool successes = isolated > 0 && oneWayGroup && !current.barrier && groupEnds;
        if (isolated > 0 && !successes) linear = false;
        Memoize(lazy->memo.scope);
        if (successes && lazy->memo.scope.keyBase >= 0) {
            lazy->memo.successRow = plan.endRows;
            lazy->memo.groupEnds = true;
            plan.endRows += static_cast<int32_t>(current.contexts);
        }
        if (lazy->byteSet != nullptr) return;
        if (lazy->memo.scope.keyBase < 0) {
            Descend(lazy->child, Entry::Barrier);
            return;
        }
        DescendRepetition(*lazy, false);
        return;
    }
    if (auto* possessive = As<PossessiveRepeatNode>(node)) {
        if (!visited.insert(node).second) usable = false;
        // Over a set and unbounded, it records where each run it counts ends, from every
        // position in it: it takes that run whatever its entry.
        const bool runs = possessive->byteSet != nullptr && Unbounded(*possessive);
        // Over anything else, unbounded, over a child that holds no capture group and reads
        // none, it keeps one way as an atomic group does, and records where it ends from each
        // position an iteration begins at; the states inside record the same.
        const bool ends = possessive->byteSet == nullptr && Unbounded(*possessive) &&
                          !HoldsGroups(possessive->child) && !ReadsGroups(possessive->child);
        if (Unbounded(*possessive) && !runs && !ends) linear = false;
        if (runs || ends) possessive->memo.successRow = plan.endRows++;
        possessive->memo.groupEnds = ends;
        if (possessive->byteSet != nullptr) {
            if (!Unbounded(*possessive))
                Unrolled(static_cast<int64_t>(possessive->min) + possessive->extra);
            return;
        }
        ++isolated;
        const bool around = oneWayGroup;
        const bool free = readFree;
        const bool endsAround = groupEnds;
        oneWayGroup = ends;
        groupEnds = ends;
        readFree = !ReadsGroups(possessive->child);
        if (Unbounded(*possessive)) {
            possessive->memo.modeSlot = NewSlot();
            Descend(possessive->child, Entry::FreshInside, possessive->memo.modeSlot,
                    possessive->min, possessive->min + 2);
        } else {
            Descend(possessive->child, Entry::Barrier, -1, -1,
                    static_cast<int64_t>(possessive->min) + possessive->extra);
        }
        oneWayGroup = around;
        readFree = free;
        groupEnds = endsAround;
        --isolated;
        return;
    }
    // A literal's bytes are compared one after the other, as many states in a row.
    if (auto* literal = As<LiteralNode>(node)) {
        Unrolled(literal->text.Count());
        return;
    }
    // Sets, classes, anchors, capture markers and the empty node: no state of their own.
}

void Forget(const NodeList& nodes) {
    for (int32_t k = 0; k < nodes.Count(); ++k) {
        if (auto* alternation = As<AlternationNode>(nodes[k])) alternation->memo = MemoScope();
        if (auto* repeat = BoundsOf(nodes[k])) repeat->memo = RepeatMemo();
        if (auto* exact = As<ExactRepeatNode>(nodes[k])) exact->memo = RepeatMemo();
    }
}

}  // namespace

MemoPlan PlanMemo(RegexNode* root, const NodeList& nodes) {
    Forget(nodes);
    Planner planner;
    planner.readsGroups = ReadsGroups(root);
    if (planner.readsGroups) planner.linear = false;
    planner.Run(root);
    if (!planner.usable) {
        Forget(nodes);
        return MemoPlan();
    }
    planner.plan.linear = planner.linear && planner.States() <= kMaxLinearStates;
    planner.plan.states = planner.States();
    if (planner.plan.keys == 0) planner.plan.modeSlots = 0;
    return planner.plan;
}

}  // namespace vexora
