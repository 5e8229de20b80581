// TVozevFindEdit: a one-line box bound to one field of a dataset, in which
// what the user types is a search. 100 ms after the last change it moves to
// the first match, filters the dataset by an expression or by a per-record
// test, or finds a record and shows the rest of its value faded after the
// typed text. When the text is cleared, or the box goes away, the dataset
// gets back the filter state it had before.
#pragma once

#include "QuickFindBuilder.h"

#include <DataSource.h>

#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QTimer;
class TVozevFindEdit;

// Decides whether a record passes in vfsCustomFilter; may clear Accept.
using TVozevCustomFilterEvent =
    std::function<void(TVozevFindEdit *Sender, TDataSet *Dataset, bool &Accept)>;

class TVozevFindEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int LookAheadFade READ LookAheadFade WRITE SetLookAheadFade)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(TDataSource *DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QuickFind::TVozevFindStyle FindStyle READ FindStyle WRITE SetFindStyle)
    Q_PROPERTY(QuickFind::TVozevFindMode FindMode READ FindMode WRITE SetFindMode)
    Q_PROPERTY(bool IgnoreCase READ IgnoreCase WRITE SetIgnoreCase)
    Q_PROPERTY(bool EscapeApostrophes READ EscapeApostrophes WRITE SetEscapeApostrophes)
    Q_PROPERTY(bool FindWithUPPER READ FindWithUPPER WRITE SetFindWithUPPER)
    Q_PROPERTY(bool LookAheadFound READ LookAheadFound)

public:
    explicit TVozevFindEdit(QWidget *parent = nullptr);
    ~TVozevFindEdit() override;

    int LookAheadFade() const { return FLookAheadFade; }
    void SetLookAheadFade(int fade);
    QString DataField() const;
    // Also sets the hint from the field, when the field resolves.
    void SetDataField(const QString &name);
    TDataSource *DataSource() const;
    // The link lets go by itself when the source is destroyed.
    void SetDataSource(TDataSource *source);
    TVozevFindStyle FindStyle() const { return FFindStyle; }
    // vfsNavigate forces FindMode to vfmFirstPos.
    void SetFindStyle(TVozevFindStyle style);
    TVozevFindMode FindMode() const { return FFindMode; }
    // Ignored (stays vfmFirstPos) while FindStyle is vfsNavigate.
    void SetFindMode(TVozevFindMode mode);
    bool IgnoreCase() const { return FIgnoreCase; }
    void SetIgnoreCase(bool on);
    bool EscapeApostrophes() const { return FEscapeApostrophes; }
    void SetEscapeApostrophes(bool on);
    bool FindWithUPPER() const { return FFindWithUPPER; }
    void SetFindWithUPPER(bool on);
    // Whether the last search found anything.
    bool LookAheadFound() const { return FLookAheadFound; }

    // The record test of vfsCustomFilter: its handler answers through Accept.
    TVozevCustomFilterEvent OnCustomFilter() const { return FCustomFilter; }
    void SetOnCustomFilter(TVozevCustomFilterEvent handler) { FCustomFilter = std::move(handler); }

    // The regional formats numbers and dates are read in; the system's by default.
    QuickFind::RegionalSettings FormatSettings() const { return FFormatSettings; }
    void SetFormatSettings(const QuickFind::RegionalSettings &settings) { FFormatSettings = settings; }

    // The text being searched for: the box's text, or after a unique match
    // in vfsFilter the whole value of that record.
    QString SearchText() const { return FSearchText; }
    // The field text of the record a look-ahead search found.
    QString LookAheadText() const { return FLookAheadText; }
    // Whether a change is waiting for its search.
    bool SearchPending() const;
    // The single-shot timer that runs the search once typing pauses; each
    // change restarts it. Exposed so that a caller (or a test) can read its
    // pace or fire it instead of waiting.
    QTimer *SearchDelayTimer() const { return FTimer; }
    // Whether the found value is drawn over the box.
    bool LookAheadShown() const { return FLookAheadShown; }
    // The colour the rest of a look-ahead value is drawn in.
    QColor LookAheadColor() const;

    // Searches for text at once; the box keeps its own text. Dataset errors
    // the search does not swallow reach the caller.
    void Find(const QString &text);
    // Stops a pending search, forgets the search text and gives the dataset
    // back its own filter state. The box's text and the dataset's Filter stay.
    void ClearSearch();
    // As ClearSearch, and the dataset's filter is switched off and emptied.
    void ClearFilter();

    // The record filter the edit installs on the dataset.
    void FilterRecord(TDataSet &dataSet, bool &accept);

signals:
    // After every change of the text, once it is normalised.
    void OnChange();
    // After a search has acted on the dataset.
    void OnChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void TextChanged();
    void TimerTick();
    void RunSearch();
    void HookFilterRecord();
    bool Hooked() const;
    void GiveBackFilterState(TDataSet &ds);
    void RunFilter(TDataSet &ds, TField &field);
    void ApplyExpression(TDataSet &ds, const QuickFind::FilterOutcome &filter);
    void RunLookAhead(TDataSet &ds, TField &field, bool locate);
    void PaintLookAhead();
    void HideLookAhead();
    void Changed();
    TFilterRecordEvent OwnHandler();

    // The record test of the search in place, prepared once rather than for
    // every record: the field resolved and the key upper-cased. It is
    // prepared again when the search or its settings change, and forgotten
    // when the dataset opens or closes (its fields may be new ones) or the
    // edit is given another field.
    struct PreparedTest
    {
        QPointer<TDataSet> dataSet;
        QString searchText;
        TVozevFindStyle style = vfsNavigate;
        TVozevFindMode mode = vfmFirstPos;
        bool ignoreCase = true;
        bool custom = false;
        int field = -1; // -1: the dataset has no such field
        QuickFind::RecordTest test = QuickFind::RecordTest::Reject;
        std::optional<TDataSet::TextKey> key;
    };
    const PreparedTest &PreparedRecordTest(TDataSet &ds);

    QTimer *FTimer;
    bool FOldFiltered = false;
    TFilterRecordEvent FOldFilterRecord;
    QString FOldFilter;
    std::unique_ptr<TFieldDataLink> FDataLink;
    bool FIgnoreCase = true;
    bool FEscapeApostrophes = false;
    bool FFindWithUPPER = false;
    TVozevFindMode FFindMode = vfmFirstPos;
    TVozevFindStyle FFindStyle = vfsNavigate;
    QString FSearchText;
    QString FLookAheadText;
    bool FLookAheadFound = false;
    int FLookAheadFade = 40;
    TVozevCustomFilterEvent FCustomFilter;
    QuickFind::RegionalSettings FFormatSettings;

    // What PaintLookAhead put over the box, drawn until the text changes.
    bool FLookAheadShown = false;
    QString FShownSearchText;
    QString FShownRest;

    std::optional<PreparedTest> FPreparedTest;
};
