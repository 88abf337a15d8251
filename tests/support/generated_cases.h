// GeneratedCases: a fixed sequence of random patterns, subjects and flags for comparing two
// ways of searching. Patterns are runs of pieces drawn from a table, subjects runs of bytes
// drawn from an alphabet, flags one entry of a table. The generator is a fixed linear
// congruential one, so every run sees the same cases for the same seed and tables.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vexora::testing {

struct CaseTables {
    std::span<const char* const> pieces;
    uint32_t pieceBound;  // a pattern has 1 to pieceBound pieces
    std::string_view bytes;
    uint32_t subjectBound;  // a subject has 0 to subjectBound - 1 bytes
    std::span<const int32_t> flags;
};

class GeneratedCases {
  public:
    GeneratedCases(uint64_t seed, const CaseTables& caseTables)
        : state(seed), tables(caseTables) {}

    uint32_t Next(uint32_t bound) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state >> 33) % bound;
    }
    std::string Pattern() {
        std::string out;
        const uint32_t length = 1 + Next(tables.pieceBound);
        for (uint32_t k = 0; k < length; ++k)
            out += tables.pieces[Next(static_cast<uint32_t>(tables.pieces.size()))];
        return out;
    }
    std::string Subject() {
        std::string out;
        const uint32_t length = Next(tables.subjectBound);
        for (uint32_t k = 0; k < length; ++k)
            out += tables.bytes[Next(static_cast<uint32_t>(tables.bytes.size()))];
        return out;
    }
    int32_t Flags() { return tables.flags[Next(static_cast<uint32_t>(tables.flags.size()))]; }

  private:
    uint64_t state;
    CaseTables tables;
};

}  // namespace vexora::testing
