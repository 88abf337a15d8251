// ListHeaderView: the header row of the list control's report view. It draws each title cut on
// the right with an ellipsis when its column is too narrow for it, and the sort arrow pointing up
// for an ascending sort and down for a descending one, as the programs' own platform draws them.
// Tab reaches it from the list; Left, Right, Home and End move the keyboard among the titles,
// and Space or Enter clicks the one it is on, as a screen reader's press of a title does
// (list_header_accessible.h). Owned by the report view it heads.
// Covered by tests/kit/list_header_test.cpp.
#pragma once

#include <QHeaderView>

namespace vexora::kit {

class ListHeaderView final : public QHeaderView {
    Q_OBJECT

  public:
    explicit ListHeaderView(QWidget* parent = nullptr);

    // The section the keyboard is on (a logical index), or -1 when there is none.
    int FocusSection() const;
    void SetFocusSection(int logicalIndex);
    // Clicks section `logicalIndex`, as the mouse does: sectionClicked goes out.
    void ClickSection(int logicalIndex);
    // The section's rectangle on the screen.
    QRect SectionScreenRect(int logicalIndex) const;

  protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // The width the style leaves for the title of a section drawn with `option`.
    int TitleWidth(const QStyleOptionHeader& option, int logicalIndex) const;
    // The shown section `steps` visual places from the focused one, clamped to the ends.
    int SectionFrom(int logicalIndex, int steps) const;
    void AnnounceFocus() const;

    int focusSection = 0;
};

}  // namespace vexora::kit
