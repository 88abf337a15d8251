#include "regex/compiler/regex_builder.h"

#include <cstring>
#include <utility>

#include "regex/compiler/builder_text.h"
#include "regex/core/set_scan.h"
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
    DropGuardsBesideRecursion();
    return true;
}

// A recursion that goes too deep abandons its whole attempt, so a way that is bound to fail
// may end the attempt rather than let a later way match. The guards of repetitions and the
// dispatch of alternations pass over such ways without trying them (a look-ahead that recurses
// comes before the first byte they test), so in a pattern with a recursion they would change
// results; there they are switched off. The tight loops over sets stay: they skip no way.
void RegexBuilder::DropGuardsBesideRecursion() const {
    bool recursive = false;
    for (int32_t k = 0; k < regex.nodes.Count() && !recursive; ++k)
        recursive = As<RecursionNode>(regex.nodes[k]) != nullptr;
    if (!recursive) return;
    for (int32_t k = 0; k < regex.nodes.Count(); ++k) {
        if (auto* repeat = ShortcutsOf(regex.nodes[k])) {
            repeat->guard.active = false;
            repeat->follow.active = false;
            // A group entered again by a recursion from inside itself keeps one record with
            // a nesting count, which the records of a tight loop do not model.
            if (repeat->loopGroupCount > 0) {
                repeat->byteSet = nullptr;
                repeat->loopGroupCount = 0;
            }
        }
        if (auto* alternation = As<AlternationNode>(regex.nodes[k]))
            alternation->dispatch.reset();
    }
}

// SharedNode: slot 0 the empty node, 1-8 the forward classes (. with and without SingleLine,
// \w \W \s \S \d \D), 9-16 the same right-to-left.
RegexNode* RegexBuilder::SharedNode(int32_t slot) {
    if (slot < 0 || slot >= CompiledRegex::kSharedNodeCount) slot = 0;
    if (regex.sharedNodes[slot] != nullptr) return regex.sharedNodes[slot];
    if (slot == 0) return regex.sharedNodes[0] = Make<EmptyNode>();
    auto* set = Make<CharSetNode>();
    set->rightToLeft = slot >= 9 ? 1 : 0;
    const int32_t kind = (slot - 1) % 8;  // 0 any, 1 not LF, 2 \w, 3 \W, 4 \s, 5 \S, 6 \d, 7 \D
    set->positive = kind == 2 || kind == 4 || kind == 6 ? 1 : 0;
    static const uint8_t kWordRanges[] = {'A', 'Z', 'a', 'z', '0', '9'};
    static const uint8_t kSpaces[] = {' ', '\t', '\r', '\n', '\f', '\v'};
    static const uint8_t kDigits[] = {'0', '9'};
    static const uint8_t kLineFeed = '\n';
    static const uint8_t kUnderscore = '_';
    switch (kind) {
        case 1:
            set->singles.Append(&kLineFeed, 1, true);
            break;
        case 2:
        case 3:
            set->ranges.Append(kWordRanges, 6, true);
            set->singles.Append(&kUnderscore, 1, true);
            break;
        case 4:
        case 5:
            set->singles.Append(kSpaces, set->rightToLeft ? 6 : 4, true);
            break;
        case 6:
        case 7:
            set->ranges.Append(kDigits, 2, true);
            break;
        default:
            break;
    }
    set->Seal();
    return regex.sharedNodes[slot] = set;
}

