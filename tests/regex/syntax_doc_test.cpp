// docs/syntax.md, run: every table of examples in the document (the columns Pattern, Flags,
// Subject, Result) is read and each row is matched, so that the document says what the engine
// does. The notation is the document's own, given at its top.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "regex/regex.h"

namespace vexora {
namespace {

// Turns the example tables of a Markdown document into test rows and checks each against the regex
// engine. Examples() scans the document line by line; Cells cuts a row, and Quoted, ReadFlags,
// Unescape and Unbar decode its cells into an Example. Outcome then runs the pattern and writes
// what it found in the notation of the result cell, so the check is a plain string comparison. The
// expected text also steers the run: its prefix picks the operation, and the groups it lists are
// the ones reported.
struct Example {
    int line;
    std::string pattern;
    int32_t flags;
    std::string subject;
    std::string result;
};

// The cells of a table row; "\|" is a '|' inside a cell and stays written so.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::string cell;
    // Starts past the row's leading bar. A cell is stored only when its closing bar is met, so
    // text after the last bar is dropped and a row without a final bar comes out one cell short.
    for (size_t k = 1; k < row.size(); ++k) {
        if (row[k] == '\\' && k + 1 < row.size() && row[k + 1] == '|') {
            // The escape is kept because the pattern and subject cells decode it later, by Unbar
            // and by Unescape.
            cell += "\\|";
            ++k;
        } else if (row[k] == '|') {
            cells.push_back(cell);
            cell.clear();
        } else {
            cell += row[k];
        }
    }
    return cells;
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    // For a blank cell both searches give npos, so the length is computed only when a non-space
    // exists.
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// The text between a cell's backticks; false when it has none.
bool Quoted(const std::string& cell, std::string* text) {
    const std::string trimmed = Trim(cell);
    // The length check keeps a lone backtick from counting as both the opening and the closing
    // one; two backticks give an empty text.
    if (trimmed.size() < 2 || trimmed.front() != '`' || trimmed.back() != '`') return false;
    *text = trimmed.substr(1, trimmed.size() - 2);
    return true;
}

// Undoes only the table's bar escape: a\|b becomes a|b, while \d and other backslashes reach the
// regex compiler untouched.
std::string Unbar(const std::string& text) {
    std::string out;
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\\' && k + 1 < text.size() && text[k + 1] == '|') {
            out += '|';
            ++k;
        } else {
            out += text[k];
        }
    }
    return out;
}

// The subject's C escapes: \n \r \t \v \f \xHH \\ and \|.
bool Unescape(const std::string& text, std::string* out) {
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '\\') {
            *out += text[k];
            continue;
        }
        // Steps onto the character after the backslash; a backslash that ends the text is
        // malformed.
        if (++k >= text.size()) return false;
        switch (text[k]) {
            case 'n':
                *out += '\n';
                break;
            case 'r':
                *out += '\r';
                break;
            case 't':
                *out += '\t';
                break;
            case 'v':
                *out += '\v';
                break;
            case 'f':
                *out += '\f';
                break;
            case '\\':
                *out += '\\';
                break;
            case '|':
                *out += '|';
                break;
            case 'x':
                // Two characters must follow the x. In \x41, k is 1 and the size 4, so k + 2 = 3
                // is still inside and the byte 0x41 is appended.
                if (k + 2 >= text.size()) return false;
                *out += static_cast<char>(std::stoi(text.substr(k + 1, 2), nullptr, 16));
                // Stops on the second digit; the loop's own increment moves past it.
                k += 2;
                break;
            default:
                return false;
        }
    }
    return true;
}

// Reads "-" as no flags, or names joined by '+', as in IgnoreCase+Utf8, and ORs their values.
// Names must match exactly, so an unknown name or a space around the '+' makes the row malformed.
bool ReadFlags(const std::string& cell, int32_t* flags) {
    struct Named {
        const char* name;
        int32_t value;
    };
    constexpr Named kFlags[] = {{"SingleLine", SingleLine},   {"MultiLine", MultiLine},
                                {"Global", Global},           {"IgnoreCase", IgnoreCase},
                                {"RightToLeft", RightToLeft}, {"Extended", Extended},
                                {"Utf8", Utf8}};
    *flags = 0;
    const std::string text = Trim(cell);
    if (text == "-") return true;
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, '+')) {
        bool known = false;
        for (const Named& flag : kFlags) {
            if (part == flag.name) {
                *flags |= flag.value;
                known = true;
            }
        }
        if (!known) return false;
    }
    return true;
}

