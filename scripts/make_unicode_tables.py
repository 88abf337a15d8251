#!/usr/bin/env python3
"""Writes the engine's Unicode tables from the Unicode Character Database.

Usage: scripts/make_unicode_tables.py [UCD_DIR]

UCD_DIR holds UnicodeData.txt, Scripts.txt, PropList.txt, DerivedCoreProperties.txt,
CaseFolding.txt and PropertyValueAliases.txt, all of one Unicode version; by default
/usr/share/unicode, where Debian's unicode-data package installs them
(apt-get install unicode-data). Only this script needs that package: its output,
regex/unicode/unicode_tables.h and regex/unicode/unicode_tables.cpp, is checked in and is what
the build compiles, so neither the build nor the tests read the database.

What is written:
- general category and the \\w and \\s bits of every code point, and its script: two-stage
  tables (a block index by code point >> shift into deduplicated blocks of one byte per code
  point; the shift is the one that gives the smallest pair of arrays);
- simple case folding (CaseFolding.txt, status C and S): a two-stage table of indexes into a
  short list of deltas, and the inverse mapping sorted by folded code point, for orbits;
- range lists for what callers want as ranges: runs of general category and of script over
  the whole code space, the \\w and the \\s ranges;
- the property value names (short, long and aliases) of general categories and scripts in
  their loose form (case, white space, '_' and '-' dropped), sorted for a binary search.
The order of Category, kMaxOrbit and the size of the name buffer are read from
regex/unicode/unicode_data.h and unicode_data.cpp. The script stops with an error if the files
disagree on their version, if Category is not the list of general categories, if an orbit of
the case folding has more than kMaxOrbit members, or if the folding is not idempotent.
"""

import os
import re
import sys

MAX_CODE_POINT = 0x10FFFF
SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "regex", "unicode")
WORD_BIT = 0x20   # kWordBit in the header written
SPACE_BIT = 0x40  # kSpaceBit


def fail(message):
    sys.exit("make_unicode_tables.py: " + message)


def read_interface():
    """What the tables must agree with in unicode_data.h and unicode_data.cpp: the order of
    Category, kMaxOrbit and the size of the buffer for loose names."""
    with open(os.path.join(SOURCE_DIR, "unicode_data.h"), encoding="utf-8") as f:
        header = f.read()
    with open(os.path.join(SOURCE_DIR, "unicode_data.cpp"), encoding="utf-8") as f:
        source = f.read()
    enum = re.search(r"enum class Category : uint8_t \{([^}]*)\}", header)
    orbit = re.search(r"constexpr int32_t kMaxOrbit = (\d+);", header)
    buffer = re.search(r"constexpr size_t kMaxLooseName = (\d+);", source)
    if not (enum and orbit and buffer):
        fail("unicode_data.h or unicode_data.cpp no longer declares Category, kMaxOrbit or "
             "kMaxLooseName as this script reads them")
    categories = [name.strip() for name in enum.group(1).split(",") if name.strip()]
    return categories, int(orbit.group(1)), int(buffer.group(1))


