// The set scanner against plain loops over the set's table: random sets of every shape the
// scanner treats its own way (a few ranges, up to its most ranges, too many, all bytes, none,
// bytes from 0x80 on), random subjects of 0 to 200 bytes, every start offset and a spread of
// limits. Each subject lies in an allocation of exactly its length, so that a read past its
// end shows under the address sanitizer, and is also tried with members packed around it, so
// that a count or a find that strays outside its bytes shows in any build.
#include "regex/search/compiled_regex.h"
#include "regex/scan/set_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "regex/regex.h"
#include "support/find_all.h"
#include "support/plain_regex.h"

namespace vexora {
namespace {

int32_t PlainFind(const ByteTable& set, const uint8_t* subject, int32_t length, int32_t from) {
    for (int32_t at = from; at < length; ++at) {
        if (set.Has(subject[at])) return at;
    }
    return length;
}

int32_t PlainRun(const ByteTable& set, const uint8_t* subject, int32_t length, int32_t from,
                 int32_t limit) {
    int32_t n = 0;
    for (int32_t at = from; at < length && n < limit && set.Has(subject[at]); ++at) ++n;
    return n;
}

int32_t PlainFindRun(const ByteTable& set, const uint8_t* subject, int32_t length, int32_t from,
                     int32_t count) {
    for (int32_t at = from; at + count <= length; ++at) {
        if (PlainRun(set, subject, length, at, count) == count) return at;
    }
    return length;
}

// How many maximal ranges of members the set has.
int Ranges(const ByteTable& set) {
    int count = 0;
    for (int c = 0; c < 256; ++c) {
        if (set.Has(static_cast<uint8_t>(c)) && (c == 0 || !set.Has(static_cast<uint8_t>(c - 1))))
            ++count;
    }
    return count;
}

class SetMaker {
  public:
    explicit SetMaker(uint32_t seed) : random(seed) {}

    int Roll(int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); }

    // `ranges` ranges at random within [lowest, 255], possibly touching or overlapping.
    ByteTable WithRanges(int ranges, int lowest = 0) {
        ByteTable set;
        for (int k = 0; k < ranges; ++k) {
            const int low = lowest + Roll(256 - lowest);
            const int width = Roll(4) == 0 ? 1 : 1 + Roll(Roll(2) == 0 ? 4 : 40);
            for (int c = low; c < low + width && c < 256; ++c) set.Add(static_cast<uint8_t>(c));
        }
        return set;
    }
    // Each byte a member by chance: almost always far too many ranges.
    ByteTable Scattered() {
        ByteTable set;
        for (int c = 0; c < 256; ++c) {
            if (Roll(2) == 0) set.Add(static_cast<uint8_t>(c));
        }
        return set;
    }
    // The shapes in turn.
    ByteTable Next(int shape) {
        switch (shape % 8) {
            case 0:
                return WithRanges(1 + Roll(2));
            case 1:
                return WithRanges(3 + Roll(2));
            case 2:
                return WithRanges(5 + Roll(6));  // around the most the scanner takes
            case 3:
                return WithRanges(1 + Roll(4), 0x80);
            case 4:
                return Scattered();
            case 5: {
                ByteTable all;
                for (int c = 0; c < 256; ++c) all.Add(static_cast<uint8_t>(c));
                return all;
            }
            case 6:
                return ByteTable{};
            default: {  // the sets the benchmarks scan: letters, word bytes, digits
                static const char* const kSets[] = {"AZaz", "09AZ__az", "09", "++--09"};
                const char* pairs = kSets[Roll(4)];
                ByteTable set;
                for (size_t k = 0; k + 1 < std::strlen(pairs); k += 2) {
                    for (int c = pairs[k]; c <= pairs[k + 1]; ++c) set.Add(static_cast<uint8_t>(c));
                }
                return set;
            }
        }
    }
    // Runs of members and of other bytes, so that runs cross 16-byte blocks and end anywhere.
    std::vector<uint8_t> Subject(const ByteTable& set, int length) {
        std::vector<uint8_t> members;
        std::vector<uint8_t> others;
        for (int c = 0; c < 256; ++c)
            (set.Has(static_cast<uint8_t>(c)) ? members : others)
                .push_back(static_cast<uint8_t>(c));
        const int memberShare = Roll(5);  // of 4: from never to always
        std::vector<uint8_t> text;
        while (static_cast<int>(text.size()) < length) {
            const bool member = !members.empty() && (others.empty() || Roll(4) < memberShare);
            const std::vector<uint8_t>& pool = member ? members : others;
            for (int n = 1 + Roll(Roll(3) == 0 ? 40 : 6);
                 n > 0 && static_cast<int>(text.size()) < length; --n)
                text.push_back(pool[Roll(static_cast<int>(pool.size()))]);
        }
        return text;
    }

