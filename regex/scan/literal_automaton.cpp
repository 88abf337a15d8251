#include "regex/scan/literal_automaton.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "regex/scan/literal_scan.h"
#include "regex/scan/set_scan.h"

namespace vexora {

namespace {

// Bytes that leave the start state are scanned for while it stays there when they make up
// less than this many of 10,000 bytes of text.
constexpr int32_t kRareLeaving = 400;

}  // namespace

// The trie while it is built. Per state: its depth, the least number of the literals whose
// text it is (-1: none), its parent and the byte of the edge from there (as the literals hold
// it). The states are made as the literals are inserted in sorted order, so a state's children
// come in the order of their bytes; edges[begin[s] .. begin[s + 1]) are they. Then, in
// breadth-first order (bfs), each state's suffix state and the length of the longest literal
// that ends its text.
struct LiteralTrie {
    IntBuffer depth;
    IntBuffer terminal;
    IntBuffer parent;
    ByteBuffer byte;
    IntBuffer begin;
    IntBuffer edges;
    IntBuffer bfs;
    IntBuffer suffix;
    IntBuffer longest;

    int32_t States() const { return depth.Count(); }
    int32_t ChildOf(int32_t s, uint8_t c) const {
        for (int32_t e = begin[s]; e < begin[s + 1]; ++e) {
            if (byte[edges[e]] == c) return edges[e];
            if (byte[edges[e]] > c) break;
        }
        return -1;
    }
};

namespace {

// Whether the literals mix folded and exact letters; sets `folded` when one has a folded one.
bool MixedLetters(const SetLiteral* literals, int32_t count, bool* folded) {
    bool foldedLetters = false;
    bool exactLetters = false;
    for (int32_t k = 0; k < count; ++k) {
        for (int32_t i = 0; i < literals[k].length; ++i) {
            if (IsAsciiLetter(literals[k].text[i]))
                (literals[k].folded ? foldedLetters : exactLetters) = true;
        }
    }
    *folded = foldedLetters;
    return foldedLetters && exactLetters;
}

// The trie of the literals, their bytes taken through `fold`; false past kMaxStates states.
bool InsertSorted(const SetLiteral* literals, int32_t count, const uint8_t* fold,
                  LiteralTrie& trie) {
    // The literals in the order of their texts, equal texts by number, so that each shares the
    // path of its common prefix with the one before.
    IntBuffer order;
    order.Resize(count, 0);
    for (int32_t k = 0; k < count; ++k) order[k] = k;
    auto byteAt = [&](int32_t k, int32_t i) { return fold[literals[k].text[i]]; };
    std::sort(order.Data(), order.Data() + count, [&](int32_t a, int32_t b) {
        const int32_t n = std::min(literals[a].length, literals[b].length);
        for (int32_t i = 0; i < n; ++i) {
            if (byteAt(a, i) != byteAt(b, i)) return byteAt(a, i) < byteAt(b, i);
        }
        if (literals[a].length != literals[b].length)
            return literals[a].length < literals[b].length;
        return a < b;
    });
    trie.depth.Push(0);
    trie.terminal.Push(-1);
    trie.parent.Push(0);
    trie.byte.Push(0);
    IntBuffer path;  // the states along the literal before
    path.Push(0);
    int32_t previous = -1;
    for (int32_t j = 0; j < count; ++j) {
        const int32_t k = order[j];
        int32_t common = 0;
        if (previous >= 0) {
            const int32_t n = std::min(literals[k].length, literals[previous].length);
            while (common < n && byteAt(k, common) == byteAt(previous, common)) ++common;
        }
        path.Truncate(common + 1);
        for (int32_t i = common; i < literals[k].length; ++i) {
            if (trie.States() >= LiteralAutomaton::kMaxStates) return false;
            path.Push(trie.States());
            trie.depth.Push(i + 1);
            trie.terminal.Push(-1);
            trie.parent.Push(path[path.Count() - 2]);
            trie.byte.Push(byteAt(k, i));
        }
        int32_t& end = trie.terminal[path[path.Count() - 1]];
        if (end < 0) end = k;  // an equal text before it has a lower number
        previous = k;
    }
    return true;
}

// The edges by state, and the suffix states in breadth-first order.
void LinkSuffixes(LiteralTrie& trie) {
    const int32_t states = trie.States();
    trie.begin.Resize(states + 1, 0);
    for (int32_t s = 1; s < states; ++s) ++trie.begin[trie.parent[s] + 1];
    for (int32_t s = 0; s < states; ++s) trie.begin[s + 1] += trie.begin[s];
    trie.edges.Resize(states - 1, 0);
    IntBuffer next;
    next.Append(trie.begin.Data(), states, false);
    for (int32_t s = 1; s < states; ++s) trie.edges[next[trie.parent[s]]++] = s;
    trie.suffix.Resize(states, 0);
    trie.longest.Resize(states, 0);
    trie.bfs.Push(0);
    for (int32_t q = 0; q < trie.bfs.Count(); ++q) {
        const int32_t s = trie.bfs[q];
        for (int32_t e = trie.begin[s]; e < trie.begin[s + 1]; ++e) {
            const int32_t t = trie.edges[e];
            const uint8_t c = trie.byte[t];
            int32_t f = 0;
            if (s != 0) {
                f = trie.suffix[s];
                int32_t to = trie.ChildOf(f, c);
                while (to < 0 && f != 0) {
                    f = trie.suffix[f];
                    to = trie.ChildOf(f, c);
                }
                f = to >= 0 ? to : 0;
            }
            trie.suffix[t] = f;
            trie.longest[t] = trie.terminal[t] >= 0 ? trie.depth[t] : trie.longest[f];
            trie.bfs.Push(t);
        }
    }
}

}  // namespace

bool LiteralAutomaton::Build(const SetLiteral* literals, int32_t count, int64_t tableBound) {
    *this = LiteralAutomaton{};
    if (count <= 0) return false;
    for (int32_t k = 0; k < count; ++k) {
        if (literals[k].length <= 0) return false;
    }
    if (MixedLetters(literals, count, &folded)) return false;
    for (int c = 0; c < 256; ++c) {
        const auto b = static_cast<uint8_t>(c);
        fold[c] = folded ? AsciiLower(b) : b;
    }
    LiteralTrie trie;
    if (!InsertSorted(literals, count, fold, trie)) {
        *this = LiteralAutomaton{};
        return false;
    }
    LinkSuffixes(trie);
    states = trie.States();
    depth.Resize(states, 0);
    longest.Resize(states, 0);
    terminal.Resize(states, -1);
    ChooseClasses(trie);
    while ((1 << shift) < classCount) ++shift;
    tableForm = (static_cast<int64_t>(states) << shift) * 4 <= tableBound;
    if (tableForm)
        FillTable(trie);
    else
        FillLinks(trie);
    return true;
}

// The byte classes, and whether the start state's bytes are rare enough to be scanned for.
void LiteralAutomaton::ChooseClasses(const LiteralTrie& trie) {
    bool used[256] = {};
    int32_t distinct = 0;
    for (int32_t s = 1; s < states; ++s) {
        distinct += used[trie.byte[s]] ? 0 : 1;
        used[trie.byte[s]] = true;
    }
    int32_t next = distinct < 256 ? 1 : 0;  // class 0 holds the bytes no literal has
    for (int c = 0; c < 256; ++c) {
        if (used[c]) classOf[c] = static_cast<uint8_t>(next++);
    }
    for (int c = 0; c < 256; ++c) classOf[c] = classOf[fold[c]];
    classCount = next;
    ByteTable leavingBytes;
    for (int32_t e = trie.begin[0]; e < trie.begin[1]; ++e) {
        const uint8_t c = trie.byte[trie.edges[e]];
        leavingBytes.Add(c);
        if (folded && IsAsciiLetter(c)) leavingBytes.Add(static_cast<uint8_t>(c ^ 0x20));
    }
    int32_t weight = 0;
    for (int c = 0; c < 256; ++c) {
        if (leavingBytes.Has(static_cast<uint8_t>(c)))
            weight += ByteFrequency(static_cast<uint8_t>(c));
    }
    skipStart = weight < kRareLeaving;
    if (skipStart) PrepareScan(leavingBytes, leaving);
}

// The link form keeps the trie's numbers and its edges, by byte.
void LiteralAutomaton::FillLinks(const LiteralTrie& trie) {
    childBegin.Append(trie.begin.Data(), states + 1, false);
    childBytes.Resize(states - 1, 0);
    childStates.Append(trie.edges.Data(), states - 1, false);
    link.Append(trie.suffix.Data(), states, false);
    for (int32_t s = 0; s < states; ++s) {
        depth[s] = trie.depth[s];
        longest[s] = trie.longest[s];
        terminal[s] = trie.terminal[s];
    }
    for (int32_t e = 0; e + 1 < states; ++e) childBytes[e] = trie.byte[trie.edges[e]];
    for (int c = 0; c < 256; ++c) {
        const int32_t t = trie.ChildOf(0, fold[c]);
        rootNext[c] = t >= 0 ? t : 0;
    }
}

// The table form numbers the states that end no literal first (the start state at 0), then
// those that do, each in breadth-first order; a row is the row of its suffix state, which is
// filled before it, with the state's own edges put over it.
void LiteralAutomaton::FillTable(const LiteralTrie& trie) {
    IntBuffer id;
    id.Resize(states, 0);
    int32_t numbered = 0;
    for (int32_t q = 0; q < states; ++q) {
        if (trie.longest[trie.bfs[q]] == 0) id[trie.bfs[q]] = numbered++;
    }
    outputRow = static_cast<uint32_t>(numbered) << shift;
    for (int32_t q = 0; q < states; ++q) {
        if (trie.longest[trie.bfs[q]] != 0) id[trie.bfs[q]] = numbered++;
    }
    const int32_t width = 1 << shift;
    uint32_t* rows = table.GrowTo(states << shift);
    std::memset(rows, 0, sizeof(uint32_t) * static_cast<size_t>(width));  // the start state's
    for (int32_t q = 0; q < states; ++q) {
        const int32_t s = trie.bfs[q];
        uint32_t* row = rows + (static_cast<std::ptrdiff_t>(id[s]) << shift);
        if (s != 0)
            std::memcpy(row, rows + (static_cast<std::ptrdiff_t>(id[trie.suffix[s]]) << shift),
                        sizeof(uint32_t) * static_cast<size_t>(width));
        for (int32_t e = trie.begin[s]; e < trie.begin[s + 1]; ++e) {
            const int32_t t = trie.edges[e];
            row[classOf[trie.byte[t]]] = static_cast<uint32_t>(id[t]) << shift;
        }
        depth[id[s]] = trie.depth[s];
        longest[id[s]] = trie.longest[s];
        terminal[id[s]] = trie.terminal[s];
    }
}

int64_t LiteralAutomaton::MemoryBytes() const {
    auto bytes = [](const auto& buffer) {
        return static_cast<int64_t>(buffer.Capacity()) *
               static_cast<int64_t>(sizeof(*buffer.Data()));
    };
    return bytes(depth) + bytes(longest) + bytes(terminal) + bytes(table) + bytes(childBegin) +
           bytes(childBytes) + bytes(childStates) + bytes(link);
}

int32_t LiteralAutomaton::Child(int32_t state, uint8_t c) const {
    if (!tableForm) return LinkChild(state, fold[c]);
    const int32_t to = static_cast<int32_t>(
        table[static_cast<int32_t>((static_cast<uint32_t>(state) << shift) + classOf[c])] >> shift);
    return depth[to] == depth[state] + 1 ? to : -1;
}

bool LiteralAutomaton::OccursAt(const uint8_t* subject, int32_t length, int32_t at) const {
    int32_t state = kRoot;
    while (at < length) {
        state = Child(state, subject[at++]);
        if (state < 0) return false;
        if (terminal[state] >= 0) return true;
    }
    return false;
}

// Link form: the trie edge from `state` for the byte as the literals hold it, or -1.
inline int32_t LiteralAutomaton::LinkChild(int32_t state, uint8_t c) const {
    int32_t low = childBegin[state];
    int32_t high = childBegin[state + 1];
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (childBytes[middle] < c)
            low = middle + 1;
        else
            high = middle;
    }
    return low < childBegin[state + 1] && childBytes[low] == c ? childStates[low] : -1;
}

