// The syntax tree: the kinds, fields and source offsets the parser gives a few patterns, in a
// one-line notation of this file; and what Compile and Diagnose give (the node tree lowered
// from it, the group table and count, the diagnostics), shortcuts on and off, over every
// pattern of the tests, generated patterns, random bytes and the fuzz corpora with the flags
// that change the reading, checked against recorded digests. They were recorded while the
// grammar's former builder, which built the node tree as it parsed, was still here and this
// test compared it with the lowering node by node, in the order made and with the shortcuts
// of each node, and the two agreed on every case. The trees and the diagnostics have digests of
// their own, so that a diagnostic added to Diagnose is recorded without touching the trees'.
#include "regex/syntax/syntax_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "regex/regex.h"
#include "regex/search/compiled_regex.h"
#include "regex/syntax/syntax_parser.h"
#include "support/generated_cases.h"
#include "support/regex_dump.h"
#include "support/repeat_text.h"
#include "support/test_patterns.h"

namespace vexora {
namespace {

using namespace std::string_view_literals;

// kind, the fields that kind uses, "@begin-end", then the children in braces. Flags show only
// where they differ from the pattern's own, as "/" and their value.
std::string DumpSyntax(const SyntaxTree& tree, int32_t index, int32_t patternFlags) {
    const SyntaxNode& node = tree[index];
    auto text = [&](ByteSpan span) {
        const std::span<const uint8_t> bytes = tree.Bytes(span);
        return std::string(bytes.begin(), bytes.end());
    };
    std::string out;
    switch (node.kind) {
        case SyntaxKind::Empty:
            out = "emp";
            break;
        case SyntaxKind::Literal:
            out = "lit'" + text(node.text) + "'";
            break;
        case SyntaxKind::Class:
            out = "class" + std::to_string(static_cast<int>(node.classEscape));
            break;
        case SyntaxKind::Set:
            out = std::string(node.positive ? "" : "n") + "set'" + text(node.ranges) + "|" +
                  text(node.text) + "'";
            break;
        case SyntaxKind::Posix:
            out = std::string(node.positive ? "" : "n") + "posix" +
                  std::to_string(static_cast<int>(node.posixName));
            break;
        case SyntaxKind::Anchor:
            out = std::string(node.positive ? "" : "n") + "anchor" +
                  std::to_string(static_cast<int>(node.anchor));
            break;
        case SyntaxKind::LastMatchEnd:
            out = "\\G";
            break;
        case SyntaxKind::FlagSwitch:
            out = "flags=" + std::to_string(node.group);
            break;
        case SyntaxKind::Alternation:
            out = "alt";
            break;
        case SyntaxKind::Sequence:
            out = "seq";
            break;
        case SyntaxKind::Repeat:
            out = "rep" + std::string("glp").substr(static_cast<size_t>(node.repeatMode), 1) + "(" +
                  std::to_string(node.min) + "," +
                  (node.max == kNoUpperBound ? "max" : std::to_string(node.max)) + ")";
            break;
        case SyntaxKind::Capture:
            out = "cap" + std::to_string(node.group) +
                  (node.byName ? "'" + text(node.text) + "'" : "");
            break;
        case SyntaxKind::NonCapture:
            out = "group";
            break;
        case SyntaxKind::LookAround:
            out = std::string(node.positive ? "" : "n") + (node.behind ? "behind" : "ahead");
            break;
        case SyntaxKind::Atomic:
            out = "atomic";
            break;
        case SyntaxKind::BackReference:
            out = "ref" + std::to_string(node.group) +
                  (node.byName ? "'" + text(node.text) + "'" : "");
            break;
        case SyntaxKind::Recursion:
            out = "recurse" + std::to_string(node.group) +
                  (node.byName ? "'" + text(node.text) + "'" : "");
            break;
        case SyntaxKind::Conditional:
            out = "cond" + std::to_string(node.group) + "'" + text(node.text) + "'";
            break;
        case SyntaxKind::Property:
            out = std::string(node.positive ? "" : "n") + "prop'" + text(node.text) + "'";
            break;
    }
    if (node.flags != patternFlags) out += "/" + std::to_string(node.flags);
    out += "@" + std::to_string(node.begin) + "-" + std::to_string(node.end);
    if (node.childCount > 0) {
        out += "{";
        for (int32_t k = 0; k < node.childCount; ++k) {
            if (k > 0) out += " ";
            out += DumpSyntax(tree, tree.Child(index, k), patternFlags);
        }
        out += "}";
    }
    return out;
}

struct SyntaxCase {
    std::string pattern;
    int32_t flags;
    std::string tree;
};

TEST(SyntaxTreeTest, KindsFieldsAndOffsets) {
    const std::vector<SyntaxCase> cases = {
        {"", 0, "emp@0-0"},
        {"abc*", 0, "seq@0-4{lit'ab'@0-2 repg(0,max)@2-4{lit'c'@2-3}}"},
        {"a|", 0, "alt@0-2{lit'a'@0-1 emp@2-2}"},
        // Escapes are read to their bytes; the offsets stay those of the pattern text.
        {"\\x41\\Qb*\\E+", 0, "seq@0-11{lit'Ab'@0-7 repg(1,max)@7-11{lit'*'@7-8}}"},
        {"[^a-c\\dx]", 0, "nset'ac|x'@0-9{class5@5-7}"},
        {"[:^alpha:]\\B$", MultiLine, "seq@0-13{nposix2@0-10 nanchor4@10-12 anchor3@12-13}"},
        // A {0} keeps the atom it drops; the '?' after it is a piece of its own.
        {"a{0}?", 0, "seq@0-5{repg(0,0)@0-4{lit'a'@0-1} lit'?'@4-5}"},
        {"a{2}?b{2,1}", 0, "seq@0-11{repl(2,2)@0-5{lit'a'@0-1} repg(2,2)@5-11{lit'b'@5-6}}"},
        {"x+?y{3,}+", 0, "seq@0-9{repl(1,max)@0-3{lit'x'@0-1} repp(3,max)@3-9{lit'y'@3-4}}"},
        // Inline modifiers: the switch carries the flags after it, the rest of the level has
        // them; a group with a body reads it with its own.
        {"a(?i)b", 0, "seq@0-6{lit'a'@0-1 flags=8@1-5 lit'b'/8@5-6}"},
        {"(?i:a)b", 0, "seq@0-7{group/8@0-6{lit'a'/8@4-5} lit'b'@6-7}"},
        {"(a)(?<n>b)", 0, "seq@0-10{cap1@0-3{lit'a'@1-2} cap2'n'@3-10{lit'b'@8-9}}"},
        {"(?<3>x)", 0, "cap3@0-7{lit'x'@5-6}"},
        {"(?<=a)(?!b)", RightToLeft, "seq@0-11{behind@0-6{lit'a'@4-5} nahead@6-11{lit'b'/0@9-10}}"},
        {"(?>a)\\k<x>(?<x>c)", 0,
         "seq@0-17{atomic@0-5{lit'a'@3-4} ref1'x'@5-10 cap1'x'@10-17{lit'c'@15-16}}"},
        {"(?R)(?2)(?R<y>)", 0, "seq@0-15{recurse0@0-4 recurse2@4-8 recurse-3'y'@8-15}"},
        {"(?(1)a|b|c)", 0,
         "cond1'1'@0-11{ahead@3-4{lit'1'@3-4} lit'a'@5-6 alt@7-10{lit'b'@7-8 lit'c'@9-10}}"},
        {"(?(?=a)b)", 0, "cond-1''@0-9{ahead@2-7{lit'a'@5-6} lit'b'@7-8}"},
        // Free spacing: the blanks and the comment are in no node, but within their parents.
        {"a b # c\n|d", Extended, "alt@0-10{lit'ab'@0-3 lit'd'@9-10}"},
    };
    for (const SyntaxCase& c : cases) {
        SCOPED_TRACE("/" + c.pattern + "/ flags " + std::to_string(c.flags));
        SyntaxTree tree;
        SyntaxParser parser;
        ASSERT_TRUE(parser.Parse(reinterpret_cast<const uint8_t*>(c.pattern.data()),
                                 static_cast<int32_t>(c.pattern.size()), c.flags, tree));
        EXPECT_EQ(DumpSyntax(tree, tree.root, c.flags), c.tree);
    }
}

std::string Printable(std::string_view pattern, size_t most = 60) {
    std::string out;
    for (const char c : pattern.substr(0, most)) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte >= 32 && byte < 127) {
            out += c;
        } else {
            char text[8];
            std::snprintf(text, sizeof text, "\\x%02X", byte);
            out += text;
        }
    }
    return out;
}

