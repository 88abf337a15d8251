/*
 * Turns a compiled regex tree into one line of text by walking it from the root. DumpNode tries
 * the node types one after another, writes a short tag for the one that fits and calls itself for
 * the children, either directly or through List. The small helpers spell out bytes, code points,
 * repeat bounds and class names. Nothing is stored between calls; the regex is passed down so that
 * shared nodes can be recognised. The overloads taking a Regex go through Inside and then take the
 * same path.
 */
#include "support/regex_dump.h"

#include <cstdio>

#include "regex/nodes/anchor_nodes.h"
#include "regex/nodes/group_nodes.h"
#include "regex/nodes/repeat_nodes.h"
#include "regex/nodes/structure_nodes.h"
#include "regex/nodes/text_nodes.h"
#include "regex/search/compiled_regex.h"

namespace vexora::testing {

namespace {

// Space counts as unprintable here, so a space in a pattern reads \x20 and cannot be mistaken for
// the blank that separates items. A line feed reads \x0A.
std::string Byte(uint8_t c) {
    if (c > 32 && c < 127) return std::string(1, static_cast<char>(c));
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02X", c);
    return text;
}

std::string Bytes(const ByteBuffer& bytes) {
    std::string out;
    for (int32_t k = 0; k < bytes.Count(); ++k) out += Byte(bytes[k]);
    return out;
}

// A repeat stores its minimum and how many rounds may follow it, so the upper bound is their sum:
// min 2 and extra 3 give (2,5). An extra of kUnbounded - min marks an open end, and min 1 then
// gives (1,max). The sum is widened to 64 bits before adding, so it cannot overflow.
std::string Bounds(int32_t min, int32_t extra) {
    const std::string max =
        extra == kUnbounded - min ? "max" : std::to_string(static_cast<int64_t>(min) + extra);
    return "(" + std::to_string(min) + "," + max + ")";
}

// The node keeps just its test function, so the name is found by comparing that with the table. A
// test with no entry gives an empty name, and the dump shows posix{}.
const char* PosixName(PosixClassNode::Test test) {
    struct Entry {
        PosixClassNode::Test test;
        const char* name;
    };
    static const Entry kNames[] = {
        {posix::IsAlnum, "alnum"}, {posix::IsAlpha, "alpha"}, {posix::IsAscii, "ascii"},
        {posix::IsCntrl, "cntrl"}, {posix::IsDigit, "digit"}, {posix::IsGraph, "graph"},
        {posix::IsLower, "lower"}, {posix::IsPrint, "print"}, {posix::IsPunct, "punct"},
        {posix::IsSpace, "space"}, {posix::IsUpper, "upper"}, {posix::IsXdigit, "xdigit"},
        {posix::IsBlank, "blank"}};
    for (const Entry& entry : kNames) {
        if (entry.test == test) return entry.name;
    }
    return "";
}

std::string List(const CompiledRegex& regex, const NodeList& nodes, const char* separator) {
    std::string out;
    for (int32_t k = 0; k < nodes.Count(); ++k) {
        if (k > 0) out += separator;
        out += DumpNode(regex, nodes[k]);
    }
    return out;
}

// Pads to four hex digits and grows beyond them: 0x41 gives U+0041, 0x1F600 gives U+1F600.
std::string CodePoint(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof(text), "U+%04X", static_cast<unsigned>(c));
    return text;
}

// Null for any other node type, and for a null node too.
const CaptureMarkerNode* AsMarker(const RegexNode* node) {
    return dynamic_cast<const CaptureMarkerNode*>(node);
}

}  // namespace

