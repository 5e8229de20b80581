/*
 * Prepares statements and copies their result rows into a TDataSet. FetchRowsInto first records
 * where each output column sits and how to decode it, and adds a matching field. It then opens a
 * cursor into one reusable message buffer and decodes each column of every fetched row from that
 * buffer. Field i is output column i, because fields are added in column order after the dataset
 * is cleared.
 */
#include "FbResultRows.h"

#include "DataSet.h"

#include <cmath>
#include <cstring>
#include <vector>

using namespace Firebird;

namespace {

// Where one output column sits in the message buffer and how to decode it; it is filled once from
// the metadata and reused for every row.
struct ColumnReader
{
    unsigned type = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned length = 0;
    int scale = 0;
};

// Copies bytes instead of casting the pointer, so a value at any offset is read whatever its
// alignment.
template <class T>
T readAt(const unsigned char *buffer, unsigned offset)
{
    T v;
    std::memcpy(&v, buffer + offset, sizeof v);
    return v;
}

} // namespace

namespace fb {

Ref<IStatement> PrepareStatement(IAttachment *attachment, ITransaction *transaction,
                                 const QString &sql)
{
    Status status;
    const QByteArray text = sql.toUtf8();
    return Ref<IStatement>(attachment->prepare(&status, transaction, unsigned(text.size()),
                                               text.constData(), 3,
                                               IStatement::PREPARE_PREFETCH_METADATA));
}

void FetchRowsInto(TDataSet &dataSet, ITransaction *transaction, Ref<IStatement> &statement,
                   IMessageMetadata *inMeta, unsigned char *inBuffer)
{
    Status status;
    Ref<IMessageMetadata> meta(statement->getOutputMetadata(&status));

    dataSet.ClearRecords();
    dataSet.ClearFields();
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
            dataSet.AddField(name, ftString, int(c.length));
            break;
        case SQL_FLOAT:
            dataSet.AddField(name, ftSingle);
            break;
        case SQL_DOUBLE:
            dataSet.AddField(name, ftFloat);
            break;
        case SQL_SHORT:
            // A nonzero scale marks a fixed-point value, so the field is a floating type and each
            // row's value is rescaled below.
            dataSet.AddField(name, c.scale ? ftFloat : ftSmallint);
            break;
        case SQL_LONG:
            dataSet.AddField(name, c.scale ? ftFloat : ftInteger);
            break;
        case SQL_INT64:
            dataSet.AddField(name, c.scale ? ftFloat : ftLargeint);
            break;
        default:
            throw EDatabaseError(QStringLiteral("Column %1 has a data type (%2) that cannot be read")
                                     .arg(name)
                                     .arg(c.type));
        }
    }

    Ref<IResultSet> cursor(
        statement->openCursor(&status, transaction, inMeta, inBuffer, meta.get(), 0));
    // One buffer of the output message's length receives every row in turn; buf stays valid
    // because the vector is never resized.
    std::vector<unsigned char> message(meta->getMessageLength(&status));
    const unsigned char *buf = message.data();
    int reserved = 0;
    // The loop stops at the first fetch result other than RESULT_OK, which includes reaching the
    // end of the rows.
    while (cursor->fetchNext(&status, message.data()) == IStatus::RESULT_OK) {
        // Capacity grows by doubling from 4096 records: 4096 is reserved before the first row,
        // then 8192 when the 4097th row arrives. This keeps appending cheap for large results.
        if (dataSet.StoredRecordCount() == reserved) {
            reserved = reserved ? reserved * 2 : 4096;
            dataSet.ReserveRecords(reserved);
        }
        const int r = dataSet.AppendRecord();
        for (unsigned i = 0; i < count; ++i) {
            const ColumnReader &c = columns[i];
            const int f = int(i);
            // A nonzero null indicator means the column is NULL in this row, and its value bytes
            // are not read.
            if (readAt<short>(buf, c.nullOffset)) {
                dataSet.SetRawValue(r, f, QVariant());
                continue;
            }
            switch (c.type) {
            case SQL_VARYING:
                // A VARYING value starts with a two-byte length, and the bytes follow it; for
                // example, 'abc' is stored as 3 followed by abc.
                dataSet.SetRawText(r, f, reinterpret_cast<const char *>(buf + c.offset + 2),
                                   readAt<unsigned short>(buf, c.offset));
                break;
            case SQL_TEXT:
                dataSet.SetRawText(r, f, reinterpret_cast<const char *>(buf + c.offset),
                                   int(c.length));
                break;
            case SQL_FLOAT:
                dataSet.SetRawFloat(r, f, readAt<float>(buf, c.offset));
                break;
            case SQL_DOUBLE:
                dataSet.SetRawValue(r, f, readAt<double>(buf, c.offset));
                break;
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64: {
                const qint64 v = c.type == SQL_SHORT ? readAt<qint16>(buf, c.offset)
                                 : c.type == SQL_LONG ? readAt<qint32>(buf, c.offset)
                                                      : readAt<qint64>(buf, c.offset);
                // The scale is a power of ten applied to the stored integer: stored 12345 with
                // scale -2 gives 12345 × 10^-2 = 123.45.
                if (c.scale)
                    dataSet.SetRawValue(r, f, double(v) * std::pow(10.0, c.scale));
                else if (c.type == SQL_INT64)
                    dataSet.SetRawValue(r, f, v);
                else
                    dataSet.SetRawValue(r, f, int(v));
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

} // namespace fb