SyntaxTree Parsed(const std::string& pattern, int32_t flags = 0) {
    SyntaxTree tree;
    SyntaxParser parser;
    EXPECT_TRUE(parser.Parse(reinterpret_cast<const uint8_t*>(pattern.data()),
                             static_cast<int32_t>(pattern.size()), flags, tree));
    return tree;
}

// The group table lists the root, the unnamed groups by number, then the named ones in
// pattern order; references by name resolve to the numbers the named groups got.
TEST(SyntaxTreeTest, GroupTableAndNames) {
    const SyntaxTree numbered = Parsed("(a)(?<x>b)(c)");
    EXPECT_EQ(numbered.groupCount, 3);
    EXPECT_EQ(numbered.unnamedGroups, 2);
    ASSERT_EQ(numbered.groupTable.size(), 4u);
    EXPECT_EQ(numbered.groupTable[0], numbered.root);
    std::vector<int32_t> groups;
    for (size_t n = 1; n < numbered.groupTable.size(); ++n)
        groups.push_back(numbered[numbered.groupTable[n]].group);
    EXPECT_EQ(groups, (std::vector<int32_t>{1, 2, 3}));
    ASSERT_EQ(numbered.NamedGroups().size(), 1u);
    EXPECT_TRUE(numbered[numbered.NamedGroups()[0]].named);

    // Forward references; the names compare without case, so both groups are number 1.
    const SyntaxTree forward = Parsed("\\k<X>(?R<x>)(?(x)b)(?<x>a)(?<X>c)");
    const int32_t sequence = forward.root;
    ASSERT_EQ(forward[sequence].childCount, 5);
    for (int32_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(forward[forward.Child(sequence, k)].group, 1);
        EXPECT_TRUE(forward[forward.Child(sequence, k)].byName);
    }
    EXPECT_EQ(forward.groupCount, 1);
    EXPECT_EQ(forward.NamedGroups().size(), 2u);

    // A numeric name keeps its number and raises the count; a name no group has stays -3.
    const SyntaxTree numeric = Parsed("(?<9>x)(?<y>z)\\k<none>");
    EXPECT_EQ(numeric.groupCount, 9);
    EXPECT_EQ(numeric[numeric.Child(numeric.root, 0)].group, 9);
    EXPECT_FALSE(numeric[numeric.Child(numeric.root, 0)].byName);
    EXPECT_EQ(numeric[numeric.Child(numeric.root, 1)].group, 1);
    EXPECT_EQ(numeric[numeric.Child(numeric.root, 2)].group, -3);
}

