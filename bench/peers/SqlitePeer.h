// SQLite as a peer of the dataset: the directory's rows in an in-memory
// table of the same columns (TEXT and REAL), queried the way the popular
// SQLite browsing tools filter and sort, with a new statement per question
// and every result row read column by column.
#pragma once

#include "QrlGenerator.h"

#include <cstdint>
#include <string>

struct sqlite3;

class SqlitePeer
{
public:
    SqlitePeer();
    ~SqlitePeer();
    SqlitePeer(const SqlitePeer &) = delete;
    SqlitePeer &operator=(const SqlitePeer &) = delete;

    static std::string Version();

    // Loading: Begin, one Add a row, Commit.
    void Begin();
    void Add(const qrl::Record &row);
    void Commit();

    // Prepares `sql`, steps through every row and reads every column of it;
    // returns the number of rows. A checksum of what was read goes into
    // *sink, so no read can be left out.
    int Query(const std::string &sql, uint64_t *sink);

    size_t MemoryUsed() const;

private:
    void exec(const char *sql);

    sqlite3 *m_db = nullptr;
    struct sqlite3_stmt *m_insert = nullptr;
};
