#include "regex/syntax/syntax_parser.h"

#include <cstring>

#include "regex/base/flags.h"
#include "regex/syntax/syntax_text.h"

namespace vexora {

using namespace syntax_text;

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
    // Nearly every construct takes at least one byte of the pattern, so room for as many
    // nodes, children and bytes as the pattern has bytes (up to a bound) spares the vectors
    // their growing.
    constexpr int32_t kMostReserved = 4096;
    const auto room = static_cast<size_t>((length < kMostReserved ? length : kMostReserved) + 4);
    tree->nodes.reserve(room);
    tree->children.reserve(room);
    tree->bytes.reserve(room);
    pattern = text;
    patternLength = length;
    pending.clear();
    namedGroupTable.clear();
    namedReferences.clear();
    nesting = 0;
    tooDeep = false;
    lexer.SetNotes(notes);
    lexer.ResetLexer(text, length, flags);
    tree->root = ParseAlternation(flags);
    if (tooDeep) return false;
    if (Current().Is(')')) Note(Current().position, DiagnosticKind::UnmatchedParen);
    if (tree->groupTable.empty()) tree->groupTable.push_back(-1);
    tree->groupTable[0] = tree->root;
    tree->groupCount = tree->unnamedGroups;
    ResolveNames();
    if (notes != nullptr) NoteMissingGroups();
    return true;
}

