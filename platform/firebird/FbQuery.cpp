/*
 * Opening prepares the SQL text as it is, with no parameters, on the connection's attachment and
 * transaction, and the shared fetch fills this dataset's fields and rows.
 */
#include "FbQuery.h"

#include "FbConnection.h"
#include "FbResultRows.h"

TFbQuery::TFbQuery(QObject *parent)
    : TDataSet(parent)
{
}

void TFbQuery::InternalOpen()
{
    if (!m_connection || !m_connection->Connected())
        throw EDatabaseError(QStringLiteral("%1: the connection is not open").arg(objectName()));

    fb::Ref<Firebird::IStatement> statement =
        fb::PrepareStatement(m_connection->Attachment(), m_connection->Transaction(), m_sql);
    fb::FetchRowsInto(*this, m_connection->Transaction(), statement);
}