// Link form: the state after subject byte c, following suffix links until an edge takes it.
inline int32_t LiteralAutomaton::LinkNext(int32_t state, uint8_t c) const {
    const uint8_t b = fold[c];
    while (state != kRoot) {
        const int32_t to = LinkChild(state, b);
        if (to >= 0) return to;
        state = link[state];
    }
    return rootNext[c];
}

int32_t LiteralAutomaton::FindStart(const uint8_t* subject, int32_t length, int32_t from) const {
    if (states == 0) return -1;
    if (from < 0) from = 0;
    if (from >= length) return -1;
    if (!tableForm) return FindByLinks(subject, length, from);
    return skipStart ? FindByTable<true>(subject, length, from)
                     : FindByTable<false>(subject, length, from);
}

// Until the first state that ends a literal, one look-up per byte; then FinishByTable.
template <bool Skip>
int32_t LiteralAutomaton::FindByTable(const uint8_t* subject, int32_t length, int32_t p) const {
    const uint32_t* rows = table.Data();
    const uint32_t output = outputRow;
    uint32_t entry = 0;
    while (p < length) {
        if (Skip && entry == 0) {
            p = FindMemberFar(leaving, subject, length, p);
            if (p >= length) return -1;
        }
        entry = rows[entry + classOf[subject[p++]]];
        if (entry >= output) {
            const int32_t s = static_cast<int32_t>(entry >> shift);
            return FinishByTable(subject, length, p, entry, p - longest[s]);
        }
    }
    return -1;
}

