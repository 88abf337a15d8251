// Replays the fuzz target's corpus (fuzz/corpus) through the same checks, deterministically, in
// every build: each file is one input that once found a fault or covers a construct.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/regex_input_check.h"

namespace vexora {
namespace {

TEST(FuzzCorpusTest, EveryInputPassesTheChecks) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(VEXORA_FUZZ_CORPUS_DIR)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 24u) << "the corpus is missing";
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        EXPECT_EQ(
            fuzzing::CheckRegexInput(reinterpret_cast<const uint8_t*>(data.data()), data.size()),
            "");
    }
}

}  // namespace
}  // namespace vexora
