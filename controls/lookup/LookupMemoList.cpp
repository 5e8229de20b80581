// TCustomDBLookupMemo: the requests and confirmations both memos share,
// and the drop-down list.
#include "LookupMemo.h"

#include "Messages.h"

#include <QGuiApplication>
#include <QScreen>

using namespace MMStd;

// --- requests ------------------------------------------------------------------------

void TCustomDBLookupMemo::DoButtonDown()
{
    emit OnButtonDown();
}

void TCustomDBLookupMemo::DoRequestInsert()
{
    // accept is handed to FireRequest and read back afterwards. It starts true, so the insert goes
    // ahead unless it comes back false.
    bool accept = true;
    FireRequest(TRequest::Insert, accept);
    TDataSet *ds = MainDataSet();
    // Cancel drops any pending edit or insert before Append opens the new record, so unsaved
    // changes are discarded rather than posted.
    if (accept && FEditMode == emEditing && ds) {
        ds->Cancel();
        ds->Append();
    }
}

void TCustomDBLookupMemo::DoRequestPost()
{
    bool accept = true;
    FireRequest(TRequest::Post, accept);
    // Nothing is posted here; SaveThenCancel and PostRequested read FDoThePost after this returns.
    FDoThePost = accept;
}

void TCustomDBLookupMemo::DoRequestDelete()
{
    bool accept = true;
    FireRequest(TRequest::Delete, accept);
    TDataSet *ds = MainDataSet();
    if (accept && FEditMode == emEditing && ds)
        ds->Delete();
}

void TCustomDBLookupMemo::DoRequestChange()
{
    bool accept = true; // asked, but a change cannot be refused
    FireRequest(TRequest::Change, accept);
}

bool TCustomDBLookupMemo::Confirm(const QString &Text) const
{
    // Any answer other than Yes counts as a refusal.
    return Messages().Show(Text, MessageService::Confirmation, const_cast<TCustomDBLookupMemo *>(this))
           == MessageService::Yes;
}

void TCustomDBLookupMemo::SaveThenCancel(const std::function<void()> &AfterPost)
{
    // ds is used without a check, so this is only to be called while MainDataSet() returns a
    // dataset.
    TDataSet *ds = MainDataSet();
    // With FConfirmSave off, no question is asked. Answering No skips the post but still reaches
    // the Cancel below.
    if (!FConfirmSave || Confirm(QStringLiteral("Save Record?"))) {
        DoRequestPost();
        if (FDoThePost) {
            ds->Post();
            if (AfterPost)
                AfterPost();
        }
    }
    // Cancel runs on every path, so a declined or refused save ends with the edits thrown away.
    ds->Cancel(); // after a successful post this changes nothing
}

void TCustomDBLookupMemo::PostRequested()
{
    // Conditions are checked left to right: outside editing mode the user is never asked. Unlike
    // SaveThenCancel, a refused post leaves the record in its edit state.
    if (FEditMode == emEditing && (!FConfirmSave || Confirm(QStringLiteral("Save Record?"))) && MainEditing()) {
        DoRequestPost();
        if (FDoThePost)
            MainDataSet()->Post();
    }
}

QString TCustomDBLookupMemo::TakeSearchText()
{
    if (!FFloatEdit->isVisible())
        return text();
    const QString s = FFloatEdit->text();
    // Hiding the focused float edit would pass the focus on to the next
    // control of the window: it comes back to the memo instead.
    const bool hadFocus = FFloatEdit->hasFocus();
    FFloatEdit->hide();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    else
        FocusBackFromFloatEdit();
    return s;
}

bool TCustomDBLookupMemo::ExtendSearchText(QChar Key, int WindowMs, QString &Text)
{
    // When Elapsed reports true for the current tick and WindowMs, the earlier typed text is
    // cleared so Key starts a new search text.
    if (SearchTickCount.Elapsed(Lookup::TickCount(), WindowMs))
        FSearchText.clear();
    // Past the limit the key is refused and Text is left untouched. FSearchText is never stored
    // here; the caller does that.
    if (FSearchText.size() >= Lookup::kMaxSearchLength)
        return false;
    Text = FSearchText + Key;
    return true;
}

void TCustomDBLookupMemo::SortByLookupIndex(TDataSet *DataSet) const
{
    if (!DataSet || FLookupIndex.isEmpty())
        return;
    if (DataSet->IndexFieldNames() != FLookupIndex)
        DataSet->SetIndexFieldNames(FLookupIndex);
}

void TCustomDBLookupMemo::FinishFindBlocked()
{
    // The destructor clears FBlockAutoFind on return and also when FinishFind throws.
    struct Clear {
        bool &flag;
        ~Clear() { flag = false; }
    } clear{FBlockAutoFind};
    FBlockAutoFind = true;
    FinishFind();
}

// --- the list ---------------------------------------------------------------------------------

void TCustomDBLookupMemo::DropDown()
{
    TDataSet *main = MainDataSet();
    TDataSet *lookup = LookupDataSet();
    // Nothing happens unless the list is closed, the control is wider than
    // kMinDropDownControlWidth, both sources are set and both datasets are open.
    if (ListVisible() || width() <= Lookup::kMinDropDownControlWidth || !DataSource() || !FLookupSource || !main
        || !lookup || !main->Active() || !lookup->Active())
        return;
    BeforeDropDown();
    // Clears FBlockChange however DropDown ends, including by an exception.
    struct Unblock {
        bool &flag;
        ~Unblock() { flag = false; }
    } unblock{FBlockChange};
    FBlockChange = true;

    // The data field becomes the key field and is kept for later drops.
    if (FKeyField.isEmpty())
        FKeyField = DataField();
    const QVariant v = main->FieldValues(FKeyField);

    // A width of 0 or less makes the list as wide as the control.
    const int listWidth = FDropDownWidth > 0 ? FDropDownWidth : width();
    FGrid->resize(listWidth, FGrid->height());
    FGrid->SetRowCount(FDropDownCount);
    FGrid->SetKeyField(FKeyField);
    FGrid->SetListSource(FLookupSource);
    FGrid->SetListField(FLookupDisplay);
    FAcceptLookup = true;

    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    // With no screen at all, a rectangle 1048576 pixels each way is used, and its bottom edge is
    // passed on.
    const QScreen *scr = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect screenRect = scr ? scr->geometry() : QRect(0, 0, 1 << 20, 1 << 20);
    const QPoint at = Lookup::DropDownPosition(topLeft, size(), FGrid->size(), FDropDownAlign,
                                               screenRect.y() + screenRect.height());
    FGrid->ShowAt(at);
    WatchCancelMode(true);
    // If locating the current key value throws, the list is hidden and focus is given back before
    // the exception moves on.
    try {
        FGrid->EntryLocate(v);
    } catch (...) {
        HideList();
        update();
        setFocus();
        throw;
    }
    emit FGrid->OnClick();
    update();
    setFocus();
}

void TCustomDBLookupMemo::HideList()
{
    FGrid->hide();
    FGrid->SetListSource(nullptr);
    // The application filter stays on only if the float edit still shows.
    WatchCancelMode(FFloatEdit->isVisible());
}

void TCustomDBLookupMemo::CloseUp()
{
    // A hidden list returns at once, so ListClosing and ListClosed run once per opened list.
    if (!ListVisible())
        return;
    try {
        ListClosing();
    } catch (...) {
        // The list closes even when taking its row failed.
        HideList();
        update();
        setFocus();
        throw;
    }
    HideList();
    update();
    setFocus();
    // Runs only after the list is hidden; it is skipped when ListClosing throws.
    ListClosed();
}
