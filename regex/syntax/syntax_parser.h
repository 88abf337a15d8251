// SyntaxParser: the recursive-descent grammar that reads the lexer's tokens into a SyntaxTree.
// There is no error path: every pattern text has a meaning, and doubtful input is read by
// fixed rules (an unmatched ')' ends the pattern, a quantifier where an atom should start is a
// literal byte, and so on); with a diagnostics list it records each such turn (Diagnose). It
// simplifies nothing: a {0} keeps the atom it drops, and the shortcuts are the lowering's.
// After the whole pattern is read it numbers the named groups and resolves every reference by
// name. Covered by tests/regex/syntax_tree_test.cpp.
#pragma once

#include <cstdint>
#include <vector>

#include "regex/base/buffer.h"
#include "regex/syntax/pattern_diagnostics.h"
#include "regex/syntax/pattern_lexer.h"
#include "regex/syntax/syntax_tree.h"

namespace vexora {

class SyntaxParser {
  public:
    explicit SyntaxParser(std::vector<PatternDiagnostic>* diagnostics = nullptr)
        : notes(diagnostics) {}

    // Reads `length` bytes of `pattern` into `tree`, which starts afresh. Returns false when
    // the groups nest deeper than kMaxNestingDepth: reading then stopped at that depth and the
    // tree is incomplete.
    bool Parse(const uint8_t* pattern, int32_t length, int32_t flags, SyntaxTree& tree);

  private:
    // Each procedure starts on the first token of its construct, returns on the first token
    // after it, and gives the index of the node it made. The flags are the enclosing level's
    // copy, so that an inline modifier changes them for the rest of that level.
    int32_t ParseAlternation(int32_t flags);
    int32_t ParseBranch(int32_t& flags);
    int32_t ParsePiece(int32_t& flags);
    int32_t ParseLiteralRun(int32_t flags);
    int32_t ParseQuantifier(int32_t atom, int32_t flags);
    int32_t ParseCountedQuantifier(int32_t repeat);
    int32_t ParseClass(int32_t& flags);
    int32_t ParseBracketExpression(int32_t& flags);
    int32_t ParsePosixClass(int32_t& flags);
    int32_t ParseAnchor(int32_t& flags);
    int32_t ParseGroup(int32_t& flags);
    int32_t ParseGroupBody(int32_t& flags);
    int32_t ParseModifiers(int32_t& flags, bool noteLetters);
    int32_t ReadModifiers(int32_t flags, bool noteLetters);

    // The Utf8 mode's reading of code points (regex/syntax/syntax_utf8.cpp): literal runs and
    // set members of whole code points, kept in the tree as their UTF-8, and \p{..}.
    int32_t ParseUtf8LiteralRun(int32_t flags);
    void ParseUtf8Member(ByteBuffer& ranges, ByteBuffer& singles);
    int32_t ParseProperty(int32_t flags);
    bool IsPropertyEscape(const PatternToken& token) const;
    // The code point the current token begins. The tokens of one written code point (the
    // bytes of a multi-byte character, a \N{U+..}) are read up to its last, which stays current.
    char32_t ReadCodePoint();
    // Where the code point the token begins ends in the pattern when it takes more than that
    // one token, else -1.
    int32_t MultiTokenEnd(const PatternToken& token) const;
    bool ReadNamedCodePoint(int32_t at, char32_t* value, int32_t* end) const;
    // Whether the byte at `end` surely begins no quantifier of what stands before it.
    bool FollowedByNoQuantifier(int32_t end) const;
    void AppendCodePoint(ByteBuffer& into, char32_t c) const;
    // Takes back a note of the lexer's that the Utf8 mode reads otherwise.
    void DropNote(int32_t offset, DiagnosticKind kind) const;
    bool AtBranchEnd() const;
    void EnterUnnamedGroup(int32_t capture);

    // The constructs that refer to other parts of the pattern or look around it
    // (regex/syntax/syntax_extended.cpp).
    int32_t ParseExtendedGroup(int32_t& flags);
    int32_t ParseLookAround(int32_t& flags, bool behind);
    int32_t ParseNamedGroup(int32_t& flags);
    int32_t ParseRecursion(int32_t& flags, bool byR);
    int32_t ParseConditional(int32_t& flags);
    int32_t ParseConditionText(int32_t conditional, int32_t flags);
    void NameCondition(int32_t conditional, int32_t look);
    int32_t BeginNamedGroup(int32_t flags);
    int32_t ParseBackReference(int32_t& flags);
    // Reads token bytes up to the terminator (or a zero byte) into the node's text and steps
    // past it; gives the name's number when it passes the number test (the text is then
    // left empty), else -1.
    int32_t ReadName(int32_t node, uint8_t terminator);
    void ResolveNames();
    // Diagnose's notes on references to groups the pattern does not have.
    void NoteMissingGroups() const;

    // A new node of `kind` read under `flags`, beginning at the current token.
    int32_t Add(SyntaxKind kind, int32_t flags);
    // Ends a node at the last token read.
    void Finish(int32_t node);
    // The node's children: what was pushed on `pending` since `mark`.
    void TakeChildren(int32_t node, int32_t mark);
    // The node's one child.
    void AdoptChild(int32_t node, int32_t child);
    // A new node of `kind` whose children are what was pushed on `pending` since `mark`; it
    // begins where the first of them does.
    int32_t Close(SyntaxKind kind, int32_t flags, int32_t mark);
    int32_t AddEmpty(int32_t flags);
    void AppendByte(uint8_t byte) { tree->bytes.push_back(byte); }
    SyntaxNode& At(int32_t node) { return tree->nodes[static_cast<size_t>(node)]; }

    // Kept out of line, so that the recursive procedures that call it keep small frames.
    void Note(int32_t offset, DiagnosticKind kind) const {
        if (notes != nullptr) AppendDiagnostic(*notes, offset, kind);
    }
    const PatternToken& Current() const { return lexer.Current(); }
    void Advance() { lexer.Advance(); }

    std::vector<PatternDiagnostic>* notes = nullptr;
    PatternLexer lexer;
    SyntaxTree* tree = nullptr;
    const uint8_t* pattern = nullptr;
    int32_t patternLength = 0;
    std::vector<int32_t> pending;          // children of the nodes under way, innermost last
    std::vector<int32_t> namedGroupTable;  // the named Capture nodes, in pattern order
    std::vector<int32_t> namedReferences;  // BackReference, Recursion and Conditional by name
    int32_t nesting = 0;    // groups open at the current token (ParseGroup calls under way)
    int32_t groupOpen = 0;  // the '(' of the group whose body is being entered
    bool tooDeep = false;   // a group would have gone past kMaxNestingDepth
};

}  // namespace vexora
