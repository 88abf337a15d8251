// The lookups over the generated tables of unicode_tables.cpp.
#include "regex/unicode/unicode_data.h"

#include <algorithm>
#include <iterator>

#include "regex/unicode/unicode_tables.h"

namespace vexora::unicode {
namespace {

using namespace tables;

// The loose form of a name is built in a buffer of this size; no property value name comes
// near it (the generator checks), so a name whose loose form does not fit names nothing.
constexpr size_t kMaxLooseName = 64;

// The value of c in a two-stage table: 0 past the blocks that the index covers.
template <int32_t Shift, typename Index, size_t IndexCount, size_t BlockBytes>
uint8_t TwoStageValue(const Index (&index)[IndexCount], const uint8_t (&blocks)[BlockBytes],
                      char32_t c) {
    if (c >= static_cast<char32_t>(IndexCount << Shift)) return 0;
    const size_t block = index[c >> Shift];
    return blocks[block << Shift | (c & ((char32_t{1} << Shift) - 1))];
}

// The category and the \w and \s bits of c; 0 (Cn, neither) past the code space.
uint8_t PropertiesOf(char32_t c) {
    return TwoStageValue<kPropertyShift>(kPropertyIndex, kPropertyBlocks, c);
}

// Writes the loose form of `name` into `buffer`: ASCII letters in lower case, white space, '_'
// and '-' dropped, every other byte kept. Returns the form, or an empty view if it is empty or
// does not fit.
std::string_view Loose(std::string_view name, char (&buffer)[kMaxLooseName]) {
    size_t length = 0;
    for (char ch : name) {
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r' ||
            ch == '_' || ch == '-') {
            continue;
        }
        if (length == kMaxLooseName) return {};
        buffer[length++] = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    }
    return {buffer, length};
}

// The entry of a sorted name table whose loose name is `key`, or nullptr.
template <typename Entry, size_t N>
const Entry* FindName(const Entry (&entries)[N], std::string_view key) {
    if (key.empty()) return nullptr;
    const Entry* found = std::lower_bound(
        std::begin(entries), std::end(entries), key,
        [](const Entry& entry, std::string_view k) { return std::string_view(entry.loose) < k; });
    if (found == std::end(entries) || std::string_view(found->loose) != key) return nullptr;
    return found;
}

// Appends [low, high] to `out`, joined to the last range if it starts right after that range;
// `first` is the size `out` had before this append began, below which nothing is joined.
void AppendJoined(char32_t low, char32_t high, size_t first, std::vector<Range>& out) {
    if (out.size() > first && out.back().high + 1 == low) {
        out.back().high = high;
    } else {
        out.push_back({low, high});
    }
}

// Appends the code points of each run of `runs` (start << bits | value) whose value `wanted`
// accepts; a run goes up to the next run's start, the last one to kMaxCodePoint.
template <typename Wanted, size_t N>
void AppendRuns(const uint32_t (&runs)[N], int32_t bits, Wanted wanted, std::vector<Range>& out) {
    const size_t first = out.size();
    const uint32_t valueMask = (uint32_t{1} << bits) - 1;
    for (size_t i = 0; i < N; ++i) {
        if (!wanted(runs[i] & valueMask)) continue;
        const char32_t low = runs[i] >> bits;
        const char32_t high = i + 1 < N ? (runs[i + 1] >> bits) - 1 : kMaxCodePoint;
        AppendJoined(low, high, first, out);
    }
}

// Sorts `set` and joins overlapping and adjacent ranges; cuts what lies past kMaxCodePoint.
void SortAndJoin(std::vector<Range>& set) {
    std::sort(set.begin(), set.end(), [](Range a, Range b) { return a.low < b.low; });
    size_t kept = 0;
    for (Range range : set) {
        if (range.low > range.high || range.low > kMaxCodePoint) continue;
        range.high = std::min(range.high, kMaxCodePoint);
        if (kept > 0 && range.low <= set[kept - 1].high + 1) {
            set[kept - 1].high = std::max(set[kept - 1].high, range.high);
        } else {
            set[kept++] = range;
        }
    }
    set.resize(kept);
}

// Whether c lies in the first `count` ranges of `set`, which are sorted and disjoint.
bool Contains(const std::vector<Range>& set, size_t count, char32_t c) {
    auto end = set.begin() + static_cast<std::ptrdiff_t>(count);
    auto after = std::upper_bound(set.begin(), end, c,
                                  [](char32_t key, Range range) { return key < range.low; });
    return after != set.begin() && std::prev(after)->high >= c;
}

}  // namespace

