// The list control's header row; see list_header_view.h.
#include "kit/list_header_view.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>

#include "kit/list_header_accessible.h"

namespace vexora::kit {

ListHeaderView::ListHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    InstallListHeaderAccessibility();
    // Tab reaches the titles; a click on one leaves the keyboard where it was.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QHeaderView::sectionPressed, this,
            [this](int section) { focusSection = section; });
}

int ListHeaderView::FocusSection() const {
    if (count() == 0) return -1;
    if (focusSection >= 0 && focusSection < count() && !isSectionHidden(focusSection)) {
        return focusSection;
    }
    return SectionFrom(logicalIndex(0), 0);
}

void ListHeaderView::SetFocusSection(int logicalIndex) {
    if (logicalIndex < 0 || logicalIndex >= count() || logicalIndex == focusSection) return;
    focusSection = logicalIndex;
    viewport()->update();
    AnnounceFocus();
}

void ListHeaderView::ClickSection(int logicalIndex) {
    if (logicalIndex < 0 || logicalIndex >= count()) return;
    emit sectionClicked(logicalIndex);
}

QRect ListHeaderView::SectionScreenRect(int logicalIndex) const {
    const QRect local(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex),
                      viewport()->height());
    return QRect(viewport()->mapToGlobal(local.topLeft()), local.size());
}

int ListHeaderView::SectionFrom(int logicalIndex, int steps) const {
    int visual = visualIndex(logicalIndex);
    if (visual < 0) return -1;
    const int direction = steps < 0 ? -1 : 1;
    int remaining = steps < 0 ? -steps : steps;
    int found = isSectionHidden(logicalIndex) ? -1 : logicalIndex;
    for (int v = visual + direction; v >= 0 && v < count() && remaining > 0; v += direction) {
        const int candidate = this->logicalIndex(v);
        if (isSectionHidden(candidate)) continue;
        found = candidate;
        --remaining;
    }
    if (found < 0) {
        // The start itself is hidden: the nearest shown section the other way.
        for (int v = visual; v >= 0 && v < count(); v -= direction) {
            if (!isSectionHidden(this->logicalIndex(v))) return this->logicalIndex(v);
        }
    }
    return found;
}

void ListHeaderView::keyPressEvent(QKeyEvent* event) {
    const int current = FocusSection();
    if (current < 0 || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QHeaderView::keyPressEvent(event);
        return;
    }
    // Left and Right go the way the titles run on the screen.
    const int right = isRightToLeft() ? -1 : 1;
    switch (event->key()) {
        case Qt::Key_Left:
            SetFocusSection(SectionFrom(current, -right));
            break;
        case Qt::Key_Right:
            SetFocusSection(SectionFrom(current, right));
            break;
        case Qt::Key_Home:
            SetFocusSection(SectionFrom(current, -count()));
            break;
        case Qt::Key_End:
            SetFocusSection(SectionFrom(current, count()));
            break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ClickSection(current);
            break;
        default:
            QHeaderView::keyPressEvent(event);
            return;
    }
    event->accept();
}

void ListHeaderView::focusInEvent(QFocusEvent* event) {
    QHeaderView::focusInEvent(event);
    viewport()->update();
    AnnounceFocus();
}

void ListHeaderView::focusOutEvent(QFocusEvent* event) {
    QHeaderView::focusOutEvent(event);
    viewport()->update();
}

void ListHeaderView::AnnounceFocus() const {
    const int section = FocusSection();
    if (!hasFocus() || section < 0) return;
    QAccessibleEvent focus(const_cast<ListHeaderView*>(this), QAccessible::Focus);
    focus.setChild(section);
    QAccessible::updateAccessibility(&focus);
}

void ListHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (!hasFocus() || logicalIndex != FocusSection()) return;
    // The title the keyboard is on carries a dotted focus frame inside its edge, as a focused
    // control does on the programs' platform.
    painter->save();
    // The header leaves the painter clipped to nothing after drawing a section.
    painter->setClipRect(rect);
    painter->setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(2, 2, -3, -3));
    painter->restore();
}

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
