// What the two Firebird queries share once a statement is prepared: its
// output columns become the dataset's fields and every row it returns is
// fetched into the dataset's records. Column types become field types as
// FbQuery.h lists; a column of any other type raises EDatabaseError before
// any row is read.
#pragma once

#include "FbApi.h"

#include <QString>

class TDataSet;

namespace fb {

// Prepares one statement in SQL dialect 3, its output metadata fetched with it.
Ref<Firebird::IStatement> PrepareStatement(Firebird::IAttachment *attachment,
                                           Firebird::ITransaction *transaction,
                                           const QString &sql);

// Clears the dataset's fields and records, describes the statement's output
// columns as fields, runs it with the input message (none when inMeta is
// null) and appends every row. The statement is freed when all went well.
void FetchRowsInto(TDataSet &dataSet, Firebird::ITransaction *transaction,
                   Ref<Firebird::IStatement> &statement,
                   Firebird::IMessageMetadata *inMeta = nullptr,
                   unsigned char *inBuffer = nullptr);

} // namespace fb
