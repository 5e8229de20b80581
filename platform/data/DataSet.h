// The in-memory dataset: a table of typed records held column by column,
// a filtered and sorted view over it with a current record, and the
// notifications that keep data sources, data links and their controls in
// step. Subclasses fill the records in InternalOpen (the Firebird query does
// so from the engine); TMemDataSet is filled by its owner before opening.
#pragma once

#include "DataTypes.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TDataSet;
class TDataSource;
class FilterProgram;

// A record-filter handler. A handler carries an owner token: one made with
// Method() is owned by the object it calls, one made from a bare function
// owns itself. Handlers compare equal when they have the same owner, so a
// control can ask whether the handler in place is its own; an empty handler
// compares equal only to another empty one.
class TFilterRecordEvent
{
public:
    using Fn = std::function<void(TDataSet &, bool &)>;

    TFilterRecordEvent() = default;
    // A free-standing handler; it compares equal only to copies of itself.
    explicit TFilterRecordEvent(Fn fn);
    // A handler that belongs to owner (any object's address).
    TFilterRecordEvent(Fn fn, const void *owner);

    template <class C>
    static TFilterRecordEvent Method(C *obj, void (C::*member)(TDataSet &, bool &))
    {
        return TFilterRecordEvent([obj, member](TDataSet &ds, bool &accept) { (obj->*member)(ds, accept); },
                                  static_cast<const void *>(obj));
    }

    // The object the handler belongs to; nullptr for an empty or free-standing one.
    const void *Owner() const { return m_owner; }
    bool IsOwnedBy(const void *owner) const { return m_fn && owner && m_owner == owner; }

    explicit operator bool() const { return bool(m_fn); }
    void operator()(TDataSet &ds, bool &accept) const { m_fn(ds, accept); }
    bool operator==(const TFilterRecordEvent &o) const;
    bool operator!=(const TFilterRecordEvent &o) const { return !(*this == o); }

    // A handler is taken to change its verdicts at any time, so a dataset
    // filters every record again. Its owner may declare instead what they
    // depend on besides the record: state() captures that when the dataset
    // filters, and narrows(now, then) is true only when every record the
    // handler accepts under now it also accepted under then. The dataset
    // then tests only the records that passed last time (see SetFilter).
    using StateFn = std::function<QVariant()>;
    using NarrowsFn = std::function<bool(const QVariant &now, const QVariant &then)>;
    TFilterRecordEvent WithNarrowing(StateFn state, NarrowsFn narrows) const;
    bool DeclaresNarrowing() const { return bool(m_narrowing); }
    QVariant NarrowingState() const;
    bool Narrows(const QVariant &now, const QVariant &then) const;

private:
    struct Narrowing
    {
        StateFn state;
        NarrowsFn narrows;
    };
    Fn m_fn;
    const void *m_owner = nullptr;
    std::shared_ptr<const int> m_identity; // a free-standing handler's own token
    std::shared_ptr<const Narrowing> m_narrowing;
};

// One column of a dataset. Values are read from the dataset's record being
// read: normally the current record, or the edit buffer while editing, or a
// record a data link or the record filter has made active for a moment.
class TField
{
public:
    QString FieldName() const { return m_name; }
    TFieldType DataType() const { return m_type; }
    TFieldKind FieldKind() const { return m_kind; }
    int Size() const { return m_size; }
    int Index() const { return m_index; }
    TDataSet *DataSet() const { return m_dataSet; }

    // Changing how a field shows sends the dataset's links a layout notice.
    QString DisplayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void SetDisplayLabel(const QString &s);
    int DisplayWidth() const;
    void SetDisplayWidth(int w);
    TAlignment Alignment() const;
    void SetAlignment(TAlignment a);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool r) { m_readOnly = r; }

    bool IsNull() const;
    QVariant Value() const;       // null QVariant for NULL
    void SetValue(const QVariant &v);
    QString AsString() const;     // "" for NULL
    void SetAsString(const QString &s);
    int AsInteger() const;        // rounded; raises when the value is no number or beyond int
    void SetAsInteger(int v) { SetValue(v); }
    double AsFloat() const;
    bool AsBoolean() const;
    QString Text() const { return AsString(); }
    QString DisplayText() const { return AsString(); }
    void Clear() { SetValue(QVariant()); }

    // Whether a typed character can be part of a value of this field.
    bool IsValidChar(QChar c) const;

private:
    friend class TDataSet;
    TField(TDataSet *ds, const QString &name, TFieldType type, int size, TFieldKind kind, int index);
    void layoutChanged();

    TDataSet *m_dataSet;
    QString m_name;
    QString m_displayLabel;
    TFieldType m_type;
    TFieldKind m_kind;
    int m_size;
    int m_index;
    int m_displayWidth = -1;
    std::optional<TAlignment> m_alignment;
    bool m_readOnly = false;
};