  private:
    std::mt19937 random;
};

TEST(SetScanTest, SetsOfFewRangesAreScannedByRanges) {
    SetMaker maker(7);
    for (int round = 0; round < 400; ++round) {
        const ByteTable set = maker.Next(round);
        SetScan scan;
        PrepareScan(set, scan);
        const int ranges = Ranges(set);
        SCOPED_TRACE(ranges);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(scan.table.bits[k], set.bits[k]);
#if defined(__SSE2__)
        // Otherwise the comparison below would only ever see the table loop.
        EXPECT_EQ(scan.lanes != 0, ranges >= 1 && ranges <= SetScan::kMaxRanges);
        if (scan.lanes != 0) {
            EXPECT_GE(scan.lanes, ranges);
        }
#else
        EXPECT_EQ(scan.lanes, 0);
#endif
    }
}

TEST(SetScanTest, AnswersAsAPlainLoop) {
    static const int32_t kLimits[] = {0, 1, 2, 5, 15, 16, 17, 31, 32, 33, 64, 199, INT32_MAX};
    static const int32_t kCounts[] = {1, 2, 3, 4, 7, 8, 12, 13, 31, 32, 33, 40, 64};
    SetMaker maker(2024);
    int compared = 0;
    for (int round = 0; round < 320; ++round) {
        const ByteTable set = maker.Next(round);
        SetScan scan;
        PrepareScan(set, scan);
        const int32_t length = round < 16 ? round : maker.Roll(201);
        const std::vector<uint8_t> text = maker.Subject(set, length);
        // Exactly the subject's bytes on the heap.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[length > 0 ? length : 1]);
        if (length > 0) std::memcpy(exact.get(), text.data(), static_cast<size_t>(length));
        // The subject with 16 members before and after it (none when the set is empty).
        uint8_t member = 0;
        while (member < 255 && !set.Has(member)) ++member;
        std::vector<uint8_t> padded(static_cast<size_t>(length) + 32, member);
        if (length > 0) std::memcpy(padded.data() + 16, text.data(), static_cast<size_t>(length));
        const uint8_t* subjects[] = {exact.get(), padded.data() + 16};
        for (const uint8_t* subject : subjects) {
            for (int32_t from = 0; from <= length; ++from) {
                SCOPED_TRACE(::testing::Message()
                             << "round " << round << " length " << length << " from " << from);
                ASSERT_EQ(FindMember(scan, subject, length, from),
                          PlainFind(set, text.data(), length, from));
                for (int32_t limit : kLimits) {
                    ASSERT_EQ(CountRun(scan, subject, length, from, limit),
                              PlainRun(set, text.data(), length, from, limit))
                        << "limit " << limit;
                    ++compared;
                }
                for (int32_t count : kCounts) {
                    ASSERT_EQ(FindRun(scan, subject, length, from, count),
                              PlainFindRun(set, text.data(), length, from, count))
                        << "count " << count;
                }
            }
        }
    }
    EXPECT_GT(compared, 100000);
}

// Runs that end exactly at block and window edges and at the subject's end, for each set
// shape.
TEST(SetScanTest, RunsEndingAtEveryOffset) {
    SetMaker maker(99);
    for (int round = 0; round < 64; ++round) {
        const ByteTable set = maker.Next(round);
        SetScan scan;
        PrepareScan(set, scan);
        // The last member and the last other byte, so that high bytes are used too.
        int member = -1;
        int other = -1;
        for (int c = 0; c < 256; ++c) (set.Has(static_cast<uint8_t>(c)) ? member : other) = c;
        if (member < 0 || other < 0) continue;
        for (int32_t length = 0; length <= 140; ++length) {
            for (int32_t stop = 0; stop <= length; ++stop) {
                // Members up to `stop`, then one other byte, then members again.
                std::vector<uint8_t> text(static_cast<size_t>(length),
                                          static_cast<uint8_t>(member));
                if (stop < length) text[static_cast<size_t>(stop)] = static_cast<uint8_t>(other);
                std::unique_ptr<uint8_t[]> exact(new uint8_t[length > 0 ? length : 1]);
                if (length > 0) std::memcpy(exact.get(), text.data(), static_cast<size_t>(length));
                SCOPED_TRACE(::testing::Message() << "length " << length << " stop " << stop);
                ASSERT_EQ(CountRun(scan, exact.get(), length, 0, INT32_MAX), stop);
                // The first place with `count` members in a row: before the other byte, or
                // after it, or none.
                for (int32_t count : {2, 8, 13, 32}) {
                    const int32_t expected = stop >= count                ? 0
                                             : length - stop - 1 >= count ? stop + 1
                                                                          : length;
                    ASSERT_EQ(FindRun(scan, exact.get(), length, 0, count), expected)
                        << "count " << count;
                }
                if (stop < length) {
                    std::vector<uint8_t> flipped(static_cast<size_t>(length),
                                                 static_cast<uint8_t>(other));
                    flipped[static_cast<size_t>(stop)] = static_cast<uint8_t>(member);
                    std::memcpy(exact.get(), flipped.data(), static_cast<size_t>(length));
                    ASSERT_EQ(FindMember(scan, exact.get(), length, 0), stop);
                    ASSERT_EQ(FindMember(scan, exact.get(), length, stop + 1), length);
                }
            }
        }
    }
}

// The 32-byte scan where the processor has it, called directly and through FindMemberFar,
// which reaches it past its first 32 bytes, against a plain loop: sets of 1 to 8 ranges (each
// way of 2, 4 and 8 lanes), subjects up to 200 bytes long, without a member or with one member
// of each range at every offset, and with members from that offset to the end, so that the
// block where the first lies holds more.
TEST(SetScanTest, WideScanFindsTheFirstMember) {
    if (!set_scan::kWideVectors) GTEST_SKIP() << "this processor has no AVX2";
    // Each set as the lowest and highest byte of each of its ranges.
    static const char* const kSets[] = {
        "az", "AZaz", "\x80\xbf\xf0\xff", "09AZaz", "++--09AZ", "!!##%%09AZ", "!!##%%''))09AZaz",
    };
    static const int32_t kLengths[] = {0, 1, 31, 32, 33, 64, 95, 96, 97, 127, 128, 129, 160, 200};
    static const int32_t kFroms[] = {0, 3, 32};
    bool lanesSeen[9] = {};
    for (const char* ranges : kSets) {
        const size_t rangeCount = std::strlen(ranges) / 2;
        ByteTable set;
        for (size_t r = 0; r < rangeCount; ++r) {
            for (int c = static_cast<uint8_t>(ranges[2 * r]);
                 c <= static_cast<uint8_t>(ranges[2 * r + 1]); ++c)
                set.Add(static_cast<uint8_t>(c));
        }
        SetScan scan;
        PrepareScan(set, scan);
        ASSERT_GT(scan.lanes, 0) << ranges;
        lanesSeen[scan.lanes] = true;
        // The other bytes in a spread order, those next to the ranges among them.
        std::vector<uint8_t> others;
        for (int c = 0; c < 256; ++c) {
            if (!set.Has(static_cast<uint8_t>((c * 37) & 0xFF)))
                others.push_back(static_cast<uint8_t>((c * 37) & 0xFF));
        }
        for (const int32_t length : kLengths) {
            std::unique_ptr<uint8_t[]> subject(new uint8_t[length > 0 ? length : 1]);
            for (int32_t place = 0; place <= length; ++place) {
                for (size_t r = 0; r < rangeCount; ++r) {
                    const auto member = static_cast<uint8_t>(ranges[2 * r + place % 2]);
                    for (const bool toTheEnd : {false, true}) {
                        for (int32_t k = 0; k < length; ++k)
                            subject[k] = k == place || (toTheEnd && k > place)
                                             ? member
                                             : others[k % others.size()];
                        for (const int32_t from : kFroms) {
                            if (from > length) continue;
                            SCOPED_TRACE(::testing::Message()
                                         << "set " << ::testing::PrintToString(std::string(ranges))
                                         << " length " << length << " member at " << place
                                         << (toTheEnd ? " to the end" : "") << " range " << r
                                         << " from " << from);
                            const int32_t expected = PlainFind(set, subject.get(), length, from);
                            ASSERT_EQ(set_scan::FindRangesWide(scan, subject.get(), length, from),
                                      expected);
                            ASSERT_EQ(FindMemberFar(scan, subject.get(), length, from), expected);
                        }
                    }
                    if (place == length) break;  // no member: the same for every range
                }
            }
        }
    }
    EXPECT_TRUE(lanesSeen[2] && lanesSeen[4] && lanesSeen[8]);
}

// Look-behinds of two to four literals with rare first bytes, whose start candidates
// FindMemberFar finds: a literal at every offset of the first 200 bytes and 140 bytes without
// those first bytes after it, so that the scan goes 32 bytes at a time past its first 32 and
// the literal lies in each of them and at every offset of a block.
TEST(SetScanTest, LookBehindLiteralsAmongLongStretches) {
    static const char* const kPatterns[] = {"(?<=Mr|St)\\w", "(?<=Mr|Dr|St)[a-z]+",
                                            "(?<=Dr|Jo|Mr|St)\\w"};
    std::string words;
    while (words.size() < 340) words += "the quick brown fox ";
    MatchContext fast;
    MatchContext plainContext;
    for (const char* pattern : kPatterns) {
        const Regex shortcut(pattern);
        const Regex plain = testing::PlainRegex(pattern, 0);
        ASSERT_EQ(Inside(shortcut).GetStartFilter().GetKind(), StartFilter::Kind::BehindSet) << pattern;
        for (size_t place = 0; place <= 200; ++place) {
            // Before the literal, now and then a first byte without the rest of its literal.
            std::string subject = words.substr(0, place);
            subject += place % 3 == 0 ? "Sx" : place % 3 == 1 ? "M " : "";
            subject += place % 2 == 0 ? "Stop cd " : "Mrs ef ";
            subject += words.substr(0, 140);
            SCOPED_TRACE(std::string("/") + pattern + "/ on \"" + subject + "\"");
            const std::vector<int32_t> expected = testing::AllMatches(plain, subject, plainContext);
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(testing::AllMatches(shortcut, subject, fast), expected);
        }
    }
}

using testing::AllMatches;

// The run matcher passes over runs too short for its repetition with FindRun, whose 64-byte
// windows only longer subjects reach: its matches there against the tree's.
TEST(SetScanTest, RunMatcherOnLongSubjectsFindsWhatTheTreeFinds) {
    static const char* const kAnchors[] = {"", "", "", "\\b", "\\B", "^", "$"};
    static const char* const kSets[] = {"[a-z]", "\\w",   "[^ ,]", "[A-Za-z0-9_]",
                                        "\\d",   "[a-c]", "."};
    static const char* const kCounts[] = {"{8,13}", "{3}",   "{2,}", "{12,}",   "+",     "{1,5}?",
                                          "{4,}+",  "{33,}", "{5}",  "{20,40}", "{7,9}?"};
    static const int32_t kFlags[] = {0, MultiLine, IgnoreCase, SingleLine};
    std::mt19937 random(5150);
    auto roll = [&random](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
    MatchContext fast;
    MatchContext plainContext;
    int runMatched = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string pattern = kAnchors[roll(7)];
        pattern += kSets[roll(7)];
        pattern += kCounts[roll(11)];
        pattern += kAnchors[roll(7)];
        const int32_t flags = kFlags[round % 4];
        Regex shortcut;
        shortcut.Compile(pattern.data(), static_cast<int32_t>(pattern.size()), flags);
        const Regex plain = testing::PlainRegex(pattern, flags);
        runMatched += Inside(shortcut).GetRunMatcher().Active();
        for (int s = 0; s < 3; ++s) {
            // Words of 1 to 40 bytes between separators.
            static const char kWordBytes[] = "abcxyzABC019_";
            static const char kSeparators[] = " ,\n";
            std::string subject;
            const int length = roll(301);
            while (static_cast<int>(subject.size()) < length) {
                for (int n = 1 + roll(roll(4) == 0 ? 40 : 9); n > 0; --n)
                    subject += kWordBytes[roll(sizeof kWordBytes - 1)];
                subject += kSeparators[roll(sizeof kSeparators - 1)];
            }
            SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" + subject +
                         "\"");
            ASSERT_EQ(AllMatches(shortcut, subject, fast),
                      AllMatches(plain, subject, plainContext));
        }
    }
    // Almost all of these shapes are the run matcher's: the comparison went through it.
    EXPECT_GT(runMatched, 1000);
}

}  // namespace
}  // namespace vexora
