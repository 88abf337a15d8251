// The grammar of the constructs that refer to other parts of the pattern or look around the
// current position: look-ahead and look-behind, atomic and named groups, back-references,
// recursion and conditionals, and ResolveNames, which numbers the named groups and resolves
// every reference by name once the whole pattern is read. Covered by
// tests/regex/syntax_tree_test.cpp.
#include <string>
#include <unordered_map>

#include "regex/base/flags.h"
#include "regex/syntax/syntax_parser.h"
#include "regex/syntax/syntax_text.h"

namespace vexora {

using namespace syntax_text;

// Entered on the token after "(?": dispatches on its byte alone, special or not.
int32_t SyntaxParser::ParseExtendedGroup(int32_t& f) {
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
            const int32_t atomic = Add(SyntaxKind::Atomic, f);
            AdoptChild(atomic, ParseAlternation(f));
            Advance();
            return atomic;
        }
        default:  // 'R'
            return ParseRecursion(f, true);
    }
}

// look-ahead := '(?=' sub ')' | '(?!' sub ')'        -- the child always runs forwards
// look-behind := '(?<=' sub ')' | '(?<!' sub ')'     -- the child is read right-to-left, so
// it matches leftwards and ends where the look-behind stands; its length is unrestricted
int32_t SyntaxParser::ParseLookAround(int32_t& f, bool behind) {
    const int32_t look = Add(SyntaxKind::LookAround, f);
    At(look).behind = behind;
    if (behind) Advance();
    At(look).positive = Current().ch == '=';
    Advance();
    AdoptChild(look, ParseAlternation(behind ? (f | RightToLeft) : (f & ~RightToLeft)));
    Advance();
    return look;
}

// Appends token bytes to the node's text up to the terminator (or a zero byte) and steps past
// it. A name that passes the number test gives its number and leaves the text empty; any
// other name gives -1.
int32_t SyntaxParser::ReadName(int32_t node, uint8_t terminator) {
    const auto begin = static_cast<int32_t>(tree->bytes.size());
    while (Current().ch != 0 && Current().ch != terminator) {
        AppendByte(Current().ch);
        Advance();
    }
    Advance();
    const int32_t count = static_cast<int32_t>(tree->bytes.size()) - begin;
    const int32_t number = NumberTest(tree->bytes.data() + begin, count);
    if (number >= 0) {
        tree->bytes.resize(static_cast<size_t>(begin));
        At(node).text = {begin, 0};
    } else {
        At(node).text = {begin, count};
    }
    return number;
}

// named := '(?<' name '>' sub ')' | "(?'" name "'" sub ')' | '(?P<' name '>' sub ')'
// A name that passes the number test makes the group that number (unless it is 0); others
// are numbered by ResolveNames.
int32_t SyntaxParser::ParseNamedGroup(int32_t& f) {
    const int32_t capture = BeginNamedGroup(f);
    AdoptChild(capture, ParseAlternation(f));
    Advance();
    return capture;
}

// Reads the name up to the '(' of the body and enters the group in the named-group table,
// which lists the groups by their opening parenthesis.
int32_t SyntaxParser::BeginNamedGroup(int32_t f) {
    if (Current().ch == 'P') {
        if (lexer.Next().ch == '=' || lexer.Next().ch == '>')
            Note(groupOpen, DiagnosticKind::NotAReference);
        Advance();
    }
    const uint8_t terminator = Current().ch == '\'' ? '\'' : '>';
    Advance();
    const int32_t capture = Add(SyntaxKind::Capture, f);
    namedGroupTable.push_back(capture);
    At(capture).named = true;
    const int32_t number = ReadName(capture, terminator);
    At(capture).group = number;
    At(capture).byName = number <= 0;
    return capture;
}

// recursion := '(?R' blanks ( '<' name '>' | "'" name "'" | text ) ')' | '(?' digits ')'
// By R without a number it is group 0, the whole pattern.
int32_t SyntaxParser::ParseRecursion(int32_t& f, bool byR) {
    const int32_t recursion = Add(SyntaxKind::Recursion, f);
    if (byR) {
        Advance();
        while (IsWhiteSpace(Current().ch)) Advance();
    }
    if (byR && (Current().ch == '<' || Current().ch == '\'')) {
        const uint8_t terminator = Current().ch == '<' ? '>' : '\'';
        Advance();
        const int32_t number = ReadName(recursion, terminator);
        At(recursion).group = number >= 0 ? number : -3;
        if (number < 0) {
            At(recursion).byName = true;
            namedReferences.push_back(recursion);
        }
    } else {
        ByteBuffer text;
        while (Current().ch != ')' && Current().ch != 0) {
            syntax_text::AppendByte(text, Current().ch);
            Advance();
        }
        At(recursion).group = LeadingNumber(text);
    }
    Advance();
    return recursion;
}

// conditional := '(?(' ( look-around | text ) ')' branch ( '|' alternation )? ')'
// The text is read as a positive look-ahead and also kept: a number makes it a group test, a
// group's name becomes one in ResolveNames.
int32_t SyntaxParser::ParseConditional(int32_t& f) {
    const int32_t conditional = Add(SyntaxKind::Conditional, f);
    const auto mark = static_cast<int32_t>(pending.size());
    pending.push_back(lexer.Next().Is('?') ? ParseGroup(f) : ParseConditionText(conditional, f));
    int32_t yesFlags = f;
    pending.push_back(ParseBranch(yesFlags));
    if (Current().ch == '|') {
        Advance();
        pending.push_back(ParseAlternation(f));
    }
    TakeChildren(conditional, mark);
    Advance();
    return conditional;
}

