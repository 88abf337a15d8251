#include "regex/compiler/regex_builder.h"

#include <cstring>
#include <utility>

#include "regex/compiler/builder_text.h"
#include "regex/nodes/anchor_nodes.h"
#include "regex/nodes/group_nodes.h"
#include "regex/nodes/repeat_nodes.h"
#include "regex/nodes/structure_nodes.h"
#include "regex/nodes/text_nodes.h"

namespace vexora {

using namespace builder_text;

namespace {

struct PosixEntry {
    const char* name;
    int32_t length;
    PosixClassNode::Test test;
};

constexpr PosixEntry kPosixClasses[] = {
    {"alnum:", 6, posix::IsAlnum}, {"alpha:", 6, posix::IsAlpha}, {"ascii:", 6, posix::IsAscii},
    {"cntrl:", 6, posix::IsCntrl}, {"digit:", 6, posix::IsDigit}, {"graph:", 6, posix::IsGraph},
    {"lower:", 6, posix::IsLower}, {"print:", 6, posix::IsPrint}, {"punct:", 6, posix::IsPunct},
    {"space:", 6, posix::IsSpace}, {"upper:", 6, posix::IsUpper}, {"xdigit:", 7, posix::IsXdigit},
    {"blank:", 6, posix::IsBlank},
};

}  // namespace

// Compile: the whole pattern is one alternation; names and recursions resolve afterwards, so
// references may point forwards.
bool RegexBuilder::Compile(const uint8_t* text, int32_t length, int32_t flags) {
    pattern = text;
    unnamedGroups = namedGroups = 0;
    nesting = deepest = 0;
    tooDeep = false;
    regex.groupTable.Truncate(0);
    lexer.ResetLexer(text, length, flags);
    regex.root = ParseAlternation(flags);
    if (tooDeep) return false;
    if (Current().Is(')')) Note(Current().position, DiagnosticKind::UnmatchedParen);
    regex.groupTable.Resize(1, nullptr);
    regex.groupTable[0] = regex.root;
    regex.groupCount = unnamedGroups;
    ResolveNames();
    assembly.DropGuardsBesideRecursion();
    return true;
}

// alternation := branch ( '|' branch )*     -- up to ')' or the end; f is this level's copy
RegexNode* RegexBuilder::ParseAlternation(int32_t f) {
    if (Current().IsEnd()) return assembly.SharedNode(0);
    RegexNode* first = ParseBranch(f);
    if (!Current().Is('|')) return first;
    auto* alternation = assembly.Make<AlternationNode>();
    alternation->alternatives.Push(first);
    while (Current().Is('|')) {
        Advance();
        alternation->alternatives.Push(ParseBranch(f));
    }
    assembly.FinishAlternation(*alternation, f);
    return alternation;
}

// branch := piece*     -- a sequence only when there are two pieces or more
RegexNode* RegexBuilder::ParseBranch(int32_t& f) {
    auto atBranchEnd = [this] {
        return Current().IsEnd() || Current().Is('|') || Current().Is(')');
    };
    if (atBranchEnd()) return assembly.SharedNode(0);
    RegexNode* piece = ParsePiece(f);
    if (atBranchEnd()) return piece;
    auto* sequence = assembly.Make<SequenceNode>();
    sequence->rightToLeft = f & RightToLeft;
    sequence->items.Push(piece);
    do {
        sequence->items.Push(ParsePiece(f));
    } while (!atBranchEnd());
    return assembly.FinishSequence(*sequence);
}

// piece := ( literal-run | atom ) quantifier?
// quantifier := ( '*' | '+' | '?' | '{' n [ ',' [ m ] ] '}' ) ( '?' | '+' )?
// The last literal before a quantifier is a piece of its own.
RegexNode* RegexBuilder::ParsePiece(int32_t& f) {
    if (nesting > deepest) deepest = nesting;  // the tree's depth in groups, for recursion
    ByteBuffer run;
    RegexNode* atom = nullptr;
    while (atom == nullptr && !Current().IsEnd()) {
        const PatternToken token = Current();
        if (!token.isSpecial) {
            const PatternToken& next = lexer.Next();
            if (next.Is('{') || next.Is('?') || next.Is('*') || next.Is('+')) {
                if (run.Count() == 0) {
                    AppendByte(run, token.ch);
                    Advance();
                }
                break;
            }
            AppendByte(run, token.ch);
            Advance();
            continue;
        }
        if (token.ch == ')' || token.ch == '|' || run.Count() > 0) break;
        switch (token.ch) {
            case '$':
            case '^':
            case 'A':
            case 'B':
            case 'G':
            case 'Z':
            case 'b':
                atom = ParseAnchor(f);
                break;
            case '(':
                atom = ParseGroup(f);
                break;
            case '.':
            case '[':
            case 'd':
            case 'D':
            case 's':
            case 'S':
            case 'w':
            case 'W':
                atom = ParseClass(f);
                break;
            case '\\':
            case 'g':
            case 'k':
                atom = ParseBackReference(f);
                break;
            default:  // a quantifier or a stray bracket operator where an atom should start
                if (token.ch == '*' || token.ch == '+' || token.ch == '?' || token.ch == '{')
                    Note(token.position, DiagnosticKind::NothingToRepeat);
                AppendByte(run, token.ch);
                Advance();
                break;
        }
    }
    if (atom == nullptr) {
        if (run.Count() == 0) {
            atom = assembly.SharedNode(0);
        } else {
            auto* literal = assembly.Make<LiteralNode>();
            literal->text = std::move(run);
            literal->rightToLeft = f & RightToLeft;
            literal->ignoreCase = f & IgnoreCase;
            atom = literal;
        }
    }

    const PatternToken& token = Current();
    if (!token.isSpecial) return atom;
    int32_t min = 0;
    int32_t max = kUnbounded;
    switch (token.ch) {
        case '*':
            Advance();
            break;
        case '+':
            min = 1;
            Advance();
            break;
        case '?':
            max = 1;
            Advance();
            break;
        case '{':
            if (RegexNode* counted = ParseCountedQuantifier(atom, f, min, max)) return counted;
            break;
        default:
            return atom;
    }
    RepeatMode mode = RepeatMode::Greedy;
    if (Current().Is('?')) {
        Advance();
        mode = RepeatMode::Lazy;
    } else if (Current().Is('+')) {
        Advance();
        mode = RepeatMode::Possessive;
    }
    return assembly.MakeRepeat(atom, min, max, mode, f);
}

// '{' text '}' with text := blanks n [ blanks ',' blanks [ m ] ] ...  (at most 3 digits each)
// Returns the finished node for {0} and {n}, or null with min and max set for a range.
RegexNode* RegexBuilder::ParseCountedQuantifier(RegexNode* atom, int32_t f, int32_t& min,
                                                int32_t& max) {
    const int32_t brace = Current().position;
    ByteBuffer text;
    Advance();
    while (!Current().Is('}') && !Current().IsEnd()) {
        AppendByte(text, Current().ch);
        Advance();
    }
    Advance();
    const uint8_t* bytes = text.Data();
    const int32_t length = text.Count();
    int32_t at = 0;
    SkipWhiteSpace(bytes, length, &at);
    auto noteLongCount = [&] {
        if (at < length && IsDigit(bytes[at])) Note(brace, DiagnosticKind::CountTooLong);
    };
    if (at >= length || !IsDigit(bytes[at])) {
        Note(brace, DiagnosticKind::CountWithoutDigits);
        min = max = 0;
    } else {
        min = ReadSmallNumber(bytes, length, &at);
        noteLongCount();
        SkipWhiteSpace(bytes, length, &at);
        if (at < length && bytes[at] == ',') {
            ++at;
            SkipWhiteSpace(bytes, length, &at);
            max = at < length && IsDigit(bytes[at]) ? ReadSmallNumber(bytes, length, &at)
                                                    : kUnbounded;
            noteLongCount();
            if (max < min) {
                Note(brace, DiagnosticKind::ReversedCount);
                max = min;
            }
        } else {
            max = min;
        }
    }
    if (max == 0)
        return assembly.SharedNode(0);  // the atom stays in the node list, out of the tree
    if (max != min) return nullptr;
    if (Current().Is('?') || Current().Is('+')) Advance();
    return assembly.MakeExactRepeat(atom, min, f);
}

// class := '.' | '\d' | '\D' | '\w' | '\W' | '\s' | '\S' | '[' bracket | '[' ':' posix
RegexNode* RegexBuilder::ParseClass(int32_t& f) {
    const uint8_t c = Current().ch;
    Advance();
    const int32_t direction = (f & RightToLeft) ? 8 : 0;
    switch (c) {
        case '.':
            return assembly.SharedNode(((f & SingleLine) ? 1 : 2) + direction);
        case 'w':
            return assembly.SharedNode(3 + direction);
        case 'W':
            return assembly.SharedNode(4 + direction);
        case 's':
            return assembly.SharedNode(5 + direction);
        case 'S':
            return assembly.SharedNode(6 + direction);
        case 'd':
            return assembly.SharedNode(7 + direction);
        case 'D':
            return assembly.SharedNode(8 + direction);
        case '[':
            return Current().Is(':') ? ParsePosixClass(f) : ParseBracketExpression(f);
        default:
            return assembly.SharedNode(0);
    }
}

// bracket := '^'? ( class-escape | '[:' posix | byte '-' byte | byte )* ']'
// A range needs a literal after the '-'; its ends stay as written (a reversed one is empty).
RegexNode* RegexBuilder::ParseBracketExpression(int32_t& f) {
    const int32_t open = lexer.Previous().position;  // the '['
    auto* set = assembly.Make<CharSetNode>();
    set->rightToLeft = f & RightToLeft;
    if (Current().Is('^')) {
        Advance();
        set->positive = 0;
    }
    while (!Current().IsEnd() && !Current().Is(']')) {
        const PatternToken& token = Current();
        const bool classEscape =
            token.isSpecial && (token.ch == 'd' || token.ch == 'D' || token.ch == 's' ||
                                token.ch == 'S' || token.ch == 'w' || token.ch == 'W');
        if (classEscape || (token.Is('[') && lexer.Next().Is(':'))) {
            set->classes.Push(ParseClass(f));
        } else if (lexer.Next().Is('-') && !lexer.AfterNext().isSpecial) {
            const uint8_t pair[2] = {token.ch, lexer.AfterNext().ch};
            if (static_cast<int8_t>(pair[0]) > static_cast<int8_t>(pair[1]))
                Note(token.position, DiagnosticKind::ReversedRange);
            set->ranges.Append(pair, 2, true);
            Advance();
            Advance();
            Advance();
        } else {
            AppendByte(set->singles, token.ch);
            Advance();
        }
    }
    if (Current().IsEnd()) Note(open, DiagnosticKind::UnclosedBracket);
    Advance();
    set->Seal();
    return set;
}

// posix := ':' '^'? name ':' ']'      -- entered on the ':' after '['
RegexNode* RegexBuilder::ParsePosixClass(int32_t& f) {
    const int32_t open = lexer.Previous().position;  // the '['
    ByteBuffer text;
    while (!Current().Is(']') && Current().ch != 0) {
        AppendByte(text, Current().ch);
        Advance();
    }
    if (Current().IsEnd()) Note(open, DiagnosticKind::UnclosedBracket);
    Advance();
    auto* node = assembly.Make<PosixClassNode>();
    node->rightToLeft = f & RightToLeft;
    int32_t at = 1;  // past the colon
    if (at < text.Count() && text[at] == '^') {
        node->positive = 0;
        ++at;
    }
    for (const PosixEntry& entry : kPosixClasses) {
        if (text.Count() - at >= entry.length &&
            std::memcmp(text.Data() + at, entry.name, static_cast<size_t>(entry.length)) == 0) {
            node->test = entry.test;
            break;
        }
    }
    if (node->test == nullptr) Note(open, DiagnosticKind::UnknownClass);
    return node;
}

// anchor := '^' | '$' | '\A' | '\Z' | '\b' | '\B' | '\G'
RegexNode* RegexBuilder::ParseAnchor(int32_t& f) {
    const uint8_t c = Current().ch;
    Advance();
    if (c == 'G') {
        if (f & Global) return assembly.Make<LastMatchEndNode>();
        return assembly.SharedNode(0);
    }
    auto* anchor = assembly.Make<AnchorNode>();
    const bool multiLine = (f & MultiLine) != 0;
    switch (c) {
        case '^':
            anchor->kind = multiLine ? AnchorKind::LineStart : AnchorKind::TextStart;
            break;
        case '$':
            anchor->kind = multiLine ? AnchorKind::LineEnd : AnchorKind::TextEnd;
            break;
        case 'A':
            anchor->kind = AnchorKind::TextStart;
            break;
        case 'Z':
            anchor->kind = AnchorKind::TextEnd;
            break;
        case 'b':
            anchor->kind = AnchorKind::WordBoundary;
            break;
        default:  // 'B'
            anchor->kind = AnchorKind::WordBoundary;
            anchor->positive = 0;
            break;
    }
    return anchor;
}

// A capture container [open marker, body, close marker]; right-to-left the sequence runs from
// its end, so the first marker is the one that completes the record.
RegexNode* RegexBuilder::MakeCaptureContainer(int32_t f, int32_t group, CaptureMarkerNode** open) {
    auto* container = assembly.Make<SequenceNode>();
    const int32_t rightToLeft = f & RightToLeft;
    container->rightToLeft = rightToLeft;
    auto* first = assembly.Make<CaptureMarkerNode>();
    first->group = group;
    first->isClose = rightToLeft ? 1 : 0;
    container->items.Push(first);
    if (open != nullptr) *open = first;
    return container;
}

// Every construct that opens with '(' comes through here, and only here does the grammar
// recurse, so this is where the nesting is counted. A group that would go past
// kMaxNestingDepth is not parsed: the lexer is stopped, every procedure under way sees the
// end of the pattern and returns, and Compile reports the pattern as too deep.
RegexNode* RegexBuilder::ParseGroup(int32_t& f) {
    const int32_t open = Current().position;
    if (nesting >= kMaxNestingDepth) {
        Note(open, DiagnosticKind::TooDeep);
        tooDeep = true;
        lexer.Stop();
        return assembly.SharedNode(0);
    }
    ++nesting;
    RegexNode* group = ParseGroupBody(f);
    --nesting;
    // Every form of group ends by stepping past its ')'; at the end of the pattern the step
    // passes the end token instead.
    if (lexer.Previous().ch != ')') Note(open, DiagnosticKind::UnclosedGroup);
    return group;
}

// group := '(' alternation ')' | '(?' ...      -- a missing ')' at the end goes unnoticed
RegexNode* RegexBuilder::ParseGroupBody(int32_t& f) {
    Advance();
    if (!Current().Is('?')) {
        const int32_t n = ++unnamedGroups;
        auto* container = static_cast<SequenceNode*>(MakeCaptureContainer(f, n, nullptr));
        container->items.Push(ParseAlternation(f));
        auto* last = assembly.Make<CaptureMarkerNode>();
        last->group = n;
        last->isClose = (f & RightToLeft) ? 0 : 1;
        container->items.Push(last);
        regex.groupTable.Resize(n + 1, nullptr);
        regex.groupTable[n] = container;
        Advance();
        return container;
    }
    Advance();
    switch (Current().ch) {
        case '=':
        case '!':
        case '<':
        case 'P':
        case '\'':
        case '(':
        case '>':
        case 'R':
            return ParseExtendedGroup(f);
        default:
            break;
    }
    while (IsWhiteSpace(Current().ch)) Advance();
    if (IsDigit(Current().ch)) return ParseRecursion(f, false);
    return ParseModifiers(f);
}

// modifiers := [imsg]* ( '-' [imsg]* )? ( ')' | ':' alternation ')' | group )
// Without a body the change applies to the rest of the enclosing level.
RegexNode* RegexBuilder::ParseModifiers(int32_t& f) {
    int32_t g = f;
    bool negate = false;
    while (!Current().IsEnd() && Current().ch != ':' && Current().ch != ')' && !Current().Is('(')) {
        int32_t bit = 0;
        switch (Current().ch) {
            case '-':
                negate = true;
                break;
            case 's':
            case 'S':
                bit = SingleLine;
                break;
            case 'm':
            case 'M':
                bit = MultiLine;
                break;
            case 'g':
            case 'G':
                bit = Global;
                break;
            case 'i':
            case 'I':
                bit = IgnoreCase;
                break;
            default:
                break;
        }
        g = negate ? (g & ~bit) : (g | bit);
        Advance();
    }
    if (Current().ch == ':') {
        Advance();
        RegexNode* body = ParseAlternation(g);
        Advance();
        return body;
    }
    if (Current().Is('(')) {
        RegexNode* body = ParseAlternation(g);
        Advance();
        return body;
    }
    f = g;
    Advance();
    return assembly.SharedNode(0);
}

}  // namespace vexora
