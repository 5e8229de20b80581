// A query over a Firebird connection: opening it runs its statement once and
// fetches every row into the in-memory dataset, so sorting, filtering and
// locating afterwards happen in the client and send nothing to the engine.
//
// Column types: VARCHAR and CHAR become ftString (size in bytes, the stored
// bytes kept as they are, untrimmed; an empty string stays empty), FLOAT
// becomes ftSingle, DOUBLE PRECISION ftFloat, SMALLINT, INTEGER and BIGINT
// ftSmallint, ftInteger and ftLargeint (ftFloat when they carry a scale).
// A column of any other type raises EDatabaseError when the query opens.
#pragma once

#include "DataSet.h"

#include <QPointer>

class TFbConnection;

class TFbQuery : public TDataSet
{
    Q_OBJECT
public:
    explicit TFbQuery(QObject *parent = nullptr);

    TFbConnection *Connection() const { return m_connection; }
    void SetConnection(TFbConnection *connection) { m_connection = connection; }
    // The statement text, sent as it is (SQL dialect 3); set while closed.
    QString SQL() const { return m_sql; }
    void SetSQL(const QString &sql) { m_sql = sql; }

protected:
    void InternalOpen() override;

private:
    QPointer<TFbConnection> m_connection;
    QString m_sql;
};
