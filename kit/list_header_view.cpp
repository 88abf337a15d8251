// The list control's header row; see list_header_view.h.
#include "kit/list_header_view.h"

#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>

namespace vexora::kit {

ListHeaderView::ListHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void ListHeaderView::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // Qt's header points the arrow down for an ascending sort; the programs' platform points it
    // up, at the smallest item on top.
    if (option->sortIndicator == QStyleOptionHeader::SortDown) {
        option->sortIndicator = QStyleOptionHeader::SortUp;
    } else if (option->sortIndicator == QStyleOptionHeader::SortUp) {
        option->sortIndicator = QStyleOptionHeader::SortDown;
    }
    // The styles clip a title that does not fit, which for a right-aligned one leaves its end
    // ("sense" of "Nonsense"); the title keeps its start and ends in an ellipsis instead.
    option->text = option->fontMetrics.elidedText(option->text, Qt::ElideRight,
                                                  TitleWidth(*option, logicalIndex));
}

int ListHeaderView::TitleWidth(const QStyleOptionHeader& option, int logicalIndex) const {
    QStyleOptionHeader section = option;
    section.rect = QRect(0, 0, sectionSize(logicalIndex), height());
    QRect title = style()->subElementRect(QStyle::SE_HeaderLabel, &section, this);
    if (section.sortIndicator != QStyleOptionHeader::None) {
        // Some styles draw the arrow over the title's room; the title keeps clear of it.
        const QRect arrow = style()->subElementRect(QStyle::SE_HeaderArrow, &section, this);
        if (arrow.intersects(title)) {
            if (arrow.center().x() >= title.center().x()) {
                title.setRight(arrow.left() - 1);
            } else {
                title.setLeft(arrow.right() + 1);
            }
        }
    }
    return std::max(0, title.width());
}

}  // namespace vexora::kit