class TDataSet : public QObject
{
    Q_OBJECT
public:
    explicit TDataSet(QObject *parent = nullptr);
    ~TDataSet() override;

    // --- structure (only while closed) ---
    TField *AddField(const QString &name, TFieldType type, int size = 0, TFieldKind kind = fkData);
    void ClearFields();

    // --- records, by storage index, independent of the view ---
    // Used to load a dataset; an open dataset shows appended records after
    // Refresh. Text is kept as UTF-8 bytes.
    void ReserveRecords(int n);
    int AppendRecord(); // a new record: text empty, FLOAT 0, other types NULL
    void AppendRecordValues(const QVariantList &values); // one value per field, in order
    void SetRawText(int record, int field, const char *utf8, int length);
    void SetRawFloat(int record, int field, float value);
    void SetRawValue(int record, int field, const QVariant &value);
    int StoredRecordCount() const;
    void ClearRecords();

    // --- open and close ---
    void Open();
    void Close();
    bool Active() const { return m_active; }
    void SetActive(bool a) { a ? Open() : Close(); }
    TDataSetState State() const { return m_state; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool r) { m_readOnly = r; }
    bool CanModify() const { return m_active && !m_readOnly; }

    // --- fields ---
    int FieldCount() const { return int(m_fields.size()); }
    TField *Fields(int i) const { return m_fields[size_t(i)].get(); }
    TField *FindField(const QString &name) const; // case-insensitive, nullptr when missing
    TField *FieldByName(const QString &name) const; // raises "Field '%s' not found"
    QList<TField *> GetFieldList(const QString &names) const; // names separated by ';'
    QVariant FieldValues(const QString &name) const { return FieldByName(name)->Value(); }
    void SetFieldValues(const QString &name, const QVariant &v) { FieldByName(name)->SetValue(v); }

    // --- navigation over the filtered, sorted view ---
    int RecordCount() const { return int(m_view.size()); }
    bool IsEmpty() const { return m_view.empty(); }
    int RecNo() const { return m_cur + 1; } // 1-based; 0 when empty
    void SetRecNo(int recNo);
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    int MoveBy(int distance); // how far the cursor really moved
    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }
    // Finds the first record of the view whose field matches the key, makes
    // it current and returns true; returns false and stays put otherwise.
    bool Locate(const QString &fieldName, const QVariant &key, TLocateOptions options = {});

    // --- filtering and sorting; each change goes to the first record ---
    // A new filter that can only pass records the last filtering passed
    // (FilterImplies, with the same record-filter handler declaring that it
    // narrows too, or none) is tested over those records alone, in their
    // order; any change of records, sort, fields or handler, and closing,
    // forgets them. Switching filtering off and on keeps them: nothing they
    // depend on has changed.
    QString Filter() const { return m_filterText; }
    void SetFilter(const QString &text);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool on);
    TFilterRecordEvent OnFilterRecord() const { return m_onFilterRecord; }
    void SetOnFilterRecord(const TFilterRecordEvent &handler);
    // "Field1;Field2:D": sort keys with ":A" ascending (the default) or ":D".
    QString IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString &names);

    // --- editing ---
    void Edit();
    void Append();
    void Insert() { Append(); }
    void Post();
    void Cancel();
    void Delete();
    void Refresh();
    void CheckBrowseMode(); // posts a pending edit
    // Asks the data links to write their controls' values into the fields.
    void UpdateRecord();

    // --- controls ---
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    // --- events ---
    using TDataSetNotifyEvent = std::function<void(TDataSet &)>;
    void SetAfterScroll(TDataSetNotifyEvent e) { m_afterScroll = std::move(e); }

    // --- random access for views over the dataset (grids, buffer windows) ---
    int CurrentRow() const { return m_cur; } // view row, -1 when empty
    // A cell of the view as it is now; empty text and a null value for a
    // row or field outside it.
    QString DisplayTextAt(int row, int field) const;
    QVariant ValueAt(int row, int field) const;
    // Makes a view row the record that fields read, without moving the
    // cursor or notifying anyone; -1 goes back to the current record.
    void SetReadRow(int row);
    int ReadRow() const;

    // --- values by storage record, for the layer's filter and views ---
    bool rawIsNull(int record, int field) const;
    QVariant rawValue(int record, int field) const;
    QString rawDisplayText(int record, int field) const;
    const char *rawTextPtr(int record, int field, int *length) const;
    float rawFloat(int record, int field) const;
    // The upper-cased text of a cell, from a copy of the column made on first use.
    const char *upperTextPtr(int record, int field, int *length) const;
    bool isTextColumn(int field) const;
    bool isFloatColumn(int field) const;
    // A whole column at once, for the filter's scans: a text column's bytes
    // (or its upper-cased copy) with its StoredRecordCount() + 1 offsets, a
    // FLOAT column's values, and whether any NULL was ever stored in it.
    void textColumn(int field, bool upper, const char **bytes, const uint32_t **offsets) const;
    const float *floatColumn(int field) const;
    bool columnHasNulls(int field) const;

    // Whether the text of a field in the record being read starts with, or
    // holds, a key: QString's startsWith or contains on AsString(), both
    // sides upper-cased when the key ignores case. A text column answers
    // from its stored bytes or its upper-cased copy without decoding; other
    // fields, the edit buffer and text no byte search can stand for (bytes
    // that are no well-formed UTF-8) are decoded and compared as QStrings.
    class TextKey
    {
    public:
        TextKey(const QString &key, bool ignoreCase, bool prefix);
        bool IgnoreCase() const { return m_ignoreCase; }
        bool Prefix() const { return m_prefix; }

    private:
        friend class TDataSet;
        QString m_key;        // upper-cased when ignoring case
        std::string m_bytes;  // its UTF-8
        bool m_ignoreCase;
        bool m_prefix;
        bool m_bytesExact;    // false for a key with a lone surrogate
    };
    bool FieldTextMatches(int field, const TextKey &key) const;

    // Bytes held per record and in all (text, numbers, view); for measuring.
    size_t MemoryUsage() const;
    // How many records the last filtering tested: every record, or fewer
    // when it narrowed the view before it; for measuring.
    int LastFilteringTested() const { return m_lastFilteringTested; }

