#include "regex/compiler/memo_plan.h"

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
    int32_t strides[kMaxMemoScopeDepth] = {};
    int32_t regrowing = 0;  // see MemoScope
    int32_t contexts = 1;   // the product of their mode counts
    // Nothing inside can be memoized: what follows depends on an iteration count the key does
    // not hold (inside a bounded or lazy repetition, or under too many modes).
    bool barrier = false;
};

// How Planner::Descend changes the scope for a child.
enum class Entry { Same, Barrier, Fresh, Inside, FreshInside };

// The walk does not recurse: a tree may nest as deep as the grammar allows groups to, and it
// is walked on threads with little stack. Each node waits on the heap with the scope it stands
// in (an index into `scopes`) and the number of look-arounds, atomic groups and possessive
// repetitions around it.
class Planner {
  public:
    MemoPlan plan;
    bool usable = true;  // no construct that makes the whole pattern unmemoizable
    bool linear = true;

    void Run(RegexNode* root);

  private:
    struct Task {
        RegexNode* node;
        int32_t scope;
        int32_t isolated;
    };
    void Walk(RegexNode* node);
    void Push(RegexNode* node) { tasks.push_back({node, scopeIndex, isolated}); }
    int32_t NewSlot() { return plan.modeSlots++; }
    void Memoize(RepeatBounds& repeat);
    // Walks `child` in the scope that `entry` makes of the current one; for Inside and
    // FreshInside, inside a repetition that gives its child `modes` modes in `slot`.
    void Descend(RegexNode* child, Entry entry, int32_t slot = -1, int32_t firstMode = -1,
                 int32_t modes = 0, bool regrowing = false);
    void AddRepetition(int32_t slot, int32_t firstMode, int32_t modes, bool regrowing);

    Scope current;  // the scope of the node being walked, scopes[scopeIndex]
    int32_t scopeIndex = 0;
    int32_t isolated = 0;  // look-arounds, atomic groups and possessive repetitions around
    std::vector<Scope> scopes;
    std::vector<Task> tasks;
    std::unordered_set<const RegexNode*> visited;
};

void Planner::Run(RegexNode* root) {
    scopes.push_back(Scope());
    tasks.push_back({root, 0, 0});
    while (!tasks.empty() && usable) {
        const Task task = tasks.back();
        tasks.pop_back();
        scopeIndex = task.scope;
        current = scopes[static_cast<size_t>(task.scope)];
        isolated = task.isolated;
        Walk(task.node);
    }
}

bool Unbounded(const RepeatBounds& repeat) {
    return repeat.extra == kUnbounded - repeat.min;
}

void Planner::AddRepetition(int32_t slot, int32_t firstMode, int32_t modes, bool regrowing) {
    if (current.barrier || current.depth >= kMaxMemoScopeDepth || modes <= 0 ||
        static_cast<int64_t>(current.contexts) * modes > kMaxMemoContexts) {
        current = Scope();
        current.barrier = true;
        return;
    }
    for (int32_t k = current.depth; k > 0; --k) {
        current.slots[k] = current.slots[k - 1];
        current.firstModes[k] = current.firstModes[k - 1];
        current.strides[k] = current.strides[k - 1] * modes;
    }
    current.slots[0] = slot;
    current.firstModes[0] = firstMode;
    current.strides[0] = 1;
    current.regrowing = (current.regrowing << 1) | (regrowing ? 1 : 0);
    current.depth += 1;
    current.contexts *= modes;
}

void Planner::Descend(RegexNode* child, Entry entry, int32_t slot, int32_t firstMode, int32_t modes,
                      bool regrowing) {
    if (child == nullptr) return;
    const Scope outer = current;
    if (entry == Entry::Barrier) {
        current = Scope();
        current.barrier = true;
    } else if (entry == Entry::Fresh || entry == Entry::FreshInside) {
        current = Scope();
    }
    if (entry == Entry::Inside || entry == Entry::FreshInside)
        AddRepetition(slot, firstMode, modes, regrowing);
    scopes.push_back(current);
    tasks.push_back({child, static_cast<int32_t>(scopes.size() - 1), isolated});
    current = outer;
}

void Planner::Memoize(RepeatBounds& repeat) {
    if (current.barrier) {
        linear = false;
        return;
    }
    repeat.memo.scope.keyBase = plan.keys;
    repeat.memo.scope.depth = current.depth;
    repeat.memo.scope.regrowing = current.regrowing;
    if (current.regrowing != 0) plan.wide = true;
    for (int32_t k = 0; k < current.depth; ++k) {
        repeat.memo.scope.slots[k] = current.slots[k];
        repeat.memo.scope.firstModes[k] = current.firstModes[k];
        repeat.memo.scope.strides[k] = current.strides[k];
    }
    plan.keys += current.contexts;
}