TEST(SyntaxTreeTest, PieceDepthAndTheNestingLimit) {
    EXPECT_EQ(Parsed("a").pieceDepth, 0);
    EXPECT_EQ(Parsed("((a))b(?=(c))").pieceDepth, 2);
    const std::string atLimit =
        testing::Repeat("(?:", kMaxNestingDepth) + "a" + testing::Repeat(")", kMaxNestingDepth);
    EXPECT_EQ(Parsed(atLimit).pieceDepth, kMaxNestingDepth);
    // Past the limit the parser stops and says so, with the one diagnostic Diagnose keeps.
    const std::string pastLimit = testing::Repeat("(", kMaxNestingDepth + 1) + "*";
    std::vector<PatternDiagnostic> notes;
    SyntaxTree tree;
    SyntaxParser parser(&notes);
    EXPECT_FALSE(parser.Parse(reinterpret_cast<const uint8_t*>(pastLimit.data()),
                              static_cast<int32_t>(pastLimit.size()), 0, tree));
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.front().kind, DiagnosticKind::TooDeep);
    EXPECT_EQ(notes.front().offset, kMaxNestingDepth);
}

// The flags that change how a pattern is read: one at a time, and mixed.
constexpr int32_t kFlagSets[] = {
    0,
    IgnoreCase,
    RightToLeft,
    Extended,
    MultiLine,
    SingleLine,
    Global,
    IgnoreCase | RightToLeft,
    RightToLeft | Extended | MultiLine,
    Global | SingleLine | IgnoreCase,
    IgnoreCase | RightToLeft | Extended | MultiLine | SingleLine | Global,
};