Category CategoryOf(char32_t c) {
    return static_cast<Category>(PropertiesOf(c) & kCategoryBits);
}

bool FindCategory(std::string_view name, CategoryMask& mask) {
    char buffer[kMaxLooseName];
    const CategoryName* found = FindName(kCategoryNames, Loose(name, buffer));
    if (found == nullptr) return false;
    mask = found->mask;
    return true;
}

int32_t ScriptOf(char32_t c) {
    return TwoStageValue<kScriptShift>(kScriptIndex, kScriptBlocks, c);
}

int32_t ScriptCount() {
    return kScriptCount;
}

const char* ScriptName(int32_t script) {
    if (script < 0 || script >= kScriptCount) return nullptr;
    return kScriptNames[script];
}

bool FindScript(std::string_view name, int32_t& script) {
    char buffer[kMaxLooseName];
    const ScriptAlias* found = FindName(kScriptNameIndex, Loose(name, buffer));
    if (found == nullptr) return false;
    script = found->script;
    return true;
}

bool IsWord(char32_t c) {
    return (PropertiesOf(c) & kWordBit) != 0;
}

bool IsDigit(char32_t c) {
    return CategoryOf(c) == Category::Nd;
}

bool IsSpace(char32_t c) {
    return (PropertiesOf(c) & kSpaceBit) != 0;
}

char32_t SimpleFold(char32_t c) {
    const int32_t delta = kFoldDeltas[TwoStageValue<kFoldShift>(kFoldIndex, kFoldBlocks, c)];
    return static_cast<char32_t>(static_cast<int32_t>(c) + delta);
}

int32_t CaseOrbit(char32_t c, char32_t (&out)[kMaxOrbit]) {
    const char32_t folded = SimpleFold(c);
    int32_t count = 0;
    out[count++] = folded;
    const Unfold* from =
        std::lower_bound(std::begin(kUnfold), std::end(kUnfold), folded,
                         [](const Unfold& entry, char32_t key) { return entry.folded < key; });
    for (; from != std::end(kUnfold) && from->folded == folded && count < kMaxOrbit; ++from) {
        out[count++] = from->from;
    }
    std::sort(out, out + count);
    return count;
}

void CloseOverCase(std::vector<Range>& set) {
    SortAndJoin(set);
    const size_t given = set.size();
    // The code points with a case partner are those of kUnfold, grouped by what they fold to:
    // a group that meets the set joins it whole.
    for (const Unfold* group = std::begin(kUnfold); group != std::end(kUnfold);) {
        const Unfold* end = group;
        bool meets = Contains(set, given, group->folded);
        for (; end != std::end(kUnfold) && end->folded == group->folded; ++end) {
            meets = meets || Contains(set, given, end->from);
        }
        if (meets) {
            set.push_back({group->folded, group->folded});
            for (const Unfold* member = group; member != end; ++member) {
                set.push_back({member->from, member->from});
            }
        }
        group = end;
    }
    SortAndJoin(set);
}

void AppendCategoryRanges(CategoryMask mask, std::vector<Range>& out) {
    AppendRuns(
        kCategoryRuns, kCategoryRunBits,
        [mask](uint32_t category) { return (mask >> category) & 1; }, out);
}

void AppendScriptRanges(int32_t script, std::vector<Range>& out) {
    if (script < 0 || script >= kScriptCount) return;
    const auto wanted = static_cast<uint32_t>(script);
    AppendRuns(
        kScriptRuns, kScriptRunBits, [wanted](uint32_t value) { return value == wanted; }, out);
}

void AppendWordRanges(std::vector<Range>& out) {
    out.insert(out.end(), std::begin(kWordRanges), std::end(kWordRanges));
}

void AppendDigitRanges(std::vector<Range>& out) {
    AppendCategoryRanges(MaskOf(Category::Nd), out);
}

void AppendSpaceRanges(std::vector<Range>& out) {
    out.insert(out.end(), std::begin(kSpaceRanges), std::end(kSpaceRanges));
}

}  // namespace vexora::unicode
