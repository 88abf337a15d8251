// The list control: its operations, its views and the way a header click leaves it.
#include "kit/list_view_control.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListView>
#include <QStackedLayout>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <algorithm>
#include <cstring>

#include "kit/font_units.h"
#include "kit/list_header_view.h"

namespace vexora::kit {
namespace {

// Draws an item of the icon and list views: the item's own text under (or beside) a plain
// document icon, whatever column the view is looking at and without the column shading.
class ItemLabelDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = index.data(ListModel::ItemTextRole).toString();
        option->backgroundBrush = QBrush();
        const QStyle* style =
            option->widget != nullptr ? option->widget->style() : QApplication::style();
        option->icon = style->standardIcon(QStyle::SP_FileIcon, nullptr, option->widget);
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->displayAlignment = option->decorationPosition == QStyleOptionViewItem::Top
                                       ? Qt::AlignHCenter | Qt::AlignTop
                                       : Qt::AlignLeft | Qt::AlignVCenter;
    }
};

// The selected column's background: a step darker than the list's base colour (lighter on a
// dark base), enough to see the column without hiding the selection.
QColor ShadeOf(const QColor& base) {
    return base.lightness() >= 128 ? base.darker(110) : base.lighter(140);
}

}  // namespace

ListViewControl::ListViewControl(QWidget* parent, uint32_t styleBits, uint32_t exStyleBits)
    : QWidget(parent), style(styleBits), exStyle(exStyleBits) {
    // The views come before the model among the children, so they go first when the control
    // is destroyed and never see a model that is half gone.
    reportView = new QTreeView(this);
    reportView->setHeader(new ListHeaderView(reportView));
    iconView = new QListView(this);
    model = new ListModel(this);

    reportView->setModel(model);
    reportView->setRootIsDecorated(false);
    reportView->setItemsExpandable(false);
    reportView->setIndentation(0);
    reportView->setUniformRowHeights(true);
    reportView->setAllColumnsShowFocus(true);
    reportView->setSelectionBehavior(QAbstractItemView::SelectRows);
    reportView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    reportView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The rows move only when the program sorts them.
    reportView->setSortingEnabled(false);
    // Model column 0 stands for the item texts until the first column is inserted.
    reportView->setColumnHidden(0, true);

    QHeaderView* header = reportView->header();
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(0);
    header->setHighlightSections(false);
    connect(header, &QHeaderView::sectionClicked, this, &ListViewControl::OnHeaderClicked);
    // The header turns its arrow on a click by itself; the arrow shows only what the sorting
    // code said, so put it back.
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this] {
        if (!applyingSortIndicator) ApplySortIndicator();
    });

    iconView->setModel(model);
    iconView->setModelColumn(0);
    iconView->setSelectionModel(reportView->selectionModel());
    iconView->setItemDelegate(new ItemLabelDelegate(iconView));
    iconView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    iconView->setEditTriggers(QAbstractItemView::NoEditTriggers);

    reportView->installEventFilter(this);
    iconView->installEventFilter(this);

    stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(reportView);
    stack->addWidget(iconView);

    ApplySortIndicator();
    ApplyStyle();
}

ListViewControl::~ListViewControl() {
    if (captionWindow != nullptr) captionWindow->removeEventFilter(this);
    // The view not in use has no parent (see ShowOnly) and is this control's to delete; it
    // goes before the model, as the children do.
    if (reportView->parent() == nullptr) delete reportView;
    if (iconView->parent() == nullptr) delete iconView;
}

void ListViewControl::ShowOnly(QAbstractItemView* shown) {
    QAbstractItemView* away = shown == reportView ? static_cast<QAbstractItemView*>(iconView)
                                                  : static_cast<QAbstractItemView*>(reportView);
    if (shown->parent() != this) {
        shown->setParent(this);
        stack->addWidget(shown);
    }
    stack->setCurrentWidget(shown);
    // The other view shares the rows and the selection, so a screen reader would find a second
    // list whose items claim the focus: out of sight, it is out of the window altogether.
    if (away->parent() == this) {
        stack->removeWidget(away);
        away->hide();
        away->setParent(nullptr);
    }
}

