// The natural-order comparison: CompareNatural (-1, 0 or 1; COM2 before COM10, file 007 equal
// to file 7) and NaturalLess for sorted containers and std::sort. Link vexora::sorting (CMake)
// or vexora (pkg-config). The header it includes is the comparison's own; this one is the
// interface.
#pragma once

#include "sorting/natural_compare.h"
