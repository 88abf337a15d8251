// The literal scans against plain loops: every offset of generated subjects, exact and folded,
// forwards and backwards, with subjects of every length around the vector widths.
#include "regex/scan/literal_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vexora {
namespace {

bool FoldedEqual(uint8_t a, uint8_t b) {
    auto lower = [](uint8_t c) { return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c + 32) : c; };
    return lower(a) == lower(b);
}

bool OccursAt(const std::string& subject, const std::string& literal, bool folded, size_t at) {
    if (at + literal.size() > subject.size()) return false;
    for (size_t k = 0; k < literal.size(); ++k) {
        const auto a = static_cast<uint8_t>(subject[at + k]);
        const auto b = static_cast<uint8_t>(literal[k]);
        if (folded ? !FoldedEqual(a, b) : a != b) return false;
    }
    return true;
}

int32_t PlainFind(const std::string& subject, const std::string& literal, bool folded,
                  int32_t from) {
    for (auto at = static_cast<size_t>(from); at < subject.size(); ++at) {
        if (OccursAt(subject, literal, folded, at)) return static_cast<int32_t>(at);
    }
    return -1;
}

int32_t PlainFindBefore(const std::string& subject, const std::string& literal, bool folded,
                        int32_t end) {
    for (int32_t at = end - static_cast<int32_t>(literal.size()); at >= 0; --at) {
        if (OccursAt(subject, literal, folded, static_cast<size_t>(at))) return at;
    }
    return -1;
}

const uint8_t* Bytes(const std::string& text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

TEST(LiteralScanTest, AgreesWithPlainLoops) {
    std::mt19937 random(1222);
    // Bytes that fold (letters), bytes one bit away from a letter's other case (@ and `, [
    // and {), and bytes of the upper half.
    static const char kBytes[] = "aAbBzZ@`[{ \xe1\xc1";
    const char* const literals[] = {"a",  "A",   "@",   "ab",   "aB",      "zZa",
                                    "`a", "b@a", "aaa", "\xe1", "Ab z`[a", "abababababababababab"};
    for (int round = 0; round < 400; ++round) {
        std::string subject;
        const int length = static_cast<int>(random() % 90);
        for (int k = 0; k < length; ++k) subject += kBytes[random() % (sizeof kBytes - 1)];
        const std::string literal = literals[round % (sizeof literals / sizeof *literals)];
        for (bool folded : {false, true}) {
            LiteralScan scan;
            PrepareLiteral(Bytes(literal), static_cast<int32_t>(literal.size()), folded, scan);
            const auto n = static_cast<int32_t>(subject.size());
            // In an allocation of exactly its length, so that a read past it shows under the
            // address sanitizer.
            const std::vector<uint8_t> exact(subject.begin(), subject.end());
            for (int32_t at = 0; at <= n + 1; ++at) {
                SCOPED_TRACE("\"" + literal + "\" folded " + std::to_string(folded) + " in \"" +
                             subject + "\" at " + std::to_string(at));
                EXPECT_EQ(FindLiteral(scan, exact.data(), n, at),
                          PlainFind(subject, literal, folded, at));
                if (at <= n) {
                    EXPECT_EQ(FindLiteralBefore(scan, exact.data(), at),
                              PlainFindBefore(subject, literal, folded, at));
                }
            }
        }
    }
}

TEST(LiteralScanTest, SetsAgreeWithPlainLoops) {
    std::mt19937 random(1223);
    static const char kBytes[] = "aAbBzZ@` x";
    const std::vector<std::vector<std::string>> sets = {
        {"a"},
        {"ab", "b"},
        {"zZa", "`a", "x"},
        {"bbbbbbbbbbbbbbbbbbbbbba", "ba"},
        {"a", "b", "z", "Z", "@", "`", " ", "x"},
        {"Ab", "aZ@", "x z", "bb", "zza", "`", "ab", "a"}};
    for (int round = 0; round < 600; ++round) {
        std::string subject;
        const int length = static_cast<int>(random() % 90);
        for (int k = 0; k < length; ++k) subject += kBytes[random() % (sizeof kBytes - 1)];
        const std::vector<std::string>& set = sets[round % sets.size()];
        const bool folded = round % 3 == 0;
        LiteralScan scans[kMaxScannedLiterals];
        for (size_t k = 0; k < set.size(); ++k)
            PrepareLiteral(Bytes(set[k]), static_cast<int32_t>(set[k].size()), folded, scans[k]);
        const auto n = static_cast<int32_t>(subject.size());
        const std::vector<uint8_t> exact(subject.begin(), subject.end());
        for (int32_t at = 0; at <= n; ++at) {
            int32_t expected = -1;
            for (const std::string& literal : set) {
                const int32_t found = PlainFind(subject, literal, folded, at);
                if (found >= 0 && (expected < 0 || found < expected)) expected = found;
            }
            SCOPED_TRACE("set " + std::to_string(round % sets.size()) + " folded " +
                         std::to_string(folded) + " in \"" + subject + "\" at " +
                         std::to_string(at));
            EXPECT_EQ(FindLiteralSet(scans, static_cast<int32_t>(set.size()), exact.data(), n, at),
                      expected);
        }
    }
}

TEST(LiteralScanTest, ReadsNoByteBeyondTheSubject) {
    // The literal's last bytes lie just past a subject cut short; a scan that read beyond
    // its length would find them.
    const std::string text(100, 'x');
    const std::string withTail = text + "yz";
    LiteralScan scan;
    PrepareLiteral(Bytes(std::string("xyz")), 3, false, scan);
    for (int32_t length = 0; length <= 100; ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(FindLiteral(scan, Bytes(withTail), length, 0), -1);
        EXPECT_EQ(FindLiteralBefore(scan, Bytes(withTail), length), -1);
    }
    EXPECT_EQ(FindLiteral(scan, Bytes(withTail), 102, 0), 99);
}

TEST(LiteralScanTest, StartsAtTheRarestBytes) {
    LiteralScan scan;
    PrepareLiteral(Bytes(std::string("Sherlock Holmes")), 15, false, scan);
    // S and H are the rarest in text; the two are tested in the order they stand.
    EXPECT_EQ(scan.rareA, 0);
    EXPECT_EQ(scan.byteA, 'S');
    EXPECT_EQ(scan.rareB, 9);
    EXPECT_EQ(scan.byteB, 'H');
    EXPECT_EQ(scan.maskA, 0);
    PrepareLiteral(Bytes(std::string("tHe")), 3, true, scan);
    // Folded: the lowered bytes, with 0x20 ORed in; the e, commonest, is not tested first.
    EXPECT_EQ(scan.byteA, 't');
    EXPECT_EQ(scan.byteB, 'h');
    EXPECT_EQ(scan.maskB, 0x20);
    EXPECT_LT(ByteFrequency('q'), ByteFrequency('e'));
    EXPECT_LT(ByteFrequency('Z'), ByteFrequency(' '));
}

}  // namespace
}  // namespace vexora
