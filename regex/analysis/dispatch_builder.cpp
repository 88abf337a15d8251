// How an alternation learns which alternatives can begin at a byte (AlternativeDispatch::Make).
#include "regex/analysis/first_bytes.h"
#include "regex/analysis/leading_path.h"
#include "regex/nodes/alternative_dispatch.h"
#include "regex/nodes/structure_nodes.h"
#include "regex/nodes/text_nodes.h"

namespace vexora {

namespace {

// Groups nest as deep as the pattern; past this depth an alternative is taken as it is.
constexpr int kMaxLiteralDepth = 64;

// The literal every match of a forward subtree begins with: the first item that consumes,
// looking into sequences (groups among them) past the items that consume nothing.
const LiteralNode* LeadingLiteral(const RegexNode* node) {
    for (int depth = 0; node != nullptr && depth < kMaxLiteralDepth; ++depth) {
        if (auto* literal = As<LiteralNode>(node)) {
            return literal->rightToLeft == 0 && literal->text.Count() > 0 ? literal : nullptr;
        }
        auto* sequence = As<SequenceNode>(node);
        if (sequence == nullptr || sequence->rightToLeft != 0) return nullptr;
        const RegexNode* first = nullptr;
        for (int32_t k = 0; k < sequence->items.Count() && first == nullptr; ++k) {
            if (!IsZeroWidth(sequence->items[k])) first = sequence->items[k];
        }
        node = first;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<AlternativeDispatch> AlternativeDispatch::Make(const NodeList& alternatives) {
    const int32_t n = alternatives.Count();
    if (n < 2) return nullptr;
    auto dispatch = std::make_unique<AlternativeDispatch>();
    Buffer<ByteTable> firsts;
    firsts.Resize(n, ByteTable{});
    ByteBuffer anywhere;  // 1: the first byte is not known, or there may be none
    anywhere.Resize(n, 0);
    dispatch->prefixes.Resize(n, Prefix{});
    int64_t entries = 0;
    bool rulesOut = false;
    int32_t counts[257] = {};
    for (int32_t k = 0; k < n; ++k) {
        ByteTable& first = firsts[k];
        if (!FirstByteSet(alternatives[k], first.bits)) {
            for (int c = 0; c < 256; ++c) first.Add(static_cast<uint8_t>(c));
            anywhere[k] = 1;
            ++counts[256];  // it may match where no byte follows
        } else if (first.Count() < 256) {
            rulesOut = true;
        }
        const int32_t members = first.Count();
        entries += members;
        if (entries > static_cast<int64_t>(kEntriesPerAlternative) * n + kEntriesAllowance)
            return nullptr;
        for (int c = 0; c < 256; ++c) counts[c] += first.Has(static_cast<uint8_t>(c)) ? 1 : 0;

        const LiteralNode* literal = LeadingLiteral(alternatives[k]);
        if (literal == nullptr) continue;
        Prefix& prefix = dispatch->prefixes[k];
        prefix.length = literal->text.Count() < kPrefixBytes ? literal->text.Count() : kPrefixBytes;
        for (int32_t i = 0; i < prefix.length; ++i) {
            uint8_t c = literal->text[i];
            const uint8_t lower = c | 0x20;
            const bool folds = literal->ignoreCase && lower >= 'a' && lower <= 'z';
            const uint64_t shift = 8 * static_cast<uint64_t>(i);
            if (folds) {
                c |= 0x20;
                prefix.fold |= uint64_t{0x20} << shift;
            }
            prefix.bytes |= static_cast<uint64_t>(c) << shift;
            prefix.mask |= uint64_t{0xFF} << shift;
        }
        if (prefix.length > 1) rulesOut = true;
    }
    if (!rulesOut) return nullptr;

    int32_t at = 0;
    for (int key = 0; key <= 256; ++key) {
        dispatch->begin[key] = at;
        at += counts[key];
    }
    dispatch->begin[257] = at;
    int32_t* filled = dispatch->ways.GrowTo(at);
    int32_t next[257];
    for (int key = 0; key <= 256; ++key) next[key] = dispatch->begin[key];
    for (int32_t k = 0; k < n; ++k) {
        for (int c = 0; c < 256; ++c) {
            if (firsts[k].Has(static_cast<uint8_t>(c))) filled[next[c]++] = k;
        }
        if (anywhere[k]) filled[next[256]++] = k;
    }
    return dispatch;
}

}  // namespace vexora