// An occurrence from `best` on ended before `p`. An occurrence that starts earlier is still
// possible only from p - depth on (the state's text is the longest one that may still go on
// to a literal): once that is no earlier than best, best is the leftmost start.
int32_t LiteralAutomaton::FinishByTable(const uint8_t* subject, int32_t length, int32_t p,
                                        uint32_t entry, int32_t best) const {
    const uint32_t* rows = table.Data();
    for (;;) {
        const int32_t s = static_cast<int32_t>(entry >> shift);
        if (entry >= outputRow && p - longest[s] < best) best = p - longest[s];
        if (p - depth[s] >= best || p >= length) return best;
        entry = rows[entry + classOf[subject[p++]]];
    }
}

int32_t LiteralAutomaton::FindByLinks(const uint8_t* subject, int32_t length, int32_t p) const {
    int32_t state = kRoot;
    int32_t best = -1;
    while (p < length) {
        if (skipStart && state == kRoot) {
            p = FindMemberFar(leaving, subject, length, p);
            if (p >= length) break;
        }
        state = LinkNext(state, subject[p++]);
        if (longest[state] > 0 && (best < 0 || p - longest[state] < best))
            best = p - longest[state];
        if (best >= 0 && p - depth[state] >= best) return best;
    }
    return best;
}

}  // namespace vexora
