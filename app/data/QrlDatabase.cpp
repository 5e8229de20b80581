/*
 * Builds the data file under a temporary ".part" name. It creates the file through the embedded
 * engine with forced writes off, creates the table in its own transaction, and inserts generated
 * rows in batches. It then detaches and reattaches once with forced writes on. Finally it renames
 * the file over the target. An engine failure removes the partial file and rethrows the same
 * exception.
 */
#include "QrlDatabase.h"

#include "FbApi.h"
#include "QrlGenerator.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

using namespace Firebird;

namespace qrl {

namespace {

// Rows per transaction, so a large table does not pile up in one.
constexpr int kRowsPerCommit = 20000;

// Prepares one INSERT with a parameter per column and lays out a single message buffer from its
// input metadata. Each row rewrites that buffer before it is executed.
void insertRows(IAttachment *attachment, int rows)
{
    fb::Status status;
    fb::Ref<ITransaction> transaction = fb::StartTransaction(attachment, false);

    std::string sql = "INSERT INTO QRL VALUES (";
    for (int i = 0; i < kColumnCount; ++i)
        sql += i ? ", ?" : "?";
    sql += ')';
    // The 3 is the SQL dialect, the same one the file is created with.
    fb::Ref<IStatement> insert(attachment->prepare(&status, transaction.get(), unsigned(sql.size()),
                                                   sql.c_str(), 3,
                                                   IStatement::PREPARE_PREFETCH_METADATA));
    fb::Ref<IMessageMetadata> meta(insert->getInputMetadata(&status));
    std::vector<unsigned char> buffer(meta->getMessageLength(&status));
    std::vector<unsigned> offsets(kColumnCount);
    std::vector<unsigned> lengths(kColumnCount);
    for (unsigned i = 0; i < unsigned(kColumnCount); ++i) {
        offsets[i] = meta->getOffset(&status, i);
        lengths[i] = meta->getLength(&status, i);
        // The row loop never touches the null indicators, so every value, including an empty text,
        // is sent as not null.
        const short notNull = 0;
        std::memcpy(buffer.data() + meta->getNullOffset(&status, i), &notNull, sizeof notNull);
    }

    const Generator generator(rows);
    Record record;
    for (int row = 0; row < rows; ++row) {
        generator.Fill(row, record);
        for (int c = 0; c < kColumnCount; ++c) {
            unsigned char *at = buffer.data() + offsets[size_t(c)];
            // A text slot gets a two-byte length followed by the characters. A value longer than
            // the column throws instead of being cut, which aborts the whole file. A number slot
            // receives a float's bytes as they are.
            if (kColumns[size_t(c)].type == Text) {
                const std::string &t = record.text[size_t(c)];
                if (t.size() > lengths[size_t(c)])
                    throw std::runtime_error("value too long for column " + std::string(kColumns[size_t(c)].name));
                const unsigned short n = static_cast<unsigned short>(t.size());
                std::memcpy(at, &n, sizeof n);
                std::memcpy(at + sizeof n, t.data(), t.size());
            } else {
                std::memcpy(at, &record.number[size_t(c)], sizeof(float));
            }
        }
        insert->execute(&status, transaction.get(), meta.get(), buffer.data(), nullptr, nullptr);
        // Commits every 20000 rows, but not after the last row, which the final commit covers.
        // With 40000 rows, the commit after row 20000 opens a new transaction and row 40000 is
        // left to the end, so no empty transaction is started.
        if ((row + 1) % kRowsPerCommit == 0 && row + 1 < rows) {
            fb::Commit(transaction);
            transaction = fb::StartTransaction(attachment, false);
        }
    }
    insert->free(&status);
    insert.take();
    fb::Commit(transaction);
}

} // namespace

void WriteDatabase(const std::string &path, int rows)
{
    const std::string part = path + ".part";
    // Clears a leftover from an earlier failed run. A remove that fails because there is nothing
    // to remove is ignored.
    std::remove(part.c_str());

    fb::AttachOptions options;
    options.database = part;
    options.userName = "SYSDBA";
    options.pageSize = 4096;
    options.sqlDialect = 3;
    options.defaultCharacterSet = "NONE";
    options.forcedWrites = 0; // on again below, once the rows are in

    try {
        fb::Ref<IAttachment> attachment = fb::CreateEmbedded(options);
        {
            fb::Ref<ITransaction> ddl = fb::StartTransaction(attachment.get(), false);
            fb::ExecuteImmediate(attachment.get(), ddl.get(), CreateTableStatement());
            fb::Commit(ddl);
        }
        insertRows(attachment.get(), rows);
        fb::Detach(attachment);

        // This second attachment exists only to switch forced writes on for the finished file.
        fb::AttachOptions finish;
        finish.database = part;
        finish.userName = "SYSDBA";
        finish.forcedWrites = 1;
        fb::Ref<IAttachment> again = fb::AttachEmbedded(finish);
        fb::Detach(again);
    } catch (...) {
        // The partial file never stays behind, and the caller gets the original exception.
        std::remove(part.c_str());
        throw;
    }

    if (std::rename(part.c_str(), path.c_str()) != 0) {
        // The reason is read before remove, which could change errno.
        const std::string reason = std::strerror(errno);
        std::remove(part.c_str());
        throw std::runtime_error("cannot put " + path + " in place: " + reason);
    }
}

} // namespace qrl
