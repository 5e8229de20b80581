// The Firebird access layer against the real embedded engine: how result
// columns become fields, what the values look like, the read-only embedded
// connection, and the errors the engine reports.
#include "FbApi.h"
#include "FbConnection.h"
#include "FbEnvironment.h"
#include "FbQuery.h"
#include "FbTestFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// Each data test makes its own TFbConnection on the file built in initTestCase, rather than
// sharing one connection across slots.
class FirebirdTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lockFolderIsPrivateAndUsed();
    void columnsBecomeFields_data();
    void columnsBecomeFields();
    void valuesArriveUnchanged();
    void statementRunsAsWritten();
    void attachmentIsEmbedded();
    void transactionIsReadOnly();
    void engineErrors_data();
    void engineErrors();
    void badStatementLeavesQueryClosed();

private:
    QString database() const { return m_dir.filePath(QStringLiteral("t.fdb")); }
    // Opens a query on c with sql; a failing Open throws before the query is returned, and the
    // caller owns the result.
    std::unique_ptr<TFbQuery> open(TFbConnection &c, const QString &sql);

    QTemporaryDir m_dir;
};

void FirebirdTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Row order by name: '' < 'Bee ' < 'ant' < 'Ōtaki' (bytes).
    FbTestFile::Create(
        database(),
        "CREATE TABLE T (\"Name\" VARCHAR(255) CHARACTER SET NONE, \"Code\" CHAR(5), "
        "\"F\" FLOAT, \"D\" DOUBLE PRECISION, \"S\" SMALLINT, \"I\" INTEGER, "
        "\"B\" BIGINT, \"N\" NUMERIC(9,2))",
        {"INSERT INTO T VALUES ('Bee ', 'ab', 36.84846, 1.5, -3, 70000, 5000000000, 12.34)",
         "INSERT INTO T VALUES ('\xC5\x8Ctaki \xE2\x80\x93 K\xC4\x81piti', NULL, 0, NULL, NULL, NULL, NULL, NULL)",
         "INSERT INTO T VALUES ('', '', 99, 0, 0, 0, 0, 0)",
         "INSERT INTO T VALUES ('ant', 'x', -176.4321, 0, 0, 0, 0, 0)"});
}

std::unique_ptr<TFbQuery> FirebirdTest::open(TFbConnection &c, const QString &sql)
{
    // The connection and the text are set before Open, which needs both.
    auto q = std::make_unique<TFbQuery>();
    q->SetConnection(&c);
    q->SetSQL(sql);
    q->Open();
    return q;
}

void FirebirdTest::lockFolderIsPrivateAndUsed()
{
    // main() cleared FIREBIRD_LOCK, so the first attachment (initTestCase)
    // chose the folder.
    const QString folder = QFile::decodeName(qgetenv("FIREBIRD_LOCK"));
    // The layer records its chosen folder in FIREBIRD_LOCK, so an empty value means it never chose
    // one.
    QVERIFY(!folder.isEmpty());
    // A later call returns the folder already chosen and does not make a new one.
    QCOMPARE(EnsureFirebirdLockFolder(), folder);
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &st), 0);
    QVERIFY(S_ISDIR(st.st_mode));
    // The folder must belong to the effective user running the test.
    QCOMPARE(st.st_uid, ::geteuid());
    // The mask keeps only the nine permission bits; 0700 means read, write and search for the
    // owner and nothing for group or others.
    QCOMPARE(int(st.st_mode & 0777), 0700);
    // At least one regular file must exist there, proving the engine really used this folder.
    QVERIFY2(!QDir(folder).entryList(QDir::Files).isEmpty(), "the engine put no lock file there");
}

void FirebirdTest::columnsBecomeFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    // Size 0 means the size is not checked; FLOAT maps to ftSingle, while DOUBLE PRECISION and
    // NUMERIC(9,2) both map to ftFloat.
    QTest::newRow("varchar") << "Name" << int(ftString) << 255;
    QTest::newRow("char") << "Code" << int(ftString) << 5;
    QTest::newRow("float") << "F" << int(ftSingle) << 0;
    QTest::newRow("double") << "D" << int(ftFloat) << 0;
    QTest::newRow("smallint") << "S" << int(ftSmallint) << 0;
    QTest::newRow("integer") << "I" << int(ftInteger) << 0;
    QTest::newRow("bigint") << "B" << int(ftLargeint) << 0;
    QTest::newRow("numeric") << "N" << int(ftFloat) << 0;
}