void ListViewControl::SetWindowText(const QString& text) {
    windowText = text;
    ApplyAccessibleName();
}

void ListViewControl::showEvent(QShowEvent* event) {
    ApplyAccessibleName();
    QWidget::showEvent(event);
}

void ListViewControl::ApplyAccessibleName() {
    QWidget* caption = window() != this ? window() : nullptr;
    if (caption != captionWindow) {
        if (captionWindow != nullptr) captionWindow->removeEventFilter(this);
        captionWindow = caption;
        if (captionWindow != nullptr) captionWindow->installEventFilter(this);
    }
    const QString name =
        !windowText.isEmpty() || caption == nullptr ? windowText : caption->windowTitle();
    for (QWidget* named : {static_cast<QWidget*>(this), static_cast<QWidget*>(reportView),
                           static_cast<QWidget*>(iconView)}) {
        if (named->accessibleName() != name) named->setAccessibleName(name);
    }
}

bool ListViewControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == captionWindow && event->type() == QEvent::WindowTitleChange) {
        ApplyAccessibleName();
        return false;
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // Not the view's; ignored, the key travels on to the parents as a key nobody took.
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // The view would claim the key ahead of the window's shortcuts; it does not.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

int ListViewControl::InsertColumn(int column, std::string_view title, int format, int width,
                                  int subItem) {
    const int before = model->ColumnCount();
    const int index = model->InsertColumn(column, title, format, subItem);
    if (index < 0) return -1;
    if (before == 0) {
        reportView->setColumnHidden(0, false);
    } else if (sortIndicatorColumn >= index) {
        ++sortIndicatorColumn;
        ApplySortIndicator();
    }
    if (width >= 0) reportView->header()->resizeSection(index, ScaleTextPixels(width, font()));
    return index;
}

int ListViewControl::GetColumnCount() const {
    return model->ColumnCount();
}

int ListViewControl::GetColumnWidth(int column) const {
    if (column < 0 || column >= model->ColumnCount()) return 0;
    return UnscaleTextPixels(reportView->header()->sectionSize(column), font());
}

int ListViewControl::InsertItem(int index, std::string_view text) {
    return model->InsertRow(index, text);
}

int ListViewControl::GetItemCount() const {
    return model->RowCount();
}

bool ListViewControl::SetItemData(int row, uint32_t value) {
    return model->SetItemData(row, value);
}

uint32_t ListViewControl::GetItemData(int row) const {
    return model->ItemData(row);
}

bool ListViewControl::SetItemText(int row, int subItem, std::string_view text) {
    return model->SetCellText(row, subItem, text);
}

int ListViewControl::GetItemText(int row, int subItem, char* buffer, int bufferSize) const {
    if (buffer == nullptr || bufferSize <= 0) return 0;
    const std::string_view text = model->CellText(row, subItem);
    const size_t count = std::min(text.size(), static_cast<size_t>(bufferSize - 1));
    if (count > 0) std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

bool ListViewControl::DeleteAllItems() {
    return model->DeleteAllRows();
}

bool ListViewControl::SortItemsEx(ListCompareFunc compare, intptr_t context) {
    return model->SortRows(compare, context);
}

bool ListViewControl::SetSelectedColumn(int column) {
    return model->SetSelectedColumn(column);
}

int ListViewControl::GetSelectedColumn() const {
    return model->SelectedColumn();
}

bool ListViewControl::SetSortIndicator(int column, bool ascending) {
    if (column < -1 || column >= model->ColumnCount()) return false;
    sortIndicatorColumn = column;
    sortIndicatorAscending = ascending;
    ApplySortIndicator();
    return true;
}

void ListViewControl::SetStyle(uint32_t newStyle) {
    style = newStyle;
    ApplyStyle();
}

bool ListViewControl::ModifyStyle(uint32_t remove, uint32_t add) {
    const uint32_t newStyle = (style & ~remove) | add;
    if (newStyle == style) return false;
    SetStyle(newStyle);
    return true;
}

void ListViewControl::SetExStyle(uint32_t newExStyle) {
    exStyle = newExStyle;
    ApplyStyle();
}

bool ListViewControl::ModifyStyleEx(uint32_t remove, uint32_t add) {
    const uint32_t newExStyle = (exStyle & ~remove) | add;
    if (newExStyle == exStyle) return false;
    SetExStyle(newExStyle);
    return true;
}

void ListViewControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) ApplyPalette();
    if (event->type() == QEvent::ParentChange) ApplyAccessibleName();
    QWidget::changeEvent(event);
}

