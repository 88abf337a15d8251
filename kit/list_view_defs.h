// The list-view vocabulary the programs speak: view-type and window style bits, column formats,
// and the column-click notification record. The values are the platform's, so code written
// against the platform's list control reads the same here. Covered by
// tests/kit/list_view_control_test.cpp and tests/kit/list_view_notification_test.cpp.
#pragma once

#include <cstdint>
#include <type_traits>

#include "kit/notification.h"
#include "kit/resources/dialog_template.h"

namespace vexora::kit {

// View type: the low two bits of the list's style word.
inline constexpr uint32_t LVS_ICON = 0x0000;
inline constexpr uint32_t LVS_REPORT = 0x0001;
inline constexpr uint32_t LVS_SMALLICON = 0x0002;
inline constexpr uint32_t LVS_LIST = 0x0003;
inline constexpr uint32_t LVS_TYPEMASK = 0x0003;
// Keep the selection visible while the list does not have the keyboard focus.
inline constexpr uint32_t LVS_SHOWSELALWAYS = 0x0008;

// Window style bits the list draws: a thin border (WS_BORDER, with the other window styles in
// dialog_template.h), or (extended style) a sunken client edge.
inline constexpr uint32_t WS_EX_CLIENTEDGE = 0x00000200;

// Column formats: the horizontal alignment of a column's cells and header.
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;
inline constexpr int LVCFMT_JUSTIFYMASK = 3;

// Notification codes a list sends to its parent window.
inline constexpr int LVN_COLUMNCLICK = -108;

// The record of a list notification. The header comes first, so a receiver that got a
// NotifyHeader& with a list code may take the enclosing record with
// reinterpret_cast<NmListView&>(header).
struct NmListView {
    NotifyHeader hdr;
    int iItem = -1;    // the row concerned; -1 for a column click
    int iSubItem = 0;  // the column concerned; for a column click the clicked column
};
static_assert(std::is_standard_layout_v<NmListView>, "the header must be interconvertible");

}  // namespace vexora::kit