// Shapes whose shortcuts depend on what the tree holds while it grows: groups numbered by name
// around sets and alternations under repetitions, references and conditions by name ahead of
// their groups, recursions beside guarded repetitions, chains and optional pieces to fold.
constexpr const char* kGrowingShapes[] = {
    "(?<n>[ab])*c",
    "(?<n>[ab])++",
    "(?<3>[ab])*c",
    "(?<0>[ab])*c",
    "(?<>a|b)*",
    "((?<n>.))*x",
    "(?'q'\\d|x)+?y",
    "(?P<n>a)*+",
    "\\k<n>*(?<n>a)",
    "(?:\\k<n>|b)*(?<n>a)",
    "(?(n)a|b)*(?<n>c)",
    "(?(n)[ab]|c)*",
    "(?:(?R)|a)*b",
    "a*(?1)(b)",
    "(?:(?R<x>)|[xy])*(?<x>z)",
    "a?a?a?a?",
    "a*a+a{2,5}b",
    "(?:(?:a?)?)?b",
    "(?:a?\?)?c",
    "(?:a?)??c",
    "[ab]*?[bc]*?d",
    "a?+a*+a++",
    "(?:.|\\n)*x",
    "(?:a|b|[cd])*e",
    "(?:a|bc)*d",
    "(x)(?:\\1|y)*z",
    "(?<=(?<n>[ab])*)c",
};

// Pieces of every construct the grammar knows, and of its doubtful readings.
constexpr const char* kPieces[] = {
    "a",       "b",        "ab",    "A",        "\\d",         "\\w",        "\\s",     "\\W",
    ".",       "[ab]",     "[^a]",  "[a-c\\d]", "[[:alpha:]]", "[:^digit:]", "[z-a]",   "[]",
    "(",       "(?:",      "(?i)",  "(?-i)",    "(?s)",        "(?m)",       "(?g)",    "(?i:",
    "(?i(",    "(?<n>",    "(?'m'", "(?P<n>",   "(?<2>",       "(?<0>",      "(?<>",    "(?=",
    "(?!",     "(?<=",     "(?<!",  "(?>",      "(?(1)",       "(?(n)",      "(?(?=a)", "(?(x)",
    "(?(2)",   ")",        ")",     "|",        "*",           "+",          "?",       "*?",
    "+?",      "??",       "*+",    "++",       "?+",          "{2}",        "{1,3}",   "{2,}",
    "{,2}",    "{0}",      "{3,1}", "{x}",      "{1234}",      "\\1",        "\\2",     "\\0",
    "\\k<n>",  "\\k'm'",   "\\g1",  "\\k",      "\\k<2>",      "(?R)",       "(?1)",    "(?2)",
    "(?R<n>)", "(?R'q')",  "^",     "$",        "\\A",         "\\Z",        "\\b",     "\\B",
    "\\G",     "\\Q*(\\E", "\\x41", "\\u{62}",  "#c\n",        " ",          "\\",      "[",
    "]",       "-",        "{",     "}",        "(?#x)",       "\\Ua\\E",    ":",       "=",
    "<",       ">",
};

