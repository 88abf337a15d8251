// NodeTree: the node tree of a compiled pattern, as the compile step leaves it: every node,
// owned, the root, the group table, the prebuilt nodes shared by the whole tree, and the scans
// its tight loops count. The analyses read it and the search plan runs it; nothing changes it
// once it is built.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "regex/base/buffer.h"
#include "regex/scan/scan_types.h"

namespace vexora {

class CharSetNode;
class RegexNode;

struct NodeTree {
    // Slot 0 the empty node, 1-8 the forward classes (. with and without SingleLine, \w \W
    // \s \S \d \D), 9-16 the same right-to-left; a slot is filled when first needed.
    static constexpr int32_t kSharedNodeCount = 17;

    NodeTree() = default;
    ~NodeTree();  // deletes the nodes
    NodeTree(const NodeTree&) = delete;
    NodeTree& operator=(const NodeTree&) = delete;

    // The scan of a set that a repetition's tight loop counts, made once for each set.
    const SetScan& LoopScan(const CharSetNode& set);

    RegexNode* root = nullptr;
    int32_t groupCount = 0;
    NodeList nodes;       // every node of this pattern, in creation order; owned
    NodeList groupTable;  // group number -> the node that runs the group; slot 0 is root
    RegexNode* sharedNodes[kSharedNodeCount] = {};

  private:
    struct SetScanOf {
        const CharSetNode* set;
        std::unique_ptr<SetScan> scan;
    };
    std::vector<SetScanOf> loopScans;
};

}  // namespace vexora
