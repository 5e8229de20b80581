// The shipped data file as the program carries it (resource FBDBF): the
// database's settings, its one table and nothing else.
#include "FbConnection.h"
#include "FbQuery.h"
#include "QrlSchema.h"
#include "QrlGenerator.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class QrlDataFileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void databaseSettings();
    void onlyTheOneTable();
    void columnsInOrder();
    void rowCount();

private:
    // Runs a query that should give exactly one row and returns its values, with string values
    // trimmed. Any other row count gives an empty list, so the caller's size check or comparison
    // fails instead of reading the wrong fields.
    QVariantList row(const QString &sql);

    // Holds the working copy for the whole run. All tests share the one connection and only read,
    // so the order they run in does not matter.
    QTemporaryDir m_dir;
    TFbConnection m_connection;
};

void QrlDataFileTest::initTestCase()
{
    const QString path = m_dir.filePath(QStringLiteral("WVQRL.FDB"));
    QVERIFY(QFile::copy(QStringLiteral(":/FBDBF"), path));
    // The copy's permissions are set here, owner read and write only, rather than kept from the
    // resource.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    m_connection.SetDatabase(path);
    m_connection.SetUserName(QStringLiteral("sysdba"));
    m_connection.SetPassword(QStringLiteral("copperfox"));
    m_connection.Open();
}

QVariantList QrlDataFileTest::row(const QString &sql)
{
    TFbQuery q;
    q.SetConnection(&m_connection);
    q.SetSQL(sql);
    q.Open();
    QVariantList values;
    // For example, zero rows or two rows both return an empty list, so QCOMPARE(db.size(), 8)
    // fails.
    if (q.RecordCount() != 1)
        return values;
    for (int i = 0; i < q.FieldCount(); ++i) {
        const QVariant v = q.Fields(i)->Value();
        // Only strings are trimmed. Firebird hands back fixed-length system names padded with
        // spaces, so "SYSDBA" compares only after trimming, while numbers pass through unchanged.
        values << (v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v);
    }
    return values;
}

void QrlDataFileTest::databaseSettings()
{
    // MON$DATABASE has one row for the attached database. The two scalar subqueries add the
    // default character set as column 6 and the count of secondary files as column 7.
    const QVariantList db = row(QStringLiteral(
        "SELECT MON$PAGE_SIZE, MON$SQL_DIALECT, MON$ODS_MAJOR, MON$FORCED_WRITES, MON$READ_ONLY, "
        "MON$OWNER, (SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE), "
        "(SELECT COUNT(*) FROM RDB$FILES) AS FILES FROM MON$DATABASE"));
    QCOMPARE(db.size(), 8);
    QCOMPARE(db[0].toInt(), 4096);
    QCOMPARE(db[1].toInt(), 3);
    QCOMPARE(db[2].toInt(), 12); // the structure Firebird 3 writes
    QCOMPARE(db[3].toInt(), 1);  // forced writes on
    QCOMPARE(db[4].toInt(), 0);  // not a read-only database
    QCOMPARE(db[5].toString(), QStringLiteral("SYSDBA"));
    // With character set NONE the engine stores text bytes without transcoding them.
    QCOMPARE(db[6].toString(), QStringLiteral("NONE"));
    QCOMPARE(db[7].toInt(), 0);  // one file, no shadow
}

void QrlDataFileTest::onlyTheOneTable()
{
    // A user relation is one whose system flag is 0 or NULL, and COALESCE makes NULL count as 0. A
    // second user table would make row() return an empty list and fail the comparison.
    const QVariantList table = row(QStringLiteral(
        "SELECT RDB$RELATION_NAME, RDB$OWNER_NAME FROM RDB$RELATIONS "
        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    QCOMPARE(table, (QVariantList{QStringLiteral("QRL"), QStringLiteral("SYSDBA")}));

    // Each scalar subquery counts one kind of user object, and RDB$DATABASE supplies the single
    // row they hang on. C2 counts only constraints on QRL. C9 leaves out domains named RDB$...,
    // which the engine creates for column definitions.
    const QVariantList others = row(QStringLiteral(
        "SELECT "
        "(SELECT COUNT(*) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0) AS C1, "
        "(SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = 'QRL') AS C2, "
        "(SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0) AS C3, "
        "(SELECT COUNT(*) FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0) AS C4, "
        "(SELECT COUNT(*) FROM RDB$FUNCTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0) AS C5, "
        "(SELECT COUNT(*) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0) AS C6, "
        "(SELECT COUNT(*) FROM RDB$EXCEPTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0) AS C7, "
        "(SELECT COUNT(*) FROM RDB$PACKAGES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0) AS C8, "
        "(SELECT COUNT(*) FROM RDB$FIELDS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
        "   AND RDB$FIELD_NAME NOT STARTING WITH 'RDB$') AS C9 "
        "FROM RDB$DATABASE"));
    QCOMPARE(others.size(), 9);
    for (int i = 0; i < others.size(); ++i)
        QVERIFY2(others[i].toInt() == 0, qPrintable(QString::number(i)));
}

void QrlDataFileTest::columnsInOrder()
{
    TFbQuery q;
    q.SetConnection(&m_connection);
    // The join fetches each column's domain for its type, length and character set. A default may
    // sit on either the column or its domain, so DF is 1 if either has one.
    q.SetSQL(QStringLiteral(
        "SELECT r.RDB$FIELD_NAME, f.RDB$FIELD_TYPE, f.RDB$FIELD_LENGTH, "
        "COALESCE(f.RDB$CHARACTER_SET_ID, 0) AS CS, COALESCE(r.RDB$NULL_FLAG, 0) AS NF, "
        "IIF(r.RDB$DEFAULT_SOURCE IS NULL AND f.RDB$DEFAULT_SOURCE IS NULL, 0, 1) AS DF "
        "FROM RDB$RELATION_FIELDS r JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
        "WHERE r.RDB$RELATION_NAME = 'QRL' ORDER BY r.RDB$FIELD_POSITION"));
    q.Open();
    // There is one record per QRL column, ordered by position, so record c + 1 must describe
    // kColumns[c].
    QCOMPARE(q.RecordCount(), qrl::kColumnCount);
    for (int c = 0; c < qrl::kColumnCount; ++c) {
        // Record numbers count from 1 here: column 0 is record 1.
        q.SetRecNo(c + 1);
        const bool text = qrl::kColumns[size_t(c)].type == qrl::Text;
        QCOMPARE(q.Fields(0)->AsString().trimmed(), QLatin1String(qrl::kColumns[size_t(c)].name));
        QCOMPARE(q.Fields(1)->AsInteger(), text ? 37 : 10); // VARCHAR : FLOAT
        // The lengths are in bytes: 255 for the text columns, which take one byte per character
        // with character set NONE, and 4 for the float columns.
        QCOMPARE(q.Fields(2)->AsInteger(), text ? 255 : 4);
        QCOMPARE(q.Fields(3)->AsInteger(), 0);              // CHARACTER SET NONE
        QCOMPARE(q.Fields(4)->AsInteger(), 0);              // nullable
        QCOMPARE(q.Fields(5)->AsInteger(), 0);              // no default
    }
}

void QrlDataFileTest::rowCount()
{
    // When row() returns an empty list, value(0) is an invalid QVariant whose toInt() is 0, so a
    // failed query cannot pass.
    QCOMPARE(row(QStringLiteral("SELECT COUNT(*) FROM QRL")).value(0).toInt(), qrl::kShippedRows);
}

QTEST_GUILESS_MAIN(QrlDataFileTest)

#include "tst_qrldatafile.moc"
