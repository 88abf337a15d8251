/*
 * Builds pseudo-random English-like text for the benchmarks, the same bytes for the same size and
 * seed. MakeHaystack draws evenly from a small word list, while MakeProse takes its tokens from
 * ProseToken, which favours the front of two longer lists through RankPicker. MakeLongLines joins
 * unbroken MakeProse lines and plants one '=' in each. The random generator is passed along by
 * reference, so adding, dropping or reordering a draw changes all text after it, and with it the
 * match counts.
 */
#include "bench/haystack.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace vexora::bench {

namespace {

// Drawn evenly, so order does not matter here. The size is spelled out: a shortened list would
// leave empty views at its end, drawn as empty words.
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

// Two of the five, the ones ending in Holmes and Watson, fit a pattern such as [A-Z][a-z]+
// (Holmes|Watson); the others are capitalised near misses.
constexpr std::array<std::string_view, 5> kNames = {
    "Sherlock Holmes", "John Watson", "Irene Adler", "Inspector Lestrade", "Professor Moriarty",
};

// The order is the frequency rank: RankPicker gives "the" weight 1/2, "of" 1/3, "and" 1/4. Moving
// an entry changes how often it turns up.
constexpr std::array<std::string_view, 200> kCommonWords = {
    "the",      "of",       "and",     "to",      "a",         "in",     "that",    "it",
    "was",      "he",       "his",     "I",       "you",       "with",   "had",     "for",
    "as",       "at",       "which",   "my",      "upon",      "be",     "not",     "her",
    "have",     "from",     "said",    "there",   "one",       "all",    "been",    "this",
    "so",       "no",       "very",    "is",      "on",        "by",     "but",     "me",
    "him",      "would",    "what",    "were",    "she",       "they",   "we",      "if",
    "could",    "or",       "an",      "them",    "when",      "then",   "will",    "some",
    "their",    "into",     "out",     "up",      "more",      "now",    "only",    "like",
    "any",      "man",      "time",    "little",  "do",        "who",    "has",     "should",
    "am",       "know",     "well",    "made",    "before",    "must",   "over",    "such",
    "see",      "again",    "come",    "never",   "down",      "great",  "after",   "can",
    "your",     "than",     "other",   "old",     "us",        "might",  "here",    "say",
    "first",    "these",    "think",   "way",     "much",      "two",    "long",    "how",
    "our",      "eyes",     "face",    "hand",    "house",     "night",  "room",    "door",
    "back",     "away",     "life",    "thought", "found",     "went",   "came",    "yet",
    "through",  "where",    "may",     "those",   "without",   "most",   "good",    "shall",
    "just",     "last",     "own",     "still",   "make",      "take",   "told",    "looked",
    "nothing",  "matter",   "case",    "friend",  "left",      "under",  "every",   "head",
    "seen",     "himself",  "while",   "once",    "indeed",    "far",    "three",   "done",
    "among",    "quite",    "put",     "asked",   "against",   "why",    "however", "half",
    "few",      "whole",    "both",    "heard",   "kept",      "sat",    "lay",     "passed",
    "turned",   "sure",     "less",    "rather",  "yes",       "street", "better",  "young",
    "lady",     "mind",     "cried",   "words",   "round",     "since",  "seemed",  "give",
    "answered", "morning",  "evening", "thing",   "something", "being",  "during",  "going",
    "looking",  "business", "paper",   "light",   "side",      "near",   "moment",  "call",
};

// Less frequent words, none of them in kCommonWords.
constexpr std::array<std::string_view, 168> kRarerWords = {
    "remarkable",    "extraordinary",  "singular",   "observation",
    "conclusion",    "inspector",      "client",     "letter",
    "carriage",      "gentleman",      "fireplace",  "violin",
    "mystery",       "deduction",      "telegram",   "baker",
    "lodgings",      "hansom",         "shilling",   "constable",
    "newspaper",     "cigar",          "window",     "raining",
    "smoking",       "knocking",       "passing",    "running",
    "speaking",      "asking",         "waiting",    "sitting",
    "standing",      "bring",          "spring",     "string",
    "wedding",       "drawing",        "pudding",    "everything",
    "building",      "wandering",      "travelling", "whispering",
    "shrugging",     "beginning",      "stopping",   "dripping",
    "trembling",     "glimmering",     "shining",    "ring",
    "king",          "ceiling",        "coffee",     "bottle",
    "pillow",        "jewel",          "bell",       "lamp",
    "fog",           "river",          "bridge",     "platform",
    "station",       "train",          "pocket",     "watch",
    "glass",         "tobacco",        "pipe",       "chair",
    "cellar",        "attic",          "garden",     "hall",
    "stair",         "ladder",         "coat",       "hat",
    "boot",          "butler",         "maid",       "footman",
    "villain",       "scoundrel",      "murder",     "poison",
    "robbery",       "blackmail",      "affair",     "adventure",
    "puzzle",        "problem",        "theory",     "evidence",
    "clue",          "trace",          "footprint",  "cab",
    "horse",         "coachman",       "innocent",   "guilty",
    "obvious",       "curious",        "terrible",   "accurate",
    "occurred",      "suggested",      "apparently", "exceedingly",
    "address",       "success",        "account",    "afterwards",
    "committee",     "possession",     "necessary",  "occasion",
    "accommodation", "embarrassed",    "happened",   "dinner",
    "supper",        "summer",         "winter",     "yellow",
    "hollow",        "narrow",         "follow",     "swallow",
    "cottage",       "village",        "hurried",    "carried",
    "worried",       "bitter",         "butter",     "letters",
    "apple",         "kitten",         "mirror",     "terror",
    "error",         "offer",          "officer",    "difficult",
    "essential",     "immense",        "assistant",  "struggle",
    "puzzled",       "rubber",         "muddy",      "silly",
    "foggy",         "sudden",         "hidden",     "forbidden",
    "written",       "bitten",         "gotten",     "recollection",
    "appointment",   "disappointment", "apparent",   "opposite",
};

// Drawn evenly. An entry may hold spaces and full stops, so one token can be several words, and a
// full stop in the text does not always end a sentence.
constexpr std::array<std::string_view, 16> kPeople = {
    "Sherlock Holmes",    "Mr. Holmes",         "Holmes",
    "Dr. Watson",         "John Watson",        "Watson",
    "Mrs. Hudson",        "Inspector Lestrade", "Inspector Gregson",
    "Professor Moriarty", "Irene Adler",        "Mycroft Holmes",
    "Colonel Moran",      "Miss Violet Hunter", "Mr. Jabez Wilson",
    "Sherlock",
};

constexpr std::array<std::string_view, 4> kHosts = {
    "www.bakerstreet.example",
    "archive.example.org",
    "times.example.co.uk",
    "yard.example.net",
};

// Draws ranks 0..n-1 with weight 1 / (rank + 2): a few words make most of a text, as in prose.
class RankPicker {
  public:
    // Keeps running sums of the weights, for three ranks 0.5, 0.833 and 1.083. They grow strictly,
    // which the binary search in Pick needs, and n must be at least 1 because Pick reads the last
    // sum.
    explicit RankPicker(size_t n) {
        double total = 0;
        for (size_t rank = 0; rank < n; ++rank) {
            total += 1.0 / static_cast<double>(rank + 2);
            cumulative.push_back(total);
        }
    }
    // Scales a 24-bit draw to the range from 0 up to the total and finds the first sum above it.
    // With the sums 0.5, 0.833 and 1.083, a value of 0.2 gives rank 0 and 0.6 gives rank 1. The
    // clamp keeps the index valid even if the value reached the total.
    size_t Pick(Lcg& random) const {
        const double at = random.Next(1 << 24) * (cumulative.back() / (1 << 24));
        const auto found = std::upper_bound(cumulative.begin(), cumulative.end(), at);
        return std::min(static_cast<size_t>(found - cumulative.begin()), cumulative.size() - 1);
    }

