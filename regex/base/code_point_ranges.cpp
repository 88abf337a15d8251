/*
 * Turns Unicode lookups into lists of code point ranges and does the set arithmetic on them. The
 * appending functions add to whatever the caller's list already holds and leave it unsorted, so
 * lists can be gathered from several sources first. NormalizeRanges must then run before
 * ComplementRanges or RangesContain, which both rely on ascending, disjoint ranges. The folding
 * functions work on single code points and touch no list.
 */
#include "regex/base/code_point_ranges.h"

#include <algorithm>

#include "regex/unicode/unicode_data.h"

namespace vexora {

namespace {

void AppendFrom(const std::vector<unicode::Range>& from, CodePointRanges& into) {
    for (const unicode::Range& range : from) into.push_back({range.low, range.high});
}

// The value after a prefix such as "sc=" or "General_Category=", matched loosely enough for
// the spellings in use.
bool TakePrefix(std::string_view& name, std::string_view prefix) {
    // A prefix with nothing after it is refused, so "sc=" alone goes on to the lookup of the whole
    // name.
    if (name.size() <= prefix.size()) return false;
    for (size_t k = 0; k < prefix.size(); ++k) {
        const char a = name[k] >= 'A' && name[k] <= 'Z' ? static_cast<char>(name[k] + 32) : name[k];
        if (a != prefix[k]) return false;
    }
    name.remove_prefix(prefix.size());
    return true;
}

}  // namespace

void NormalizeRanges(CodePointRanges& ranges) {
    // A reversed range left in would break the ascending order of ends and move ComplementRanges'
    // next backwards.
    std::erase_if(ranges, [](const CodePointRange& r) { return r.low > r.high; });
    std::sort(ranges.begin(), ranges.end(),
              [](const CodePointRange& a, const CodePointRange& b) { return a.low < b.low; });
    size_t kept = 0;
    for (const CodePointRange& range : ranges) {
        // The + 1 joins neighbours too: a-c and d-f become a-f. Writing in place is sound because
        // kept never passes the range being read.
        if (kept > 0 && range.low <= ranges[kept - 1].high + 1) {
            ranges[kept - 1].high = std::max(ranges[kept - 1].high, range.high);
        } else {
            ranges[kept++] = range;
        }
    }
    ranges.resize(kept);
}

void ComplementRanges(CodePointRanges& ranges) {
    CodePointRanges rest;
    char32_t next = 0;
    for (const CodePointRange& range : ranges) {
        // Skips an empty gap, and with it the wrap of low - 1 when low is 0. A-Z gives 0-0x40 here
        // and 0x5B to the maximum after the loop.
        if (range.low > next) rest.push_back({next, range.low - 1});
        next = range.high + 1;
    }
    if (next <= unicode::kMaxCodePoint) rest.push_back({next, unicode::kMaxCodePoint});
    ranges.swap(rest);
}

bool RangesContain(const CodePointRanges& ranges, char32_t c) {
    auto it =
        std::upper_bound(ranges.begin(), ranges.end(), c,
                         [](char32_t value, const CodePointRange& r) { return value < r.low; });
    // Only the last range starting at or before c can hold it; begin means there is none, as in an
    // empty list.
    return it != ranges.begin() && c <= (it - 1)->high;
}

bool PropertyRanges(std::string_view name, CodePointRanges& ranges) {
    std::vector<unicode::Range> found;
    unicode::CategoryMask mask = 0;
    int32_t script = 0;
    std::string_view value = name;
    if (TakePrefix(value, "sc=") || TakePrefix(value, "script=")) {
        // Once a prefix is taken, an unknown value fails without trying the other kind.
        if (!unicode::FindScript(value, script)) return false;
        unicode::AppendScriptRanges(script, found);
    } else if (TakePrefix(value, "gc=") || TakePrefix(value, "general_category=")) {
        if (!unicode::FindCategory(value, mask)) return false;
        unicode::AppendCategoryRanges(mask, found);
    } else if (unicode::FindCategory(name, mask)) {
        unicode::AppendCategoryRanges(mask, found);
    } else if (unicode::FindScript(name, script)) {
        unicode::AppendScriptRanges(script, found);
    } else {
        return false;
    }
    AppendFrom(found, ranges);
    return true;
}

void AppendUnicodeWord(CodePointRanges& ranges) {
    std::vector<unicode::Range> found;
    unicode::AppendWordRanges(found);
    AppendFrom(found, ranges);
}

void AppendUnicodeDigit(CodePointRanges& ranges) {
    std::vector<unicode::Range> found;
    unicode::AppendDigitRanges(found);
    AppendFrom(found, ranges);
}

void AppendUnicodeSpace(CodePointRanges& ranges) {
    std::vector<unicode::Range> found;
    unicode::AppendSpaceRanges(found);
    AppendFrom(found, ranges);
}

char32_t FoldCase(char32_t c) {
    return unicode::SimpleFold(c);
}

static_assert(kMaxFoldOrbit == unicode::kMaxOrbit);

int32_t FoldOrbit(char32_t c, char32_t (&orbit)[kMaxFoldOrbit]) {
    return unicode::CaseOrbit(c, orbit);
}

bool FoldsBeyondAscii(char32_t c) {
    char32_t orbit[unicode::kMaxOrbit];
    const int32_t count = unicode::CaseOrbit(c, orbit);
    for (int32_t k = 0; k < count; ++k) {
        const char32_t other = orbit[k];
        if (other == c) continue;
        // For k, K passes as an ASCII pair but U+212A does not, so the result is true; a has only
        // A and gives false.
        const bool asciiPair = c < 0x80 && other < 0x80 && (other | 0x20) == (c | 0x20);
        if (!asciiPair) return true;
    }
    return false;
}

bool IsUnicodeWord(char32_t c) {
    return unicode::IsWord(c);
}

}  // namespace vexora