// Bytes the grammar gives a meaning, and a few it does not.
constexpr std::string_view kBytes =
    "()[]{}|*+?\\^$.-:<>=!'#PRkgdDwWsSbBAZGQELUxu0129aAbc,_ \n\t\x00\x80\xff"sv;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One source of cases: it calls `visit` with each pattern and flags, in a fixed order, and a
// key that groups them (a pattern, a hundred generated ones, a corpus file).
using Visit = std::function<void(const std::string& key, std::string_view pattern, int32_t flags)>;
struct CaseSource {
    const char* name;
    void (*each)(const Visit& visit);
    int32_t atLeast;  // cases; fewer means a table or a corpus went missing
    // Keys may come and go (a corpus grows with fuzzing): a key that was not recorded, or a
    // recorded one that is gone, is not a change.
    bool growing;
};

void EachTestPattern(const Visit& visit) {
    for (const std::string_view pattern : testing::kTestPatterns) {
        const std::string key = Printable(pattern, pattern.size());
        for (const int32_t flags : kFlagSets) visit(key, pattern, flags);
    }
}

void EachGrowingShape(const Visit& visit) {
    for (const char* pattern : kGrowingShapes) {
        for (const int32_t flags : kFlagSets) visit(pattern, pattern, flags);
    }
}

void EachNesting(const Visit& visit) {
    const int32_t n = kMaxNestingDepth;
    const std::string patterns[] = {
        testing::Repeat("(", n) + "a" + testing::Repeat(")", n),
        testing::Repeat("(", n + 1) + "a" + testing::Repeat(")", n + 1),
        testing::Repeat("(?:", n) + "ab" + testing::Repeat(")*", n),
        testing::Repeat("(?<n>", n) + "a" + testing::Repeat(")", n),
        testing::Repeat("(?(?=a)", n / 2) + "a" + testing::Repeat(")", n / 2),
        testing::Repeat("(?i(", n / 2) + "a" + testing::Repeat(")*)*", n / 2) + "b",
        testing::Repeat("(", n - 1) + "a(?1)*b" + testing::Repeat(")", n - 1),
        testing::Repeat("(?=", 100000),
        testing::Repeat("[", 100000),
    };
    int32_t index = 0;
    for (const std::string& pattern : patterns) {
        const std::string key = std::to_string(index++);
        visit(key, pattern, 0);
        visit(key, pattern, RightToLeft);
    }
}

void EachGenerated(const Visit& visit) {
    const testing::CaseTables tables{kPieces, 12, "", 1, kFlagSets};
    testing::GeneratedCases cases(25, tables);
    for (int32_t k = 0; k < 4000; ++k) {
        const std::string key = std::to_string(k / 100);
        const std::string pattern = cases.Pattern();
        visit(key, pattern, cases.Flags());
        visit(key, pattern, cases.Flags());
    }
}

void EachRandom(const Visit& visit) {
    const testing::CaseTables tables{kPieces, 1, kBytes, 40, kFlagSets};
    testing::GeneratedCases cases(7, tables);
    for (int32_t k = 0; k < 4000; ++k) {
        const std::string key = std::to_string(k / 100);
        // Drawn in this order, whatever order a compiler gives a call's arguments.
        const int32_t flags = cases.Flags();
        const std::string bytes = cases.Subject();
        visit(key, bytes, flags);
    }
}

