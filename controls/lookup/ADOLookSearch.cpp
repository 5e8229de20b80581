// TADOLookup: searching the lookup dataset, handing found keys on, and
// navigation.
#include "ADOLook.h"

#include <QDateTime>
#include <QLocale>

using namespace MMStd;

namespace {

// Whether a field value differs from a searched text, as a variant
// comparison has it: text compares exactly (with case), numbers
// numerically when the text reads as one, Null differs from any text.
bool ValueDiffers(const QVariant &value, const QString &text)
{
    // Int 12 against " 12 " matches, because the text is trimmed. Int 12 against "12a" differs,
    // because the text does not read as a number. String "abc" against "ABC" differs, although the
    // later Locate ignores case.
    if (value.isNull())
        return true;
    const int t = value.typeId();
    if (t == QMetaType::QString)
        return value.toString() != text;
    if (t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Int || t == QMetaType::LongLong) {
        bool ok = false;
        const double d = text.trimmed().toDouble(&ok);
        return !ok || value.toDouble() != d;
    }
    // Any other type, dates and booleans included, is compared by its string form.
    return value.toString() != text;
}

// The regional reading of a date and time.
QDateTime TextToDateTime(const QString &text)
{
    const QLocale locale;
    // The formats are tried in order, short before long and date-time before date alone, and the
    // first valid reading wins.
    for (const QString &format : {locale.dateTimeFormat(QLocale::ShortFormat), locale.dateFormat(QLocale::ShortFormat),
                                  locale.dateTimeFormat(QLocale::LongFormat), locale.dateFormat(QLocale::LongFormat)}) {
        QDateTime dt = locale.toDateTime(text.trimmed(), format);
        if (dt.isValid())
            return dt;
    }
    // Text that no format reads aborts the caller with EDatabaseError.
    throw EDatabaseError(QStringLiteral("'%1' is not a valid date").arg(text));
}

} // namespace

// --- searching ---------------------------------------------------------------------------

void TADOLookup::DoFindOnDataTable()
{
    TDataSet *lookup = LookupDataSet();
    if (!lookup || !lookup->Active())
        return;
    DoRequestLookup(lookup->FieldByName(FKeyField)->Value());
}

void TADOLookup::ApplyLookupIndex()
{
    SortByLookupIndex(LookupDataSet());
}

void TADOLookup::IncrementalSearch(QChar Key)
{
    TDataSet *lookup = LookupDataSet();
    if (!lookup || !lookup->Active())
        return;
    QString s;
    // When ExtendSearchText yields no text to search for, the key is ignored.
    if (!ExtendSearchText(Key, Lookup::kMemoSearchWindowMs, s))
        return;
    // The handler may rewrite s. The rewritten text is what gets searched and, on success, stored
    // in FSearchText, so a keystroke that finds nothing never extends the kept text.
    DoBeforeLocate(s);
    ApplyLookupIndex();
    if (lookup->Locate(DataField(), s, loCaseInsensitive | loPartialKey)) {
        DoFindOnDataTable();
        FSearchText = s;
    }
}

void TADOLookup::LocateFromText()
{
    QString s = TakeSearchText();
    TDataSet *main = MainDataSet();
    if (DataSource() && MainEditing())
        main->Cancel();
    // This is cleared before the early returns, so a pending find is dropped even when the lookup
    // dataset is closed.
    FNeedFind = false;
    TDataSet *lookup = LookupDataSet();
    if (!lookup || !lookup->Active())
        return;
    // The guard lives until the method returns, including the early return on empty date text.
    const Lookup::ControlsDisabled disabled(lookup);
    ApplyLookupIndex();
    const QVariant current = lookup->FieldValues(DataField());
    bool differs;
    if (Field() && Field()->DataType() == ftDateTime) {
        // Empty date text skips the search; text that reads as no date throws from TextToDateTime.
        if (s.isEmpty())
            return;
        const QDateTime date = TextToDateTime(s);
        differs = current.isNull() || current.toDateTime() != date;
    } else {
        differs = ValueDiffers(current, s);
    }
    // Locate runs only when the current lookup record does not already show the text, so a
    // matching record is not moved off.
    if (differs) {
        DoBeforeLocate(s);
        lookup->Locate(DataField(), s, loCaseInsensitive | loPartialKey);
    }
}

void TADOLookup::FinishFind()
{
    LocateFromText();
    if (FLookupSource)
        DoFindOnDataTable();
    NotifyRequestChange();
}

// --- navigation -------------------------------------------------------------------------------

void TADOLookup::Navigate(TNavigateBtn Value)
{
    // The floating edit is shown again and no step is taken; every other button drops the pending
    // search below.
    if (FNeedFind && (Value == nbPrior || Value == nbNext)) {
        // The pending typed search is applied instead of stepping.
        FFloatEdit->show();
        LocateFromText();
        NotifyRequestChange();
        return;
    }
    FNeedFind = false;
    if (DataSource()) {
        TDataSet *main = MainDataSet();
        // Without a lookup source or an open lookup dataset, First, Last, Prior and Next still
        // save and re-sort or re-locate, but move no record.
        TDataSet *lookup = (FLookupSource && LookupDataSet() && LookupDataSet()->Active()) ? LookupDataSet() : nullptr;
        switch (Value) {
        case nbFirst:
        case nbLast:
            CheckSave();
            ApplyLookupIndex();
            if (lookup) {
                Value == nbFirst ? lookup->First() : lookup->Last();
                DoFindOnDataTable();
            }
            break;
        case nbPrior:
        case nbNext:
            CheckSave();
            LocateFromText();
            if (lookup) {
                Value == nbPrior ? lookup->Prior() : lookup->Next();
                DoFindOnDataTable();
            }
            break;
        case nbInsert:
            DoRequestInsert();
            break;
        case nbDelete:
            // With FConfirmDelete off, Delete asks nothing.
            if (!FConfirmDelete || Confirm(QStringLiteral("Delete Record?")))
                DoRequestDelete();
            break;
        case nbEdit:
            break;
        case nbPost:
            PostRequested();
            break;
        case nbCancel:
            if (main && main->Active())
                main->Cancel();
            break;
        case nbRefresh:
            DoRequestRefresh();
            break;
        }
    }
    // This runs on every path except the pending-search one, even without a data source.
    NotifyRequestChange();
}

