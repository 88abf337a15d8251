// SyntaxTree: what the grammar read from a pattern text, as plain data. One SyntaxNode per
// construct, each with its kind, its children, the values the matching node of the node tree
// gets, the flags in force where it was read and the pattern bytes it covers. Nodes refer to
// their children and their bytes by index; there are no pointers and no virtual functions, so
// a tree is copied, compared and walked like any vector. SyntaxParser (syntax_parser.h) builds
// it without simplifying anything; TreeLowering (regex/compiler/tree_lowering.h) builds the
// node tree from it. Covered by tests/regex/syntax_tree_test.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vexora {

enum class SyntaxKind : uint8_t {
    Empty,          // nothing written: an empty pattern, alternative or group body, a {0} drop
    Literal,        // a run of bytes (text)
    Class,          // . \w \W \s \S \d \D (classEscape)
    Set,            // [...]: ranges, singles (text) and the nested classes as children
    Posix,          // [:name:] (posixName, positive)
    Anchor,         // ^ $ \A \Z \b \B (anchor, positive)
    LastMatchEnd,   // \G: it holds only with Global among its flags, else it is empty
    FlagSwitch,     // (?i) and the like without a body: the flags after it are in `group`
    Alternation,    // the alternatives, in order
    Sequence,       // two or more pieces of one branch
    Repeat,         // one child; min, max, repeatMode
    Capture,        // one child, the body; group, and the name for a named group (text)
    NonCapture,     // (?:...), (?i:...), (?i(...)): one child, read with the node's flags
    LookAround,     // one child; behind, positive
    Atomic,         // (?>...): one child
    BackReference,  // group, and the name as written for \k<name> (text)
    Recursion,      // group, and the name as written for (?R<name>) (text)
    Conditional,    // children: condition, yes, and no when written; group, name (text)
    Property,       // \p{name}, \P{name}, \pL (Utf8 mode): the name (text), positive
};

enum class ClassEscape : uint8_t { Dot, Word, NotWord, Space, NotSpace, Digit, NotDigit };
enum class SyntaxAnchor : uint8_t { TextStart, TextEnd, LineStart, LineEnd, WordBoundary };
enum class RepeatMode : uint8_t { Greedy, Lazy, Possessive };
// The names of [:name:] in the order the grammar tries them; None for a name it does not know.
enum class PosixName : uint8_t {
    None,
    Alnum,
    Alpha,
    Ascii,
    Cntrl,
    Digit,
    Graph,
    Lower,
    Print,
    Punct,
    Space,
    Upper,
    Xdigit,
    Blank,
};

// The max of a repetition without an upper bound (x*, x+, x{n,}).
inline constexpr int32_t kNoUpperBound = 2147483647;

// A stretch of SyntaxTree::bytes.
struct ByteSpan {
    int32_t begin = 0;
    int32_t count = 0;
};

struct SyntaxNode {
    SyntaxKind kind = SyntaxKind::Empty;
    RepeatMode repeatMode = RepeatMode::Greedy;     // Repeat: as written ({n} ignores it)
    ClassEscape classEscape = ClassEscape::Dot;     // Class
    SyntaxAnchor anchor = SyntaxAnchor::TextStart;  // Anchor
    PosixName posixName = PosixName::None;          // Posix
    bool positive = true;                           // Set, Posix, Anchor (\B is false), LookAround
    bool behind = false;  // LookAround: a look-behind, whose child is read right to left
    bool named = false;   // Capture: written (?<name>...), also when the name is a number
    // Capture, BackReference, Recursion, Conditional: `group` was found by name once the
    // whole pattern was read (for a Capture also when its name is the number 0).
    bool byName = false;
    int32_t flags = 0;  // the RegexFlags in force where the construct was read
    int32_t begin = 0;  // the pattern bytes it covers: [begin, end)
    int32_t end = 0;
    int32_t firstChild = 0;  // its children: SyntaxTree::children[firstChild, + childCount)
    int32_t childCount = 0;
    // Literal: its bytes; Set: its singles; the names. In the Utf8 mode a literal's and a set's
    // code points are kept as their UTF-8.
    ByteSpan text;
    ByteSpan ranges;  // Set: (low, high) pairs, as written
    int32_t min = 0;  // Repeat; max is kNoUpperBound when there is none
    int32_t max = 0;
    // Capture, BackReference, Recursion: the group number (a reference to no named group is
    // -3). Conditional: the group it tests, or -1 when the condition is its first child.
    // FlagSwitch: the flags after it.
    int32_t group = -1;
};

struct SyntaxTree {
    std::vector<SyntaxNode> nodes;
    std::vector<int32_t> children;
    std::vector<uint8_t> bytes;
    int32_t root = -1;
    int32_t groupCount = 0;     // the highest group number anywhere in the pattern
    int32_t unnamedGroups = 0;  // groups 1 to unnamedGroups are the unnamed ones
    // The Capture node of each group-table entry: entry 0 is the root, then the unnamed groups
    // by number, then the named groups in pattern order (the named-group table).
    std::vector<int32_t> groupTable;
    // The most groups around any piece, which bounds how deep a recursion may go.
    int32_t pieceDepth = 0;

    const SyntaxNode& operator[](int32_t index) const { return nodes[static_cast<size_t>(index)]; }
    int32_t Child(int32_t node, int32_t k) const {
        return children[static_cast<size_t>((*this)[node].firstChild + k)];
    }
    std::span<const uint8_t> Bytes(ByteSpan span) const {
        return {bytes.data() + span.begin, static_cast<size_t>(span.count)};
    }
    std::span<const int32_t> NamedGroups() const {
        const size_t first = static_cast<size_t>(unnamedGroups) + 1;
        return groupTable.size() > first ? std::span<const int32_t>(groupTable).subspan(first)
                                         : std::span<const int32_t>();
    }
};

}  // namespace vexora
