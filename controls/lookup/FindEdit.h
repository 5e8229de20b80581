// TDBFindEdit: the sibling of the lookup memo (TADOLookup) whose searches
// move the main dataset itself. The same one-line data-aware memo with the
// same find and prompt buttons, float edit, popup list, keys and
// confirmations (all in TCustomDBLookupMemo), but a typed prefix, the float
// edit's text and the stepping keys move the dataset of DataSource, and a
// row picked from the popup list moves that dataset to the row's key. It
// has no re-query mode and no lookup or locate events. It is meant as a
// column's cell editor in a grid.
//
// Change requests (OnRequestChange) follow every change of the text, with
// or without the focus; one that arrives while the list is open waits for
// the list to close.
#pragma once

#include "LookupMemo.h"

class TDBFindEdit : public TCustomDBLookupMemo
{
    Q_OBJECT

public:
    // A request the handler may refuse by clearing Accept (starts true).
    using TDBActionEvent = std::function<void(TDBFindEdit *Sender, bool &Accept)>;

    explicit TDBFindEdit(QWidget *parent = nullptr);
    ~TDBFindEdit() override;

    void Navigate(MMStd::TNavigateBtn Value) override;

    // A change request arrived while the list was open and waits for it to close.
    bool NeedChange() const { return FNeedChange; }

    // --- handlers that answer ---
    TDBActionEvent OnRequestInsert() const { return FOnRequestInsert; }
    void SetOnRequestInsert(TDBActionEvent Value) { FOnRequestInsert = std::move(Value); }
    TDBActionEvent OnRequestPost() const { return FOnRequestPost; }
    void SetOnRequestPost(TDBActionEvent Value) { FOnRequestPost = std::move(Value); }
    TDBActionEvent OnRequestDelete() const { return FOnRequestDelete; }
    void SetOnRequestDelete(TDBActionEvent Value) { FOnRequestDelete = std::move(Value); }
    TDBActionEvent OnRequestChange() const { return FOnRequestChange; }
    void SetOnRequestChange(TDBActionEvent Value) { FOnRequestChange = std::move(Value); }

protected:
    void FireRequest(TRequest Request, bool &Accept) override;
    void FinishFind() override;
    void IncrementalSearch(QChar Key) override;
    void HomeKey() override;
    void ListClosing() override;
    void ListClosed() override;
    void ControlEntered() override;
    void AfterTextChange() override;

private:
    // The main dataset's sort becomes LookupIndex (a table's only).
    void ApplyLookupIndex();
    // Offers to save a pending insert, or a pending edit in emEditing.
    void CheckSave();
    void NotifyRequestChange();
    // Moves the main dataset to the key of the lookup dataset's record.
    void SyncToLookup();

    TDBActionEvent FOnRequestInsert;
    TDBActionEvent FOnRequestPost;
    TDBActionEvent FOnRequestDelete;
    TDBActionEvent FOnRequestChange;
    bool FNeedChange = false;
};

// The find edit's own parts are those of the lookup memos.
namespace FindEdit {
using TFloatEdit = ::TFloatEdit;
using TFindButton = ::TFindButton;
using TPromptButton = ::TPromptButton;
} // namespace FindEdit