protected:
    // Subclasses load their records here (the dataset is still closed; the
    // fields may be redefined). The default keeps what was loaded.
    virtual void InternalOpen() {}
    virtual void InternalClose() {}
    virtual void InternalRefresh() {}

private:
    friend class TField;
    friend class TDataSource;
    friend class FilterProgram;

    struct Column;
    Column &col(int field);
    const Column &col(int field) const;

    struct SortKey { int field; bool descending; };

    void checkActive() const;
    void checkClosed() const;
    void checkCanModify() const;
    void rebuildView(int keepRecord);
    void resetToFirst();
    void moveToRow(int row);
    void dataEvent(TDataEvent e, TDataEventInfo info = {});
    void doAfterScroll();
    void setState(TDataSetState s);
    bool passesFilter(int record);
    void forgetLastFiltering() { m_lastFiltering.reset(); }
    const std::vector<int> *narrowingBase(const QVariant &handlerState) const;
    std::vector<SortKey> parseSortKeys(const QString &names) const;
    int compareRecords(int a, int b) const;
    void sortOrder();
    static constexpr int kEditBuffer = -2; // the record under edit
    int readRecord() const;
    QString rawText(int record, int field) const; // a text cell, decoded
    void writeFieldValue(int field, const QVariant &v);


    std::vector<std::unique_ptr<TField>> m_fields;
    std::vector<std::unique_ptr<Column>> m_columns;
    int m_recordCount = 0;

    std::vector<int> m_order; // every record, in the current sort order
    std::vector<int> m_view;  // the records that pass the filter, in that order
    int m_cur = -1;
    int m_readRow = -1;      // -1: the current record
    int m_readOverride = -1; // a storage record the record filter is testing
    bool m_bof = true;
    bool m_eof = true;

    bool m_active = false;
    bool m_readOnly = false;
    TDataSetState m_state = dsInactive;
    std::vector<QVariant> m_editBuffer;
    int m_editRecord = -1; // the storage record under edit; -1 while inserting
    int m_rowBeforeInsert = -1;

    QString m_filterText;
    bool m_filtered = false;
    std::shared_ptr<const FilterProgram> m_filterProgram;
    TFilterRecordEvent m_onFilterRecord;
    // The last filtered view and what made it; its rows are m_view's own
    // while m_view is that view, moved here when the view is next rebuilt.
    struct LastFiltering
    {
        std::shared_ptr<const FilterProgram> program; // nullptr: the handler alone
        bool handler = false;
        QVariant handlerState;
        bool rowsInView = true;
        std::vector<int> rows;
    };
    std::optional<LastFiltering> m_lastFiltering;
    int m_lastFilteringTested = 0;
    QString m_indexFieldNames;
    std::vector<SortKey> m_sortKeys;

    int m_disableCount = 0;
    bool m_changedWhileDisabled = false;
    TDataSetState m_stateWhenDisabled = dsInactive;
    std::vector<TDataSource *> m_sources;

    TDataSetNotifyEvent m_afterScroll;
};

// A dataset its owner fills with AddField and AppendRecordValues before
// opening; editable unless made read-only.
class TMemDataSet : public TDataSet
{
    Q_OBJECT
public:
    using TDataSet::TDataSet;
};
