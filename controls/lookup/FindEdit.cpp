// TDBFindEdit: the searches that move the main dataset, its navigation, and
// the change requests that follow the text.
#include "FindEdit.h"

using namespace MMStd;

// Black glyphs; change requests are not held back before the control is
// first entered.
TDBFindEdit::TDBFindEdit(QWidget *parent) : TCustomDBLookupMemo(parent, 0x000000, false) {}

TDBFindEdit::~TDBFindEdit() = default;

void TDBFindEdit::FireRequest(TRequest Request, bool &Accept)
{
    const TDBActionEvent *handler = nullptr;
    switch (Request) {
    case TRequest::Insert: handler = &FOnRequestInsert; break;
    case TRequest::Post: handler = &FOnRequestPost; break;
    case TRequest::Delete: handler = &FOnRequestDelete; break;
    case TRequest::Change: handler = &FOnRequestChange; break;
    case TRequest::Refresh: break; // the find edit has no refresh request
    }
    if (handler && *handler)
        (*handler)(this, Accept);
}

// --- searching the main dataset --------------------------------------------------------------

void TDBFindEdit::IncrementalSearch(QChar Key)
{
    TDataSet *main = MainDataSet();
    if (!main || !main->Active())
        return;
    QString s;
    if (!ExtendSearchText(Key, Lookup::kFindEditSearchWindowMs, s))
        return;
    if (main->Locate(DataField(), s, loCaseInsensitive | loPartialKey))
        FSearchText = s;
}

// Only a table is re-sorted: a query keeps the order its owner gave it. An
// empty LookupIndex leaves the order as it is.
void TDBFindEdit::ApplyLookupIndex()
{
    SortByLookupIndex(qobject_cast<TMemDataSet *>(MainDataSet()));
}

void TDBFindEdit::FinishFind()
{
    FNeedFind = false;
    if (!DataSource())
        return;
    TDataSet *main = MainDataSet();
    if (!main || !main->Active()) {
        TakeSearchText(); // nothing to search: the float edit just hides
        return;
    }
    const Lookup::ControlsDisabled disabled(main);
    main->Cancel();
    ApplyLookupIndex();
    const QString s = TakeSearchText();
    main->Locate(DataField(), s, loCaseInsensitive | loPartialKey);
}

void TDBFindEdit::SyncToLookup()
{
    TDataSet *main = MainDataSet();
    TDataSet *lookup = LookupDataSet();
    if (!DataSource() || !FLookupSource || DataSource() == FLookupSource || !main || !lookup || !main->Active()
        || !lookup->Active())
        return;
    if (FKeyField.isEmpty())
        FKeyField = DataField();
    main->Locate(FKeyField, lookup->FieldValues(FKeyField));
}

// --- saving and change requests -----------------------------------------------------------------

void TDBFindEdit::CheckSave()
{
    TDataSet *main = MainDataSet();
    if (!DataSource() || !main)
        return;
    if (main->State() == dsInsert || (main->State() == dsEdit && FEditMode == emEditing))
        SaveThenCancel([this] { FinishFind(); });
}

void TDBFindEdit::NotifyRequestChange()
{
    if (FBlockChange)
        return;
    FNeedChange = false;
    if (ListVisible()) {
        FNeedChange = true; // answered when the list closes
        return;
    }
    DoRequestChange();
}

void TDBFindEdit::AfterTextChange()
{
    Guarded([this] { NotifyRequestChange(); });
}

// --- navigation -------------------------------------------------------------------------------------

void TDBFindEdit::Navigate(TNavigateBtn Value)
{
    if (FNeedFind && (Value == nbPrior || Value == nbNext)) {
        // The pending typed search is applied instead of stepping.
        FFloatEdit->show();
        FinishFind();
        return;
    }
    FNeedFind = false;
    if (!DataSource())
        return;
    TDataSet *main = MainDataSet();
    const bool active = main && main->Active();
    switch (Value) {
    case nbFirst:
    case nbPrior:
    case nbNext:
    case nbLast:
        CheckSave();
        ApplyLookupIndex();
        if (!active)
            break;
        if (Value == nbFirst)
            main->First();
        else if (Value == nbPrior)
            main->Prior();
        else if (Value == nbNext)
            main->Next();
        else
            main->Last();
        break;
    case nbInsert:
        DoRequestInsert();
        break;
    case nbDelete:
        // Only a dataset that can be modified is offered a delete.
        if (active && main->CanModify() && (!FConfirmDelete || Confirm(QStringLiteral("Delete Record?"))))
            DoRequestDelete();
        break;
    case nbEdit:
        break;
    case nbPost:
        PostRequested();
        break;
    case nbCancel:
    case nbRefresh:
        if (active)
            main->Cancel();
        break;
    }
}

// --- hooks of the shared memo -------------------------------------------------------------------------

void TDBFindEdit::HomeKey()
{
    Navigate(nbFirst);
}

void TDBFindEdit::ListClosing()
{
    if (FAcceptLookup)
        SyncToLookup();
}

void TDBFindEdit::ListClosed()
{
    if (FNeedChange)
        NotifyRequestChange();
}

void TDBFindEdit::ControlEntered()
{
    if (FEditMode == emLookup)
        Guarded([this] { ApplyLookupIndex(); });
}
