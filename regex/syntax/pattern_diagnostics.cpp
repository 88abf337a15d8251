#include "regex/syntax/pattern_diagnostics.h"

#include <limits>

#include "regex/syntax/syntax_parser.h"

namespace vexora {

namespace {

// Indexed by DiagnosticKind.
constexpr std::string_view kMessages[] = {
    "group not closed: it ends with the pattern",
    "bracket expression not closed: it takes the rest of the pattern",
    "')' closes no group: the rest of the pattern is ignored",
    "quantifier with nothing to repeat: read as a literal byte",
    "count without digits: read as {0}, so the item before it is left out",
    "count of more than three digits: only the first three are read",
    "count range reversed: the upper bound is raised to the lower one",
    "range reversed: it matches no byte",
    "read as a back-reference to group 0, the text matched so far",
    "groups nested too deeply: the pattern compiles to one that matches nothing",
    "unknown class name: the class matches no byte",
};
static_assert(sizeof(kMessages) / sizeof(kMessages[0]) ==
              static_cast<size_t>(DiagnosticKind::UnknownClass) + 1);

}  // namespace

std::string_view DiagnosticMessage(DiagnosticKind kind) {
    const auto index = static_cast<size_t>(kind);
    return index < sizeof(kMessages) / sizeof(kMessages[0]) ? kMessages[index] : std::string_view();
}

void AppendDiagnostic(std::vector<PatternDiagnostic>& list, int32_t offset, DiagnosticKind kind) {
    list.push_back({offset, kind, DiagnosticMessage(kind)});
}

// The pattern is read into a syntax tree of its own by a parser that records its turns; it
// reads the pattern exactly as Regex::Compile's does, and nothing more is built. Only the
// first turn of a pattern nested too deeply is kept: the rest of such a pattern is not read.
std::vector<PatternDiagnostic> Diagnose(std::string_view pattern, int32_t flags) {
    std::vector<PatternDiagnostic> found;
    if (pattern.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return found;
    SyntaxTree tree;
    SyntaxParser parser(&found);
    const char* bytes = pattern.data() != nullptr ? pattern.data() : "";
    if (!parser.Parse(reinterpret_cast<const uint8_t*>(bytes), static_cast<int32_t>(pattern.size()),
                      flags, tree)) {
        for (const PatternDiagnostic& diagnostic : found) {
            if (diagnostic.kind == DiagnosticKind::TooDeep) return {diagnostic};
        }
    }
    return found;
}

}  // namespace vexora
