#include "regex/syntax/syntax_parser.h"

#include <cstring>

#include "regex/compiler/builder_text.h"
#include "regex/core/regex.h"

namespace vexora {

using namespace builder_text;

namespace {

struct PosixEntry {
    const char* name;
    int32_t length;
    PosixName posix;
};

constexpr PosixEntry kPosixClasses[] = {
    {"alnum:", 6, PosixName::Alnum}, {"alpha:", 6, PosixName::Alpha},
    {"ascii:", 6, PosixName::Ascii}, {"cntrl:", 6, PosixName::Cntrl},
    {"digit:", 6, PosixName::Digit}, {"graph:", 6, PosixName::Graph},
    {"lower:", 6, PosixName::Lower}, {"print:", 6, PosixName::Print},
    {"punct:", 6, PosixName::Punct}, {"space:", 6, PosixName::Space},
    {"upper:", 6, PosixName::Upper}, {"xdigit:", 7, PosixName::Xdigit},
    {"blank:", 6, PosixName::Blank},
};

}  // namespace

// The whole pattern is one alternation; names resolve afterwards, so references may point
// forwards.
bool SyntaxParser::Parse(const uint8_t* text, int32_t length, int32_t flags, SyntaxTree& into) {
    tree = &into;
    *tree = SyntaxTree();
    pattern = text;
    pending.clear();
    namedGroupTable.clear();
    namedReferences.clear();
    nesting = 0;
    tooDeep = false;
    lexer.ResetLexer(text, length, flags);
    tree->root = ParseAlternation(flags);
    if (tooDeep) return false;
    if (Current().Is(')')) Note(Current().position, DiagnosticKind::UnmatchedParen);
    if (tree->groupTable.empty()) tree->groupTable.push_back(-1);
    tree->groupTable[0] = tree->root;
    tree->groupCount = tree->unnamedGroups;
    ResolveNames();
    return true;
}

int32_t SyntaxParser::Add(SyntaxKind kind, int32_t flags) {
    SyntaxNode node;
    node.kind = kind;
    node.flags = flags;
    node.begin = node.end = Current().position;
    tree->nodes.push_back(node);
    return static_cast<int32_t>(tree->nodes.size()) - 1;
}

void SyntaxParser::Finish(int32_t node) {
    const PatternToken& last = lexer.Previous();
    const int32_t end = last.position + last.length;
    SyntaxNode& finished = At(node);
    finished.end = end > finished.begin ? end : finished.begin;
}

void SyntaxParser::TakeChildren(int32_t node, size_t mark) {
    SyntaxNode& parent = At(node);
    parent.firstChild = static_cast<int32_t>(tree->children.size());
    parent.childCount = static_cast<int32_t>(pending.size() - mark);
    tree->children.insert(tree->children.end(), pending.begin() + static_cast<ptrdiff_t>(mark),
                          pending.end());
    pending.resize(mark);
}

int32_t SyntaxParser::AddEmpty(int32_t flags) {
    return Add(SyntaxKind::Empty, flags);
}

// alternation := branch ( '|' branch )*     -- up to ')' or the end; f is this level's copy
int32_t SyntaxParser::ParseAlternation(int32_t f) {
    if (Current().IsEnd()) return AddEmpty(f);
    const int32_t first = ParseBranch(f);
    if (!Current().Is('|')) return first;
    const size_t mark = pending.size();
    pending.push_back(first);
    while (Current().Is('|')) {
        Advance();
        pending.push_back(ParseBranch(f));
    }
    const int32_t alternation = Add(SyntaxKind::Alternation, f);
    TakeChildren(alternation, mark);
    At(alternation).begin = At(first).begin;
    Finish(alternation);
    return alternation;
}

// branch := piece*     -- a sequence only when there are two pieces or more
int32_t SyntaxParser::ParseBranch(int32_t& f) {
    auto atBranchEnd = [this] {
        return Current().IsEnd() || Current().Is('|') || Current().Is(')');
    };
    if (atBranchEnd()) return AddEmpty(f);
    const int32_t piece = ParsePiece(f);
    if (atBranchEnd()) return piece;
    // The sequence takes the flags in force after its first piece, as its node does.
    const int32_t sequenceFlags = f;
    const size_t mark = pending.size();
    pending.push_back(piece);
    do {
        pending.push_back(ParsePiece(f));
    } while (!atBranchEnd());
    const int32_t sequence = Add(SyntaxKind::Sequence, sequenceFlags);
    TakeChildren(sequence, mark);
    At(sequence).begin = At(piece).begin;
    Finish(sequence);
    return sequence;
}

// piece := ( literal-run | atom ) quantifier?
// quantifier := ( '*' | '+' | '?' | '{' n [ ',' [ m ] ] '}' ) ( '?' | '+' )?
// The last literal before a quantifier is a piece of its own.
int32_t SyntaxParser::ParsePiece(int32_t& f) {
    if (nesting > tree->pieceDepth) tree->pieceDepth = nesting;
    const int32_t begin = Current().position;
    const int32_t runStart = static_cast<int32_t>(tree->bytes.size());
    auto runLength = [&] { return static_cast<int32_t>(tree->bytes.size()) - runStart; };
    int32_t atom = -1;
    while (atom < 0 && !Current().IsEnd()) {
        const PatternToken token = Current();
        if (!token.isSpecial) {
            const PatternToken& next = lexer.Next();
            if (next.Is('{') || next.Is('?') || next.Is('*') || next.Is('+')) {
                if (runLength() == 0) {
                    AppendByte(token.ch);
                    Advance();
                }
                break;
            }
            AppendByte(token.ch);
            Advance();
            continue;
        }
        if (token.ch == ')' || token.ch == '|' || runLength() > 0) break;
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
                AppendByte(token.ch);
                Advance();
                break;
        }
    }
    if (atom < 0) {
        if (runLength() == 0) {
            atom = AddEmpty(f);
        } else {
            atom = Add(SyntaxKind::Literal, f);
            At(atom).begin = begin;
            At(atom).text = {runStart, runLength()};
            Finish(atom);
        }
    }