def read_lines(path):
    """Yields the data fields of each line, comments and blank lines dropped."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [field.strip() for field in line.split(";")]


def file_version(path):
    with open(path, encoding="utf-8") as f:
        first = f.readline()
    match = re.match(r"#\s*\S+-(\d+\.\d+\.\d+)\.txt", first)
    if not match:
        fail(f"{path}: no version in its first line")
    return match.group(1)


def parse_range(text):
    if ".." in text:
        low, high = text.split("..")
        return int(low, 16), int(high, 16)
    return int(text, 16), int(text, 16)


def read_categories(path, category_index):
    category = [category_index["Cn"]] * (MAX_CODE_POINT + 1)
    first = None
    for fields in read_lines(path):
        code, name, gc = int(fields[0], 16), fields[1], fields[2]
        if name.endswith(", First>"):
            first = code
            continue
        low = first if name.endswith(", Last>") else code
        first = None
        for c in range(low, code + 1):
            category[c] = category_index[gc]
    return category


def read_property(path, wanted):
    members = set()
    for fields in read_lines(path):
        if fields[1] == wanted:
            low, high = parse_range(fields[0])
            members.update(range(low, high + 1))
    if not members:
        fail(f"{path}: no code point has {wanted}")
    return members


def loose(name):
    return re.sub(r"[\s_\-]", "", name).lower()


def read_aliases(path):
    """The gc and sc lines of PropertyValueAliases.txt: {short name: [names...]}."""
    gc, sc = {}, {}
    for fields in read_lines(path):
        if fields[0] == "gc":
            gc[fields[1]] = fields[1:]
        elif fields[0] == "sc":
            sc[fields[1]] = fields[1:]
    return gc, sc


def read_folding(path):
    fold = {}
    for fields in read_lines(path):
        if fields[1] in ("C", "S"):
            fold[int(fields[0], 16)] = int(fields[2], 16)
    return fold


class TwoStage:
    """A two-stage table of byte values: index[c >> shift] is the block of c, blocks[block <<
    shift | low bits of c] its value. The index stops after the last block with a value other
    than 0, and every value past it is 0. The shift is the one of 4 to 10 that
    makes the two arrays smallest."""

    def __init__(self, name, values):
        self.name = name
        best = None
        for shift in range(4, 11):
            index, blocks = self.build(values, shift)
            index_bytes = 1 if len(blocks) <= 256 else 2
            size = len(index) * index_bytes + len(blocks) * (1 << shift)
            if best is None or size < best[0]:
                best = (size, shift, index, blocks, index_bytes)
        self.size, self.shift, self.index, self.blocks, index_bytes = best
        self.index_type = "uint8_t" if index_bytes == 1 else "uint16_t"

    @staticmethod
    def build(values, shift):
        size = 1 << shift
        used = max((c for c, value in enumerate(values) if value != 0), default=-1) + 1
        index, blocks, seen = [], [], {}
        for start in range(0, used, size):
            block = tuple(values[start:start + size])
            block += (0,) * (size - len(block))
            if block not in seen:
                seen[block] = len(blocks)
                blocks.append(block)
            index.append(seen[block])
        return index, blocks

    def declarations(self):
        n = self.name
        return (f"inline constexpr int32_t k{n}Shift = {self.shift};\n"
                f"extern const {self.index_type} k{n}Index[{len(self.index)}];\n"
                f"extern const uint8_t k{n}Blocks[{len(self.blocks) << self.shift}];")

    def definitions(self):
        return (c_array(self.index_type, f"k{self.name}Index", self.index, 24) + "\n\n" +
                c_array("uint8_t", f"k{self.name}Blocks",
                        [v for block in self.blocks for v in block], 24))


def runs(values):
    """(start, value) wherever the value changes, from code point 0."""
    out = []
    for c, value in enumerate(values):
        if not out or out[-1][1] != value:
            out.append((c, value))
    return out


def ranges(members):
    out = []
    for c in sorted(members):
        if out and out[-1][1] + 1 == c:
            out[-1][1] = c
        else:
            out.append([c, c])
    return out


def c_array(ctype, name, items, per_line):
    lines = [f"const {ctype} {name}[{len(items)}] = {{"]
    for i in range(0, len(items), per_line):
        lines.append("    " + " ".join(f"{item}," for item in items[i:i + per_line]))
    lines.append("};")
    return "\n".join(lines)


def main():
    if len(sys.argv) > 2 or (len(sys.argv) == 2 and sys.argv[1] in ("-h", "--help")):
        print(__doc__)
        return 0 if len(sys.argv) == 2 else 2
    ucd = sys.argv[1] if len(sys.argv) == 2 else "/usr/share/unicode"
    files = ["UnicodeData.txt", "Scripts.txt", "PropList.txt", "DerivedCoreProperties.txt",
             "CaseFolding.txt", "PropertyValueAliases.txt"]
    for name in files:
        if not os.path.isfile(os.path.join(ucd, name)):
            fail(f"{ucd}/{name} is missing (apt-get install unicode-data)")
    path = lambda name: os.path.join(ucd, name)
    versions = {file_version(path(name)) for name in files if name != "UnicodeData.txt"}
    if len(versions) != 1:
        fail(f"the files of {ucd} are of several versions: {sorted(versions)}")
    version = versions.pop()

    categories, max_orbit, max_loose_name = read_interface()
    gc_aliases, sc_aliases = read_aliases(path("PropertyValueAliases.txt"))
    # Category lists each general category once, Cn (the value 0 of the tables) first, and
    # fits the five bits of kCategoryBits.
    single = {short for short in gc_aliases if len(short) == 2 and short != "LC"}
    if sorted(categories) != sorted(single) or categories[0] != "Cn" or len(categories) > 32:
        fail(f"Category ({', '.join(categories)}) is not the general categories, Cn first")
    category_index = {name: i for i, name in enumerate(categories)}
    category = read_categories(path("UnicodeData.txt"), category_index)
    alphabetic = read_property(path("DerivedCoreProperties.txt"), "Alphabetic")
    join_control = read_property(path("PropList.txt"), "Join_Control")
    white_space = read_property(path("PropList.txt"), "White_Space")
    fold = read_folding(path("CaseFolding.txt"))

    # \w as the Unicode regular expression guidelines define it.
    word_categories = {category_index[name] for name in ("Mn", "Mc", "Me", "Nd", "Pc")}
    word = {c for c in range(MAX_CODE_POINT + 1) if category[c] in word_categories}
    word |= alphabetic | join_control
    properties = [category[c] | (WORD_BIT if c in word else 0) |
                  (SPACE_BIT if c in white_space else 0) for c in range(MAX_CODE_POINT + 1)]

    # Scripts: 0 is Unknown, then every script value of the aliases file by long name, those
    # without code points (Katakana_Or_Hiragana) included, so that every name is found.
    unknown = [short for short, names in sc_aliases.items() if names[1] == "Unknown"]
    if len(unknown) != 1:
        fail("PropertyValueAliases.txt names no Unknown script")
    script_shorts = unknown + sorted((s for s in sc_aliases if s != unknown[0]),
                                     key=lambda s: sc_aliases[s][1])
    script_long = [sc_aliases[s][1] for s in script_shorts]
    if len(script_shorts) > 255:
        fail("more than 255 scripts do not fit a byte")
    script_of_long = {name: i for i, name in enumerate(script_long)}
    script = [0] * (MAX_CODE_POINT + 1)
    for fields in read_lines(path("Scripts.txt")):
        low, high = parse_range(fields[0])
        if fields[1] not in script_of_long:
            fail(f"Scripts.txt: {fields[1]} is not in PropertyValueAliases.txt")
        for c in range(low, high + 1):
            script[c] = script_of_long[fields[1]]

    # Case folding: idempotent, orbits of at most max_orbit.
    for source, target in fold.items():
        if fold.get(target, target) != target:
            fail(f"folding U+{source:04X} to U+{target:04X}, which folds again")
    orbits = {}
    for source, target in fold.items():
        orbits.setdefault(target, {target}).add(source)
    largest = max(len(members) for members in orbits.values())
    if largest > max_orbit:
        fail(f"a case orbit has {largest} members, more than kMaxOrbit ({max_orbit})")
    # Delta 0 first, so that code points without a folding have value 0.
    deltas = [0] + sorted({target - source for source, target in fold.items()} - {0})
    if len(deltas) > 256:
        fail("more than 256 folding deltas do not fit a byte")
    delta_index = {delta: i for i, delta in enumerate(deltas)}
    fold_values = [delta_index[fold.get(c, c) - c] for c in range(MAX_CODE_POINT + 1)]
    unfold = sorted((target, source) for source, target in fold.items())

    # Names, loose, sorted by their loose form.
    category_names = {}
    for short, names in gc_aliases.items():
        if short in category_index:
            mask = 1 << category_index[short]
        else:  # a group: the categories whose short name starts with its letter, or LC
            members = ["Lu", "Ll", "Lt"] if short == "LC" else \
                [c for c in categories if c[0] == short]
            mask = sum(1 << category_index[c] for c in members)
        for name in names:
            category_names[loose(name)] = mask
    category_names["l&"] = category_names["lc"]
    category_names["any"] = (1 << len(categories)) - 1
    category_names["assigned"] = category_names["any"] & ~(1 << category_index["Cn"])
    script_names = {}
    for i, short in enumerate(script_shorts):
        for name in sc_aliases[short]:
            key = loose(name)
            if script_names.get(key, i) != i:
                fail(f"script name {name} names two scripts")
            script_names[key] = i
    longest = max(len(name) for name in list(category_names) + list(script_names))
    if longest > max_loose_name:
        fail(f"a property name of {longest} characters is longer than the lookup's buffer")

    property_table = TwoStage("Property", properties)
    script_table = TwoStage("Script", script)
    fold_table = TwoStage("Fold", fold_values)
    category_runs = runs(category)
    script_runs = runs(script)
    word_ranges = ranges(word)
    space_ranges = ranges(white_space)

    # Sizes on a 64-bit target: a name entry is a pointer and a 32-bit value, padded to 16.
    name_bytes = (16 * (len(category_names) + len(script_names)) + 8 * len(script_long) +
                  sum(len(n) + 1 for n in list(category_names) + list(script_names)) +
                  sum(len(n) + 1 for n in script_long))
    sizes = {
        "properties": property_table.size,
        "scripts": script_table.size,
        "case folding": fold_table.size + 4 * len(deltas) + 8 * len(unfold),
        "range lists": 4 * len(category_runs) + 4 * len(script_runs) +
                       8 * len(word_ranges) + 8 * len(space_ranges),
        "names": name_bytes,
    }
    total = sum(sizes.values())
    size_text = ", ".join(f"{name} {size}" for name, size in sizes.items())
    generated = (f"// Generated by scripts/make_unicode_tables.py from the Unicode Character "
                 f"Database {version}; do not edit.")

    header = f"""{generated}
