// A small database file for tests against the real embedded engine: one
// table made and filled (each step committed, then the file let go), and a
// connection opened on it.
#pragma once

#include "FbApi.h"
#include "FbConnection.h"

#include <QFile>
#include <QString>

#include <initializer_list>

namespace FbTestFile {

// Creates the file at path (dialect 3, default character set NONE) with the
// table createTable makes and the rows the inserts add.
inline void Create(const QString &path, const char *createTable,
                   std::initializer_list<const char *> inserts)
{
    fb::AttachOptions o;
    o.database = QFile::encodeName(path).toStdString();
    o.userName = "SYSDBA";
    o.pageSize = 4096;
    o.sqlDialect = 3;
    o.defaultCharacterSet = "NONE";
    fb::Ref<Firebird::IAttachment> a = fb::CreateEmbedded(o);
    fb::Ref<Firebird::ITransaction> t = fb::StartTransaction(a.get(), false);
    fb::ExecuteImmediate(a.get(), t.get(), createTable);
    fb::Commit(t);
    t = fb::StartTransaction(a.get(), false);
    for (const char *insert : inserts)
        fb::ExecuteImmediate(a.get(), t.get(), insert);
    fb::Commit(t);
    fb::Detach(a);
}

// Opens c on the file at path; the embedded engine checks no password.
inline void Connect(TFbConnection &c, const QString &path)
{
    c.SetDatabase(path);
    c.SetUserName(QStringLiteral("sysdba"));
    c.SetPassword(QStringLiteral("x"));
    c.SetCharacterSet(QStringLiteral("NONE"));
    c.Open();
}

} // namespace FbTestFile