// The set through which a repetition's child matches exactly one byte in one way, when it
// does: the child is a set, groups around one (which go into repeat.loopGroups, outermost
// first), or an alternation of sets, classes and one-byte literals with no group inside, for
// which one set of all their bytes is made here. Two alternatives that both match a byte give
// the same end and the same captures, so one way stands for both.
const CharSetNode* RegexBuilder::OneByteChild(const RegexNode* atom, RepeatShortcuts& repeat,
                                              int32_t f, bool lonelyLiteral) {
    const RegexNode* body = atom;
    repeat.loopGroupCount = 0;
    for (;;) {
        const auto* container = As<SequenceNode>(body);
        if (container == nullptr || container->items.Count() != 3) break;
        const auto* first = As<CaptureMarkerNode>(container->items[0]);
        const auto* last = As<CaptureMarkerNode>(container->items[2]);
        if (first == nullptr || last == nullptr || first->group != last->group ||
            first->group <= 0 || first->isClose == last->isClose ||
            (container->rightToLeft != 0) != (first->isClose != 0) ||
            repeat.loopGroupCount == kMaxLoopGroups) {
            repeat.loopGroupCount = 0;
            return nullptr;
        }
        repeat.loopGroups[repeat.loopGroupCount++] = first->group;
        body = container->items[1];
    }
    const int32_t backwards = (f & RightToLeft) ? 1 : 0;
    if (const auto* set = As<CharSetNode>(body)) {
        if ((set->rightToLeft != 0) == (backwards != 0)) return set;
    }
    // A one-byte literal counts as an alternation of one where the caller asks for it.
    const auto* alternation = As<AlternationNode>(body);
    const auto* lone = lonelyLiteral ? As<LiteralNode>(body) : nullptr;
    const int32_t count = alternation != nullptr ? alternation->alternatives.Count()
                          : lone != nullptr      ? 1
                                                 : 0;
    if (count == 0) {
        repeat.loopGroupCount = 0;
        return nullptr;
    }
    ByteBuffer members;
    for (int32_t k = 0; k < count; ++k) {
        const RegexNode* item = alternation != nullptr ? alternation->alternatives[k] : lone;
        const auto* set = As<CharSetNode>(item);
        const auto* posix = As<PosixClassNode>(item);
        const auto* literal = As<LiteralNode>(item);
        const int32_t direction = set != nullptr       ? set->rightToLeft
                                  : posix != nullptr   ? posix->rightToLeft
                                  : literal != nullptr ? literal->rightToLeft
                                                       : -1;
        if ((direction != 0) != (backwards != 0) || direction < 0 ||
            (literal != nullptr && literal->text.Count() != 1)) {
            repeat.loopGroupCount = 0;
            return nullptr;
        }
        for (int c = 0; c < 256; ++c) {
            const auto byte = static_cast<uint8_t>(c);
            const bool member =
                set != nullptr     ? set->Contains(byte)
                : posix != nullptr ? posix->Contains(byte)
                                   : (literal->ignoreCase ? BytesEqualFolded(byte, literal->text[0])
                                                          : byte == literal->text[0]);
            if (member) members.Push(byte);
        }
    }
    auto* union_ = Make<CharSetNode>();
    union_->rightToLeft = backwards;
    if (members.Count() > 0) union_->singles.Append(members.Data(), members.Count(), true);
    union_->Seal();
    return union_;
}

// With shortcuts on, a repetition over a set (or over a child that matches one byte in one
// way, see OneByteChild) gets the set's tight loop, and a forward one checks its child's
// possible first bytes before it tries an iteration.
void RegexBuilder::AddShortcuts(RepeatShortcuts& repeat, const RegexNode* atom, int32_t f,
                                bool literal) {
    if (!shortcuts) return;
    repeat.byteSet = OneByteChild(atom, repeat, f, literal);
    if (repeat.byteSet != nullptr) repeat.scan = &regex.LoopScan(*repeat.byteSet);
    repeat.guard.active = (f & RightToLeft) == 0 && FirstByteSet(atom, repeat.guard.bits);
}

// alternation := branch ( '|' branch )*     -- up to ')' or the end; f is this level's copy
RegexNode* RegexBuilder::ParseAlternation(int32_t f) {
    if (Current().IsEnd()) return SharedNode(0);
    RegexNode* first = ParseBranch(f);
    if (!Current().Is('|')) return first;
    auto* alternation = Make<AlternationNode>();
    alternation->alternatives.Push(first);
    while (Current().Is('|')) {
        Advance();
        alternation->alternatives.Push(ParseBranch(f));
    }
    if (shortcuts && (f & RightToLeft) == 0)
        alternation->dispatch = AlternativeDispatch::Make(alternation->alternatives);
    return alternation;
}

// branch := piece*     -- a sequence only when there are two pieces or more
RegexNode* RegexBuilder::ParseBranch(int32_t& f) {
    auto atBranchEnd = [this] {
        return Current().IsEnd() || Current().Is('|') || Current().Is(')');
    };
    if (atBranchEnd()) return SharedNode(0);
    RegexNode* piece = ParsePiece(f);
    if (atBranchEnd()) return piece;
    auto* sequence = Make<SequenceNode>();
    sequence->rightToLeft = f & RightToLeft;
    sequence->items.Push(piece);
    do {
        sequence->items.Push(ParsePiece(f));
    } while (!atBranchEnd());
    JoinRepeatChains(*sequence);
    if (sequence->items.Count() == 1) return sequence->items[0];  // the chain was the branch
    GuardFollowers(*sequence);
    return sequence;
}