    if (!Current().isSpecial) return atom;
    const uint8_t quantifier = Current().ch;
    int32_t min = 0;
    int32_t max = kNoUpperBound;
    switch (quantifier) {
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
            break;
        default:
            return atom;
    }
    const int32_t repeat = Add(SyntaxKind::Repeat, f);
    const size_t mark = pending.size();
    pending.push_back(atom);
    TakeChildren(repeat, mark);
    At(repeat).begin = At(atom).begin;
    if (quantifier == '{') {
        if (ParseCountedQuantifier(repeat) == 0) {
            Finish(repeat);
            return repeat;  // {0}: the atom is dropped, and a '?' or '+' after it stays
        }
    } else {
        At(repeat).min = min;
        At(repeat).max = max;
    }
    if (Current().Is('?')) {
        Advance();
        At(repeat).repeatMode = RepeatMode::Lazy;
    } else if (Current().Is('+')) {
        Advance();
        At(repeat).repeatMode = RepeatMode::Possessive;
    }
    Finish(repeat);
    return repeat;
}

// '{' text '}' with text := blanks n [ blanks ',' blanks [ m ] ] ...  (at most 3 digits each)
// Sets the repetition's bounds and gives its max; {n} and {n,n} take a '?' or '+' after them
// too, which changes nothing.
int32_t SyntaxParser::ParseCountedQuantifier(int32_t repeat) {
    const int32_t brace = Current().position;
    ByteBuffer text;
    Advance();
    while (!Current().Is('}') && !Current().IsEnd()) {
        builder_text::AppendByte(text, Current().ch);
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
    int32_t min = 0;
    int32_t max = 0;
    if (at >= length || !IsDigit(bytes[at])) {
        Note(brace, DiagnosticKind::CountWithoutDigits);
    } else {
        min = ReadSmallNumber(bytes, length, &at);
        noteLongCount();
        SkipWhiteSpace(bytes, length, &at);
        if (at < length && bytes[at] == ',') {
            ++at;
            SkipWhiteSpace(bytes, length, &at);
            max = at < length && IsDigit(bytes[at]) ? ReadSmallNumber(bytes, length, &at)
                                                    : kNoUpperBound;
            noteLongCount();
            if (max < min) {
                Note(brace, DiagnosticKind::ReversedCount);
                max = min;
            }
        } else {
            max = min;
        }
    }
    At(repeat).min = min;
    At(repeat).max = max;
    return max;
}

// class := '.' | '\d' | '\D' | '\w' | '\W' | '\s' | '\S' | '[' bracket | '[' ':' posix
int32_t SyntaxParser::ParseClass(int32_t& f) {
    const uint8_t c = Current().ch;
    if (c == '[') {
        Advance();
        return Current().Is(':') ? ParsePosixClass(f) : ParseBracketExpression(f);
    }
    const int32_t node = Add(SyntaxKind::Class, f);
    Advance();
    ClassEscape escape = ClassEscape::Dot;
    switch (c) {
        case '.':
            break;
        case 'w':
            escape = ClassEscape::Word;
            break;
        case 'W':
            escape = ClassEscape::NotWord;
            break;
        case 's':
            escape = ClassEscape::Space;
            break;
        case 'S':
            escape = ClassEscape::NotSpace;
            break;
        case 'd':
            escape = ClassEscape::Digit;
            break;
        case 'D':
            escape = ClassEscape::NotDigit;
            break;
        default:  // no other token starts a class
            At(node).kind = SyntaxKind::Empty;
            return node;
    }
    At(node).classEscape = escape;
    Finish(node);
    return node;
}

// bracket := '^'? ( class-escape | '[:' posix | byte '-' byte | byte )* ']'
// A range needs a literal after the '-'; its ends stay as written (a reversed one is empty).
int32_t SyntaxParser::ParseBracketExpression(int32_t& f) {
    const int32_t open = lexer.Previous().position;  // the '['
    ByteBuffer ranges;
    ByteBuffer singles;
    bool positive = true;
    if (Current().Is('^')) {
        Advance();
        positive = false;
    }
    const size_t mark = pending.size();
    while (!Current().IsEnd() && !Current().Is(']')) {
        const PatternToken& token = Current();
        const bool classEscape =
            token.isSpecial && (token.ch == 'd' || token.ch == 'D' || token.ch == 's' ||
                                token.ch == 'S' || token.ch == 'w' || token.ch == 'W');
        if (classEscape || (token.Is('[') && lexer.Next().Is(':'))) {
            pending.push_back(ParseClass(f));
        } else if (lexer.Next().Is('-') && !lexer.AfterNext().isSpecial) {
            const uint8_t pair[2] = {token.ch, lexer.AfterNext().ch};
            if (static_cast<int8_t>(pair[0]) > static_cast<int8_t>(pair[1]))
                Note(token.position, DiagnosticKind::ReversedRange);
            ranges.Append(pair, 2, false);
            Advance();
            Advance();
            Advance();
        } else {
            builder_text::AppendByte(singles, token.ch);
            Advance();
        }
    }
    if (Current().IsEnd()) Note(open, DiagnosticKind::UnclosedBracket);
    Advance();
    const int32_t set = Add(SyntaxKind::Set, f);
    TakeChildren(set, mark);
    SyntaxNode& node = At(set);
    node.begin = open;
    node.positive = positive;
    node.ranges = {static_cast<int32_t>(tree->bytes.size()), ranges.Count()};
    tree->bytes.insert(tree->bytes.end(), ranges.Data(), ranges.Data() + ranges.Count());
    node.text = {static_cast<int32_t>(tree->bytes.size()), singles.Count()};
    tree->bytes.insert(tree->bytes.end(), singles.Data(), singles.Data() + singles.Count());
    Finish(set);
    return set;
}

// posix := ':' '^'? name ':' ']'      -- entered on the ':' after '['
int32_t SyntaxParser::ParsePosixClass(int32_t& f) {
    const int32_t open = lexer.Previous().position;  // the '['
    ByteBuffer text;
    while (!Current().Is(']') && Current().ch != 0) {
        builder_text::AppendByte(text, Current().ch);
        Advance();
    }
    if (Current().IsEnd()) Note(open, DiagnosticKind::UnclosedBracket);
    Advance();
    const int32_t posix = Add(SyntaxKind::Posix, f);
    SyntaxNode& node = At(posix);
    node.begin = open;
    int32_t at = 1;  // past the colon
    if (at < text.Count() && text[at] == '^') {
        node.positive = false;
        ++at;
    }
    for (const PosixEntry& entry : kPosixClasses) {
        if (text.Count() - at >= entry.length &&
            std::memcmp(text.Data() + at, entry.name, static_cast<size_t>(entry.length)) == 0) {
            node.posixName = entry.posix;
            break;
        }
    }
    if (node.posixName == PosixName::None) Note(open, DiagnosticKind::UnknownClass);
    Finish(posix);
    return posix;
}

// anchor := '^' | '$' | '\A' | '\Z' | '\b' | '\B' | '\G'
int32_t SyntaxParser::ParseAnchor(int32_t& f) {
    const uint8_t c = Current().ch;
    const int32_t node = Add(c == 'G' ? SyntaxKind::LastMatchEnd : SyntaxKind::Anchor, f);
    Advance();
    const bool multiLine = (f & MultiLine) != 0;
    SyntaxNode& anchor = At(node);
    switch (c) {
        case '^':
            anchor.anchor = multiLine ? SyntaxAnchor::LineStart : SyntaxAnchor::TextStart;
            break;
        case '$':
            anchor.anchor = multiLine ? SyntaxAnchor::LineEnd : SyntaxAnchor::TextEnd;
            break;
        case 'A':
        case 'G':
            anchor.anchor = SyntaxAnchor::TextStart;
            break;
        case 'Z':
            anchor.anchor = SyntaxAnchor::TextEnd;
            break;
        case 'b':
            anchor.anchor = SyntaxAnchor::WordBoundary;
            break;
        default:  // 'B'
            anchor.anchor = SyntaxAnchor::WordBoundary;
            anchor.positive = false;
            break;
    }
    Finish(node);
    return node;
}

// Every construct that opens with '(' comes through here, and only here does the grammar
// recurse, so this is where the nesting is counted. A group that would go past
// kMaxNestingDepth is not read: the lexer is stopped, every procedure under way sees the end
// of the pattern and returns, and Parse reports the pattern as too deep.
int32_t SyntaxParser::ParseGroup(int32_t& f) {
    const int32_t open = Current().position;
    if (nesting >= kMaxNestingDepth) {
        Note(open, DiagnosticKind::TooDeep);
        tooDeep = true;
        lexer.Stop();
        return AddEmpty(f);
    }
    ++nesting;
    const int32_t group = ParseGroupBody(f);
    --nesting;
    // Every form of group ends by stepping past its ')'; at the end of the pattern the step
    // passes the end token instead.
    if (lexer.Previous().ch != ')') Note(open, DiagnosticKind::UnclosedGroup);
    At(group).begin = open;
    Finish(group);
    return group;
}

// group := '(' alternation ')' | '(?' ...      -- a missing ')' at the end goes unnoticed
// Each form gives a node of its own, which ParseGroup ends.
int32_t SyntaxParser::ParseGroupBody(int32_t& f) {
    Advance();
    if (!Current().Is('?')) {
        const int32_t n = ++tree->unnamedGroups;
        const int32_t capture = Add(SyntaxKind::Capture, f);
        At(capture).group = n;
        const size_t mark = pending.size();
        pending.push_back(ParseAlternation(f));
        TakeChildren(capture, mark);
        if (tree->groupTable.size() < static_cast<size_t>(n) + 1)
            tree->groupTable.resize(static_cast<size_t>(n) + 1, -1);
        tree->groupTable[static_cast<size_t>(n)] = capture;
        Advance();
        return capture;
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
int32_t SyntaxParser::ParseModifiers(int32_t& f) {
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
    if (Current().ch == ':' || Current().Is('(')) {
        if (Current().ch == ':') Advance();
        const int32_t group = Add(SyntaxKind::NonCapture, g);
        const size_t mark = pending.size();
        pending.push_back(ParseAlternation(g));
        TakeChildren(group, mark);
        Advance();
        return group;
    }
    const int32_t change = Add(SyntaxKind::FlagSwitch, f);
    At(change).group = g;
    f = g;
    Advance();
    return change;
}

}  // namespace vexora