std::string DumpNode(const CompiledRegex& regex, const RegexNode* node) {
    if (node == nullptr) return "-";
    // Shared nodes are recognised by address before any type test, so they print as their slot
    // number and not their contents. The null check has to come first, or a missing node could
    // equal an empty slot.
    for (int32_t slot = 1; slot < CompiledRegex::kSharedNodeCount; ++slot) {
        if (node == regex.SharedNodeAt(slot)) return "%" + std::to_string(slot);
    }
    // A dynamic_cast also succeeds for derived classes, so a node type derived from another must
    // be tested before its base.
    if (dynamic_cast<const EmptyNode*>(node)) return "emp";
    if (auto* n = dynamic_cast<const SequenceNode*>(node)) {
        const std::string r = n->rightToLeft ? "r" : "";
        const int32_t count = n->items.Count();
        // A sequence with a marker at both ends is written as a capture, numbered from the first
        // marker. Requiring two items keeps an empty sequence from being indexed and a lone marker
        // from serving as both ends.
        if (count >= 2 && AsMarker(n->items[0]) && AsMarker(n->items[count - 1])) {
            NodeList body;
            for (int32_t k = 1; k + 1 < count; ++k) body.Push(n->items[k]);
            return r + "cap" + std::to_string(AsMarker(n->items[0])->group) + "{" +
                   List(regex, body, " ") + "}";
        }
        return r + "seq{" + List(regex, n->items, " ") + "}";
    }
    if (auto* n = dynamic_cast<const AlternationNode*>(node))
        return "alt{" + List(regex, n->alternatives, "|") + "}";
    if (auto* n = dynamic_cast<const LiteralNode*>(node))
        return std::string(n->rightToLeft ? "r" : "") + (n->ignoreCase ? "i" : "") + "lit{" +
               Bytes(n->text) + "}";
    if (auto* n = dynamic_cast<const CharSetNode*>(node)) {
        std::string members;
        auto add = [&members](const std::string& member) {
            if (!members.empty()) members += " ";
            members += member;
        };
        // Ranges lie flat as low and high pairs: a, z, 0, 9 gives "a-z 0-9".
        for (int32_t k = 0; k + 1 < n->ranges.Count(); k += 2)
            add(Byte(n->ranges[k]) + "-" + Byte(n->ranges[k + 1]));
        for (int32_t k = 0; k < n->singles.Count(); ++k) add(Byte(n->singles[k]));
        // Classes go back through DumpNode, so a shared one shows as its slot and another as
        // posix{...}.
        for (int32_t k = 0; k < n->classes.Count(); ++k) add(DumpNode(regex, n->classes[k]));
        return std::string(n->rightToLeft ? "r" : "") + (n->positive ? "" : "n") + "set{" +
               members + "}";
    }
    if (auto* n = dynamic_cast<const CodePointSetNode*>(node)) {
        std::string members;
        for (const CodePointRange& range : n->Ranges()) {
            if (!members.empty()) members += " ";
            members += CodePoint(range.low);
            // A range of one code point is written once, without a dash.
            if (range.high != range.low) members += "-" + CodePoint(range.high);
        }
        return std::string(n->rightToLeft ? "r" : "") + (n->invalidMember ? "x" : "") + "uset{" +
               members + "}";
    }
    if (auto* n = dynamic_cast<const FoldedLiteralNode*>(node)) {
        std::string text;
        for (int32_t k = 0; k < n->folded.Count(); ++k)
            text += (k > 0 ? " " : "") + CodePoint(n->folded[k]);
        return std::string(n->rightToLeft ? "r" : "") + "ulit{" + text + "}";
    }
    if (auto* n = dynamic_cast<const PosixClassNode*>(node))
        return std::string(n->rightToLeft ? "r" : "") + (n->positive ? "" : "n") + "posix{" +
               PosixName(n->test) + "}";
    if (auto* n = dynamic_cast<const GreedyRepeatNode*>(node))
        return "greedy" + Bounds(n->min, n->extra) + "{" + DumpNode(regex, n->child) + "}";
    if (auto* n = dynamic_cast<const LazyRepeatNode*>(node))
        return "lazy" + Bounds(n->min, n->extra) + "{" + DumpNode(regex, n->child) + "}";
    if (auto* n = dynamic_cast<const PossessiveRepeatNode*>(node))
        return "poss" + Bounds(n->min, n->extra) + "{" + DumpNode(regex, n->child) + "}";
    if (auto* n = dynamic_cast<const ExactRepeatNode*>(node))
        return "exact(" + std::to_string(n->count) + "){" + DumpNode(regex, n->child) + "}";
    if (auto* n = dynamic_cast<const AnchorNode*>(node)) {
        // There is no default, so a kind without a case leaves the switch and goes on to the tests
        // below.
        switch (n->kind) {
            case AnchorKind::TextStart:
                return "^";
            case AnchorKind::TextEnd:
                return "$";
            case AnchorKind::LineStart:
                return "^m";
            case AnchorKind::LineEnd:
                return "$m";
            case AnchorKind::WordBoundary:
                return n->positive ? "\\b" : "\\B";
            case AnchorKind::UnicodeWordBoundary:
                return n->positive ? "\\ub" : "\\uB";
        }
    }
    if (dynamic_cast<const LastMatchEndNode*>(node)) return "\\G";
    if (auto* n = dynamic_cast<const BackReferenceNode*>(node))
        return std::string(n->rightToLeft ? "r" : "") + (n->ignoreCase ? "i" : "") + "ref{" +
               std::to_string(n->group) + "}";
    if (auto* n = dynamic_cast<const LookAroundNode*>(node))
        return std::string(n->positive ? "" : "n") + "look{" + DumpNode(regex, n->child) + "}";
    if (auto* n = dynamic_cast<const AtomicGroupNode*>(node))
        return "atomic{" + DumpNode(regex, n->child) + "}";
    if (auto* n = dynamic_cast<const ConditionalNode*>(node)) {
        // A group of 0 or more means the condition is that group; a negative one means the
        // condition is a node of its own.
        const std::string head = n->group >= 0 ? "cond(" + std::to_string(n->group) + ")"
                                               : "cond{" + DumpNode(regex, n->condition) + "}";
        return head + "{" + DumpNode(regex, n->yes) + "|" + DumpNode(regex, n->no) + "}";
    }
    // Only the group number is written. Following the target would never end when the target
    // contains this very recursion.
    if (auto* n = dynamic_cast<const RecursionNode*>(node))
        return "recurse(" + std::to_string(n->group) + (n->target ? "" : ",-") + ")";
    // Reached for markers that the capture form above did not absorb, such as one standing alone
    // in a sequence.
    if (auto* n = dynamic_cast<const CaptureMarkerNode*>(node))
        return std::string(n->isClose ? "close" : "open") + std::to_string(n->group);
    return "?";
}

std::string Dump(const CompiledRegex& regex) {
    return DumpNode(regex, regex.Root());
}

std::string Dump(const Regex& regex) {
    return Dump(Inside(regex));
}

std::string DumpNode(const Regex& regex, const RegexNode* node) {
    return DumpNode(Inside(regex), node);
}

}  // namespace vexora::testing
