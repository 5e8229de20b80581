// Screen readers see a list box of the lookup controls as a list with one
// item per shown row, named by the row's text; the row at the key value is
// the selected one.
#include "DBSpecal.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

namespace {

// One row of the list as an accessible item. It has no QObject of its own and reads everything
// from the list at call time, so its text and state follow the data link's current window of
// records rather than a copy taken when it was made.
class ListRowAccessible : public QAccessibleInterface
{
public:
    ListRowAccessible(TDBSpecialListBox *list, int row) : m_list(list), m_row(row) {}

    // Turns invalid once the list is destroyed, because the QPointer clears, or once the window
    // holds no record for this row. For example, row 5 is invalid after the window shrinks to 3
    // records.
    bool isValid() const override { return m_list && m_row < m_list->RecordCount(); }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_list); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QWindow *window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QString text(QAccessible::Text t) const override
    {
        // Only the Name text is given, and it is the row's joined list-field text; every other
        // text kind is empty.
        return (t == QAccessible::Name && m_list) ? m_list->RowText(m_row) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!m_list)
            return QRect();
        const QRect client = m_list->ClientRect();
        // Rows are stacked from the top of ClientRect at RowHeight each, so with a row height of
        // 16, row 2 starts 32 pixels below the client top. The rectangle is then mapped to screen
        // coordinates.
        const QRect r(client.left(), client.top() + m_row * m_list->RowHeight(), client.width(), m_list->RowHeight());
        return QRect(m_list->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = true;
        // Marked selected only when this is the row that SelectedRow reports for the key value.
        if (m_list && m_list->SelectedRow() == m_row)
            s.selected = true;
        return s;
    }

private:
    QPointer<TDBSpecialListBox> m_list;
    int m_row;
};

class ListAccessible : public QAccessibleWidget
{
public:
    explicit ListAccessible(TDBSpecialListBox *list) : QAccessibleWidget(list, QAccessible::List) {}

    TDBSpecialListBox *list() const { return static_cast<TDBSpecialListBox *>(widget()); }
    int childCount() const override { return list()->RecordCount(); }
    // Row interfaces are made lazily and registered once each. The cache only grows, so later
    // calls for the same index return the same registered interface and id. Ids kept for rows past
    // RecordCount report themselves invalid.
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto &cache = m_rows;
        while (int(cache.size()) <= index)
            cache.push_back(QAccessible::registerAccessibleInterface(
                new ListRowAccessible(list(), int(cache.size()))));
        return QAccessible::accessibleInterface(cache[size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (QAccessible::accessibleInterface(m_rows[i]) == child)
                return int(i);
        return -1;
    }
    ~ListAccessible() override
    {
        // Releases, from the registry, every row interface that this list created.
        for (QAccessible::Id id : m_rows)
            QAccessible::deleteAccessibleInterface(id);
    }

private:
    mutable std::vector<QAccessible::Id> m_rows;
};

// Qt consults the factory for each object. It answers only for the lookup list boxes and returns
// null for any other object, so that object keeps its usual interface.
QAccessibleInterface *listFactory(const QString &, QObject *object)
{
    if (auto *list = qobject_cast<TDBSpecialListBox *>(object))
        return new ListAccessible(list);
    return nullptr;
}

} // namespace

void InstallListAccessibility()
{
    // The function-local static runs the installation once, however many times
    // InstallListAccessibility is called.
    static const bool installed = [] {
        QAccessible::installFactory(listFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
