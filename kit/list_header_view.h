// ListHeaderView: the header row of the list control's report view. It draws each title cut on
// the right with an ellipsis when its column is too narrow for it, and the sort arrow pointing up
// for an ascending sort and down for a descending one, as the programs' own platform draws them.
// Owned by the report view it heads. Covered by tests/kit/list_header_test.cpp.
#pragma once

#include <QHeaderView>

namespace vexora::kit {

class ListHeaderView final : public QHeaderView {
    Q_OBJECT

  public:
    explicit ListHeaderView(QWidget* parent = nullptr);

  protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

  private:
    // The width the style leaves for the title of a section drawn with `option`.
    int TitleWidth(const QStyleOptionHeader& option, int logicalIndex) const;
};

}  // namespace vexora::kit
