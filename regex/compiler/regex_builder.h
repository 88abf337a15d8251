// RegexBuilder: the recursive-descent grammar that turns the lexer's tokens into the node tree
// of a Regex. There is no error path: every pattern text has a meaning, and doubtful input is
// read by fixed rules (an unmatched ')' ends the pattern, a quantifier where an atom should
// start is a literal byte, and so on). Every node it makes goes into the Regex's node list at
// once. Covered by tests/regex/grammar_test.cpp.
#pragma once

#include <cstdint>
#include <vector>

#include "regex/compiler/node_assembly.h"
#include "regex/compiler/pattern_diagnostics.h"
#include "regex/compiler/pattern_lexer.h"
#include "regex/core/compiled_regex.h"
#include "regex/core/regex.h"

namespace vexora {

class CaptureMarkerNode;

class RegexBuilder {
  public:
    // `shortcuts`: whether the tree gets the shortcuts (Regex::SetShortcuts). With
    // `diagnostics`, every turn of the reading that Diagnose reports is appended to it; the
    // tree built is the same.
    RegexBuilder(CompiledRegex& target, bool withShortcuts,
                 std::vector<PatternDiagnostic>* diagnostics = nullptr)
        : regex(target), assembly(target, withShortcuts), notes(diagnostics) {}

    // Sets root, groupCount and groupTable of the Regex and fills its nodes. Returns false
    // when the groups nest deeper than kMaxNestingDepth: parsing then stopped at that depth,
    // and the caller discards the partial tree.
    bool Compile(const uint8_t* pattern, int32_t length, int32_t flags);

  private:
    RegexNode* ParseAlternation(int32_t flags);
    RegexNode* ParseBranch(int32_t& flags);
    RegexNode* ParsePiece(int32_t& flags);
    RegexNode* ParseCountedQuantifier(RegexNode* atom, int32_t flags, int32_t& min, int32_t& max);
    RegexNode* ParseClass(int32_t& flags);
    RegexNode* ParseBracketExpression(int32_t& flags);
    RegexNode* ParsePosixClass(int32_t& flags);
    RegexNode* ParseAnchor(int32_t& flags);
    RegexNode* ParseGroup(int32_t& flags);
    RegexNode* ParseGroupBody(int32_t& flags);
    RegexNode* ParseModifiers(int32_t& flags);

    // The constructs that refer to other parts of the pattern or look around it.
    RegexNode* ParseExtendedGroup(int32_t& flags);
    RegexNode* ParseLookAround(int32_t& flags, bool behind);
    RegexNode* ParseNamedGroup(int32_t& flags);
    RegexNode* ParseRecursion(int32_t& flags, bool byR);
    RegexNode* ParseConditional(int32_t& flags);
    RegexNode* ParseBackReference(int32_t& flags);
    void ReadName(ByteBuffer& name, uint8_t terminator);
    RegexNode* MakeCaptureContainer(int32_t flags, int32_t group, CaptureMarkerNode** open);
    void ResolveNames();

    // Records a diagnostic when there is a list for them. Kept out of line, so that the
    // recursive parse procedures that call it keep their small stack frames.
    void Note(int32_t offset, DiagnosticKind kind) const {
        if (notes != nullptr) AppendDiagnostic(*notes, offset, kind);
    }

    const PatternToken& Current() const { return lexer.Current(); }
    void Advance() { lexer.Advance(); }

    CompiledRegex& regex;
    NodeAssembly assembly;
    std::vector<PatternDiagnostic>* notes = nullptr;
    PatternLexer lexer;
    const uint8_t* pattern = nullptr;
    int32_t unnamedGroups = 0;
    int32_t namedGroups = 0;
    int32_t nesting = 0;       // groups open at the current token (ParseGroup calls under way)
    int32_t deepest = 0;       // the most groups around any piece so far
    bool tooDeep = false;      // a group would have gone past kMaxNestingDepth
    NodeList namedGroupTable;  // containers of the named groups, in pattern order
    NodeList recursions;
    NodeList namedBackReferences;
    NodeList namedConditions;
};

}  // namespace vexora
