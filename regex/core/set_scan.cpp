/*
 * Turns a byte set into a scan's table and, with SSE2, its ranges in 2, 4 or 8 lanes; a
 * CharSetNode is expanded to a table first.
 */
#include "regex/core/set_scan.h"

#include "regex/nodes/text_nodes.h"

namespace vexora {

void PrepareScan(const ByteTable& set, SetScan& scan) {
    scan = SetScan{};
    // Stored before the early returns, so a set that gets no lanes still has its table.
    scan.table = set;
    // The maximal ranges of members, in byte order.
    int lows[SetScan::kMaxRanges];
    int highs[SetScan::kMaxRanges];
    int count = 0;
    for (int c = 0; c < 256; ++c) {
        if (!set.Has(static_cast<uint8_t>(c))) continue;
        if (count > 0 && highs[count - 1] == c - 1) {
            highs[count - 1] = c;
            continue;
        }
        // Tested only when a new range opens, so exactly kMaxRanges ranges still pass.
        if (count == SetScan::kMaxRanges) return;  // too many: the table it is
        lows[count] = highs[count] = c;
        ++count;
    }
#if defined(__SSE2__)
    if (count == 0) return;  // no member: the table loop
    const int lanes = count <= 2 ? 2 : count <= 4 ? 4 : 8;
    for (int k = 0; k < lanes && k < SetScan::kMaxRanges; ++k) {
        // Spare lanes repeat range 0, which admits no extra byte: three ranges fill four lanes as
        // 0, 1, 2, 0.
        const int r = k < count ? k : 0;
        scan.low[k] = static_cast<uint8_t>(lows[r]);
        scan.span[k] = static_cast<uint8_t>(highs[r] - lows[r]);
    }
    scan.lanes = lanes;
#endif
}

void PrepareScan(const CharSetNode& set, SetScan& scan) {
    ByteTable table;
    for (int c = 0; c < 256; ++c) {
        if (set.Contains(static_cast<uint8_t>(c))) table.Add(static_cast<uint8_t>(c));
    }
    PrepareScan(table, scan);
}

}  // namespace vexora
