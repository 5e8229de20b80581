// The SQL query with settable text and positional parameters, against the
// real embedded engine: how named parameters are found, how values of each
// kind travel, re-opening on new values, and the errors.
#include "FbSqlQuery.h"
#include "FbTestFile.h"

#include <QTemporaryDir>
#include <QtTest>

// Qt Test runs the private slots in the order declared, after initTestCase, so every slot that
// opens a query can rely on the SCHOOLS file and the shared m_connection that initTestCase
// prepares.
class FbSqlQueryTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void splitParams_data();
    // Runs once per row of splitParams_data; each row gives the text as written, the text the
    // engine gets and the parameter names found.
    void splitParams();
    void parameterValues_data();
    void parameterValues();
    void reopensOnNewValue();
    void valuesSurviveTextChange();
    void errors();

private:
    // The file sits inside the temporary folder, so it goes when m_dir removes the folder at the
    // end of the run.
    QString database() const { return m_dir.filePath(QStringLiteral("q.fdb")); }
    QStringList column(TDataSet &ds, const QString &field);

    // m_dir is declared before m_connection, so members are destroyed in reverse order: the
    // connection goes first, and the folder holding its database file is removed after it.
    QTemporaryDir m_dir;
    TFbConnection m_connection;
};

void FbSqlQueryTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The rows are picked for the value tests: 'Smith' heads two schools, one PRINCIPAL is NULL,
    // one ROLL is NULL, NUM runs 1 to 5 without repeats, and the rolls 540, 210.5, 430 and 1 leave
    // only Aranui above 430.5.
    FbTestFile::Create(database(),
                       "CREATE TABLE SCHOOLS (NAME VARCHAR(60) CHARACTER SET NONE, "
                       "PRINCIPAL VARCHAR(60) CHARACTER SET NONE, NUM INTEGER, ROLL FLOAT)",
                       {"INSERT INTO SCHOOLS VALUES ('Aranui', 'Smith', 1, 540)",
                        "INSERT INTO SCHOOLS VALUES ('Bayview', 'Ng', 2, 210.5)",
                        "INSERT INTO SCHOOLS VALUES ('Cobham', 'Smith', 3, 430)",
                        "INSERT INTO SCHOOLS VALUES ('\xC5\x8Ctaki', 'K\xC4\x81piti', 4, NULL)",
                        "INSERT INTO SCHOOLS VALUES ('Dunstan', NULL, 5, 1)"});
    // One connection is opened here and shared by every query in the later slots.
    FbTestFile::Connect(m_connection, database());
}

QStringList FbSqlQueryTest::column(TDataSet &ds, const QString &field)
{
    QStringList out;
    // Walks from First until Eof, so the dataset is left past its last record; an empty result
    // gives an empty list.
    for (ds.First(); !ds.Eof(); ds.Next())
        out << ds.FieldByName(field)->AsString();
    return out;
}

void FbSqlQueryTest::splitParams_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("one") << "select * from T Where K = :Vlu" << "select * from T Where K = ?" << QStringList{"Vlu"};
    // A repeated name is listed again at each place it occurs, and the case of each name is kept
    // as written.
    QTest::newRow("two and a repeat") << "a=:x and b=:Y_2 or c=:x" << "a=? and b=? or c=?"
                                      << QStringList{"x", "Y_2", "x"};
    // The doubled apostrophe is part of one literal, so the second ':no' is still inside a string
    // and must not become a parameter.
    QTest::newRow("in a string") << "a = ':no' and b = 'it''s :no' and c = :yes"
                                 << "a = ':no' and b = 'it''s :no' and c = ?" << QStringList{"yes"};
    QTest::newRow("quoted identifier") << "select \":no\" from T where a=:p" << "select \":no\" from T where a=?"
                                       << QStringList{"p"};
    QTest::newRow("comments") << "a=:p -- :no\n/* :no */ b=:q" << "a=? -- :no\n/* :no */ b=?" << QStringList{"p", "q"};
    // A colon followed by a space or a digit starts no name, so the text passes through unchanged.
    QTest::newRow("no name after the colon") << "a = : b, c = :1" << "a = : b, c = :1" << QStringList{};
    // With no closing quote, everything after the opening apostrophe counts as string, so ':p' is
    // not taken as a parameter.
    QTest::newRow("unterminated string") << "a = 'open :p" << "a = 'open :p" << QStringList{};
}

void FbSqlQueryTest::splitParams()
{
    QFETCH(QString, sql);
    QFETCH(QString, engine);
    QFETCH(QStringList, names);
    const SqlParamSplit split = SplitSqlParams(sql);
    QCOMPARE(split.engineSql, engine);
    QCOMPARE(split.names, names);
}