void Planner::Walk(RegexNode* node) {
    if (node == nullptr) return;
    if (auto* sequence = dynamic_cast<SequenceNode*>(node)) {
        if (!visited.insert(node).second) usable = false;
        for (int32_t k = sequence->items.Count() - 1; k >= 0; --k) Push(sequence->items[k]);
        return;
    }
    if (auto* alternation = dynamic_cast<AlternationNode*>(node)) {
        if (!visited.insert(node).second) usable = false;
        for (int32_t k = alternation->alternatives.Count() - 1; k >= 0; --k)
            Push(alternation->alternatives[k]);
        return;
    }
    if (dynamic_cast<BackReferenceNode*>(node) != nullptr ||
        dynamic_cast<RecursionNode*>(node) != nullptr) {
        usable = false;
        return;
    }
    if (auto* conditional = dynamic_cast<ConditionalNode*>(node)) {
        if (conditional->group >= 0) {
            usable = false;
            return;
        }
        Push(conditional->no);
        Push(conditional->yes);
        Push(conditional->condition);  // a look-around, which starts a scope of its own
        return;
    }
    // A look-around or an atomic group keeps its child's first way only: inside, a state
    // fails when no way from it reaches the child's end, whatever comes after the group.
    if (auto* look = dynamic_cast<LookAroundNode*>(node)) {
        ++isolated;
        Descend(look->child, Entry::Fresh);
        --isolated;
        return;
    }
    if (auto* atomic = dynamic_cast<AtomicGroupNode*>(node)) {
        ++isolated;
        Descend(atomic->child, Entry::Fresh);
        --isolated;
        return;
    }
    if (auto* exact = dynamic_cast<ExactRepeatNode*>(node)) {
        if (!visited.insert(node).second) usable = false;
        if (exact->byteSet != nullptr) return;
        exact->memo.modeSlot = NewSlot();
        Descend(exact->child, Entry::Inside, exact->memo.modeSlot, -1, exact->count);
        return;
    }
    if (auto* greedy = dynamic_cast<GreedyRepeatNode*>(node)) {
        if (!visited.insert(node).second) usable = false;
        if (!Unbounded(*greedy)) {
            // With at most one iteration past the counted run, what follows an iteration is
            // where the repetition ends, however it got there, as in x? and (...)?: the modes
            // are those of an unbounded one. With more, it depends on the count.
            if (greedy->extra == 1 && greedy->byteSet == nullptr) {
                greedy->memo.modeSlot = NewSlot();
                Descend(greedy->child, Entry::Inside, greedy->memo.modeSlot, greedy->min,
                        greedy->min + 2, true);
            } else {
                Descend(greedy->child, Entry::Barrier);
            }
            return;
        }
        // A success is not recorded, so inside a group that keeps one way a repetition may
        // run in full at every entry.
        if (isolated > 0) linear = false;
        Memoize(*greedy);
        if (greedy->memo.scope.keyBase < 0 || greedy->byteSet != nullptr) {
            Descend(greedy->child, Entry::Barrier);
            return;
        }
        // Modes 0 to min - 1: the counted run; min: a first way; min + 1: a later way.
        greedy->memo.modeSlot = NewSlot();
        Descend(greedy->child, Entry::Inside, greedy->memo.modeSlot, greedy->min, greedy->min + 2,
                true);
        return;
    }
    if (auto* lazy = dynamic_cast<LazyRepeatNode*>(node)) {
        if (!visited.insert(node).second) usable = false;
        if (!Unbounded(*lazy)) {
            Descend(lazy->child, Entry::Barrier);
            return;
        }
        // As a greedy one, but with no later mode: a lazy repetition grows again after any way
        // of an iteration, so what follows an iteration is the same whichever way it took.
        if (isolated > 0) linear = false;
        Memoize(*lazy);
        if (lazy->memo.scope.keyBase < 0 || lazy->byteSet != nullptr) {
            Descend(lazy->child, Entry::Barrier);
            return;
        }
        // Modes 0 to min - 1: the counted run; min: an extra iteration.
        lazy->memo.modeSlot = NewSlot();
        Descend(lazy->child, Entry::Inside, lazy->memo.modeSlot, lazy->min, lazy->min + 1);
        return;
    }
    if (auto* possessive = dynamic_cast<PossessiveRepeatNode*>(node)) {
        if (!visited.insert(node).second) usable = false;
        if (Unbounded(*possessive)) linear = false;
        if (possessive->byteSet != nullptr) return;
        ++isolated;
        if (Unbounded(*possessive)) {
            possessive->memo.modeSlot = NewSlot();
            Descend(possessive->child, Entry::FreshInside, possessive->memo.modeSlot,
                    possessive->min, possessive->min + 2);
        } else {
            Descend(possessive->child, Entry::Barrier);
        }
        --isolated;
        return;
    }
    // Literals, sets, classes, anchors, capture markers and the empty node: no state of their
    // own.
}

void Forget(const NodeList& nodes) {
    for (int32_t k = 0; k < nodes.Count(); ++k) {
        if (auto* repeat = dynamic_cast<RepeatBounds*>(nodes[k])) repeat->memo = RepeatMemo();
        if (auto* exact = dynamic_cast<ExactRepeatNode*>(nodes[k])) exact->memo = RepeatMemo();
    }
}

}  // namespace

MemoPlan PlanMemo(RegexNode* root, const NodeList& nodes) {
    Forget(nodes);
    Planner planner;
    planner.Run(root);
    if (!planner.usable) {
        Forget(nodes);
        return MemoPlan();
    }
    planner.plan.linear = planner.linear;
    if (planner.plan.keys == 0) planner.plan.modeSlots = 0;
    return planner.plan;
}

}  // namespace vexora
