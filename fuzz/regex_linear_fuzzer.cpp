// libFuzzer target for the linear-time claim: every input is a pattern, its flags and a recipe
// for a subject of up to 100 KB (see regex_linear_check.h). A pattern that Regex::IsLinearTime
// covers is searched with no step budget, so a search that grows faster than the subject shows
// as a timeout; a result that the memo table changes aborts.
//
//   cmake --preset fuzz && cmake --build --preset fuzz
//   mkdir -p fuzz/corpus-linear-work
//   build/fuzz/fuzz/regex_linear_fuzzer -max_len=512 -timeout=10 -rss_limit_mb=4096 \
//       -fork=4 -ignore_crashes=1 -ignore_timeouts=1 -artifact_prefix=/tmp/ \
//       -dict=fuzz/regex.dict fuzz/corpus-linear-work fuzz/corpus-linear
//
// Fork mode goes on after a timeout or a crash, leaving each input that made one in
// /tmp/timeout-* or /tmp/crash-*. New inputs go to fuzz/corpus-linear-work (not kept);
// fuzz/corpus-linear holds the seeds.
//
// Run on files instead of folders, with VEXORA_FUZZ_DESCRIBE=1 in the environment, it prints
// what each input decodes to:
//
//   VEXORA_FUZZ_DESCRIBE=1 build/fuzz/fuzz/regex_linear_fuzzer timeout-1234...
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/regex_linear_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool describe = std::getenv("VEXORA_FUZZ_DESCRIBE") != nullptr;
    if (describe) {
        const std::string text =
            vexora::fuzzing::DescribeLinearCase(vexora::fuzzing::DecodeLinearInput(data, size));
        std::fprintf(stderr, "regex_linear_fuzzer: %s\n", text.c_str());
    }
    const std::string fault = vexora::fuzzing::CheckLinearInput(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "regex_linear_fuzzer: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