// The tables behind regex/unicode/unicode_data.h, shared by its implementation and nothing else.
// clang-format off
#pragma once

#include <cstdint>

#include "regex/unicode/unicode_data.h"

namespace vexora::unicode::tables {{

// Each byte of the property blocks: the general category in its low five bits, then these.
inline constexpr uint8_t kCategoryBits = 0x1F;
inline constexpr uint8_t kWordBit = 0x{WORD_BIT:02X};
inline constexpr uint8_t kSpaceBit = 0x{SPACE_BIT:02X};

// Two-stage tables: kXIndex[c >> kXShift] is the block of c and kXBlocks[block << kXShift |
// (c & ((1 << kXShift) - 1))] its value, up to where the index ends; past it the value is 0.
{property_table.declarations()}

// Script indexes, 0 for Unknown.
{script_table.declarations()}
inline constexpr int32_t kScriptCount = {len(script_long)};
extern const char* const kScriptNames[kScriptCount];

// Simple case folding: c folds to c + kFoldDeltas[its value in the two-stage table].
{fold_table.declarations()}
extern const int32_t kFoldDeltas[{len(deltas)}];
// Every code point that folds to another, sorted by what it folds to and then by itself.
struct Unfold {{
    char32_t folded;
    char32_t from;
}};
extern const Unfold kUnfold[{len(unfold)}];

// Runs over the whole code space: from each start up to the next one's start, the value in the
// low bits. A category run is start << kCategoryRunBits | category, a script run
// start << kScriptRunBits | script.
inline constexpr int32_t kCategoryRunBits = 5;
inline constexpr int32_t kScriptRunBits = 8;
extern const uint32_t kCategoryRuns[{len(category_runs)}];
extern const uint32_t kScriptRuns[{len(script_runs)}];
extern const Range kWordRanges[{len(word_ranges)}];
extern const Range kSpaceRanges[{len(space_ranges)}];

// Property value names in their loose form, sorted by it.
struct CategoryName {{
    const char* loose;
    CategoryMask mask;
}};
extern const CategoryName kCategoryNames[{len(category_names)}];
struct ScriptAlias {{
    const char* loose;
    int32_t script;
}};
extern const ScriptAlias kScriptNameIndex[{len(script_names)}];

}}  // namespace vexora::unicode::tables
"""

    body = [f"""{generated}