void FirebirdTest::columnsBecomeFields()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(int, size);
    TFbConnection c;
    FbTestFile::Connect(c, database());
    auto q = open(c, QStringLiteral("SELECT * FROM T"));
    // SELECT * gives one field per column of T, eight in all.
    QCOMPARE(q->FieldCount(), 8);
    TField *f = q->FindField(name);
    QVERIFY(f);
    QCOMPARE(f->FieldName(), name); // case kept
    QCOMPARE(int(f->DataType()), type);
    // Only the two text columns are checked for size: VARCHAR(255) gives 255 and CHAR(5) gives 5.
    if (size)
        QCOMPARE(f->Size(), size);
}

void FirebirdTest::valuesArriveUnchanged()
{
    TFbConnection c;
    FbTestFile::Connect(c, database());
    auto q = open(c, QStringLiteral("SELECT * FROM T ORDER BY \"Name\""));
    // Every inserted row is returned, and RecordCount reports all four.
    QCOMPARE(q->RecordCount(), 4);

    q->First(); // ''
    QVERIFY(!q->FieldByName("Name")->IsNull());
    // An empty VARCHAR is a value, not NULL, and reads as an empty string.
    QCOMPARE(q->FieldByName("Name")->AsString(), QString());
    QCOMPARE(q->FieldByName("Code")->AsString(), QStringLiteral("     ")); // CHAR keeps its padding
    // 99 shows with no decimal part.
    QCOMPARE(q->FieldByName("F")->DisplayText(), QStringLiteral("99"));

    q->Next();
    QCOMPARE(q->FieldByName("Name")->AsString(), QStringLiteral("Bee ")); // untrimmed
    // The FLOAT column is compared as a single-precision float, and its display text repeats the
    // digits as inserted.
    QCOMPARE(q->FieldByName("F")->Value().toFloat(), 36.84846f);
    QCOMPARE(q->FieldByName("F")->DisplayText(), QStringLiteral("36.84846"));
    QCOMPARE(q->FieldByName("S")->AsInteger(), -3);
    QCOMPARE(q->FieldByName("I")->AsInteger(), 70000);
    // 5000000000 is beyond the 32-bit range, so it is read through toLongLong.
    QCOMPARE(q->FieldByName("B")->Value().toLongLong(), Q_INT64_C(5000000000));
    // NUMERIC(9,2) arrives as a floating-point value; QCOMPARE on doubles allows for rounding, so
    // 12.34 matches.
    QCOMPARE(q->FieldByName("N")->AsFloat(), 12.34);

    q->Next();
    QCOMPARE(q->FieldByName("Name")->AsString(), QStringLiteral("ant"));
    QCOMPARE(q->FieldByName("F")->DisplayText(), QStringLiteral("-176.4321"));

    q->Next(); // the non-ASCII name sorts last: its first byte is above ASCII
    QCOMPARE(q->FieldByName("Name")->AsString(), QStringLiteral(u"Ōtaki – Kāpiti"));
    // This row's Code was inserted as NULL, unlike the empty Code of the first row, which reads as
    // five spaces.
    QVERIFY(q->FieldByName("Code")->IsNull());
    QVERIFY(q->FieldByName("D")->IsNull());
}

void FirebirdTest::statementRunsAsWritten()
{
    TFbConnection c;
    FbTestFile::Connect(c, database());
    // The text has a line break and a quoted column name; sorting by F gives -176.4321 (ant), 0
    // (the non-ASCII row), 36.84846 (Bee) and 99 (the empty name).
    auto q = open(c, QStringLiteral("SELECT * FROM T\nORDER BY \"F\""));
    QStringList order;
    for (q->First(); !q->Eof(); q->Next())
        order << q->FieldByName("Name")->AsString();
    QCOMPARE(order, (QStringList{QStringLiteral("ant"), QStringLiteral(u"Ōtaki – Kāpiti"),
                                 QStringLiteral("Bee "), QString()}));
}