// '(' text ')': the text read as a positive look-ahead, which is the condition's node.
int32_t SyntaxParser::ParseConditionText(int32_t conditional, int32_t f) {
    Advance();
    const int32_t look = Add(SyntaxKind::LookAround, f);
    AdoptChild(look, ParseAlternation(f));
    Finish(look);
    NameCondition(conditional, look);
    Advance();
    return look;
}

// The condition text is the pattern's bytes from the look-ahead's start up to the ')' that
// ends it: a number tests that group at once, a name waits for ResolveNames.
void SyntaxParser::NameCondition(int32_t conditional, int32_t look) {
    const int32_t start = At(look).begin;
    const int32_t end = Current().position;
    const auto nameBegin = static_cast<int32_t>(tree->bytes.size());
    if (end > start) tree->bytes.insert(tree->bytes.end(), pattern + start, pattern + end);
    const int32_t nameCount = static_cast<int32_t>(tree->bytes.size()) - nameBegin;
    At(conditional).text = {nameBegin, nameCount};
    const int32_t number = NumberTest(tree->bytes.data() + nameBegin, nameCount);
    if (number >= 0) {
        At(conditional).group = number;
    } else {
        At(conditional).byName = true;
        namedReferences.push_back(conditional);
    }
}

// backref := '\' digits{1,3} | ( '\k' | '\g' ) ( '<' name '>' | "'" name "'" | digits{0,3} )
// \k or \g with nothing of these after it refers to group 0.
int32_t SyntaxParser::ParseBackReference(int32_t& f) {
    const int32_t at = Current().position;
    const int32_t reference = Add(SyntaxKind::BackReference, f);
    Advance();
    if (Current().ch == '<' || Current().ch == '\'') {
        const uint8_t terminator = Current().ch == '<' ? '>' : '\'';
        Advance();
        const int32_t number = ReadName(reference, terminator);
        At(reference).group = number;
        if (number == 0) Note(at, DiagnosticKind::GroupZeroReference);
        if (number < 0) {
            At(reference).byName = true;
            namedReferences.push_back(reference);
        }
        Finish(reference);
        return reference;
    }
    int32_t value = 0;
    for (int32_t digits = 0; digits < 3 && IsDigit(Current().ch); ++digits) {
        value = value * 10 + (Current().ch - '0');
        Advance();
    }
    At(reference).group = value;
    if (value == 0) Note(at, DiagnosticKind::GroupZeroReference);
    Finish(reference);
    return reference;
}

// Numbers the named groups after the unnamed ones (a repeated name shares the first one's
// number), raises groupCount to the highest number in the pattern, and resolves the
// back-references, recursions and conditions written with a name.
void SyntaxParser::ResolveNames() {
    const int32_t unnamed = tree->unnamedGroups;
    const size_t tableSize = static_cast<size_t>(unnamed) + namedGroupTable.size() + 1;
    if (tree->groupTable.size() < tableSize) tree->groupTable.resize(tableSize, -1);
    // The first named group, in table order, of each name; names compare with ASCII letters
    // folded, so the key is the name in upper case. A name that passed the number test is
    // empty here. One pass, so that many names resolve in time proportional to their number.
    std::unordered_map<std::string, int32_t> firstOfName;
    auto key = [this](int32_t node) {
        const std::span<const uint8_t> name = tree->Bytes(At(node).text);
        std::string folded(name.begin(), name.end());
        for (char& c : folded) c = static_cast<char>(UpperAscii(static_cast<uint8_t>(c)));
        return folded;
    };
    for (const int32_t capture : namedGroupTable) firstOfName.emplace(key(capture), capture);
    auto firstNamed = [&](int32_t node) {
        const auto found = firstOfName.find(key(node));
        return found == firstOfName.end() ? -1 : found->second;
    };
    for (size_t i = 0; i < namedGroupTable.size(); ++i) {
        const int32_t capture = namedGroupTable[i];
        tree->groupTable[static_cast<size_t>(unnamed) + 1 + i] = capture;
        if (!At(capture).byName) continue;  // a numeric name keeps its number
        const int32_t first = firstNamed(capture);
        if (first != capture) Note(At(capture).begin, DiagnosticKind::DuplicateName);
        int32_t number = first >= 0 && At(first).group >= 0 ? At(first).group : -1;
        if (number < 0) number = ++tree->groupCount;
        At(capture).group = number;
    }
    for (size_t n = 1; n < tree->groupTable.size(); ++n) {
        const int32_t capture = tree->groupTable[n];
        if (capture >= 0 && At(capture).group > tree->groupCount)
            tree->groupCount = At(capture).group;
    }
    for (const int32_t reference : namedReferences) {
        const int32_t named = firstNamed(reference);
        SyntaxNode& node = At(reference);
        switch (node.kind) {
            case SyntaxKind::BackReference:
                node.group = named >= 0 ? At(named).group : -3;
                break;
            case SyntaxKind::Recursion:
                if (named >= 0) node.group = At(named).group;
                break;
            default:  // a condition by name that names no group stays a look-ahead
                if (named >= 0 && At(named).group >= 0) node.group = At(named).group;
                break;
        }
    }
}

}  // namespace vexora
