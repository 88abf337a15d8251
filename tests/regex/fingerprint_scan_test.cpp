// The fingerprint scan against a plain loop: generated sets of 9 to 64 literals, exact and
// folded, literals that are prefixes of one another, bytes that fold, bytes one bit away from
// a letter's other case and bytes of the upper half, every way the processor has, from every
// offset of subjects of every length around the vector widths.
#include "regex/scan/fingerprint_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "regex/scan/literal_scan.h"

namespace vexora {
namespace {

struct Literal {
    std::string text;
    bool folded = false;
};

uint8_t Lower(uint8_t c) {
    return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c + 32) : c;
}

bool OccursAt(const std::vector<uint8_t>& subject, const Literal& literal, size_t at) {
    if (at + literal.text.size() > subject.size()) return false;
    for (size_t k = 0; k < literal.text.size(); ++k) {
        const uint8_t a = subject[at + k];
        const auto b = static_cast<uint8_t>(literal.text[k]);
        if (literal.folded ? Lower(a) != Lower(b) : a != b) return false;
    }
    return true;
}

int32_t PlainFind(const std::vector<uint8_t>& subject, const std::vector<Literal>& literals,
                  int32_t from) {
    for (auto at = static_cast<size_t>(from < 0 ? 0 : from); at < subject.size(); ++at) {
        for (const Literal& literal : literals) {
            if (OccursAt(subject, literal, at)) return static_cast<int32_t>(at);
        }
    }
    return -1;
}

void Prepare(const std::vector<Literal>& literals, FingerprintSet& set) {
    std::vector<SetLiteral> given;
    for (const Literal& literal : literals) {
        given.push_back({reinterpret_cast<const uint8_t*>(literal.text.data()),
                         static_cast<int32_t>(literal.text.size()), literal.folded});
    }
    PrepareFingerprints(given.data(), static_cast<int32_t>(given.size()), set);
}

class SetGenerator {
  public:
    explicit SetGenerator(uint32_t seed) : random(seed) {}

    int Roll(int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); }

    std::string Text(int most) {
        static const char kBytes[] = "aAbBcCzZ@`[{ .\x80\xe1\xc1\xff";
        std::string text;
        for (int k = 1 + Roll(most); k > 0; --k) text += kBytes[Roll(sizeof kBytes - 1)];
        return text;
    }

    // 9 to 64 literals, some a prefix of an earlier one, each folded or not.
    std::vector<Literal> Set(bool mixed) {
        std::vector<Literal> literals;
        const int shortest = 1 + Roll(4);
        for (int n = 9 + Roll(56); n > 0; --n) {
            Literal literal;
            if (!literals.empty() && Roll(4) == 0) {
                const std::string& earlier = literals[Roll(static_cast<int>(literals.size()))].text;
                literal.text = earlier.substr(0, 1 + Roll(static_cast<int>(earlier.size())));
            } else {
                literal.text = Text(8);
            }
            while (literal.text.size() < static_cast<size_t>(shortest) && Roll(3) != 0)
                literal.text += Text(1);
            literal.folded = mixed ? Roll(2) == 0 : folded;
            literals.push_back(literal);
        }
        return literals;
    }

    // Pieces of the literals, their other case, their beginnings and other bytes.
    std::vector<uint8_t> Subject(const std::vector<Literal>& literals, int pieces) {
        std::string text;
        for (int k = 0; k < pieces; ++k) {
            const std::string& literal = literals[Roll(static_cast<int>(literals.size()))].text;
            switch (Roll(4)) {
                case 0:
                    text += literal;
                    break;
                case 1:
                    for (char c : literal) {
                        const auto u = static_cast<uint8_t>(c);
                        text += static_cast<char>(
                            Roll(2) && ((u | 32) >= 'a' && (u | 32) <= 'z') ? u ^ 32 : u);
                    }
                    break;
                case 2:
                    text += literal.substr(
                        0, static_cast<size_t>(Roll(static_cast<int>(literal.size()))));
                    break;
                default:
                    text += Text(12);
            }
        }
        return std::vector<uint8_t>(text.begin(), text.end());
    }