// The pattern fuzz target's inputs: byte 0 the flags, byte 1 the pattern's length, then the
// pattern; the linear one's: the same two bytes, three of a subject's recipe, then the pattern.
void EachCorpusInput(const Visit& visit) {
    for (const auto& [directory, offset] :
         {std::pair{VEXORA_FUZZ_CORPUS_DIR, 2}, std::pair{VEXORA_FUZZ_LINEAR_CORPUS_DIR, 5}}) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& file : files) {
            const std::string data = ReadFile(file);
            if (data.size() < static_cast<size_t>(offset)) continue;
            const size_t length =
                std::min<size_t>(static_cast<uint8_t>(data[1]), data.size() - offset);
            const std::string pattern = data.substr(static_cast<size_t>(offset), length);
            const std::string key = file.filename().string();
            visit(key, pattern, static_cast<uint8_t>(data[0]) & 63);
            for (const int32_t flags : kFlagSets) visit(key, pattern, flags);
        }
    }
}

constexpr CaseSource kSources[] = {
    {"patterns", EachTestPattern, 8800, false}, {"shapes", EachGrowingShape, 290, false},
    {"nesting", EachNesting, 18, false},        {"generated", EachGenerated, 8000, false},
    {"random", EachRandom, 4000, false},        {"corpora", EachCorpusInput, 1000, true},
};

TEST(SyntaxLoweringTest, EverySourceHasItsCases) {
    for (const CaseSource& source : kSources) {
        SCOPED_TRACE(source.name);
        int32_t cases = 0;
        source.each([&](const std::string&, std::string_view, int32_t) { ++cases; });
        EXPECT_GE(cases, source.atLeast);
    }
}

// What Compile gives a pattern, shortcuts off and on, as one text.
std::string TreeOutcome(std::string_view pattern, int32_t flags) {
    std::string out;
    for (const bool shortcuts : {false, true}) {
        Regex regex;
        regex.SetShortcuts(shortcuts);
        regex.Compile(pattern.data(), static_cast<int32_t>(pattern.size()), flags);
        const CompiledRegex& compiled = Inside(regex);
        out +=
            testing::Dump(compiled) + " groups " + std::to_string(compiled.GroupCount()) + " table";
        for (int32_t k = 0; k < compiled.GroupTable().Count(); ++k)
            out += " " + testing::DumpNode(compiled, compiled.GroupTable()[k]);
        out += "\n";
    }
    return out;
}

// What Diagnose gives a pattern, as one text.
std::string DiagnosticOutcome(std::string_view pattern, int32_t flags) {
    std::string out;
    for (const PatternDiagnostic& d : Diagnose(pattern, flags))
        out += std::to_string(d.offset) + ":" + std::to_string(static_cast<int>(d.kind)) + " ";
    return out;
}

uint64_t Fnv(uint64_t hash, std::string_view text) {
    for (const char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ULL;
    return hash;
}

// For each "source key": the digests of the trees and of the diagnostics of every case under
// that key, and the first of those patterns, to name the key in a failure.
struct Digest {
    std::string trees;
    std::string diagnostics;
    std::string firstPattern;
    bool growing;  // of a source whose keys may come and go
};

std::string Hex(uint64_t hash) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::map<std::string, Digest> Digests() {
    struct Hashes {
        uint64_t trees = 14695981039346656037ULL;
        uint64_t diagnostics = 14695981039346656037ULL;
        std::string firstPattern;
        bool growing = false;
    };
    std::map<std::string, Hashes> hashes;
    for (const CaseSource& source : kSources) {
        source.each([&](const std::string& key, std::string_view pattern, int32_t flags) {
            const std::string line = std::string(source.name) + " " + key;
            const auto [at, fresh] = hashes.emplace(line, Hashes{});
            if (fresh) {
                at->second.firstPattern = Printable(pattern);
                at->second.growing = source.growing;
            }
            const std::string tail = "\x01" + std::to_string(flags);
            at->second.trees = Fnv(at->second.trees, TreeOutcome(pattern, flags) + tail);
            at->second.diagnostics =
                Fnv(at->second.diagnostics, DiagnosticOutcome(pattern, flags) + tail);
        });
    }
    std::map<std::string, Digest> digests;
    for (const auto& [line, hash] : hashes) {
        digests.emplace(
            line, Digest{Hex(hash.trees), Hex(hash.diagnostics), hash.firstPattern, hash.growing});
    }
    return digests;
}

struct Recorded {
    std::string trees;
    std::string diagnostics;
};

// Each line: source, key, the digest of the trees, the digest of the diagnostics.
std::map<std::string, Recorded> RecordedDigests() {
    std::map<std::string, Recorded> digests;
    std::ifstream in(VEXORA_TREE_DIGESTS);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t last = line.rfind(' ');
        const size_t middle = line.rfind(' ', last - 1);
        digests.emplace(line.substr(0, middle), Recorded{line.substr(middle + 1, last - middle - 1),
                                                         line.substr(last + 1)});
    }
    return digests;
}

