// TMMPopupList, the incremental find memo's drop-down list, and the memo's
// prompt button.
#include "IncFind.h"
#include "IncFindLogic.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyledItemDelegate>

namespace {

// Rows of one fixed height, the list's ItemHeight, so the opened list's
// height (ItemHeight x rows + 4) shows exactly its rows.
class FixedRowDelegate : public QStyledItemDelegate
{
public:
    // Parented to the list, so it is deleted with the list, and m_list never outlives it.
    explicit FixedRowDelegate(TMMPopupList *list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Keeps the style's width but gives every row ItemHeight, so one row's height holds for
        // the whole list.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_list->ItemHeight());
    }

private:
    TMMPopupList *m_list;
};

} // namespace

TMMPopupList::TMMPopupList(TIncFind *combo)
    : QListView(combo)
    , FCombo(combo)
    , FModel(new QStringListModel(this))
{
    // A window of its own that is shown without activation and never takes
    // the focus: the memo keeps the keyboard and passes the list its keys.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Neither the view nor its viewport takes the focus, so a click on a row leaves the keyboard
    // with the memo.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("PopupList"));
    setAccessibleName(QStringLiteral("List of values"));

    setModel(FModel);
    setItemDelegate(new FixedRowDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);

    // Keeps FTopIndex up to date while the list is shown, so that it still holds the top row after
    // the list hides. On an empty view, -1 from indexAt becomes 0.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (isVisible())
            FTopIndex = std::max(0, indexAt(QPoint(1, 1)).row());
    });
    hide();
}

QStringList TMMPopupList::Items() const
{
    return FModel->stringList();
}

int TMMPopupList::Count() const
{
    return FModel->rowCount();
}

QString TMMPopupList::Item(int index) const
{
    return FModel->index(index, 0).data().toString();
}

int TMMPopupList::ItemIndex() const
{
    const QModelIndex current = currentIndex();
    // A current index that is not selected counts as no selection and gives -1.
    if (!current.isValid() || !selectionModel()->isSelected(current))
        return -1;
    return current.row();
}

void TMMPopupList::SetItemIndex(int index)
{
    // -1 or any other out-of-range index clears the selection instead of selecting.
    if (index < 0 || index >= Count()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex target = FModel->index(index, 0);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    if (isVisible()) {
        scrollTo(target, QAbstractItemView::EnsureVisible);
        return;
    }
    // A hidden view does not scroll; keep the item in the rows the list
    // will show when it opens.
    const int rows = IncFindLogic::DropDownRows(FCombo->DropDownCount(), Count());
    if (index < FTopIndex)
        FTopIndex = index;
    else if (index >= FTopIndex + rows)
        FTopIndex = index - rows + 1;
}

int TMMPopupList::TopIndex() const
{
    if (isVisible()) {
        const QModelIndex top = indexAt(QPoint(1, 1));
        return top.isValid() ? top.row() : 0;
    }
    return FTopIndex;
}

void TMMPopupList::SetTopIndex(int index)
{
    // Clamped into the items; an empty list gives 0.
    FTopIndex = std::clamp(index, 0, std::max(0, Count() - 1));
    ApplyTopIndex();
}

void TMMPopupList::ApplyTopIndex()
{
    // While hidden or empty, only FTopIndex is kept. The min guards against items removed since
    // FTopIndex was set.
    if (!isVisible() || Count() == 0)
        return;
    scrollTo(FModel->index(std::min(FTopIndex, Count() - 1), 0), QAbstractItemView::PositionAtTop);
}

int TMMPopupList::ItemHeight() const
{
    // Two pixels above the font height; the delegate and the list's opened height both use it.
    return fontMetrics().height() + 2;
}

int TMMPopupList::SelectString(int After, const QString &Text)
{
    const int found = IncFindLogic::SelectString(Items(), After, Text);
    if (found >= 0)
        SetItemIndex(found);
    return found;
}

// Every handled key returns true, even when StepIndex moves nothing (Down at the last row), so the
// key is consumed at the list's ends. DropDownCount is passed as the page size unclamped;
// StepIndex raises 0 to 1.
bool TMMPopupList::KeyDown(int key, Qt::KeyboardModifiers)
{
    IncFindLogic::TListStep step;
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_F8:
        step = IncFindLogic::lsNext;
        break;
    case Qt::Key_Up:
    case Qt::Key_F7:
        step = IncFindLogic::lsPrior;
        break;
    case Qt::Key_PageDown:
        step = IncFindLogic::lsPageDown;
        break;
    case Qt::Key_PageUp:
        step = IncFindLogic::lsPageUp;
        break;
    default:
        return false;
    }
    const std::optional<int> to =
        IncFindLogic::StepIndex(step, ItemIndex(), Count(), FCombo->DropDownCount());
    // A -1 from a page step in an empty list goes through SetItemIndex and clears the selection.
    if (to)
        SetItemIndex(*to);
    return true;
}

void TMMPopupList::keyPressEvent(QKeyEvent *e)
{
    // The list never has the focus; a key sent to it straight steps as the
    // memo's own keys do.
    if (KeyDown(e->key(), e->modifiers()))
        e->accept();
    else
        QListView::keyPressEvent(e);
}

void TMMPopupList::mouseReleaseEvent(QMouseEvent *e)
{
    // The base handler runs first, so the clicked row is selected before CloseUp.
    QListView::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        FCombo->CloseUp();
}

void TMMPopupList::AddItem(const QString &text)
{
    const int row = FModel->rowCount();
    // The row is appended empty, then filled; the current selection and FTopIndex are left as they
    // are.
    FModel->insertRows(row, 1);
    FModel->setData(FModel->index(row, 0), text);
}

void TMMPopupList::ClearItems()
{
    FModel->setStringList({});
    // FTopIndex is reset with the items, so a reopened list starts at the top.
    FTopIndex = 0;
}

namespace IncFind {

TPromptButton::TPromptButton(TIncFind *owner)
    : TDesignBtn(owner)
{
    SetUpEdgeButton(this, QStringLiteral("PromptButton"), MMStd::btDown);
}

TIncFind *TPromptButton::Owner() const
{
    // Null when the parent is not a TIncFind; MouseDown then does nothing beyond the button's own
    // handling.
    return qobject_cast<TIncFind *>(parentWidget());
}

void TPromptButton::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos)
{
    TDesignBtn::MouseDown(button, shift, pos);
    TIncFind *owner = Owner();
    if (owner == nullptr)
        return;
    // Each press toggles the list: closes it when shown, opens it when hidden.
    if (owner->ListVisible())
        owner->CloseUp();
    else
        owner->DropDown();
}

} // namespace IncFind
