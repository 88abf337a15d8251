// Start candidates of patterns that repeat what a group captured: where the subject repeats
// the byte that the group's text must begin with. Two shapes are read from a pattern's leading
// path (regex/analysis/leading_path.h):
// - EqualPair: a group of fixed width at a fixed offset, and a back-reference to it a fixed
//   number of bytes later, as in (\w)\1 or ([a-z]{2})-\1. Every match has the same byte at
//   both offsets (with ASCII letters folded when the reference ignores case), so a scan
//   compares the subject with itself shifted by their distance, a block at a time;
// - RunPair: a group that begins the match, a separator, then a back-reference to the group,
//   where the start fixes both the group's text and where the reference begins:
//   - a repetition over a set, then a literal whose first byte the set lacks, as in
//     \b(\w+) \1\b: the group ends where the literal occurs first after it, so the scan goes
//     from one occurrence of the literal to the next and keeps the starts of the run before it;
//   - a repetition over a set, then a gap of at least one byte over a set that holds none of
//     the bytes the reference may begin with, as in \b(\w+)\s+\1\b: the group ends at the
//     first gap byte after it and the gap runs as far as its bytes go, so the scan goes from
//     one gap byte after a run to the next;
//   - a group of fixed width, then a gap of varying length over such a set, as in
//     (["'])[^"'\n]{1,40}\1: the scan goes from one byte that may begin the group to the next
//     and looks for the gap's end within its bounds.
//   In each, a candidate's group text must occur again where the reference begins.
// Both are checks every match passes, never more: the start filter still checks its fixed
// offsets and anchors at each candidate, and the matcher tries it. Only for the engine's own
// files; tests/regex/pair_scan_test.cpp compares searches with and without the scans.
#pragma once

#include <cstdint>

#include "regex/analysis/leading_path.h"
#include "regex/search/start_filter.h"

namespace vexora {

// Reads the shapes above from the path of a forward tree whose nodes are `nodes`; false when
// the path does not have one. A group whose number occurs on more markers than its own two,
// and any look-around before the reference (which may capture), rule the shape out.
bool ReadEqualPair(const LeadingPath& path, const NodeList& nodes, EqualPair& pair);
bool ReadRunPair(const LeadingPath& path, const NodeList& nodes, RunPair& pair);

// The first start at or after `from` (>= 0) whose bytes at the pair's offsets lie in the
// subject and are equal (folded alike), or length + 1 when there is none.
int32_t FindEqualPair(const EqualPair& pair, const uint8_t* subject, int32_t length, int32_t from);

// The first start at or after `from` (>= 0) at which a RunPair match may begin: the group's
// text from it, then the separator, each within its bounds, then the group's text again
// (folded alike). length + 1 when there is none.
int32_t FindRunPair(const RunPair& pair, const uint8_t* subject, int32_t length, int32_t from);

// For a pair that decides (RunPair::decides), the match at a start FindRunPair gave and the
// start filter passed: where its group ends and where it ends.
void RunPairMatch(const RunPair& pair, const uint8_t* subject, int32_t length, int32_t start,
                  int32_t* groupEnd, int32_t* end);

}  // namespace vexora