// With shortcuts on, a forward repetition over a set learns what the next item of its
// sequence can begin with, so that it passes over ways where that item must fail.
void RegexBuilder::GuardFollowers(SequenceNode& sequence) const {
    if (!shortcuts || sequence.rightToLeft) return;
    for (int32_t k = 0; k + 1 < sequence.items.Count(); ++k) {
        IterationGuard* follow = nullptr;
        if (auto* greedy = As<GreedyRepeatNode>(sequence.items[k]);
            greedy != nullptr && greedy->byteSet != nullptr)
            follow = &greedy->follow;
        if (auto* lazy = As<LazyRepeatNode>(sequence.items[k]);
            lazy != nullptr && lazy->byteSet != nullptr)
            follow = &lazy->follow;
        if (follow != nullptr) follow->active = FirstByteSet(sequence.items[k + 1], follow->bits);
    }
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
            atom = SharedNode(0);
        } else {
            auto* literal = Make<LiteralNode>();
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
    if (Current().Is('?')) {
        Advance();
        if (RegexNode* folded = FoldOptional(atom, true, min, max, f)) return folded;
        return MakeRepeat<LazyRepeatNode>(atom, min, max, f);
    }
    if (Current().Is('+')) {
        Advance();
        // A possessive repetition over one byte (a++ as [a]++) counts its run at once, and
        // counts a run once for all the entries inside it (see TakeAllMembers).
        return MakeRepeat<PossessiveRepeatNode>(atom, min, max, f, true);
    }
    if (RegexNode* folded = FoldOptional(atom, false, min, max, f)) return folded;
    return MakeRepeat<GreedyRepeatNode>(atom, min, max, f);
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
    if (max == 0) return SharedNode(0);  // the atom stays in the node list, out of the tree
    if (max != min) return nullptr;
    if (Current().Is('?') || Current().Is('+')) Advance();
    auto* exact = Make<ExactRepeatNode>();
    exact->child = atom;
    AddShortcuts(*exact, atom, f);
    // An exact count bounds what the iterations hold, so only a plain set gets the tight loop.
    if (exact->loopGroupCount > 0 || exact->byteSet != atom) {
        exact->byteSet = nullptr;
        exact->loopGroupCount = 0;
    }
    exact->count = min;
    return exact;
}

// class := '.' | '\d' | '\D' | '\w' | '\W' | '\s' | '\S' | '[' bracket | '[' ':' posix
RegexNode* RegexBuilder::ParseClass(int32_t& f) {
    const uint8_t c = Current().ch;
    Advance();
    const int32_t direction = (f & RightToLeft) ? 8 : 0;
    switch (c) {
        case '.':
            return SharedNode(((f & SingleLine) ? 1 : 2) + direction);
        case 'w':
            return SharedNode(3 + direction);
        case 'W':
            return SharedNode(4 + direction);
        case 's':
            return SharedNode(5 + direction);
        case 'S':
            return SharedNode(6 + direction);
        case 'd':
            return SharedNode(7 + direction);
        case 'D':
            return SharedNode(8 + direction);
        case '[':
            return Current().Is(':') ? ParsePosixClass(f) : ParseBracketExpression(f);
        default:
            return SharedNode(0);
    }
}

// bracket := '^'? ( class-escape | '[:' posix | byte '-' byte | byte )* ']'
// A range needs a literal after the '-'; its ends stay as written (a reversed one is empty).
RegexNode* RegexBuilder::ParseBracketExpression(int32_t& f) {
    const int32_t open = lexer.Previous().position;  // the '['
    auto* set = Make<CharSetNode>();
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
    auto* node = Make<PosixClassNode>();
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
        if (f & Global) return Make<LastMatchEndNode>();
        return SharedNode(0);
    }
    auto* anchor = Make<AnchorNode>();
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
    auto* container = Make<SequenceNode>();
    const int32_t rightToLeft = f & RightToLeft;
    container->rightToLeft = rightToLeft;
    auto* first = Make<CaptureMarkerNode>();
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
        return SharedNode(0);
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
        auto* last = Make<CaptureMarkerNode>();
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
    return SharedNode(0);
}

}  // namespace vexora
