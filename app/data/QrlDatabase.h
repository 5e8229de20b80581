// Builds a directory data file: a Firebird database (page size 4096, SQL
// dialect 3, default character set NONE, owner SYSDBA, forced writes on)
// holding the one table QRL filled with generated rows.
#pragma once

#include <string>

namespace qrl {

// Writes the file at `path` (replacing any file there only once the new one
// is complete) with `rows` rows of Generator(rows). Raises EFirebirdError
// when the engine fails and std::runtime_error when the file cannot be put
// in place.
void WriteDatabase(const std::string &path, int rows);

} // namespace qrl