  private:
    std::vector<double> cumulative;
};

// Gives 0 to 1999, a third of the time with a fraction. The fraction is not padded: draws of 1887
// and 5 give 1887.5, not 1887.05.
std::string Number(Lcg& random) {
    std::string word = std::to_string(random.Next(2000));
    if (random.Next(3) == 0) word += "." + std::to_string(random.Next(100));
    return word;
}

// One in three uses plain http, and half end in a numbered .html page. The path word is drawn
// evenly, not by rank as in running prose.
std::string Address(Lcg& random) {
    std::string word = random.Next(3) == 0 ? "http://" : "https://";
    word += kHosts[random.Next(kHosts.size())];
    word += '/';
    word += kRarerWords[random.Next(kRarerWords.size())];
    if (random.Next(2) == 0) word += "/" + std::to_string(random.Next(10000)) + ".html";
    return word;
}

// One token of prose: a name, a number, a web address or a word (sometimes doubled).
std::string ProseToken(Lcg& random, const RankPicker& common, const RankPicker& rarer) {
    // Out of 1000 rolls, 30 give a person, 20 a number, 3 a web address, 547 a common word and 400
    // a rarer one. The limits are cumulative, so widening one band narrows the next.
    const uint32_t roll = random.Next(1000);
    std::string word;
    if (roll < 30) {
        word = kPeople[random.Next(kPeople.size())];
    } else if (roll < 50) {
        word = Number(random);
    } else if (roll < 53) {
        // Returns at once, so an address is neither doubled nor put in capitals, and the two draws
        // below are not made for it.
        return Address(random);
    } else if (roll < 600) {
        word = kCommonWords[common.Pick(random)];
    } else {
        word = kRarerWords[rarer.Pick(random)];
    }
    if (random.Next(200) == 0) word += " " + word;
    // Comes after the doubling, so both copies change case together and still repeat exactly.
    // Digits, spaces and full stops stay as they are.
    if (random.Next(400) == 0) {
        for (char& c : word) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
        }
    }
    return word;
}

}  // namespace

