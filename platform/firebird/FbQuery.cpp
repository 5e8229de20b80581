#include "FbQuery.h"

#include "FbConnection.h"

#include <cmath>
#include <cstring>

using namespace Firebird;

namespace {

struct ColumnReader
{
    unsigned type = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned length = 0;
    int scale = 0;
};

template <class T>
T readAt(const unsigned char *buffer, unsigned offset)
{
    T v;
    std::memcpy(&v, buffer + offset, sizeof v);
    return v;
}

} // namespace

TFbQuery::TFbQuery(QObject *parent)
    : TDataSet(parent)
{
}

void TFbQuery::InternalOpen()
{
    if (!m_connection || !m_connection->Connected())
        throw EDatabaseError(QStringLiteral("%1: the connection is not open").arg(objectName()));

    IAttachment *attachment = m_connection->Attachment();
    ITransaction *transaction = m_connection->Transaction();
    fb::Status status;

    const QByteArray sql = m_sql.toUtf8();
    fb::Ref<IStatement> statement(attachment->prepare(&status, transaction, unsigned(sql.size()),
                                                      sql.constData(), 3,
                                                      IStatement::PREPARE_PREFETCH_METADATA));
    fb::Ref<IMessageMetadata> meta(statement->getOutputMetadata(&status));

    ClearRecords();
    ClearFields();
    const unsigned count = meta->getCount(&status);
    std::vector<ColumnReader> columns(count);
    for (unsigned i = 0; i < count; ++i) {
        ColumnReader &c = columns[i];
        c.type = meta->getType(&status, i) & ~1u; // the low bit only says "nullable"
        c.offset = meta->getOffset(&status, i);
        c.nullOffset = meta->getNullOffset(&status, i);
        c.length = meta->getLength(&status, i);
        c.scale = meta->getScale(&status, i);
        const QString name = QString::fromUtf8(meta->getAlias(&status, i));
        switch (c.type) {
        case SQL_VARYING:
        case SQL_TEXT:
            AddField(name, ftString, int(c.length));
            break;
        case SQL_FLOAT:
            AddField(name, ftSingle);
            break;
        case SQL_DOUBLE:
            AddField(name, ftFloat);
            break;
        case SQL_SHORT:
            AddField(name, c.scale ? ftFloat : ftSmallint);
            break;
        case SQL_LONG:
            AddField(name, c.scale ? ftFloat : ftInteger);
            break;
        case SQL_INT64:
            AddField(name, c.scale ? ftFloat : ftLargeint);
            break;
        default:
            throw EDatabaseError(QStringLiteral("Column %1 has a data type (%2) that cannot be read")
                                     .arg(name)
                                     .arg(c.type));
        }
    }

    fb::Ref<IResultSet> cursor(
        statement->openCursor(&status, transaction, nullptr, nullptr, meta.get(), 0));
    std::vector<unsigned char> message(meta->getMessageLength(&status));
    const unsigned char *buf = message.data();
    int reserved = 0;
    while (cursor->fetchNext(&status, message.data()) == IStatus::RESULT_OK) {
        if (StoredRecordCount() == reserved) {
            reserved = reserved ? reserved * 2 : 4096;
            ReserveRecords(reserved);
        }
        const int r = AppendRecord();
        for (unsigned i = 0; i < count; ++i) {
            const ColumnReader &c = columns[i];
            const int f = int(i);
            if (readAt<short>(buf, c.nullOffset)) {
                SetRawValue(r, f, QVariant());
                continue;
            }
            switch (c.type) {
            case SQL_VARYING:
                SetRawText(r, f, reinterpret_cast<const char *>(buf + c.offset + 2),
                           readAt<unsigned short>(buf, c.offset));
                break;
            case SQL_TEXT:
                SetRawText(r, f, reinterpret_cast<const char *>(buf + c.offset), int(c.length));
                break;
            case SQL_FLOAT:
                SetRawFloat(r, f, readAt<float>(buf, c.offset));
                break;
            case SQL_DOUBLE:
                SetRawValue(r, f, readAt<double>(buf, c.offset));
                break;
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64: {
                const qint64 v = c.type == SQL_SHORT ? readAt<qint16>(buf, c.offset)
                                 : c.type == SQL_LONG ? readAt<qint32>(buf, c.offset)
                                                      : readAt<qint64>(buf, c.offset);
                if (c.scale)
                    SetRawValue(r, f, double(v) * std::pow(10.0, c.scale));
                else if (c.type == SQL_INT64)
                    SetRawValue(r, f, v);
                else
                    SetRawValue(r, f, int(v));
                break;
            }
            }
        }
    }
    cursor->close(&status);
    cursor.take();
    statement->free(&status);
    statement.take();
}
