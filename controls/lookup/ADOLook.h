// TADOLookup: a one-line memo that shows one field of the current record of
// a dataset and searches a second dataset, the lookup dataset, for a value:
// by typed prefix, by a small search edit floating over the text, by
// stepping keys, or by picking a row from its popup list. Each successful
// search hands the key value of the found lookup record on, to
// OnRequestLookup or, in re-query mode, to the main dataset, which is
// re-opened on that key. Everything it shares with the find edit
// (TDBFindEdit) lives in TCustomDBLookupMemo.
#pragma once

#include "LookupMemo.h"

class TADOLookup;

// A request the handler may refuse by clearing Accept (starts true).
using TDBActionEvent = std::function<void(TADOLookup *Sender, bool &Accept)>;
// Lets the handler change the text about to be searched for.
using TDBLocateADOEvent = std::function<void(TADOLookup *Sender, QString &KeyValue)>;

class TADOLookup : public TCustomDBLookupMemo
{
    Q_OBJECT

public:
    explicit TADOLookup(QWidget *parent = nullptr);
    ~TADOLookup() override;

    // Not empty: re-query mode (the main dataset re-opens on a found key).
    QString TableName() const { return FTableName; }
    void SetTableName(const QString &Value) { FTableName = Value; }
    bool MidKeyFind() const { return FMidKeyFind; } // stored only
    void SetMidKeyFind(bool Value) { FMidKeyFind = Value; }

    void Navigate(MMStd::TNavigateBtn Value) override;
    // Hands the lookup dataset's current key value on (DoRequestLookup).
    void DoFindOnDataTable();

    // --- handlers that answer ---
    TDBActionEvent OnRequestInsert() const { return FOnRequestInsert; }
    void SetOnRequestInsert(TDBActionEvent Value) { FOnRequestInsert = std::move(Value); }
    TDBActionEvent OnRequestPost() const { return FOnRequestPost; }
    void SetOnRequestPost(TDBActionEvent Value) { FOnRequestPost = std::move(Value); }
    TDBActionEvent OnRequestRefresh() const { return FOnRequestRefresh; }
    void SetOnRequestRefresh(TDBActionEvent Value) { FOnRequestRefresh = std::move(Value); }
    TDBActionEvent OnRequestDelete() const { return FOnRequestDelete; }
    void SetOnRequestDelete(TDBActionEvent Value) { FOnRequestDelete = std::move(Value); }
    TDBActionEvent OnRequestChange() const { return FOnRequestChange; }
    void SetOnRequestChange(TDBActionEvent Value) { FOnRequestChange = std::move(Value); }
    TDBLocateADOEvent OnBeforeLocate() const { return FOnBeforeLocate; }
    void SetOnBeforeLocate(TDBLocateADOEvent Value) { FOnBeforeLocate = std::move(Value); }

signals:
    // The list was closed.
    void OnCloseUp();
    // The key value of a found lookup record. While a slot is connected the
    // control hands keys here and never re-queries.
    void OnRequestLookup(const QVariant &KeyValue);

protected:
    virtual void DoRequestRefresh();
    virtual void DoRequestLookup(const QVariant &KeyValue);
    virtual void DoBeforeLocate(QString &Text);

    void FireRequest(TRequest Request, bool &Accept) override;
    void FinishFind() override;
    void IncrementalSearch(QChar Key) override;
    void HomeKey() override;
    void BeforeDropDown() override;
    void ListClosed() override;
    void ControlEntered() override;
    void ControlLeft() override;
    bool AutoFindReady() const override;
    bool FloatEditEnterToTab() const override;

private:
    void LocateFromText();
    void ApplyLookupIndex();
    void CheckSave();
    void NotifyRequestChange();

    TDBActionEvent FOnRequestInsert;
    TDBActionEvent FOnRequestPost;
    TDBActionEvent FOnRequestRefresh;
    TDBActionEvent FOnRequestDelete;
    TDBActionEvent FOnRequestChange;
    TDBLocateADOEvent FOnBeforeLocate;
    bool FMidKeyFind = false;
    QString FTableName;
};