void FbSqlQueryTest::parameterValues_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("text") << "PRINCIPAL = :Vlu" << QVariant(QStringLiteral("Smith"))
                          << QStringList{"Aranui", "Cobham"};
    QTest::newRow("text, non-ASCII") << "PRINCIPAL = :Vlu" << QVariant(QStringLiteral("Kāpiti"))
                                     << QStringList{QStringLiteral("Ōtaki")};
    // The value travels as a parameter, not as SQL text, so its apostrophes and comment marker
    // match no principal and do not break the statement: no rows.
    QTest::newRow("text with an apostrophe") << "PRINCIPAL = :Vlu" << QVariant(QStringLiteral("O'Neil'); --"))
                                             << QStringList{};
    QTest::newRow("integer") << "NUM = :Vlu" << QVariant(2) << QStringList{"Bayview"};
    // Text for an integer column is converted by the engine: '3' finds NUM 3, Cobham.
    QTest::newRow("integer as text") << "NUM = :Vlu" << QVariant(QStringLiteral("3")) << QStringList{"Cobham"};
    // Only Aranui's 540 is above 430.5: Cobham's 430 is not, and the NULL roll compares as
    // unknown.
    QTest::newRow("real") << "ROLL > :Vlu" << QVariant(430.5) << QStringList{"Aranui"};
    // PRINCIPAL = NULL is unknown for every row, so even Dunstan, whose PRINCIPAL is NULL, is not
    // returned.
    QTest::newRow("null") << "PRINCIPAL = :Vlu" << QVariant() << QStringList{};
}

void FbSqlQueryTest::parameterValues()
{
    QFETCH(QString, where);
    QFETCH(QVariant, value);
    QFETCH(QStringList, names);
    TFbSQLQuery q;
    q.SetConnection(&m_connection);
    // The three lines must stay apart when joined, or ':Vlu' would run into 'order' and become one
    // longer name.
    q.SQL() << QStringLiteral("select * from SCHOOLS") << QStringLiteral(" Where ") + where
            << QStringLiteral("order by NAME");
    // The count is known before Open, from splitting the text alone.
    QCOMPARE(q.ParamCount(), 1);
    q.SetParamValue(0, value);
    q.Open();
    QCOMPARE(column(q, QStringLiteral("NAME")), names);
}

void FbSqlQueryTest::reopensOnNewValue()
{
    TFbSQLQuery q;
    q.SetConnection(&m_connection);
    q.SQL() << QStringLiteral("select NAME from SCHOOLS where NUM >= :lo and NUM <= :hi order by NUM");
    q.SetParamByName(QStringLiteral("lo"), 2);
    // The text says ':hi', yet 'HI' is found.
    q.SetParamByName(QStringLiteral("HI"), 3); // names match in any case
    q.Open();
    QCOMPARE(column(q, QStringLiteral("NAME")), (QStringList{"Bayview", "Cobham"}));
    q.Close();
    // Index 1 is ':hi', the second name in the text; raising it to 5 makes the range NUM 2 to 5,
    // which is four rows.
    q.SetParamValue(1, 5);
    q.Open();
    QCOMPARE(q.RecordCount(), 4);
    QCOMPARE(q.FieldByName(QStringLiteral("NAME"))->DataType(), ftString);
}

// No connection is set: splitting the text and keeping values happen before the engine is
// involved.
void FbSqlQueryTest::valuesSurviveTextChange()
{
    TFbSQLQuery q;
    q.SQL() << QStringLiteral("select * from SCHOOLS where NUM = :n");
    q.SetParamValue(0, 4);
    q.SQL().clear();
    // ':n' keeps position 0, and its value is kept there; the new ':name' at position 1 starts out
    // null.
    q.SQL() << QStringLiteral("select * from SCHOOLS where NUM = :n or NAME = :name");
    QCOMPARE(q.ParamNames(), (QStringList{"n", "name"}));
    QCOMPARE(q.ParamValue(0), QVariant(4));
    QVERIFY(q.ParamValue(1).isNull());
    QCOMPARE(q.EngineSQL(), QStringLiteral("select * from SCHOOLS where NUM = ? or NAME = ?"));
}

void FbSqlQueryTest::errors()
{
    TFbSQLQuery q;
    q.SQL() << QStringLiteral("select * from SCHOOLS where NUM = :n");
    // Only index 0 exists, so index 1 is out of range.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.SetParamValue(1, 1));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.SetParamByName(QStringLiteral("m"), 1));
    // Open fails before any engine call when no connection is set, and the query stays inactive.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.Open()); // no connection
    QVERIFY(!q.Active());
    q.SetConnection(&m_connection);
    q.SQL().clear();
    q.SQL() << QStringLiteral("select * from NO_SUCH_TABLE where A = :a");
    // The engine rejects the unknown table; the error surfaces as EDatabaseError and the query
    // stays closed.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.Open());
    QVERIFY(!q.Active());
    // Text that does not convert to the column's type: the engine says so.
    q.SQL().clear();
    q.SQL() << QStringLiteral("select * from SCHOOLS where NUM = :n");
    q.SetParamValue(0, QStringLiteral("three"));
    // The engine cannot turn 'three' into an INTEGER, so Open fails and nothing is left open.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.Open());
    QVERIFY(!q.Active());
    // The same query is still usable after the failed Open: NUM = 1 returns Aranui alone.
    q.SetParamValue(0, 1);
    q.Open();
    QCOMPARE(q.RecordCount(), 1);
}

int main(int argc, char **argv)
{
    // Cleared before initTestCase makes the first attachment, so a value inherited from the
    // environment does not decide the lock folder.
    qunsetenv("FIREBIRD_LOCK");
    QCoreApplication app(argc, argv);
    FbSqlQueryTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_FbSqlQuery.moc"
