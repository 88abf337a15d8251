// The pattern engine: Regex (a compiled pattern) with its searches, its checked compile
// (TryCompile), Replace, Split and FullMatch, Match and MatchRange (what
// Find and FindAll return), MatchContext and MatchResult (the integer interface), RegexFlags,
// the engine's limits, and Diagnose (how a pattern text was read). Link vexora::regex
// (CMake) or vexora (pkg-config). The headers it includes are the engine's own and may change
// shape between versions; this one is the interface.
#pragma once

#include "regex/syntax/pattern_diagnostics.h"
#include "regex/regex.h"
