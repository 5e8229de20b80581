/*
 * Loads the directory's rows into an in-memory SQLite table and queries it, turning any failed
 * SQLite call into a std::runtime_error. The constructor creates one TEXT or REAL column per
 * generator column. Begin opens a transaction and prepares one insert that each Add binds and
 * steps, and Commit finalizes it and commits, so Add belongs between the two. Query prepares each
 * SQL text afresh and reads every column of every row.
 */
#include "SqlitePeer.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

[[noreturn]] void fail(sqlite3 *db, const char *what)
{
    throw std::runtime_error(std::string("SQLite: ") + what + ": " + sqlite3_errmsg(db));
}

} // namespace

SqlitePeer::SqlitePeer()
{
    if (sqlite3_open(":memory:", &m_db) != SQLITE_OK)
        fail(m_db, "open");
    std::string create = "CREATE TABLE QRL (";
    for (int c = 0; c < qrl::kColumnCount; ++c) {
        // Names are double-quoted and used as they stand, giving e.g. `("A" TEXT, "B" REAL)`.
        create += c ? ", \"" : "\"";
        create += qrl::kColumns[size_t(c)].name;
        create += qrl::kColumns[size_t(c)].type == qrl::Text ? "\" TEXT" : "\" REAL";
    }
    create += ')';
    exec(create.c_str());
}

SqlitePeer::~SqlitePeer()
{
    // Finalizing a null statement does nothing, so this holds whether or not Commit ran.
    sqlite3_finalize(m_insert);
    sqlite3_close(m_db);
}

std::string SqlitePeer::Version()
{
    return sqlite3_libversion();
}

void SqlitePeer::exec(const char *sql)
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(m_db, sql);
}

void SqlitePeer::Begin()
{
    exec("BEGIN");
    std::string sql = "INSERT INTO QRL VALUES (";
    for (int c = 0; c < qrl::kColumnCount; ++c)
        sql += c ? ", ?" : "?";
    sql += ')';
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &m_insert, nullptr) != SQLITE_OK)
        fail(m_db, "prepare insert");
}

void SqlitePeer::Add(const qrl::Record &row)
{
    for (int c = 0; c < qrl::kColumnCount; ++c) {
        if (qrl::kColumns[size_t(c)].type == qrl::Text) {
            const std::string &t = row.text[size_t(c)];
            // SQLITE_STATIC keeps no copy, which works because the step below runs while `row` is
            // alive; bind indices start at 1.
            sqlite3_bind_text(m_insert, c + 1, t.data(), int(t.size()), SQLITE_STATIC);
        } else {
            sqlite3_bind_double(m_insert, c + 1, double(row.number[size_t(c)]));
        }
    }
    if (sqlite3_step(m_insert) != SQLITE_DONE)
        fail(m_db, "insert");
    // Reset lets the next Add step the same statement again.
    sqlite3_reset(m_insert);
}

void SqlitePeer::Commit()
{
    sqlite3_finalize(m_insert);
    m_insert = nullptr;
    exec("COMMIT");
}

int SqlitePeer::Query(const std::string &sql, uint64_t *sink)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        fail(m_db, sql.c_str());
    const int columns = sqlite3_column_count(st);
    int rows = 0;
    uint64_t sum = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
                const unsigned char *text = sqlite3_column_text(st, c);
                const int n = sqlite3_column_bytes(st, c);
                // Text adds its byte length plus first byte: "Kaita" adds 5 + 75 = 80.
                sum += uint64_t(n) + (n ? text[0] : 0);
            } else {
                sum += uint64_t(sqlite3_column_double(st, c));
            }
        }
    }
    sqlite3_finalize(st);
    // Any end other than SQLITE_DONE is an error, raised only after the statement is finalized and
    // before *sink changes.
    if (rc != SQLITE_DONE)
        fail(m_db, sql.c_str());
    *sink += sum;
    return rows;
}

size_t SqlitePeer::MemoryUsed() const
{
    return size_t(sqlite3_memory_used());
}