    bool folded = false;

  private:
    std::mt19937 random;
};

TEST(FingerprintScanTest, EveryWayAgreesWithAPlainLoop) {
    using fingerprint_scan::Way;
    SetGenerator generator(20261222);
    int compared = 0;
    for (int round = 0; round < 300; ++round) {
        generator.folded = round % 3 == 1;
        const std::vector<Literal> literals = generator.Set(round % 3 == 2);
        FingerprintSet set;
        Prepare(literals, set);
        for (int s = 0; s < 4; ++s) {
            // In an allocation of exactly its length, so that a read past it shows under the
            // address sanitizer; the empty subject too.
            const std::vector<uint8_t> subject = generator.Subject(literals, s == 0 ? 0 : 2 * s);
            const auto n = static_cast<int32_t>(subject.size());
            for (int32_t from = -1; from <= n + 1; ++from) {
                const int32_t expected = PlainFind(subject, literals, from);
                for (Way way : {Way::Best, Way::Plain, Way::Shuffle16, Way::Shuffle32}) {
                    if (!fingerprint_scan::Available(way)) continue;
                    SCOPED_TRACE("round " + std::to_string(round) + ", subject " +
                                 std::to_string(s) + " from " + std::to_string(from) + ", way " +
                                 std::to_string(static_cast<int>(way)));
                    ASSERT_EQ(fingerprint_scan::FindBy(way, set, subject.data(), n, from),
                              expected);
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 300 * 4 * 2);
}

// Occurrences at the very end of subjects of every length up to past two blocks of 32: the
// last start a block cannot take goes to the narrower ways.
TEST(FingerprintScanTest, FindsLiteralsEndingTheSubject) {
    using fingerprint_scan::Way;
    std::vector<Literal> literals;
    for (const char* text :
         {"sherlock", "Holmes", "dr. watson", "mrs", "ins", "ix", "\xe1\xc1", "zz", "q@"}) {
        literals.push_back({text, std::string(text) != "Holmes"});
    }
    FingerprintSet set;
    Prepare(literals, set);
    for (const Literal& literal : literals) {
        for (size_t before = 0; before <= 70; ++before) {
            std::string text(before, '-');
            text += literal.text;
            const std::vector<uint8_t> subject(text.begin(), text.end());
            const auto n = static_cast<int32_t>(subject.size());
            for (Way way : {Way::Best, Way::Plain, Way::Shuffle16, Way::Shuffle32}) {
                if (!fingerprint_scan::Available(way)) continue;
                SCOPED_TRACE(literal.text + " after " + std::to_string(before) + ", way " +
                             std::to_string(static_cast<int>(way)));
                EXPECT_EQ(fingerprint_scan::FindBy(way, set, subject.data(), n, 0),
                          static_cast<int32_t>(before));
                EXPECT_EQ(fingerprint_scan::FindBy(way, set, subject.data(), n - 1, 0), -1);
            }
        }
    }
}

// The weight estimates the share of starts the tables leave: letters rare in text leave
// fewer than common ones, and never fewer than the literals' own first bytes.
TEST(FingerprintScanTest, WeightFollowsTheBytesFrequencies) {
    auto weight = [](const std::vector<Literal>& literals) {
        FingerprintSet set;
        Prepare(literals, set);
        return FingerprintWeight(set);
    };
    std::vector<Literal> rare;
    std::vector<Literal> common;
    std::vector<Literal> singles;
    int32_t singlesOwn = 0;
    for (char c = 'a'; c <= 'i'; ++c) {
        rare.push_back({std::string("zq") + c + "x", false});
        common.push_back({std::string("th") + c + "e", true});
        singles.push_back({std::string(1, c), false});
        singlesOwn += ByteFrequency(static_cast<uint8_t>(c));
    }
    EXPECT_LT(weight(rare), weight(common));
    EXPECT_GT(weight(common), 0);
    EXPECT_GE(weight(singles), singlesOwn);
}

}  // namespace
}  // namespace vexora
