// The node protocol, driven on a compiled root: every way a node offers, in order (the end
// offset after Match and after each MatchNext), what its first success leaves on
// backtrackStack, and that its final failure restores position and every stack exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "regex/search/compiled_regex.h"
#include "regex/regex.h"
#include "regex/nodes/regex_node.h"

namespace vexora {
namespace {

struct WaysCase {
    const char* pattern;
    int32_t flags;
    std::string subject;
    int32_t start;
    std::vector<int32_t> ends;  // the end offset of each way, in the order they are offered
    int32_t pushed;             // integers on backtrackStack after the first success
};

// Prepares the context as a search attempt at `start` does.
void Prepare(const Regex& regex, MatchContext& context, const std::string& subject, int32_t start) {
    context.subject = reinterpret_cast<const uint8_t*>(subject.data());
    context.length = static_cast<int32_t>(subject.size());
    context.position = context.lastMatchEnd = start;
    context.backtrackStack.Truncate(0);
    context.captureStack.Truncate(0);
    context.groupIndex.Truncate(0);
    context.groupIndex.Resize(regex.GroupCount() + 1, -1);
    context.groupIndex[0] = 0;
    context.recordLinks.Truncate(0);
    context.stepsLeft = INT64_MAX;
    const int32_t record[] = {0, start, -1, -1};
    for (int32_t value : record) context.captureStack.Push(value);
}

std::vector<int32_t> Stack(const IntBuffer& buffer) {
    return std::vector<int32_t>(buffer.Data(), buffer.Data() + buffer.Count());
}

TEST(NodeProtocolTest, WaysPushesAndUndo) {
    const WaysCase cases[] = {
        {"a", 0, "a", 0, {1}, 0},
        {"abc", 0, "abc", 0, {3}, 0},
        {"abc", RightToLeft, "abc", 3, {0}, 0},
        {"[ab]", 0, "b", 0, {1}, 0},
        {"a|ab|", 0, "ab", 0, {1, 2, 0}, 1},
        {"a*", 0, "aaa", 0, {3, 2, 1, 0}, 1},
        {"a*", RightToLeft, "aaa", 3, {0, 1, 2, 3}, 1},
        {"a{2,}", 0, "aaa", 0, {3, 2}, 1},
        {"a*?", 0, "aaa", 0, {0, 1, 2, 3}, 1},
        {"a{1,2}?", 0, "aaa", 0, {1, 2}, 1},
        {"a*+", 0, "aaa", 0, {3}, 2},
        {"(?:a|ab)*", 0, "abab", 0, {1, 2, 0}, 2},  // after switching to ab it does not regrow
        {"(?:a|ab)*?", 0, "abab", 0, {0, 1, 2, 3, 4}, 1},
        {"a{3}", 0, "aaaa", 0, {3}, 0},
        {"(?:a|b){2}", 0, "ab", 0, {2}, 2},
        {"(a)", 0, "a", 0, {1}, 0},
        {"(a|ab)", 0, "ab", 0, {1, 2}, 1},
        {"\\b", 0, "a", 0, {0}, 0},
        {"(?=a)", 0, "a", 0, {0}, 1},
        {"(?>a*)", 0, "aa", 0, {2}, 2},
        {"(a)\\1", 0, "aa", 0, {2}, 1},
        {"(?(?=a)a|b)", 0, "a", 0, {1}, 2},
        {"[:alpha:]", 0, "a", 0, {1}, 0},
        {"(?:)", 0, "", 0, {0}, 0},
    };
    for (const WaysCase& c : cases) {
        SCOPED_TRACE(std::string("/") + c.pattern + "/ on \"" + c.subject + "\"");
        Regex regex(c.pattern, c.flags);
        MatchContext context;
        Prepare(regex, context, c.subject, c.start);
        const std::vector<int32_t> captures = Stack(context.captureStack);
        const std::vector<int32_t> groups = Stack(context.groupIndex);

        std::vector<int32_t> ends;
        bool matched = Inside(regex).Root()->Match(context) != 0;
        if (matched) {
            EXPECT_EQ(context.backtrackStack.Count(), c.pushed);
        }
        for (int guard = 0; matched && guard < 100; ++guard) {
            ends.push_back(context.position);
            matched = Inside(regex).Root()->MatchNext(context) != 0;
        }
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(context.position, c.start);
        EXPECT_EQ(context.backtrackStack.Count(), 0);
        EXPECT_EQ(Stack(context.captureStack), captures);
        EXPECT_EQ(Stack(context.groupIndex), groups);
    }
}

TEST(NodeProtocolTest, RestoreCapturesRelinksEachGroup) {
    MatchContext context;
    context.groupIndex.Resize(3, -1);
    const int32_t groupZero[] = {0, 0, -1, -1};
    for (int32_t value : groupZero) context.captureStack.Push(value);
    context.groupIndex[0] = 0;
    PushCaptureRecord(context, 1, 0);  // record 4
    PushCaptureRecord(context, 2, 1);  // record 8
    PushCaptureRecord(context, 1, 2);  // record 12
    EXPECT_EQ(context.groupIndex[1], 12);
    RestoreCaptures(context, 8);
    EXPECT_EQ(context.captureStack.Count(), 8);
    EXPECT_EQ(context.groupIndex[1], 4);  // back to its earlier record
    EXPECT_LT(context.groupIndex[2], 0);  // no record left
    EXPECT_EQ(context.groupIndex[0], 0);
}

}  // namespace
}  // namespace vexora
