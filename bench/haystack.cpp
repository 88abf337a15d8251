#include "bench/haystack.h"

#include <array>
#include <string_view>

namespace vexora::bench {

namespace {

class Lcg {
  public:
    explicit Lcg(uint32_t seed) : state(seed) {}
    uint32_t Next(uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }

  private:
    uint32_t state;
};

constexpr std::array<std::string_view, 64> kWords = {
    "the",       "of",          "and",        "to",
    "a",         "in",          "that",       "it",
    "was",       "he",          "his",        "I",
    "you",       "with",        "had",        "for",
    "as",        "at",          "which",      "my",
    "upon",      "be",          "not",        "her",
    "have",      "from",        "said",       "there",
    "one",       "all",         "been",       "this",
    "so",        "no",          "very",       "room",
    "door",      "window",      "street",     "evening",
    "morning",   "little",      "remarkable", "extraordinary",
    "singular",  "observation", "conclusion", "inspector",
    "client",    "letter",      "carriage",   "gentleman",
    "fireplace", "violin",      "mystery",    "deduction",
    "telegram",  "baker",       "lodgings",   "hansom",
    "shilling",  "constable",   "newspaper",  "cigar",
};

constexpr std::array<std::string_view, 5> kNames = {
    "Sherlock Holmes", "John Watson", "Irene Adler", "Inspector Lestrade", "Professor Moriarty",
};

}  // namespace

std::string MakeHaystack(size_t bytes, uint32_t seed) {
    Lcg random(seed);
    std::string text;
    text.reserve(bytes + 128);
    size_t lineStart = 0;
    bool sentenceStart = true;
    while (text.size() < bytes) {
        const uint32_t roll = random.Next(100);
        std::string word;
        if (roll < 3) {
            word = kNames[random.Next(kNames.size())];
        } else if (roll < 5) {
            word = std::to_string(random.Next(2000));
            if (random.Next(3) == 0) word += "." + std::to_string(random.Next(100));
            if (random.Next(5) == 0) word = "-" + word;
        } else {
            word = kWords[random.Next(kWords.size())];
            if (random.Next(200) == 0) word += " " + word;  // a doubled word now and then
        }
        if (sentenceStart && word[0] >= 'a' && word[0] <= 'z') word[0] -= 'a' - 'A';
        sentenceStart = false;
        if (!text.empty() && text.back() != '\n') text += ' ';
        text += word;
        const uint32_t mark = random.Next(20);
        if (mark == 0) {
            text += '.';
            sentenceStart = true;
        } else if (mark == 1) {
            text += ',';
        }
        if (text.size() - lineStart > 72) {
            text += '\n';
            lineStart = text.size();
        }
    }
    return text;
}

}  // namespace vexora::bench