void ListViewControl::OnHeaderClicked(int column) {
    if (column < 0 || column >= model->ColumnCount()) return;
    NmListView notification;
    notification.hdr.from = this;
    notification.hdr.idFrom = controlId;
    notification.hdr.code = LVN_COLUMNCLICK;
    notification.iItem = -1;
    notification.iSubItem = column;
    // The receiver may do anything, even destroy this control: nothing is touched afterwards.
    SendNotification(this, notification.hdr);
}

void ListViewControl::ApplyStyle() {
    const bool hadFocus = stack->currentWidget() != nullptr && stack->currentWidget()->hasFocus();
    switch (style & LVS_TYPEMASK) {
        case LVS_REPORT:
            ShowOnly(reportView);
            break;
        case LVS_ICON:
            iconView->setViewMode(QListView::IconMode);
            iconView->setFlow(QListView::LeftToRight);
            iconView->setIconSize(QSize(32, 32));
            iconView->setWordWrap(true);
            ShowOnly(iconView);
            break;
        case LVS_SMALLICON:
            iconView->setViewMode(QListView::ListMode);
            iconView->setFlow(QListView::LeftToRight);
            iconView->setIconSize(QSize(16, 16));
            iconView->setWordWrap(false);
            ShowOnly(iconView);
            break;
        default:  // LVS_LIST: small icons in columns, top to bottom
            iconView->setViewMode(QListView::ListMode);
            iconView->setFlow(QListView::TopToBottom);
            iconView->setIconSize(QSize(16, 16));
            iconView->setWordWrap(false);
            ShowOnly(iconView);
            break;
    }
    // Set after the view mode, which resets them.
    iconView->setWrapping(true);
    iconView->setMovement(QListView::Static);
    iconView->setResizeMode(QListView::Adjust);

    QWidget* current = stack->currentWidget();
    setFocusProxy(current);
    if (hadFocus) current->setFocus();

    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(reportView), static_cast<QAbstractItemView*>(iconView)}) {
        if ((exStyle & WS_EX_CLIENTEDGE) != 0) {
            view->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        } else if ((style & WS_BORDER) != 0) {
            view->setFrameStyle(QFrame::Box | QFrame::Plain);
            view->setLineWidth(1);
        } else {
            view->setFrameStyle(QFrame::NoFrame);
        }
    }
    ApplyPalette();
}

void ListViewControl::ApplyPalette() {
    QPalette viewPalette = palette();
    if ((style & LVS_SHOWSELALWAYS) == 0) {
        // Without the focus the selection is drawn in the colours of unselected rows.
        viewPalette.setColor(QPalette::Inactive, QPalette::Highlight,
                             viewPalette.color(QPalette::Inactive, QPalette::Base));
        viewPalette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                             viewPalette.color(QPalette::Inactive, QPalette::Text));
    }
    reportView->setPalette(viewPalette);
    iconView->setPalette(viewPalette);
    model->SetShadeColor(ShadeOf(viewPalette.color(QPalette::Active, QPalette::Base)));
}

void ListViewControl::ApplySortIndicator() {
    applyingSortIndicator = true;
    QHeaderView* header = reportView->header();
    if (sortIndicatorColumn >= 0) {
        header->setSortIndicator(sortIndicatorColumn,
                                 sortIndicatorAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
        header->setSortIndicatorShown(true);
    } else {
        header->setSortIndicatorShown(false);
        header->setSortIndicator(-1, Qt::AscendingOrder);
    }
    applyingSortIndicator = false;
}

}  // namespace vexora::kit