// Every example row of the document; a malformed row is a failure of its own.
std::vector<Example> Examples() {
    std::ifstream in(VEXORA_SYNTAX_DOC);
    EXPECT_TRUE(in.good()) << VEXORA_SYNTAX_DOC;
    std::vector<Example> examples;
    std::string line;
    bool inTable = false;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Only this exact header opens a table, so tables with other columns elsewhere in the
        // document are passed over.
        if (line == "| Pattern | Flags | Subject | Result |") {
            inTable = true;
            continue;
        }
        if (!inTable || line.rfind("|---", 0) == 0) continue;
        // The first line that does not begin with a bar closes the table; later rows need a new
        // header.
        if (line.empty() || line[0] != '|') {
            inTable = false;
            continue;
        }
        const std::vector<std::string> cells = Cells(line);
        Example example{number, "", 0, "", ""};
        std::string pattern;
        std::string subject;
        // The cell count is tested first, since the later operands index cells up to 2 and
        // cells[3] is read below.
        const bool wellFormed = cells.size() == 4 && Quoted(cells[0], &pattern) &&
                                ReadFlags(cells[1], &example.flags) && Quoted(cells[2], &subject) &&
                                Unescape(subject, &example.subject);
        EXPECT_TRUE(wellFormed) << "docs/syntax.md:" << number << ": " << line;
        // The failure is already recorded, so the row is left out and the remaining ones still
        // run.
        if (!wellFormed) continue;
        example.pattern = Unbar(pattern);
        example.result = Trim(cells[3]);
        examples.push_back(example);
    }
    return examples;
}

std::string Span(int32_t start, int32_t end) {
    return "(" + std::to_string(start) + "," + std::to_string(end) + ")";
}

// A match in the document's notation, with the groups the expected text lists.
std::string Describe(const Match& m, const std::string& expected) {
    std::string out = Span(static_cast<int32_t>(m.Start()), static_cast<int32_t>(m.End()));
    std::stringstream words(expected);
    std::string word;
    words >> word;  // the match itself
    while (words >> word) {
        const size_t equals = word.find('=');
        // A word without '=' is echoed behind a '?', which makes the output differ from the
        // expected text and shows the word in the failure.
        if (equals == std::string::npos) return out + " ?" + word;
        const int group = std::stoi(word.substr(0, equals));
        const IntBuffer& spans = m.Result();
        // Each group has a start and end pair, group 1 in slots 4 and 5. A negative start is
        // written as "-", so an expected "(0,2) 1=(0,1) 2=-" is rebuilt word by word, with single
        // spaces between.
        const int32_t start = spans.ValueAt(2 + 2 * group, -1);
        const int32_t end = spans.ValueAt(3 + 2 * group, -1);
        out += " " + std::to_string(group) + "=" + (start < 0 ? "-" : Span(start, end));
    }
    return out;
}

// Picks the operation by the result's prefix: "all:" lists the span of each FindAll match, "full:"
// uses FullMatch, and anything else uses Find. No match gives "none", or a bare "all:" for
// FindAll.
std::string Outcome(const Regex& regex, const Example& example) {
    const std::string& subject = example.subject;
    if (example.result.rfind("all:", 0) == 0) {
        std::string out = "all:";
        for (const Match& m : regex.FindAll(subject))
            out += " " + Span(static_cast<int32_t>(m.Start()), static_cast<int32_t>(m.End()));
        return out;
    }
    const bool full = example.result.rfind("full:", 0) == 0;
    const std::string expected = full ? Trim(example.result.substr(5)) : example.result;
    const std::optional<Match> m = full ? regex.FullMatch(subject) : regex.Find(subject);
    const std::string found = m ? Describe(*m, expected) : "none";
    return full ? "full: " + found : found;
}

TEST(SyntaxDocTest, EveryExampleIsWhatTheEngineDoes) {
    // This floor also catches a document that could not be read or whose table headers changed,
    // where the loop below would otherwise have nothing to check.
    const std::vector<Example> examples = Examples();
    // The document holds a table for each part of the language.
    EXPECT_GE(examples.size(), 120u);
    for (const Example& example : examples) {
        SCOPED_TRACE("docs/syntax.md:" + std::to_string(example.line) + " /" + example.pattern +
                     "/");
        for (const bool shortcuts : {true, false}) {
            Regex regex;
            // Set before Compile, so that the pattern is compiled under this setting; both
            // settings must give the documented result.
            regex.SetShortcuts(shortcuts);
            regex.Compile(example.pattern.data(), static_cast<int32_t>(example.pattern.size()),
                          example.flags);
            EXPECT_EQ(Outcome(regex, example), example.result)
                << (shortcuts ? "" : "without shortcuts");
        }
    }
}

}  // namespace
}  // namespace vexora
