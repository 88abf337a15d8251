/*
 * Deletes the tree's nodes and hands out loop scans, matched by node address rather than set
 * contents.
 */
#include "regex/nodes/node_tree.h"

#include "regex/nodes/regex_node.h"
#include "regex/nodes/text_nodes.h"

namespace vexora {

NodeTree::~NodeTree() {
    for (int32_t k = 0; k < nodes.Count(); ++k) delete nodes[k];
}

const SetScan& NodeTree::LoopScan(const CharSetNode& set) {
    for (const SetScanOf& made : loopScans) {
        if (made.set == &set) return *made.scan;
    }
    auto scan = std::make_unique<SetScan>();
    PrepareScan(set, *scan);
    // Each scan is allocated separately, so references returned earlier survive the vector's
    // growth.
    loopScans.push_back({&set, std::move(scan)});
    return *loopScans.back().scan;
}

}  // namespace vexora
