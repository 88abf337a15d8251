#include "regex/scan/literal_automaton.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "regex/scan/literal_scan.h"
#include "regex/scan/set_scan.h"

namespace vexora {

namespace {

// Bytes that leave the start state are scanned for while it stays there when they make up
// less than this many of 10,000 bytes of text.
constexpr int32_t kRareLeaving = 400;

// The trie while it is built: per state its parent's edge byte (as the literals hold it),
// depth and terminal literal; the edges come out sorted by byte because the literals are
// inserted in sorted order.
struct Trie {
    std::vector<int32_t> depth{0};
    std::vector<int32_t> terminal{-1};
    std::vector<int32_t> parent{0};
    std::vector<uint8_t> byte{0};
};

}  // namespace

bool LiteralAutomaton::Build(const SetLiteral* literals, int32_t count, int64_t tableBound) {
    *this = LiteralAutomaton{};
    if (count <= 0) return false;
    bool foldedLetters = false;
    bool exactLetters = false;
    int64_t total = 0;
    for (int32_t k = 0; k < count; ++k) {
        if (literals[k].length <= 0) return false;
        total += literals[k].length;
        for (int32_t i = 0; i < literals[k].length; ++i) {
            if (!IsAsciiLetter(literals[k].text[i])) continue;
            (literals[k].folded ? foldedLetters : exactLetters) = true;
        }
    }
    if (foldedLetters && exactLetters) return false;
    folded = foldedLetters;
    for (int c = 0; c < 256; ++c) {
        const auto b = static_cast<uint8_t>(c);
        fold[c] = folded ? AsciiLower(b) : b;
    }

    // The literals in the order of their (folded) texts, equal texts by number, so that a
    // literal shares the trie path of its common prefix with the one before.
    std::vector<int32_t> order(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k) order[static_cast<size_t>(k)] = k;
    auto byteAt = [&](int32_t k, int32_t i) { return fold[literals[k].text[i]]; };
    std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        const int32_t n = std::min(literals[a].length, literals[b].length);
        for (int32_t i = 0; i < n; ++i) {
            if (byteAt(a, i) != byteAt(b, i)) return byteAt(a, i) < byteAt(b, i);
        }
        if (literals[a].length != literals[b].length)
            return literals[a].length < literals[b].length;
        return a < b;
    });
    Trie trie;
    std::vector<int32_t> path{0};  // the states along the previous literal
    int32_t previous = -1;
    for (const int32_t k : order) {
        int32_t common = 0;
        if (previous >= 0) {
            const int32_t n = std::min(literals[k].length, literals[previous].length);
            while (common < n && byteAt(k, common) == byteAt(previous, common)) ++common;
        }
        path.resize(static_cast<size_t>(common) + 1);
        for (int32_t i = common; i < literals[k].length; ++i) {
            if (static_cast<int64_t>(trie.depth.size()) >= kMaxStates) {
                *this = LiteralAutomaton{};
                return false;
            }
            const auto state = static_cast<int32_t>(trie.depth.size());
            trie.depth.push_back(i + 1);
            trie.terminal.push_back(-1);
            trie.parent.push_back(path.back());
            trie.byte.push_back(byteAt(k, i));
            path.push_back(state);
        }
        int32_t& end = trie.terminal[static_cast<size_t>(path.back())];
        if (end < 0) end = k;  // an equal text before it has a lower number
        previous = k;
    }
    (void)total;
    states = static_cast<int32_t>(trie.depth.size());

    // Edges by state (children were made in the order of their bytes), then the states in
    // breadth-first order, which the suffix links are worked out in.
    std::vector<int32_t> begin(static_cast<size_t>(states) + 1, 0);
    for (int32_t s = 1; s < states; ++s) ++begin[static_cast<size_t>(trie.parent[s]) + 1];
    for (int32_t s = 0; s < states; ++s) begin[s + 1] += begin[s];
    std::vector<int32_t> edges(static_cast<size_t>(states > 1 ? states - 1 : 0));
    {
        std::vector<int32_t> next(begin.begin(), begin.end() - 1);
        for (int32_t s = 1; s < states; ++s) edges[next[trie.parent[s]]++] = s;
    }
    auto trieChild = [&](int32_t s, uint8_t c) {
        for (int32_t e = begin[s]; e < begin[s + 1]; ++e) {
            if (trie.byte[edges[e]] == c) return edges[e];
            if (trie.byte[edges[e]] > c) break;
        }
        return -1;
    };
    std::vector<int32_t> bfs;
    bfs.reserve(static_cast<size_t>(states));
    bfs.push_back(0);
    std::vector<int32_t> suffix(static_cast<size_t>(states), 0);
    std::vector<int32_t> longestOut(static_cast<size_t>(states), 0);
    for (size_t q = 0; q < bfs.size(); ++q) {
        const int32_t s = bfs[q];
        for (int32_t e = begin[s]; e < begin[s + 1]; ++e) {
            const int32_t t = edges[e];
            const uint8_t c = trie.byte[t];
            int32_t f = 0;
            if (s != 0) {
                f = suffix[s];
                int32_t to = trieChild(f, c);
                while (to < 0 && f != 0) {
                    f = suffix[f];
                    to = trieChild(f, c);
                }
                f = to >= 0 ? to : 0;
            }
            suffix[t] = f;
            longestOut[t] = trie.terminal[t] >= 0 ? trie.depth[t] : longestOut[f];
            bfs.push_back(t);
        }
    }

    // The byte classes.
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
    for (int32_t e = begin[0]; e < begin[1]; ++e) {
        const uint8_t c = trie.byte[edges[e]];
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

    while ((1 << shift) < classCount) ++shift;
    const int64_t tableBytes = (static_cast<int64_t>(states) << shift) * 4;
    tableForm = tableBytes <= tableBound;
    depth.Resize(states, 0);
    longest.Resize(states, 0);
    terminal.Resize(states, -1);
    if (!tableForm) {
        // The trie's ids as they are; edges by byte.
        childBegin.Resize(states + 1, 0);
        childBytes.Resize(states > 1 ? states - 1 : 0, 0);
        childStates.Resize(states > 1 ? states - 1 : 0, 0);
        link.Resize(states, 0);
        for (int32_t s = 0; s < states; ++s) {
            depth[s] = trie.depth[s];
            longest[s] = longestOut[s];
            terminal[s] = trie.terminal[s];
            link[s] = suffix[s];
            childBegin[s + 1] = begin[s + 1];
        }
        for (int32_t e = 0; e + 1 < states; ++e) {
            childBytes[e] = trie.byte[edges[e]];
            childStates[e] = edges[e];
        }
        for (int c = 0; c < 256; ++c) {
            const int32_t t = trieChild(0, fold[c]);
            rootNext[c] = t >= 0 ? t : 0;
        }
        return true;
    }

    // Table form: the states that end no literal first (the start state at 0), then those
    // that do, each in breadth-first order; a row is the row of its suffix state with its own
    // edges put over it, and the suffix state's row is filled first.
    std::vector<int32_t> id(static_cast<size_t>(states));
    int32_t numbered = 0;
    for (const int32_t s : bfs) {
        if (longestOut[s] == 0) id[s] = numbered++;
    }
    outputRow = static_cast<uint32_t>(numbered) << shift;
    for (const int32_t s : bfs) {
        if (longestOut[s] != 0) id[s] = numbered++;
    }
    const int32_t width = 1 << shift;
    uint32_t* rows = table.GrowTo(static_cast<int32_t>(static_cast<int64_t>(states) << shift));
    std::memset(rows, 0, sizeof(uint32_t) * (static_cast<size_t>(states) << shift));
    for (const int32_t s : bfs) {
        uint32_t* row = rows + (static_cast<size_t>(id[s]) << shift);
        if (s != 0)
            std::memcpy(row, rows + (static_cast<size_t>(id[suffix[s]]) << shift),
                        sizeof(uint32_t) * static_cast<size_t>(width));
        for (int32_t e = begin[s]; e < begin[s + 1]; ++e) {
            const int32_t t = edges[e];
            row[classOf[trie.byte[t]]] = static_cast<uint32_t>(id[t]) << shift;
        }
        depth[id[s]] = trie.depth[s];
        longest[id[s]] = longestOut[s];
        terminal[id[s]] = trie.terminal[s];
    }
    return true;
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
