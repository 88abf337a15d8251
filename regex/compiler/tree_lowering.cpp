/*
 * Turns a finished SyntaxTree into the node tree of a Regex, making the nodes that RegexBuilder
 * makes while it reads a pattern. Lower resets the state and has LowerNode descend from the root,
 * each construct lowering its children by index and building its own node through the assembly. On
 * the way, `made` records the result for each syntax index, while markers, recursions and
 * references that need a group number or target are put on lists. Bind goes through those lists
 * once the whole tree stands, so a reference may point forwards. Flags come from each syntax node,
 * so no flag state is carried down.
 */
#include "regex/compiler/tree_lowering.h"

#include "regex/base/flags.h"
#include "regex/nodes/anchor_nodes.h"
#include "regex/nodes/group_nodes.h"
#include "regex/nodes/repeat_nodes.h"
#include "regex/nodes/structure_nodes.h"
#include "regex/nodes/text_nodes.h"

namespace vexora {

namespace {

// The word boundary leaves the switch for the final return, so every path yields a kind. The
// result is the byte-wise kind; LowerAnchor swaps in the Unicode one afterwards.
AnchorKind KindOf(SyntaxAnchor anchor) {
    switch (anchor) {
        case SyntaxAnchor::TextStart:
            return AnchorKind::TextStart;
        case SyntaxAnchor::TextEnd:
            return AnchorKind::TextEnd;
        case SyntaxAnchor::LineStart:
            return AnchorKind::LineStart;
        case SyntaxAnchor::LineEnd:
            return AnchorKind::LineEnd;
        case SyntaxAnchor::WordBoundary:
            break;
    }
    return AnchorKind::WordBoundary;
}

}  // namespace

// A None name gives a null test, which LowerPosix stores as it is, just as RegexBuilder leaves the
// test null for a class name it doesn't know.
PosixTest PosixTestOf(PosixName name) {
    switch (name) {
        case PosixName::Alnum:
            return posix::IsAlnum;
        case PosixName::Alpha:
            return posix::IsAlpha;
        case PosixName::Ascii:
            return posix::IsAscii;
        case PosixName::Cntrl:
            return posix::IsCntrl;
        case PosixName::Digit:
            return posix::IsDigit;
        case PosixName::Graph:
            return posix::IsGraph;
        case PosixName::Lower:
            return posix::IsLower;
        case PosixName::Print:
            return posix::IsPrint;
        case PosixName::Punct:
            return posix::IsPunct;
        case PosixName::Space:
            return posix::IsSpace;
        case PosixName::Upper:
            return posix::IsUpper;
        case PosixName::Xdigit:
            return posix::IsXdigit;
        case PosixName::Blank:
            return posix::IsBlank;
        case PosixName::None:
            break;
    }
    return nullptr;
}

// The steps depend on their order: LowerNode fills `made` and the lists, Bind reads them together
// with regex.root, and guards are dropped only when recursions have their targets. `syntax` must
// stay unchanged throughout, since references into its nodes are held across the descent. Clearing
// the lists first lets the same object lower another tree without binding nodes of the former one.
void TreeLowering::Lower(const SyntaxTree& syntax) {
    tree = &syntax;
    made.assign(syntax.nodes.size(), nullptr);
    namedCaptures.clear();
    recursions.clear();
    namedReferences.clear();
    regex.groupTable.Truncate(0);
    regex.root = LowerNode(syntax.root);
    Bind();
    assembly.DropGuardsBesideRecursion();
}

// Children are lowered inside the call for their parent, so the call depth follows the depth of
// the syntax tree. `index` must be a valid position in the tree, as it also addresses `made`.
RegexNode* TreeLowering::LowerNode(int32_t index) {
    const SyntaxNode& node = (*tree)[index];
    RegexNode* lowered = nullptr;
    switch (node.kind) {
        case SyntaxKind::Empty:
        // A flag switch matches nothing itself; its effect is already in the flags of the nodes it
        // governs, so it shares the empty node.
        case SyntaxKind::FlagSwitch:
            lowered = assembly.SharedNode(0);
            break;
        case SyntaxKind::LastMatchEnd:
            lowered =
                (node.flags & Global) ? assembly.Make<LastMatchEndNode>() : assembly.SharedNode(0);
            break;
        case SyntaxKind::Literal:
            lowered = LowerLiteral(node);
            break;
        case SyntaxKind::Class:
            lowered = LowerClass(node);
            break;
        case SyntaxKind::Set:
            lowered = LowerSet(index);
            break;
        case SyntaxKind::Posix:
            lowered = LowerPosix(node);
            break;
        case SyntaxKind::Anchor:
            lowered = LowerAnchor(node);
            break;
        case SyntaxKind::Alternation:
            lowered = LowerAlternation(index);
            break;
        case SyntaxKind::Sequence:
            lowered = LowerSequence(index);
            break;
        case SyntaxKind::Repeat:
            lowered = LowerRepeat(index);
            break;
        case SyntaxKind::Capture:
            lowered = LowerCapture(index);
            break;
        case SyntaxKind::NonCapture:  // no node of its own: the body's
            lowered = LowerNode(tree->Child(index, 0));
            break;
        case SyntaxKind::LookAround:
            lowered = LowerLookAround(index);
            break;
        case SyntaxKind::Atomic:
            lowered = LowerAtomic(index);
            break;
        case SyntaxKind::BackReference:
            lowered = LowerBackReference(index);
            break;
        case SyntaxKind::Recursion:
            lowered = LowerRecursion(index);
            break;
        case SyntaxKind::Conditional:
            lowered = LowerConditional(index);
            break;
        case SyntaxKind::Property:
            lowered = LowerProperty(node);
            break;
    }
    // Stored under the syntax index so that Bind can get from a capture's index to its container.
    // A non-capturing group records the same node as its body.
    made[static_cast<size_t>(index)] = lowered;
    return lowered;
}

// The span is an offset and a count into the tree's shared byte store. An empty one leaves the
// target untouched, so a node without a name or text keeps its buffer as made.
void TreeLowering::CopyText(ByteBuffer& into, ByteSpan span) const {
    if (span.count > 0) into.Append(tree->bytes.data() + span.begin, span.count, true);
}

// The grammar makes an alternation once its first alternative is read, and gives it its
// dispatch once all are.
RegexNode* TreeLowering::LowerAlternation(int32_t index) {
    const SyntaxNode& node = (*tree)[index];
    // Child 0 must exist: it is lowered before the alternation is made, and the loop below
    // therefore starts at 1.
    RegexNode* first = LowerNode(tree->Child(index, 0));
    auto* alternation = assembly.Make<AlternationNode>();
    alternation->alternatives.Push(first);
    for (int32_t k = 1; k < node.childCount; ++k)
        alternation->alternatives.Push(LowerNode(tree->Child(index, k)));
    assembly.FinishAlternation(*alternation, node.flags);
    return alternation;
}

// Likewise a sequence, after its first piece.
RegexNode* TreeLowering::LowerSequence(int32_t index) {
    const SyntaxNode& node = (*tree)[index];
    RegexNode* first = LowerNode(tree->Child(index, 0));
    auto* sequence = assembly.Make<SequenceNode>();
    sequence->rightToLeft = node.flags & RightToLeft;
    sequence->items.Push(first);
    for (int32_t k = 1; k < node.childCount; ++k)
        sequence->items.Push(LowerNode(tree->Child(index, k)));
    // The parent gets whatever FinishSequence returns, so `sequence` itself should not be used as
    // the result.
    return assembly.FinishSequence(*sequence);
}

// {0} drops its atom (made all the same) for the empty node; {n} is an exact repetition
// whatever follows it.
RegexNode* TreeLowering::LowerRepeat(int32_t index) {
    const SyntaxNode& node = (*tree)[index];
    RegexNode* atom = LowerNode(tree->Child(index, 0));
    // This test comes after the atom is lowered so that captures inside it reach `made`. In
    // (a){0}(?1) group 1 is out of the tree, yet Bind still finds its container for the recursion.
    // It must also precede the next test, because {0} has equal bounds too.
    if (node.max == 0) return assembly.SharedNode(0);
    // {3} has min and max 3 and ends here without its repeat mode; ? has 0 and 1 and goes on to
    // MakeRepeat with it.
    if (node.min == node.max) return assembly.MakeExactRepeat(atom, node.min, node.flags);
    return assembly.MakeRepeat(atom, node.min, node.max, node.repeatMode, node.flags);
}

// A capture container [open marker, body, close marker]; right-to-left the sequence runs from
// its end, so the first marker is the one that completes the record. A named group makes both
// markers before its body. Until Bind, a group numbered by name has the number -1.
RegexNode* TreeLowering::LowerCapture(int32_t index) {
    const SyntaxNode& node = (*tree)[index];
    const int32_t rightToLeft = node.flags & RightToLeft;
    auto* container = assembly.Make<SequenceNode>();
    container->rightToLeft = rightToLeft;
    auto* open = assembly.Make<CaptureMarkerNode>();
    open->group = node.byName ? -1 : node.group;
    open->isClose = rightToLeft ? 1 : 0;
    container->items.Push(open);
    CaptureMarkerNode* close = nullptr;
    // A group can be named and still have its number already; only one numbered by name is queued
    // for Bind. Both markers are queued together because they must end up with the same number.
    if (node.named) {
        close = assembly.Make<CaptureMarkerNode>();
        close->group = open->group;
        close->isClose = rightToLeft ? 0 : 1;
        CopyText(open->name, node.text);
        if (node.byName) namedCaptures.push_back({open, close, index});
    }
    container->items.Push(LowerNode(tree->Child(index, 0)));
    // An unnamed group makes its close marker only now, after the body, which keeps the order in
    // which RegexBuilder makes its nodes.
    if (close == nullptr) {
        close = assembly.Make<CaptureMarkerNode>();
        close->group = open->group;
        close->isClose = rightToLeft ? 0 : 1;
    }
    container->items.Push(close);
    return container;
}

RegexNode* TreeLowering::LowerLookAround(int32_t index) {
    const SyntaxNode& node = (*tree)[index];
    auto* look = assembly.Make<LookAroundNode>();
    look->behind = node.behind ? 1 : 0;
    look->positive = node.positive ? 1 : 0;
    // Only the node records that it looks behind; the nodes of the body take their reading
    // direction from their own flags.
    look->child = LowerNode(tree->Child(index, 0));
    return look;
}

RegexNode* TreeLowering::LowerAtomic(int32_t index) {
    auto* atomic = assembly.Make<AtomicGroupNode>();
    atomic->child = LowerNode(tree->Child(index, 0));
    return atomic;
}

// A condition that is a number tests that group at once; one that is a name keeps its
// look-ahead until Bind finds the group.
RegexNode* TreeLowering::LowerConditional(int32_t index) {
    const SyntaxNode& node = (*tree)[index];
    auto* conditional = assembly.Make<ConditionalNode>();
    CopyText(conditional->name, node.text);
    // The condition is lowered even when a group number replaces it below, so any captures inside
    // it are still recorded in `made`.
    conditional->condition = LowerNode(tree->Child(index, 0));
    if (node.byName) {
        namedReferences.push_back({conditional, index});
    } else if (node.group >= 0) {
        conditional->group = node.group;
        conditional->condition = nullptr;
    }
    conditional->yes = LowerNode(tree->Child(index, 1));
    if (node.childCount > 2) conditional->no = LowerNode(tree->Child(index, 2));
    return conditional;
}

RegexNode* TreeLowering::LowerLiteral(const SyntaxNode& node) {
    // Both flags must be set for folding by code point. A null result means there is no such form,
    // and the plain literal below is built instead.
    if ((node.flags & (Utf8 | IgnoreCase)) == (Utf8 | IgnoreCase)) {
        if (RegexNode* folded = LowerFoldedLiteral(node)) return folded;
    }
    auto* literal = assembly.Make<LiteralNode>();
    CopyText(literal->text, node.text);
    literal->rightToLeft = node.flags & RightToLeft;
    literal->ignoreCase = node.flags & IgnoreCase;
    return literal;
}

// The shared class nodes: . is slot 1 with SingleLine, else 2; \w \W \s \S \d \D are 3 to 8;
// right-to-left adds 8.
RegexNode* TreeLowering::LowerClass(const SyntaxNode& node) {
    if (node.flags & Utf8) return LowerCodePointClass(node);
    const int32_t direction = (node.flags & RightToLeft) ? 8 : 0;
    if (node.classEscape == ClassEscape::Dot)
        return assembly.SharedNode(((node.flags & SingleLine) ? 1 : 2) + direction);
    // The sum relies on the order of the ClassEscape values: 1 lands in slot 3 and 6 in slot 8, or
    // in 11 and 16 right-to-left. Reordering them would silently select other classes.
    return assembly.SharedNode(2 + static_cast<int32_t>(node.classEscape) + direction);
}

// The set is made before its nested classes, as the grammar reads them after its '['.
RegexNode* TreeLowering::LowerSet(int32_t index) {
    const SyntaxNode& node = (*tree)[index];
    if (node.flags & Utf8) return LowerCodePointSet(index);
    auto* set = assembly.Make<CharSetNode>();
    set->rightToLeft = node.flags & RightToLeft;
    set->positive = node.positive ? 1 : 0;
    for (int32_t k = 0; k < node.childCount; ++k)
        set->classes.Push(LowerNode(tree->Child(index, k)));
    CopyText(set->ranges, node.ranges);
    CopyText(set->singles, node.text);
    // Sealing comes last, when classes, ranges and singles are all in the set.
    set->Seal();
    return set;
}

RegexNode* TreeLowering::LowerPosix(const SyntaxNode& node) {
    // PosixClassNode matches a single byte, while a character outside ASCII takes several in
    // UTF-8, so the negated form goes by code points. The positive form keeps the byte test.
    if ((node.flags & Utf8) && !node.positive) return LowerCodePointClass(node);
    auto* posix = assembly.Make<PosixClassNode>();
    posix->rightToLeft = node.flags & RightToLeft;
    posix->positive = node.positive ? 1 : 0;
    posix->test = PosixTestOf(node.posixName);
    return posix;
}

RegexNode* TreeLowering::LowerAnchor(const SyntaxNode& node) {
    auto* anchor = assembly.Make<AnchorNode>();
    anchor->kind = KindOf(node.anchor);
    if ((node.flags & Utf8) && anchor->kind == AnchorKind::WordBoundary)
        anchor->kind = AnchorKind::UnicodeWordBoundary;
    anchor->positive = node.positive ? 1 : 0;
    return anchor;
}

// Until Bind, a reference by name has the group -1.
RegexNode* TreeLowering::LowerBackReference(int32_t index) {
    const SyntaxNode& node = (*tree)[index];
    auto* reference = assembly.Make<BackReferenceNode>();
    reference->rightToLeft = node.flags & RightToLeft;
    reference->ignoreCase = node.flags & IgnoreCase;
    reference->utf8 = (node.flags & Utf8) ? 1 : 0;
    CopyText(reference->name, node.text);
    if (node.byName) {
        namedReferences.push_back({reference, index});
    } else {
        reference->group = node.group;
    }
    return reference;
}

// Until Bind, a recursion by name has the group -3, and no recursion has a target.
RegexNode* TreeLowering::LowerRecursion(int32_t index) {
    const SyntaxNode& node = (*tree)[index];
    auto* recursion = assembly.Make<RecursionNode>();
    recursion->group = node.byName ? -3 : node.group;
    CopyText(recursion->name, node.text);
    // Numbered recursions are queued as well, because the group table that supplies their targets
    // is not filled until Bind.
    recursions.push_back({recursion, index});
    return recursion;
}

void TreeLowering::Bind() {
    const auto entries = static_cast<int32_t>(tree->groupTable.size());
    regex.groupTable.Resize(entries, nullptr);
    // Entry 0 is the whole pattern, so a recursion to group 0 targets the root. The syntax tree's
    // table must therefore have at least one entry.
    regex.groupTable[0] = regex.root;
    for (int32_t n = 1; n < entries; ++n) {
        const int32_t capture = tree->groupTable[static_cast<size_t>(n)];
        // The table holds syntax indices: if entry 2 is 7, group 2 becomes made[7]. A negative
        // entry marks a number without a capture and gives null.
        regex.groupTable[n] = capture >= 0 ? made[static_cast<size_t>(capture)] : nullptr;
    }
    regex.groupCount = tree->groupCount;
    for (const NamedCapture& named : namedCaptures)
        named.open->group = named.close->group = (*tree)[named.index].group;
    for (const Reference& reference : recursions) {
        auto* recursion = static_cast<RecursionNode*>(reference.node);
        recursion->group = (*tree)[reference.index].group;
        // A group outside the table gets no target here, which also keeps negative numbers from
        // indexing it.
        if (recursion->group >= 0 && recursion->group < regex.groupTable.Count())
            recursion->target = regex.groupTable[recursion->group];
        // The deeper the pattern's own nesting, the fewer recursion levels are allowed: a
        // pieceDepth of 0 gives the full limit, 3 a quarter of it, rounded down. Adding 1 also
        // avoids dividing by zero.
        recursion->depthLimit = kMaxRecursionDepth / (tree->pieceDepth + 1);
    }
    for (const Reference& reference : namedReferences) {
        const SyntaxNode& node = (*tree)[reference.index];
        const int32_t group = node.group;
        // The syntax kind decides which cast is right, since conditionals and back references
        // share this list.
        if (node.kind == SyntaxKind::Conditional) {
            auto* conditional = static_cast<ConditionalNode*>(reference.node);
            // A name that found no group leaves the conditional with its look-ahead, whereas a
            // back reference below takes the negative number as it is.
            if (group >= 0) {
                conditional->group = group;
                conditional->condition = nullptr;
            }
        } else {
            static_cast<BackReferenceNode*>(reference.node)->group = group;
        }
    }
}

}  // namespace vexora
