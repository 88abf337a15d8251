// Accessible header row and titles; see list_header_accessible.h.
#include "kit/list_header_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

#include "kit/list_header_view.h"

namespace vexora::kit {
namespace {

// One title of a header row. Its header owns it through the accessibility cache.
class HeaderSectionAccessible final : public QAccessibleInterface,
                                      public QAccessibleActionInterface {
  public:
    HeaderSectionAccessible(ListHeaderView* view, int index) : header(view), section(index) {}

    // A title can outlast what it stands for: the pointer turns null when the header is destroyed,
    // and the count is read anew on every call. The title of section 3 is invalid while the header
    // has three sections and valid again once a fourth is there.
    bool isValid() const override { return header != nullptr && section < header->count(); }
    // With no QObject of its own a title is reached through its registered id, and a focus event
    // names the header plus a child index.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return header != nullptr && header->window() != nullptr ? header->window()->windowHandle()
                                                                : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(header.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        if (!isValid() || kind != QAccessible::Name || header->model() == nullptr) return {};
        return header->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return isValid() ? header->SectionScreenRect(section) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // FocusSection gives a title even while the keyboard is elsewhere, so the header's own
        // focus is tested as well; otherwise one title would claim the focus all the time.
        state.focusable = true;
        state.focused = header->hasFocus() && header->FocusSection() == section;
        state.invisible = header->isSectionHidden(section) || !header->isVisible();
        return state;
    }
    // The cast has to come before the pointer becomes void*: the class has two interface bases,
    // and a bare `this` would point at the first of them.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& name) override {
        if (!isValid()) return;
        // The click runs the receiver's code before it returns, and that may destroy the header
        // and this title with it, so nothing is touched after the call.
        if (name == pressAction()) {
            header->ClickSection(section);
        } else if (name == setFocusAction()) {
            header->setFocus(Qt::OtherFocusReason);
            header->SetFocusSection(section);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QPointer<ListHeaderView> header;
    int section;
};

// The header row: a row of column headers.
class HeaderAccessible final : public QAccessibleWidget {
  public:
    explicit HeaderAccessible(ListHeaderView* header)
        : QAccessibleWidget(header, QAccessible::Row) {}
    ~HeaderAccessible() override {
        // Registering hands a title to Qt's accessibility cache. As object() is null, no dying
        // QObject would clear it from there, so the row removes its titles by id.
        for (const QAccessible::Id id : sections) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return Header()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Titles are made on demand and without gaps, so that a position in `sections` is also the
        // logical index: a first request for child 2 makes 0, 1 and 2. The list never shrinks;
        // titles past the header's count report themselves invalid.
        while (static_cast<int>(sections.size()) <= index) {
            auto* section =
                new HeaderSectionAccessible(Header(), static_cast<int>(sections.size()));
            sections.push_back(QAccessible::registerAccessibleInterface(section));
        }
        return QAccessible::accessibleInterface(sections[static_cast<size_t>(index)]);
    }
    // Looks only among titles already made and makes none.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (size_t i = 0; i < sections.size(); ++i) {
            if (QAccessible::accessibleInterface(sections[i]) == child) return static_cast<int>(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            // A hidden section has no width, so its rectangle contains no point and it is passed
            // over.
            if (Header()->SectionScreenRect(i).contains(x, y)) return child(i);
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        // FocusSection may be -1, which child() answers with null.
        return Header()->hasFocus() ? child(Header()->FocusSection()) : nullptr;
    }

  private:
    ListHeaderView* Header() const { return static_cast<ListHeaderView*>(widget()); }

    // Mutable because child() is const in Qt's interface and yet fills it.
    mutable std::vector<QAccessible::Id> sections;
};

QAccessibleInterface* HeaderFactory(const QString&, QObject* object) {
    auto* header = qobject_cast<ListHeaderView*>(object);
    // Null tells Qt that this factory does not handle the object, so that it goes on to others.
    return header != nullptr ? new HeaderAccessible(header) : nullptr;
}

}  // namespace

void InstallListHeaderAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(HeaderFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace vexora::kit
