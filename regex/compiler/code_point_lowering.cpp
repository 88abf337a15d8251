// The Utf8 mode's leaves: sets of code points and the literals that fold beyond ASCII. A set
// becomes a byte set where that means the same (positive, ASCII members only); every other set
// a CodePointSetNode, which the tree walk decodes.
#include <string_view>
#include <utility>
#include <vector>

#include "regex/base/flags.h"
#include "regex/base/utf8.h"
#include "regex/compiler/tree_lowering.h"
#include "regex/nodes/structure_nodes.h"
#include "regex/nodes/text_nodes.h"

namespace vexora {

namespace {

// The code points of a span of UTF-8 the grammar wrote (valid by construction).
template <typename Visit>
void EachCodePoint(const SyntaxTree& tree, ByteSpan span, Visit visit) {
    const uint8_t* text = tree.bytes.data() + span.begin;
    for (int32_t at = 0; at < span.count;) {
        int32_t n = 0;
        visit(utf8::Decode(text, span.count, at, &n));
        at += n;
    }
}

std::string_view NameOf(const SyntaxTree& tree, const SyntaxNode& node) {
    return {reinterpret_cast<const char*>(tree.bytes.data()) + node.text.begin,
            static_cast<size_t>(node.text.count)};
}

void AppendAscii(PosixTest test, CodePointRanges& members) {
    for (char32_t c = 0; c < 0x80; ++c) {
        if (test != nullptr && test(static_cast<int>(c)) != 0) members.push_back({c, c});
    }
}

}  // namespace

// A literal whose every code point folds within the ASCII letters is the byte literal under
// the ASCII folding (null here: the caller makes it). One with others is cut into stretches:
// those that fold within ASCII stay byte literals, which the start filter and the fast
// matchers scan as in the byte mode, and the others are folded unit by unit.
RegexNode* TreeLowering::LowerFoldedLiteral(const SyntaxNode& node) {
    struct Stretch {
        ByteSpan bytes;
        bool beyond;
    };
    std::vector<Stretch> stretches;
    const uint8_t* text = tree->bytes.data() + node.text.begin;
    for (int32_t at = 0; at < node.text.count;) {
        int32_t n = 0;
        const bool beyond = FoldsBeyondAscii(utf8::Decode(text, node.text.count, at, &n));
        if (!stretches.empty() && stretches.back().beyond == beyond)
            stretches.back().bytes.count += n;
        else
            stretches.push_back({{node.text.begin + at, n}, beyond});
        at += n;
    }
    if (stretches.size() == 1 && !stretches[0].beyond) return nullptr;
    const int32_t rightToLeft = node.flags & RightToLeft;
    auto make = [&](const Stretch& stretch) -> RegexNode* {
        if (!stretch.beyond) {
            auto* literal = assembly.Make<LiteralNode>();
            CopyText(literal->text, stretch.bytes);
            literal->rightToLeft = rightToLeft;
            literal->ignoreCase = 1;
            return literal;
        }
        auto* literal = assembly.Make<FoldedLiteralNode>();
        EachCodePoint(*tree, stretch.bytes,
                      [literal](char32_t c) { literal->folded.Push(FoldCase(c)); });
        literal->rightToLeft = rightToLeft;
        return literal;
    };
    if (stretches.size() == 1) return make(stretches[0]);
    auto* sequence = assembly.Make<SequenceNode>();
    sequence->rightToLeft = rightToLeft;
    for (const Stretch& stretch : stretches) sequence->items.Push(make(stretch));
    return assembly.FinishSequence(*sequence);
}

void TreeLowering::AppendMembers(const SyntaxNode& node, CodePointRanges& members) const {
    CodePointRanges own;
    bool negated = false;
    if (node.kind == SyntaxKind::Posix) {
        AppendAscii(PosixTestOf(node.posixName), own);
        negated = !node.positive && node.posixName != PosixName::None;
    } else if (node.kind == SyntaxKind::Property) {
        negated = PropertyRanges(NameOf(*tree, node), own) && !node.positive;
    } else if (node.kind == SyntaxKind::Class) {
        switch (node.classEscape) {
            case ClassEscape::Dot:  // never a member of a set
                break;
            case ClassEscape::Word:
            case ClassEscape::NotWord:
                AppendUnicodeWord(own);
                break;
            case ClassEscape::Space:
            case ClassEscape::NotSpace:
                AppendUnicodeSpace(own);
                break;
            case ClassEscape::Digit:
            case ClassEscape::NotDigit:
                AppendUnicodeDigit(own);
                break;
        }
        negated = negated || node.classEscape == ClassEscape::NotWord ||
                  node.classEscape == ClassEscape::NotSpace ||
                  node.classEscape == ClassEscape::NotDigit;
    }
    if (negated) {
        NormalizeRanges(own);
        ComplementRanges(own);
    }
    members.insert(members.end(), own.begin(), own.end());
}

RegexNode* TreeLowering::MakeCodePointSet(CodePointRanges members, bool negated, int32_t flags) {
    NormalizeRanges(members);
    if (!negated && (members.empty() || members.back().high < 0x80)) {
        auto* set = assembly.Make<CharSetNode>();
        set->rightToLeft = flags & RightToLeft;
        for (const CodePointRange& range : members) {
            const uint8_t pair[2] = {static_cast<uint8_t>(range.low),
                                     static_cast<uint8_t>(range.high)};
            set->ranges.Append(pair, 2, true);
        }
        set->Seal();
        return set;
    }
    if (negated) ComplementRanges(members);
    auto* set = assembly.Make<CodePointSetNode>();
    set->rightToLeft = flags & RightToLeft;
    set->Seal(std::move(members), negated);
    return set;
}

// The dot (all but LF, all with SingleLine), \w \W \s \S \d \D, and [:^name:] outside a set:
// the negated ones match an invalid byte as a negated set does.
RegexNode* TreeLowering::LowerCodePointClass(const SyntaxNode& node) {
    CodePointRanges members;
    SyntaxNode positive = node;
    bool negated = false;
    if (node.kind == SyntaxKind::Posix) {
        positive.positive = true;
        negated = node.posixName != PosixName::None;
    } else if (node.kind == SyntaxKind::Class) {
        negated =
            node.classEscape == ClassEscape::Dot || node.classEscape == ClassEscape::NotWord ||
            node.classEscape == ClassEscape::NotSpace || node.classEscape == ClassEscape::NotDigit;
        if (node.classEscape == ClassEscape::NotWord) positive.classEscape = ClassEscape::Word;
        if (node.classEscape == ClassEscape::NotSpace) positive.classEscape = ClassEscape::Space;
        if (node.classEscape == ClassEscape::NotDigit) positive.classEscape = ClassEscape::Digit;
        if (node.classEscape == ClassEscape::Dot) {
            if ((node.flags & SingleLine) == 0) members.push_back({'\n', '\n'});
            return MakeCodePointSet(std::move(members), true, node.flags);
        }
    }
    AppendMembers(positive, members);
    return MakeCodePointSet(std::move(members), negated, node.flags);
}

// \p{..} and \P{..} outside a set; an unknown name matches nothing either way.
RegexNode* TreeLowering::LowerProperty(const SyntaxNode& node) {
    CodePointRanges members;
    const bool known = PropertyRanges(NameOf(*tree, node), members);
    return MakeCodePointSet(std::move(members), known && !node.positive, node.flags);
}

// [...]: the singles, the ranges (a reversed one holds nothing) and the nested classes.
RegexNode* TreeLowering::LowerCodePointSet(int32_t index) {
    const SyntaxNode& node = (*tree)[index];
    CodePointRanges members;
    EachCodePoint(*tree, node.text, [&members](char32_t c) { members.push_back({c, c}); });
    char32_t low = 0;
    bool haveLow = false;
    EachCodePoint(*tree, node.ranges, [&](char32_t c) {
        if (haveLow) members.push_back({low, c});
        low = c;
        haveLow = !haveLow;
    });
    for (int32_t k = 0; k < node.childCount; ++k) {
        const SyntaxNode& child = (*tree)[tree->Child(index, k)];
        AppendMembers(child, members);
    }
    return MakeCodePointSet(std::move(members), !node.positive, node.flags);
}

}  // namespace vexora