void WriteDigests(const std::map<std::string, Digest>& digests,
                  const std::map<std::string, Recorded>& keepTrees) {
    std::ofstream out(VEXORA_TREE_DIGESTS);
    out << "# tests/regex/syntax_tree_test.cpp: source, key, digest of the trees and group\n"
           "# tables of the key's cases (shortcuts off and on), digest of their diagnostics.\n";
    for (const auto& [line, digest] : digests) {
        const auto kept = keepTrees.find(line);
        out << line << " " << (kept != keepTrees.end() ? kept->second.trees : digest.trees) << " "
            << digest.diagnostics << "\n";
    }
}

// The trees, group tables and diagnostics of every case, as they were when the file was
// recorded. VEXORA_RECORD_TREE_DIGESTS=1 records both digests again, for a change of the tree
// that is meant; VEXORA_RECORD_DIAGNOSTIC_DIGESTS=1 records only the diagnostics' digests, for
// a change of Diagnose alone, and does so only when every tree is still the recorded one.
TEST(SyntaxLoweringTest, TreesAreTheRecordedOnes) {
    const std::map<std::string, Digest> digests = Digests();
    if (std::getenv("VEXORA_RECORD_TREE_DIGESTS") != nullptr) {
        WriteDigests(digests, {});
        GTEST_SKIP() << "recorded " << digests.size() << " digests";
    }
    const std::map<std::string, Recorded> recorded = RecordedDigests();
    const bool recordDiagnostics = std::getenv("VEXORA_RECORD_DIAGNOSTIC_DIGESTS") != nullptr;
    int32_t checked = 0;
    int32_t differing = 0;
    for (const auto& [line, digest] : digests) {
        const auto found = recorded.find(line);
        if (found == recorded.end() && digest.growing) continue;
        ++checked;
        const bool sameTrees = found != recorded.end() && found->second.trees == digest.trees;
        const bool sameDiagnostics =
            found != recorded.end() && found->second.diagnostics == digest.diagnostics;
        if (sameTrees && (sameDiagnostics || recordDiagnostics)) continue;
        if (++differing <= 10)
            ADD_FAILURE() << "the " << (sameTrees ? "diagnostics" : "trees") << " of " << line
                          << " (first pattern /" << digest.firstPattern << "/) changed";
    }
    EXPECT_EQ(differing, 0);
    if (recordDiagnostics && differing == 0) {
        WriteDigests(digests, recorded);
        GTEST_SKIP() << "recorded the diagnostics' digests of " << digests.size() << " keys";
    }
    // Every recorded key of a fixed source is still there.
    int32_t fixed = 0;
    for (const auto& [line, digest] : digests) fixed += digest.growing ? 0 : 1;
    int32_t recordedFixed = 0;
    for (const auto& [line, digest] : recorded)
        recordedFixed += line.starts_with("corpora ") ? 0 : 1;
    EXPECT_EQ(fixed, recordedFixed);
    EXPECT_GT(checked, fixed);  // and the corpora are checked too
}

}  // namespace
}  // namespace vexora