void FirebirdTest::attachmentIsEmbedded()
{
    TFbConnection c;
    FbTestFile::Connect(c, database());
    auto q = open(c, QStringLiteral(
        "SELECT a.MON$REMOTE_PROTOCOL, RDB$GET_CONTEXT('SYSTEM', 'NETWORK_PROTOCOL') AS P, "
        "RDB$GET_CONTEXT('SYSTEM', 'CLIENT_ADDRESS') AS A "
        "FROM MON$ATTACHMENTS a WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    // CURRENT_CONNECTION picks this attachment's own row in MON$ATTACHMENTS.
    QCOMPARE(q->RecordCount(), 1);
    // All three columns must be NULL: no remote protocol, network protocol or client address is
    // recorded for this attachment. The failure message shows any value that was found.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(q->Fields(i)->IsNull(), qPrintable(q->Fields(i)->AsString()));
}

void FirebirdTest::transactionIsReadOnly()
{
    TFbConnection c;
    FbTestFile::Connect(c, database());
    try {
        // Runs straight on the connection's attachment and transaction, so the write is refused by
        // the engine itself rather than by the query layer.
        fb::ExecuteImmediate(c.Attachment(), c.Transaction(), "DELETE FROM T");
        QFAIL("a write went through");
    } catch (const EFirebirdError &e) {
        // The error must carry the engine's read-only transaction code, not just any failure.
        QVERIFY(e.HasEngineCode(isc_read_only_trans));
    }
    // The refused DELETE removed nothing, and the connection can still run a query: all four rows
    // remain.
    auto q = open(c, QStringLiteral("SELECT * FROM T"));
    QCOMPARE(q->RecordCount(), 4);
}

void FirebirdTest::engineErrors_data()
{
    QTest::addColumn<QString>("file");
    // The test checks isNull, not isEmpty: QByteArray() writes no file, while QByteArray("") is
    // not null, so the "empty file" row still creates a zero-length file.
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<bool>("missing");
    QTest::newRow("no file") << "absent.fdb" << QByteArray() << true;
    // 8192 bytes of 'x': a file that exists but holds no database.
    QTest::newRow("not a database") << "junk.fdb" << QByteArray(8192, 'x') << false;
    QTest::newRow("empty file") << "empty.fdb" << QByteArray("") << false;
}

void FirebirdTest::engineErrors()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, missing);
    const QString path = m_dir.filePath(file);
    if (!content.isNull()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The QFile closes when it leaves this block, so the content is on disk before Connect
        // tries the file.
        f.write(content);
    }
    TFbConnection c;
    try {
        FbTestFile::Connect(c, path);
        QFAIL("the attachment succeeded");
    } catch (const EFirebirdError &e) {
        QCOMPARE(e.ClassName(), QStringLiteral("EFirebirdError"));
        // Only the absent file counts as missing; junk or empty content is a different engine
        // error.
        QCOMPARE(e.IsMissingFile(), missing);
        QVERIFY(!e.Message().isEmpty());
        // For a missing file, the message must name the full path that was tried.
        if (missing)
            QVERIFY2(e.Message().contains(path), qPrintable(e.Message()));
    }
    // The failed attachment must leave the connection closed.
    QVERIFY(!c.Connected());
}

void FirebirdTest::badStatementLeavesQueryClosed()
{
    TFbConnection c;
    FbTestFile::Connect(c, database());
    TFbQuery q;
    q.SetConnection(&c);
    q.SetSQL(QStringLiteral("SELECT * FROM NO_SUCH_TABLE"));
    // An unknown table is an engine error, so EFirebirdError is thrown.
    QVERIFY_THROWS_EXCEPTION(EFirebirdError, q.Open());
    QVERIFY(!q.Active());

    TFbQuery unconnected;
    unconnected.SetSQL(QStringLiteral("SELECT * FROM T"));
    // Without a connection, Open fails before reaching the engine, with EDatabaseError.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, unconnected.Open());
    QVERIFY(!unconnected.Active());
}

int main(int argc, char **argv)
{
    // Let the layer choose the lock folder itself.
    qunsetenv("FIREBIRD_LOCK");
    QCoreApplication app(argc, argv);
    FirebirdTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_firebird.moc"
