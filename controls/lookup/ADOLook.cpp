// TADOLookup: construction, its requests and events, and the hooks it fills
// in its base. Searching the lookup dataset and navigation are in
// ADOLookSearch.cpp.
#include "ADOLook.h"

#include "FbSqlQuery.h"

#include <QMetaMethod>
#include <QScopedValueRollback>

using namespace MMStd;

namespace {

// The glyph colour of the two buttons the memo makes at creation.
constexpr quint32 kOwnButtonImageColor = 0xEF6D3D;

} // namespace

// Change requests wait until the control is entered.
TADOLookup::TADOLookup(QWidget *parent) : TCustomDBLookupMemo(parent, kOwnButtonImageColor, true) {}

TADOLookup::~TADOLookup() = default;

// --- requests ------------------------------------------------------------------------

void TADOLookup::FireRequest(TRequest Request, bool &Accept)
{
    const TDBActionEvent *handler = nullptr;
    switch (Request) {
    case TRequest::Insert: handler = &FOnRequestInsert; break;
    case TRequest::Post: handler = &FOnRequestPost; break;
    case TRequest::Refresh: handler = &FOnRequestRefresh; break;
    case TRequest::Delete: handler = &FOnRequestDelete; break;
    case TRequest::Change: handler = &FOnRequestChange; break;
    }
    // With no handler set, Accept keeps the value the caller started it at, so the caller's
    // default decides.
    if (handler && *handler)
        (*handler)(this, Accept);
}

void TADOLookup::DoRequestRefresh()
{
    bool accept = true;
    FireRequest(TRequest::Refresh, accept);
    TDataSet *ds = MainDataSet();
    if (accept && ds) {
        // Cancel comes first, so unsaved edits to the main dataset's current record are discarded
        // rather than carried across the re-read.
        ds->Cancel();
        ds->Refresh();
    }
}

void TADOLookup::DoBeforeLocate(QString &Text)
{
    if (FOnBeforeLocate)
        FOnBeforeLocate(this, Text);
}

void TADOLookup::DoRequestLookup(const QVariant &KeyValue)
{
    // Slot mode disables the control and sets FRequestingLookup while the slot runs. Locals unwind
    // in reverse order, so the flag is restored before the Reenable destructor re-enables and
    // focuses the control, and this also happens when the slot throws.
    if (isSignalConnected(QMetaMethod::fromSignal(&TADOLookup::OnRequestLookup))) {
        // The control is re-enabled and focused whatever the handler does.
        struct Reenable {
            TADOLookup *self;
            ~Reenable()
            {
                self->setEnabled(true);
                self->setFocus();
            }
        } reenable{this};
        const QScopedValueRollback<bool> requesting(FRequestingLookup, true);
        setEnabled(false);
        emit OnRequestLookup(KeyValue);
        return;
    }
    // Re-query mode ignores KeyValue and reads the key from the lookup dataset's current record
    // instead; if any piece is missing it returns quietly.
    TDataSet *lookup = LookupDataSet();
    TDataSet *main = MainDataSet();
    if (!DataSource() || FTableName.isEmpty() || !FLookupSource || !lookup || !main)
        return;
    // Re-query: the main dataset re-opens on the found key.
    TField *f = lookup->FieldByName(FKeyField);
    auto *query = qobject_cast<TFbSQLQuery *>(main);
    if (!query)
        throw EDatabaseError(QStringLiteral("%1 cannot be re-queried: it is no SQL query")
                                 .arg(main->objectName().isEmpty() ? QStringLiteral("The dataset") : main->objectName()));
    QVariant value;
    const bool isString = f->DataType() == ftString;
    const bool isInteger = f->DataType() == ftSmallint || f->DataType() == ftInteger;
    if (isString)
        value = f->AsString();
    else if (isInteger)
        value = f->AsInteger();
    if (query->Active())
        query->Cancel();
    query->Close();
    query->SQL().clear();
    // Table and key field go into the text, and the value only as parameter :Vlu. With TableName
    // Orders and KeyField Id, the two lines are "select * from Orders" and " Where Id = :Vlu".
    query->SQL() << QStringLiteral("select * from ") + FTableName;
    query->SQL() << QStringLiteral(" Where ") + FKeyField + QStringLiteral(" = :Vlu");
    // Only string, smallint and integer keys are read, and only then is parameter 0 bound.
    if (isString || isInteger)
        query->SetParamValue(0, value);
    query->Open();
}

void TADOLookup::CheckSave()
{
    if (DataSource() && MainEditing())
        SaveThenCancel({});
}

void TADOLookup::NotifyRequestChange()
{
    // No change request is sent while the control lacks focus (ControlLeft sets the block) or
    // while its list is open.
    if (FBlockChange || ListVisible())
        return;
    DoRequestChange();
}

// --- hooks ------------------------------------------------------------------------------

void TADOLookup::HomeKey()
{
    // The 0 reaches only a connected slot; re-query mode takes the key from the lookup dataset
    // instead.
    DoRequestLookup(0);
}

void TADOLookup::BeforeDropDown()
{
    // Pending edits are saved first, then the lookup dataset is moved to the typed text, so the
    // list opens on it.
    CheckSave();
    LocateFromText();
}

void TADOLookup::ListClosed()
{
    if (FAcceptLookup)
        DoFindOnDataTable();
    // A change request goes out only when a handler is set, and even then it still passes the
    // focus and open-list checks.
    if (FOnRequestChange)
        NotifyRequestChange();
    emit OnCloseUp();
}

void TADOLookup::ControlEntered()
{
    FBlockChange = false;
}

// Change requests happen only while the control has the focus.
void TADOLookup::ControlLeft()
{
    FBlockChange = true;
}

bool TADOLookup::AutoFindReady() const
{
    return FLookupSource;
}

bool TADOLookup::FloatEditEnterToTab() const
{
    return FEnterToTab;
}
