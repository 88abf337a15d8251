// libFuzzer target for the pattern engine: every input is a pattern, its flags and a subject
// (see regex_input_check.h), compiled and searched under AddressSanitizer and
// UndefinedBehaviorSanitizer; a broken result invariant aborts.
//
//   cmake --preset fuzz && cmake --build --preset fuzz
//   build/fuzz/fuzz/regex_fuzzer -max_len=256 -timeout=10 -rss_limit_mb=2048 \
//       fuzz/corpus-work fuzz/corpus
//
// New inputs go to fuzz/corpus-work (not kept); an input worth keeping, such as one that found
// a fault, is copied into fuzz/corpus, which ./test.sh replays in every build.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/regex_input_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault = vexora::fuzzing::CheckRegexInput(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "regex_fuzzer: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
