/*
 * Builds list-cell texts from random choices. One Chooser is passed by reference to the small
 * makers, and each takes its draws from the same running sequence. MakeCellTexts first draws a
 * kind for each text and then calls the maker for that kind. Because the sequence is shared,
 * adding, removing or moving a draw in one maker changes the texts that follow it as well.
 */
#include "bench/cell_texts.h"

#include <random>

namespace vexora::bench {
namespace {

// Choices drawn from the generator; plain modulo, so the sequence does not depend on how a
// standard library implements its distributions.
class Chooser {
  public:
    explicit Chooser(uint32_t seed) : random(seed) {}
    // Gives 0 to n - 1. The value n must not be zero, since it is the divisor.
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>(random() % n); }
    // Both ends are included: Between(1990, 2030) calls Below(41) and adds 1990. It needs low <=
    // high.
    uint32_t Between(uint32_t low, uint32_t high) { return low + Below(high - low + 1); }
    // N comes from the array itself, so a table can grow without a count to update. Entries are
    // equally likely, so listing one twice doubles its share.
    template <size_t N>
    const char* From(const char* const (&items)[N]) {
        return items[Below(static_cast<uint32_t>(N))];
    }

  private:
    std::mt19937 random;
};

// The width is a minimum: 7 at width 4 gives "0007", while 123 at width 2 stays "123" and width 0
// adds nothing.
std::string Padded(uint32_t value, int width) {
    std::string text = std::to_string(value);
    while (static_cast<int>(text.size()) < width) text.insert(text.begin(), '0');
    return text;
}

const char* const kWords[] = {
    "apple",   "Apple",  "banana",  "cherry", "delta",   "Echo",       "foxtrot", "garden",
    "harbour", "island", "jasmine", "kettle", "lantern", "meadow",     "North",   "orchard",
    "pepper",  "quartz", "river",   "Saturn", "timber",  "umbra",      "velvet",  "willow",
    "xenon",   "yarrow", "zephyr",  "Zürich", "émigré",  "alpha beta", "red fox", "Room",
};

std::string FileName(Chooser& c) {
    const char* const stems[] = {"file", "IMG_", "report-", "scan ", "track", "page_", "Backup"};
    const char* const extensions[] = {".txt", ".jpg", ".pdf", ".log", ".tar.gz", ""};
    const uint32_t number = c.Between(0, 9999);
    // One name in three is padded to four digits, enough for the largest number, 9999. So 57
    // appears both as "0057" and as "57".
    const int width = c.Below(3) == 0 ? 4 : 0;
    return std::string(c.From(stems)) + Padded(number, width) + c.From(extensions);
}

std::string Date(Chooser& c) {
    const uint32_t year = c.Between(1990, 2030);
    const uint32_t month = c.Between(1, 12);
    // Stopping at 28 keeps the day valid in every month, February included.
    const uint32_t day = c.Between(1, 28);
    switch (c.Below(3)) {
        case 0:  // 2007-4-10
            return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
        case 1:  // 2021-02-01
            return std::to_string(year) + "-" + Padded(month, 2) + "-" + Padded(day, 2);
        default:  // 10.4.2007
            return std::to_string(day) + "." + std::to_string(month) + "." + std::to_string(year);
    }
}

std::string Version(Chooser& c) {
    std::string text = c.Below(2) == 0 ? "v" : "";
    text += std::to_string(c.Between(0, 12)) + "." + std::to_string(c.Between(0, 20));
    // Two versions in three get a third part, so "v3.12" and "3.12.140" both occur.
    if (c.Below(3) != 0) text += "." + std::to_string(c.Between(0, 150));
    return text;
}

std::string ComPort(Chooser& c) {
    return "COM" + std::to_string(c.Between(1, 64));
}

std::string Number(Chooser& c) {
    // The empty sign is listed twice, so half of the numbers are unsigned and a quarter carry each
    // sign.
    const char* const signs[] = {"", "", "-", "+"};
    std::string text = c.From(signs);
    // The upper bound is drawn first: one number in four may reach 1000000, the others stop at
    // 1000.
    text += std::to_string(c.Between(0, c.Below(4) == 0 ? 1000000 : 1000));
    // The drawn width keeps leading zeros in the fraction: 7 at width 3 gives ".007", at width 1
    // ".7".
    if (c.Below(2) == 0) text += "." + Padded(c.Between(0, 999), static_cast<int>(c.Between(1, 3)));
    return text;
}

std::string Words(Chooser& c) {
    std::string text = c.From(kWords);
    // Half of the draws (cases 2 and 3) stay a single entry, a quarter get a second one and a
    // quarter a number.
    switch (c.Below(4)) {
        case 0:
            return text + " " + c.From(kWords);
        case 1:
            return text + " " + std::to_string(c.Between(1, 300));
        default:
            return text;
    }
}

}  // namespace

std::vector<std::string> MakeCellTexts(size_t count, uint32_t seed) {
    Chooser c(seed);
    std::vector<std::string> texts;
    texts.reserve(count);
    for (size_t k = 0; k < count; ++k) {
        // Weights out of 20: files 5, dates 3, versions 3, ports 2, numbers 4, words 3.
        const uint32_t kind = c.Below(20);
        if (kind < 5) {
            texts.push_back(FileName(c));
        } else if (kind < 8) {
            texts.push_back(Date(c));
        } else if (kind < 11) {
            texts.push_back(Version(c));
        } else if (kind < 13) {
            texts.push_back(ComPort(c));
        } else if (kind < 17) {
            texts.push_back(Number(c));
        } else {
            texts.push_back(Words(c));
        }
    }
    return texts;
}

}  // namespace vexora::bench
