// Data sources and data links: how controls follow a dataset.
//
// A TDataSource names one dataset; any number of TDataLink objects attach to
// a source and receive the dataset's notices (opened or closed, records
// changed, cursor scrolled, editing started or ended, values wanted before a
// post). A link keeps a window of up to BufferCount consecutive records of
// the view that always contains the current record, for controls that show
// several rows at once.
#pragma once

#include "DataSet.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class TDataLink;

class TDataSource : public QObject
{
    Q_OBJECT
public:
    explicit TDataSource(QObject *parent = nullptr);
    ~TDataSource() override;

    TDataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet *ds);
    bool AutoEdit() const { return m_autoEdit; }
    void SetAutoEdit(bool on) { m_autoEdit = on; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    TDataSetState State() const;
    // Puts the dataset into edit state when AutoEdit allows it.
    void Edit();

    // Handlers the owner may set. Like the links' callbacks these are the
    // data layer's plumbing to the one object that owns the source, not
    // component events: see docs/ARCHITECTURE.md.
    std::function<void(TField *)> OnDataChange;
    std::function<void()> OnStateChange;

private:
    friend class TDataSet;
    friend class TDataLink;
    void notify(TDataEvent event, TDataEventInfo info);
    void addLink(TDataLink *l);
    void removeLink(TDataLink *l);

    QPointer<TDataSet> m_dataSet;
    bool m_autoEdit = true;
    bool m_enabled = true;
    std::vector<TDataLink *> m_links;
};

class TDataLink
{
public:
    TDataLink();
    virtual ~TDataLink();
    TDataLink(const TDataLink &) = delete;
    TDataLink &operator=(const TDataLink &) = delete;

    TDataSource *DataSource() const { return m_source; }
    void SetDataSource(TDataSource *src);
    TDataSet *DataSet() const;
    bool Active() const { return m_active; }
    bool Editing() const { return m_editing; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool r);

    // The record window. ActiveRecord is the current record's place in it;
    // writing it makes that window row the record fields read, until it is
    // written back (callers restore the old value).
    int BufferCount() const { return m_bufferCount; }
    void SetBufferCount(int n);
    int ActiveRecord() const;
    void SetActiveRecord(int i);
    int RecordCount() const; // rows in the window
    int FirstRow() const { return m_firstRow; } // view row at the window's top

    bool Edit(); // asks the source to edit; true when editing now
    void UpdateRecord(); // called by the dataset before a post

protected:
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int /*distance*/) { DataSetChanged(); }
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void RecordChanged(TField * /*field*/) {}
    virtual void EditingChanged() {}
    virtual void UpdateData() {}

private:
    friend class TDataSource;
    void dataEvent(TDataEvent event, TDataEventInfo info);
    void updateState();
    void updateWindow();

    QPointer<TDataSource> m_source;
    bool m_active = false;
    bool m_editing = false;
    bool m_readOnly = false;
    int m_bufferCount = 1;
    int m_firstRow = 0;
};

// A link to one field, for controls that show and edit a single value.
class TFieldDataLink : public TDataLink
{
public:
    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    TField *Field() const { return m_field; }
    bool CanModify() const;
    bool Modified() const { return m_modified; }
    void SetModified() { m_modified = true; } // the control's value changed
    void Reset();                          // the control shows the field again
    QObject *Control() const { return m_control; }
    void SetControl(QObject *c) { m_control = c; }

    // The owning control's side of the link (plumbing, not component events).
    std::function<void()> OnDataChange;
    std::function<void()> OnEditingChange;
    std::function<void()> OnUpdateData;
    std::function<void()> OnActiveChange;

protected:
    void ActiveChanged() override;
    void LayoutChanged() override;
    void RecordChanged(TField *field) override;
    void EditingChanged() override;
    void UpdateData() override;

private:
    void updateField();

    QString m_fieldName;
    TField *m_field = nullptr;
    QObject *m_control = nullptr;
    bool m_modified = false;
};