// References that name no group of the pattern, once every group is numbered: a back-reference
// written as a backslash and digits whose number is above the count, one by a name no group
// bears, and a recursion whose number is no entry of the group table. (A number written after
// \k or \g, and a condition's number, are not checked.)
void SyntaxParser::NoteMissingGroups() const {
    const auto tableSize = static_cast<int32_t>(tree->groupTable.size());
    for (const SyntaxNode& node : tree->nodes) {
        bool missing = false;
        if (node.kind == SyntaxKind::BackReference) {
            const bool digits = node.end - node.begin >= 2 && pattern[node.begin] == '\\' &&
                                IsDigit(pattern[node.begin + 1]);
            missing = (node.byName && node.group < 0) || (digits && node.group > tree->groupCount);
        } else if (node.kind == SyntaxKind::Recursion) {
            missing = node.group < 0 || node.group >= tableSize ||
                      tree->groupTable[static_cast<size_t>(node.group)] < 0;
        }
        if (missing) Note(node.begin, DiagnosticKind::MissingGroup);
    }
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

void SyntaxParser::TakeChildren(int32_t node, int32_t mark) {
    SyntaxNode& parent = At(node);
    parent.firstChild = static_cast<int32_t>(tree->children.size());
    parent.childCount = static_cast<int32_t>(pending.size()) - mark;
    tree->children.insert(tree->children.end(), pending.begin() + mark, pending.end());
    pending.resize(static_cast<size_t>(mark));
}

void SyntaxParser::AdoptChild(int32_t node, int32_t child) {
    At(node).firstChild = static_cast<int32_t>(tree->children.size());
    At(node).childCount = 1;
    tree->children.push_back(child);
}

int32_t SyntaxParser::Close(SyntaxKind kind, int32_t flags, int32_t mark) {
    const int32_t node = Add(kind, flags);
    At(node).begin = At(pending[static_cast<size_t>(mark)]).begin;
    TakeChildren(node, mark);
    Finish(node);
    return node;
}

int32_t SyntaxParser::AddEmpty(int32_t flags) {
    return Add(SyntaxKind::Empty, flags);
}

// alternation := branch ( '|' branch )*     -- up to ')' or the end; f is this level's copy
int32_t SyntaxParser::ParseAlternation(int32_t f) {
    if (Current().IsEnd()) return AddEmpty(f);
    const int32_t first = ParseBranch(f);
    if (!Current().Is('|')) return first;
    const auto mark = static_cast<int32_t>(pending.size());
    pending.push_back(first);
    while (Current().Is('|')) {
        Advance();
        pending.push_back(ParseBranch(f));
    }
    return Close(SyntaxKind::Alternation, f, mark);
}

bool SyntaxParser::AtBranchEnd() const {
    return Current().IsEnd() || Current().Is('|') || Current().Is(')');
}

// branch := piece*     -- a sequence only when there are two pieces or more
int32_t SyntaxParser::ParseBranch(int32_t& f) {
    if (AtBranchEnd()) return AddEmpty(f);
    const int32_t piece = ParsePiece(f);
    if (AtBranchEnd()) return piece;
    // The sequence is made here, so it has the flags in force after its first piece, as its
    // node does.
    const int32_t sequence = Add(SyntaxKind::Sequence, f);
    const auto mark = static_cast<int32_t>(pending.size());
    pending.push_back(piece);
    do {
        pending.push_back(ParsePiece(f));
    } while (!AtBranchEnd());
    TakeChildren(sequence, mark);
    At(sequence).begin = At(piece).begin;
    Finish(sequence);
    return sequence;
}

// piece := ( literal-run | atom ) quantifier?
// The literal run and the quantifier are read by procedures of their own, so that the frame
// this one keeps on the machine stack while a group inside it is read stays small.
int32_t SyntaxParser::ParsePiece(int32_t& f) {
    if (nesting > tree->pieceDepth) tree->pieceDepth = nesting;
    int32_t atom = -1;
    switch (Current().isSpecial ? Current().ch : 0) {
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
        default:
            if ((f & Utf8) == 0)
                atom = ParseLiteralRun(f);
            else
                atom = IsPropertyEscape(Current()) ? ParseProperty(f) : ParseUtf8LiteralRun(f);
            break;
    }
    return ParseQuantifier(atom, f);
}

// literal-run := byte+ | stray-operator byte*     -- the last byte before a quantifier is a
// piece of its own; a quantifier or a stray bracket operator where an atom should start
// stands for itself
int32_t SyntaxParser::ParseLiteralRun(int32_t f) {
    const int32_t begin = Current().position;
    const auto runStart = static_cast<int32_t>(tree->bytes.size());
    auto runLength = [&] { return static_cast<int32_t>(tree->bytes.size()) - runStart; };
    while (!Current().IsEnd()) {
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
        // An operator that starts an atom comes here only with the run under way, and ends it.
        if (token.ch == ')' || token.ch == '|' || runLength() > 0) break;
        if (token.ch == '*' || token.ch == '+' || token.ch == '?' || token.ch == '{')
            Note(token.position, DiagnosticKind::NothingToRepeat);
        AppendByte(token.ch);
        Advance();
    }
    if (runLength() == 0) return AddEmpty(f);
    const int32_t literal = Add(SyntaxKind::Literal, f);
    At(literal).begin = begin;
    At(literal).text = {runStart, runLength()};
    Finish(literal);
    return literal;
}

// quantifier := ( '*' | '+' | '?' | '{' n [ ',' [ m ] ] '}' ) ( '?' | '+' )?
int32_t SyntaxParser::ParseQuantifier(int32_t atom, int32_t f) {
    if (!Current().isSpecial) return atom;
    const uint8_t quantifier = Current().ch;
    const int32_t at = Current().position;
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
    if (At(atom).kind == SyntaxKind::FlagSwitch) Note(at, DiagnosticKind::RepeatedModifier);
    const int32_t repeat = Add(SyntaxKind::Repeat, f);
    AdoptChild(repeat, atom);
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
    // After \p or \P the note on the escape says what the brace does. (The lexer scans ahead,
    // so this is asked before the count is read.)
    const bool afterProperty = lexer.PropertyBrace() == brace;
    ByteBuffer text;
    Advance();
    while (!Current().Is('}') && !Current().IsEnd()) {
        syntax_text::AppendByte(text, Current().ch);
        Advance();
    }
    if (Current().IsEnd()) Note(brace, DiagnosticKind::UnclosedCount);
    Advance();
    const uint8_t* bytes = text.Data();
    const int32_t length = text.Count();
    int32_t at = 0;
    SkipWhiteSpace(bytes, length, &at);
    bool noted = false;
    auto noteLongCount = [&] {
        if (at < length && IsDigit(bytes[at])) {
            Note(brace, DiagnosticKind::CountTooLong);
            noted = true;
        }
    };
    int32_t min = 0;
    int32_t max = 0;
    if (at >= length || !IsDigit(bytes[at])) {
        if (!afterProperty) Note(brace, DiagnosticKind::CountWithoutDigits);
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
        SkipWhiteSpace(bytes, length, &at);
        if (at < length && !noted) Note(brace, DiagnosticKind::CountWithExtraText);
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
    const auto mark = static_cast<int32_t>(pending.size());
    if (Current().Is(']')) Note(open, DiagnosticKind::SetClosedAtOnce);
    while (!Current().IsEnd() && !Current().Is(']')) {
        const PatternToken& token = Current();
        const bool classEscape =
            token.isSpecial && (token.ch == 'd' || token.ch == 'D' || token.ch == 's' ||
                                token.ch == 'S' || token.ch == 'w' || token.ch == 'W');
        if (classEscape || (token.Is('[') && lexer.Next().Is(':'))) {
            pending.push_back(ParseClass(f));
        } else if ((f & Utf8) != 0 && IsPropertyEscape(token)) {
            pending.push_back(ParseProperty(f));
        } else if ((f & Utf8) != 0) {
            ParseUtf8Member(ranges, singles);
        } else if (lexer.Next().Is('-') && !lexer.AfterNext().isSpecial) {
            const uint8_t pair[2] = {token.ch, lexer.AfterNext().ch};
            if (static_cast<int8_t>(pair[0]) > static_cast<int8_t>(pair[1]))
                Note(token.position, DiagnosticKind::ReversedRange);
            ranges.Append(pair, 2, false);
            Advance();
            Advance();
            Advance();
        } else {
            if (token.Is('[')) Note(token.position, DiagnosticKind::BracketInSet);
            syntax_text::AppendByte(singles, token.ch);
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
        syntax_text::AppendByte(text, Current().ch);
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
    groupOpen = open;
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
        const int32_t capture = Add(SyntaxKind::Capture, f);
        At(capture).group = ++tree->unnamedGroups;
        EnterUnnamedGroup(capture);
        AdoptChild(capture, ParseAlternation(f));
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
    const bool call = Current().ch == '&';
    if (call) Note(groupOpen, DiagnosticKind::NotAReference);
    return ParseModifiers(f, !call);
}

void SyntaxParser::EnterUnnamedGroup(int32_t capture) {
    const auto n = static_cast<size_t>(At(capture).group);
    if (tree->groupTable.size() < n + 1) tree->groupTable.resize(n + 1, -1);
    tree->groupTable[n] = capture;
}

// modifiers := [imsgu]* ( '-' [imsgu]* )? ( ')' | ':' alternation ')' | group )
// Without a body the change applies to the rest of the enclosing level.
int32_t SyntaxParser::ParseModifiers(int32_t& f, bool noteLetters) {
    const int32_t g = ReadModifiers(f, noteLetters);
    if (Current().ch == ':' || Current().Is('(')) {
        if (Current().ch == ':') Advance();
        const int32_t group = Add(SyntaxKind::NonCapture, g);
        AdoptChild(group, ParseAlternation(g));
        Advance();
        return group;
    }
    const int32_t change = Add(SyntaxKind::FlagSwitch, f);
    At(change).group = g;
    f = g;
    Advance();
    return change;
}

// The flags f with the letters up to ':', ')' or '(' applied: those after a '-' cleared.
// The letters that switch a mode in other dialects but nothing here are noted when asked.
int32_t SyntaxParser::ReadModifiers(int32_t f, bool noteLetters) {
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
            case 'u':
                bit = Utf8;
                break;
            case 'x':
            case 'n':
            case 'U':
            case 'J':
                if (noteLetters) Note(Current().position, DiagnosticKind::UnknownModifier);
                break;
            default:
                break;
        }
        g = negate ? (g & ~bit) : (g | bit);
        Advance();
    }
    return g;
}

}  // namespace vexora
