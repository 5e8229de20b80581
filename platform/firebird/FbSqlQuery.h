// A query whose statement is a list of SQL lines that may name parameters
// (":Name"), set by position or by name before it opens. Each opening runs
// the statement through the engine with the parameters' current values and
// fetches every row into the dataset, so closing, changing the text or the
// values and opening again re-queries.
//
// Parameter values travel as what they are: whole numbers as BIGINT,
// fractions as DOUBLE PRECISION, everything else as text (the engine
// converts to the column's type), and a null value as NULL.
#pragma once

#include "DataSet.h"
#include "FbConnection.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <vector>

class TFbSQLQuery : public TDataSet
{
    Q_OBJECT
public:
    explicit TFbSQLQuery(QObject *parent = nullptr);
    ~TFbSQLQuery() override;

    TFbConnection *Connection() const { return m_connection; }
    void SetConnection(TFbConnection *connection) { m_connection = connection; }

    // The statement's lines, joined by line breaks when it runs.
    QStringList &SQL() { return m_sql; }
    const QStringList &SQL() const { return m_sql; }

    // The parameters the text names, in the order they appear (a name used
    // twice is two parameters). Values set before a change of the text are
    // kept for parameters of the same name.
    int ParamCount() const;
    QStringList ParamNames() const;
    QVariant ParamValue(int index) const;
    // Raises EDatabaseError for an index out of range or an unknown name.
    void SetParamValue(int index, const QVariant &value);
    void SetParamByName(const QString &name, const QVariant &value);

    // The statement as the engine receives it: parameters become "?".
    QString EngineSQL() const;

protected:
    void InternalOpen() override;

private:
    struct Param
    {
        QString name;
        QVariant value;
    };
    void syncParams() const;

    QPointer<TFbConnection> m_connection;
    QStringList m_sql;
    mutable bool m_parsed = false;
    mutable QString m_parsedText;
    mutable QString m_engineSql;
    mutable std::vector<Param> m_params;
};

// Splits a statement into the text the engine runs (each ":Name" replaced by
// "?") and the names in order. Names inside quoted strings, quoted
// identifiers and comments are left alone.
struct SqlParamSplit
{
    QString engineSql;
    QStringList names;
};
SqlParamSplit SplitSqlParams(const QString &sql);
