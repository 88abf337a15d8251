// Replays the fuzz targets' corpora (fuzz/corpus, fuzz/corpus-linear) through the same checks,
// deterministically, in every build: each file is one input that once found a fault (for the
// linear-time target: a search that did not grow linearly) or covers a construct.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/regex_input_check.h"
#include "fuzz/regex_linear_check.h"

namespace vexora {
namespace {

std::vector<std::filesystem::path> CorpusFiles(const char* folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(FuzzCorpusTest, EveryInputPassesTheChecks) {
    const std::vector<std::filesystem::path> files = CorpusFiles(VEXORA_FUZZ_CORPUS_DIR);
    ASSERT_GE(files.size(), 24u) << "the corpus is missing";
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string data = ReadFile(file);
        EXPECT_EQ(
            fuzzing::CheckRegexInput(reinterpret_cast<const uint8_t*>(data.data()), data.size()),
            "");
    }
}

// The linear-time target's inputs: searched with no budget over their long subjects, with the
// table forced on, and on a short subject against the search without the table.
TEST(FuzzCorpusTest, EveryLinearInputPassesTheChecks) {
    const std::vector<std::filesystem::path> files = CorpusFiles(VEXORA_FUZZ_LINEAR_CORPUS_DIR);
    ASSERT_GE(files.size(), 20u) << "the corpus is missing";
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string data = ReadFile(file);
        EXPECT_EQ(
            fuzzing::CheckLinearInput(reinterpret_cast<const uint8_t*>(data.data()), data.size()),
            "");
    }
}

}  // namespace
}  // namespace vexora
