// The data module: writes the shipped data file next to the program at
// every start, connects to it through the embedded engine and opens the two
// queries every window reads; it also expands folder placeholders, toggles
// the main query's sort, and keeps the main query on the school the
// principal list points at.
#pragma once

#include "DataSource.h"
#include "FbConnection.h"
#include "FbQuery.h"

#include <QObject>

class TColumnEh;

// Where the module takes its files from. The defaults are the program's
// own: the executable's folder and the data file carried as a resource.
struct TDMSetup
{
    // The folder "%AppPath%" stands for, ending in its separator; empty
    // means the executable's folder.
    QString appPath;
    // The shipped data file: a resource path or a file name.
    QString dataFile = QStringLiteral(":/FBDBF");
};

class TDM : public QObject
{
    Q_OBJECT
public:
    // Runs DataModuleCreate.
    explicit TDM(QObject *parent = nullptr);
    explicit TDM(const TDMSetup &setup, QObject *parent = nullptr);
    ~TDM() override;

    TFbConnection *const FDConnection1;
    TFbQuery *const QRL;             // every school, by SchoolName
    TDataSource *const QRLData;
    TFbQuery *const QRLlookup;       // every school, by Principal
    TDataSource *const QRLlookupData;

    // The start-up sequence: write the data file, connect, open the queries.
    // A failed connection shows its message and reports the failure
    // (ConnectionFailed, OnConnectionFailed); whoever runs the program ends
    // it. A failed write shows its message and leaves the module without
    // data.
    void DataModuleCreate();

    QString ExpandEnvStrings(const QString &Astr) const;
    QString GetEnvStr(const QString &EnvKey) const;

    // Re-sorts Obj by the column's field, descending and ascending in turn
    // (one direction flag for all columns), and goes to its first record.
    // Does nothing on an empty result; any error is ignored.
    void SetSort(TDataSet *Obj, const QString &ColFieldName);
    // The same by a grid column: only its field name is read.
    void SetSort(TDataSet *Obj, const TColumnEh &Col);

    // After QRLlookup moves: QRL goes to its first row with the same
    // Principal, or stays where it is when none has it.
    void QRLlookupAfterScroll(TDataSet &DataSet);

    // Whether the last DataModuleCreate failed to connect. The constructor
    // runs it before anyone can connect to OnConnectionFailed, so the entry
    // asks this after creating the module.
    bool ConnectionFailed() const { return m_connectionFailed; }

signals:
    // DataModuleCreate could not connect; its message has been shown.
    void OnConnectionFailed(const QString &Message);

private:
    TDMSetup m_setup;
    bool m_sortedDesc = false;
    bool m_connectionFailed = false;
};

// The message shown when connecting fails: the missing-file text when the
// engine reports that the database file does not exist, otherwise the
// error's kind and text.
QString ConnectionFailureMessage(const EDatabaseError &error);

// The one data module, set by the program entry.
extern TDM *DM;