// The Unicode {version} tables: {total} bytes ({size_text}).
// clang-format off
#include "regex/unicode/unicode_tables.h"

namespace vexora::unicode {{

const char kUnicodeVersion[] = "{version}";

}}  // namespace vexora::unicode

namespace vexora::unicode::tables {{
"""]
    body.append(property_table.definitions())
    body.append(script_table.definitions())
    body.append(c_array("char* const", "kScriptNames", [f'"{n}"' for n in script_long], 6))
    body.append(fold_table.definitions())
    body.append(c_array("int32_t", "kFoldDeltas", deltas, 12))
    body.append(c_array("Unfold", "kUnfold",
                        [f"{{0x{t:04X}, 0x{s:04X}}}" for t, s in unfold], 5))
    body.append(c_array("uint32_t", "kCategoryRuns",
                        [f"0x{start << 5 | v:X}" for start, v in category_runs], 10))
    body.append(c_array("uint32_t", "kScriptRuns",
                        [f"0x{start << 8 | v:X}" for start, v in script_runs], 10))
    body.append(c_array("Range", "kWordRanges",
                        [f"{{0x{lo:04X}, 0x{hi:04X}}}" for lo, hi in word_ranges], 5))
    body.append(c_array("Range", "kSpaceRanges",
                        [f"{{0x{lo:04X}, 0x{hi:04X}}}" for lo, hi in space_ranges], 5))
    body.append(c_array("CategoryName", "kCategoryNames",
                        [f'{{"{n}", 0x{m:X}}}' for n, m in sorted(category_names.items())], 4))
    body.append(c_array("ScriptAlias", "kScriptNameIndex",
                        [f'{{"{n}", {i}}}' for n, i in sorted(script_names.items())], 4))
    body.append("\n}  // namespace vexora::unicode::tables\n")
    source = "\n\n".join(body)

    out_dir = SOURCE_DIR
    with open(os.path.join(out_dir, "unicode_tables.h"), "w", encoding="utf-8") as f:
        f.write(header)
    with open(os.path.join(out_dir, "unicode_tables.cpp"), "w", encoding="utf-8") as f:
        f.write(source)
    print(f"Unicode {version}: {total} bytes of tables ({size_text}); shifts "
          f"{property_table.shift}/{script_table.shift}/{fold_table.shift}; largest orbit {largest}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
