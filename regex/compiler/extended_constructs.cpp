// The grammar of the constructs that refer to other parts of the pattern or look around the
// current position: look-ahead and look-behind, atomic and named groups, back-references,
// recursion and conditionals, and ResolveNames, which numbers the named groups and binds every
// reference once the whole pattern is parsed. Covered by tests/regex/extended_test.cpp.
#include <string>
#include <unordered_map>

#include "regex/compiler/builder_text.h"
#include "regex/compiler/regex_builder.h"
#include "regex/nodes/group_nodes.h"
#include "regex/nodes/structure_nodes.h"
#include "regex/nodes/text_nodes.h"

namespace vexora {

using namespace builder_text;

// Entered on the token after "(?": dispatches on its byte alone, special or not.
RegexNode* RegexBuilder::ParseExtendedGroup(int32_t& f) {
    switch (Current().ch) {
        case '=':
        case '!':
            return ParseLookAround(f, false);
        case '<':
            if (lexer.Next().ch == '=' || lexer.Next().ch == '!') return ParseLookAround(f, true);
            return ParseNamedGroup(f);
        case 'P':
        case '\'':
            return ParseNamedGroup(f);
        case '(':
            return ParseConditional(f);
        case '>': {
            Advance();
            auto* atomic = assembly.Make<AtomicGroupNode>();
            atomic->child = ParseAlternation(f);
            Advance();
            return atomic;
        }
        default:  // 'R'
            return ParseRecursion(f, true);
    }
}

// look-ahead := '(?=' sub ')' | '(?!' sub ')'        -- the child always runs forwards
// look-behind := '(?<=' sub ')' | '(?<!' sub ')'     -- the child is built right-to-left, so
// it matches leftwards and ends where the look-behind stands; its length is unrestricted
RegexNode* RegexBuilder::ParseLookAround(int32_t& f, bool behind) {
    auto* look = assembly.Make<LookAroundNode>();
    look->behind = behind ? 1 : 0;
    if (behind) Advance();
    look->positive = Current().ch == '=' ? 1 : 0;
    Advance();
    look->child = ParseAlternation(behind ? (f | RightToLeft) : (f & ~RightToLeft));
    Advance();
    return look;
}

// Appends token bytes to `name` up to the terminator (or a zero byte) and steps past it.
void RegexBuilder::ReadName(ByteBuffer& name, uint8_t terminator) {
    while (Current().ch != 0 && Current().ch != terminator) {
        AppendByte(name, Current().ch);
        Advance();
    }
    Advance();
}

// named := '(?<' name '>' sub ')' | "(?'" name "'" sub ')' | '(?P<' name '>' sub ')'
// A name that passes the number test makes the group that number; others are numbered by
// ResolveNames.
RegexNode* RegexBuilder::ParseNamedGroup(int32_t& f) {
    if (Current().ch == 'P') Advance();
    const uint8_t terminator = Current().ch == '\'' ? '\'' : '>';
    Advance();
    const int32_t index = namedGroups++;
    CaptureMarkerNode* open = nullptr;
    auto* container = static_cast<SequenceNode*>(MakeCaptureContainer(f, -1, &open));
    auto* close = assembly.Make<CaptureMarkerNode>();
    close->isClose = (f & RightToLeft) ? 0 : 1;
    ReadName(open->name, terminator);
    if (const int32_t number = NumberTest(open->name); number >= 0) {
        open->group = close->group = number;
        open->name.Truncate(0);
    }
    container->items.Push(ParseAlternation(f));
    container->items.Push(close);
    namedGroupTable.Resize(index + 1, nullptr);
    namedGroupTable[index] = container;
    Advance();
    return container;
}

// recursion := '(?R' blanks ( '<' name '>' | "'" name "'" | text ) ')' | '(?' digits ')'
// By R without a number it is group 0, the whole pattern.
RegexNode* RegexBuilder::ParseRecursion(int32_t& f, bool byR) {
    (void)f;
    auto* recursion = assembly.Make<RecursionNode>();
    if (byR) {
        Advance();
        while (IsWhiteSpace(Current().ch)) Advance();
    }
    if (byR && (Current().ch == '<' || Current().ch == '\'')) {
        const uint8_t terminator = Current().ch == '<' ? '>' : '\'';
        recursion->group = -3;
        Advance();
        ReadName(recursion->name, terminator);
        if (const int32_t number = NumberTest(recursion->name); number >= 0) {
            recursion->group = number;
            recursion->name.Truncate(0);
        }
    } else {
        ByteBuffer text;
        while (Current().ch != ')' && Current().ch != 0) {
            AppendByte(text, Current().ch);
            Advance();
        }
        recursion->group = LeadingNumber(text);
    }
    recursions.Push(recursion);
    Advance();
    return recursion;
}

// conditional := '(?(' ( look-around | text ) ')' branch ( '|' alternation )? ')'
// The text is parsed as a positive look-ahead and also kept: a number makes it a group test,
// a group's name becomes one in ResolveNames.
RegexNode* RegexBuilder::ParseConditional(int32_t& f) {
    auto* conditional = assembly.Make<ConditionalNode>();
    if (lexer.Next().Is('?')) {
        conditional->condition = ParseGroup(f);
    } else {
        Advance();
        const int32_t start = Current().position;
        auto* look = assembly.Make<LookAroundNode>();
        look->positive = 1;
        look->child = ParseAlternation(f);
        conditional->condition = look;
        const int32_t end = Current().position;
        if (end > start) conditional->name.Append(pattern + start, end - start, true);
        if (const int32_t number = NumberTest(conditional->name); number >= 0) {
            conditional->group = number;
            conditional->condition = nullptr;
        } else {
            namedConditions.Push(conditional);
        }
        Advance();
    }
    int32_t yesFlags = f;
    conditional->yes = ParseBranch(yesFlags);
    if (Current().ch == '|') {
        Advance();
        conditional->no = ParseAlternation(f);
    }
    Advance();
    return conditional;
}

// backref := '\' digits{1,3} | ( '\k' | '\g' ) ( '<' name '>' | "'" name "'" | digits{0,3} )
// \k or \g with nothing of these after it refers to group 0.
RegexNode* RegexBuilder::ParseBackReference(int32_t& f) {
    const int32_t at = Current().position;
    Advance();
    auto* reference = assembly.Make<BackReferenceNode>();
    reference->rightToLeft = f & RightToLeft;
    reference->ignoreCase = f & IgnoreCase;
    if (Current().ch == '<' || Current().ch == '\'') {
        const uint8_t terminator = Current().ch == '<' ? '>' : '\'';
        Advance();
        ReadName(reference->name, terminator);
        if (const int32_t number = NumberTest(reference->name); number >= 0) {
            reference->group = number;
            reference->name.Truncate(0);
            if (number == 0) Note(at, DiagnosticKind::GroupZeroReference);
        } else {
            namedBackReferences.Push(reference);
        }
        return reference;
    }
    int32_t value = 0;
    for (int32_t digits = 0; digits < 3 && IsDigit(Current().ch); ++digits) {
        value = value * 10 + (Current().ch - '0');
        Advance();
    }
    reference->group = value;
    if (value == 0) Note(at, DiagnosticKind::GroupZeroReference);
    return reference;
}

// Numbers the named groups after the unnamed ones (a repeated name shares the first one's
// number), raises groupCount to the highest number in the pattern, and binds recursions,
// named back-references and named conditions.
void RegexBuilder::ResolveNames() {
    const int32_t unnamed = unnamedGroups;
    regex.groupTable.Resize(unnamed + namedGroups + 1, nullptr);
    // The first named group, in table order, of each name; names compare with ASCII letters
    // folded, so the key is the name in upper case. One pass, so that many names resolve in
    // time proportional to their number.
    std::unordered_map<std::string, CaptureMarkerNode*> firstOfName;
    auto key = [](const ByteBuffer& name) {
        std::string folded(reinterpret_cast<const char*>(name.Data()),
                           static_cast<size_t>(name.Count()));
        for (char& c : folded) c = static_cast<char>(AsciiUpper(static_cast<uint8_t>(c)));
        return folded;
    };
    for (int32_t k = 0; k < namedGroupTable.Count(); ++k) {
        CaptureMarkerNode* marker = OpenMarkerOf(namedGroupTable[k]);
        firstOfName.emplace(key(marker->name), marker);
    }
    auto firstNamed = [&](const ByteBuffer& name) -> CaptureMarkerNode* {
        const auto found = firstOfName.find(key(name));
        return found == firstOfName.end() ? nullptr : found->second;
    };
    for (int32_t i = 0; i < namedGroups; ++i) {
        RegexNode* container = namedGroupTable[i];
        regex.groupTable[unnamed + 1 + i] = container;
        auto* items = &static_cast<SequenceNode*>(container)->items;
        auto* open = static_cast<CaptureMarkerNode*>((*items)[0]);
        auto* close = static_cast<CaptureMarkerNode*>((*items)[items->Count() - 1]);
        if (open->group > 0) continue;  // a numeric name keeps its number
        CaptureMarkerNode* first = firstNamed(open->name);
        int32_t number = first != nullptr && first->group >= 0 ? first->group : -1;
        if (number < 0) number = ++regex.groupCount;
        open->group = close->group = number;
    }
    for (int32_t n = 1; n < regex.groupTable.Count(); ++n) {
        if (regex.groupTable[n] == nullptr) continue;
        const int32_t number = OpenMarkerOf(regex.groupTable[n])->group;
        if (number > regex.groupCount) regex.groupCount = number;
    }
    for (int32_t k = 0; k < recursions.Count(); ++k) {
        auto* recursion = static_cast<RecursionNode*>(recursions[k]);
        if (recursion->group == -3) {
            if (CaptureMarkerNode* named = firstNamed(recursion->name))
                recursion->group = named->group;
        }
        if (recursion->group >= 0 && recursion->group < regex.groupTable.Count())
            recursion->target = regex.groupTable[recursion->group];
        recursion->depthLimit = kMaxRecursionDepth / (deepest + 1);
    }
    for (int32_t k = 0; k < namedBackReferences.Count(); ++k) {
        auto* reference = static_cast<BackReferenceNode*>(namedBackReferences[k]);
        CaptureMarkerNode* named = firstNamed(reference->name);
        reference->group = named != nullptr ? named->group : -3;
    }
    for (int32_t k = 0; k < namedConditions.Count(); ++k) {
        auto* conditional = static_cast<ConditionalNode*>(namedConditions[k]);
        CaptureMarkerNode* named = firstNamed(conditional->name);
        if (named != nullptr && named->group >= 0) {
            conditional->group = named->group;
            conditional->condition = nullptr;
        }
    }
}

}  // namespace vexora