// Stops at the first token that reaches the wanted size and does not trim, so the text can end a
// few bytes beyond it. The 128 spare bytes hold that last token without a reallocation.
std::string MakeHaystack(size_t bytes, uint32_t seed) {
    Lcg random(seed);
    std::string text;
    text.reserve(bytes + 128);
    size_t lineStart = 0;
    bool sentenceStart = true;
    while (text.size() < bytes) {
        const uint32_t roll = random.Next(100);
        std::string word;
        // Three tokens in 100 are names, two are numbers and the other 95 are words.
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
        // A number, a minus sign or a name is left alone but still uses up the sentence start, so
        // the word after it stays in lower case.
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
        // Checked only between tokens, so a name or a doubled word is never split over two lines,
        // and a line runs somewhat past 72 bytes rather than stopping short of it.
        if (text.size() - lineStart > 72) {
            text += '\n';
            lineStart = text.size();
        }
    }
    return text;
}

// The span views a constant array that lives as long as the program, so callers may keep it.
// Entries come in rank order, most frequent first.
std::span<const std::string_view> CommonWords() {
    return kCommonWords;
}

// Returns exactly the wanted number of bytes. A line break takes the place of the space that would
// follow, and no draw depends on lineBreaks, so for one seed both settings give the same text
// except for those single bytes.
std::string MakeProse(size_t bytes, uint32_t seed, bool lineBreaks) {
    Lcg random(seed);
    const RankPicker common(kCommonWords.size());
    const RankPicker rarer(kRarerWords.size());
    std::string text;
    text.reserve(bytes + 128);
    size_t lineStart = 0;
    bool sentenceStart = true;
    while (text.size() < bytes) {
        std::string word = ProseToken(random, common, rarer);
        if (sentenceStart && word[0] >= 'a' && word[0] <= 'z') word[0] -= 'a' - 'A';
        sentenceStart = false;
        if (!text.empty() && text.back() != '\n') text += ' ';
        text += word;
        const uint32_t mark = random.Next(16);
        // One token in 16 ends a sentence and two in 16 get a comma.
        if (mark == 0) {
            text += '.';
            sentenceStart = true;
        } else if (mark <= 2) {
            text += ',';
        }
        if (lineBreaks && text.size() - lineStart > 72) {
            text += '\n';
            lineStart = text.size();
        }
    }
    // The loop leaves at least this many bytes, so this only cuts, possibly in the middle of a
    // word.
    text.resize(bytes);
    return text;
}

// The result holds lines * (lineBytes + 1) bytes, counting the newlines. lineBytes must be at
// least 1, since the fallback below writes to the last byte of the line.
std::string MakeLongLines(int lines, size_t lineBytes, uint32_t seed) {
    Lcg random(seed);
    std::string text;
    for (int k = 0; k < lines; ++k) {
        // The + 1 keeps each line's seed apart from the one that places the '='. Neighbouring
        // seeds share prose: seed 7 builds its lines from 8, 9, 10 and seed 8 from 9, 10, 11.
        std::string line = MakeProse(lineBytes, seed + static_cast<uint32_t>(k) + 1, false);
        // Takes the first space at or after a random offset: a draw of 400 with a space at 403
        // puts the '=' at 403. If no space follows, the last byte is overwritten instead. The
        // prose itself has no '=', so each line holds exactly one, and its length stays the same.
        const size_t space = line.find(' ', random.Next(static_cast<uint32_t>(lineBytes)));
        line[space == std::string::npos ? line.size() - 1 : space] = '=';
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace vexora::bench
