/*
 * Builds reproducible sets of distinct words and joins them into one regular expression.
 * MakeWordList samples CommonWords(), then tops the list up with syllable words from one seeded
 * generator. The generator passes by reference through each draw, so the order of draws decides
 * the list.
 */
#include "bench/word_lists.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "bench/haystack.h"

namespace vexora::bench {

namespace {

constexpr std::array<std::string_view, 21> kOnsets = {
    "b", "c", "d", "f", "g",  "h",  "l",  "m",  "n",  "p",  "r",
    "s", "t", "v", "w", "ch", "st", "tr", "pr", "th", "sh",
};
constexpr std::array<std::string_view, 8> kVowels = {"a", "e", "i", "o", "u", "ea", "ou", "io"};
constexpr std::array<std::string_view, 10> kCodas = {"",  "",  "n",  "r",  "s",
                                                     "t", "l", "nd", "st", "ng"};

class Lcg {
  public:
    explicit Lcg(uint32_t seed) : state(seed) {}
    uint32_t Next(uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator have short periods (the lowest just alternates), so
        // eight are dropped before the remainder gives 0 to bound - 1.
        return (state >> 8) % bound;
    }

  private:
    uint32_t state;
};

template <size_t N>
std::string_view Pick(Lcg& random, const std::array<std::string_view, N>& choices) {
    return choices[random.Next(N)];
}

std::string PseudoWord(Lcg& random) {
    const size_t length = 3 + random.Next(8);
    std::string word;
    while (word.size() < length) {
        word += Pick(random, kOnsets);
        word += Pick(random, kVowels);
        word += Pick(random, kCodas);
    }
    // The last syllable can overshoot: with length 4, "tr" + "ea" + "nd" is cut to "trea".
    word.resize(length);
    return word;
}

}  // namespace

std::vector<std::string> MakeWordList(size_t count, uint32_t seed) {
    const auto common = CommonWords();
    const size_t commonCount = std::min(common.size(), count / 2);
    std::vector<std::string> words;
    std::set<std::string> seen;
    for (size_t k = 0; k < commonCount; ++k) {
        // Even stride: from 200 common words, a count of 100 takes 50, at 0, 4, 8 up to 196.
        std::string word(common[k * common.size() / commonCount]);
        if (seen.insert(word).second) words.push_back(word);
    }
    Lcg random(seed);
    while (words.size() < count) {
        std::string word = PseudoWord(random);
        if (seen.insert(word).second) words.push_back(word);
    }
    return words;
}

// The group makes both \b apply to every word. Words go in unescaped, so they must hold no regex
// metacharacters.
std::string WordAlternation(const std::vector<std::string>& words) {
    std::string pattern = "\\b(?:";
    for (size_t k = 0; k < words.size(); ++k) {
        if (k > 0) pattern += '|';
        pattern += words[k];
    }
    return pattern + ")\\b";
}

}  // namespace vexora::bench
