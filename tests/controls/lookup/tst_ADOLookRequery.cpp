// The lookup memo's re-query mode against the real embedded engine: a found
// key re-opens the main query on that key, as text or as a whole number;
// other key types leave the parameter unset; a main dataset that is no SQL
// query is refused with a message.
#include "ADOLook.h"
#include "FbQuery.h"
#include "FbSqlQuery.h"
#include "FbTestFile.h"
#include "LookupFixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace LookupFixture;

class ADOLookRequeryTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void requeryByKey_data();
    void requeryByKey();
    void handlerTakesPrecedence();
    void mainDatasetMustBeSqlQuery();

private:
    QString database() const { return m_dir.filePath(QStringLiteral("r.fdb")); }
    QStringList names(TDataSet &ds);

    QTemporaryDir m_dir;
    TFbConnection m_connection;
};

void ADOLookRequeryTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    FbTestFile::Create(database(),
                       "CREATE TABLE SCHOOLS (NAME VARCHAR(60) CHARACTER SET NONE, "
                       "PRINCIPAL VARCHAR(60) CHARACTER SET NONE, NUM INTEGER, ROLL FLOAT)",
                       {"INSERT INTO SCHOOLS VALUES ('Aranui', 'Smith', 1, 540)",
                        "INSERT INTO SCHOOLS VALUES ('Bayview', 'Ngata', 2, 210)",
                        "INSERT INTO SCHOOLS VALUES ('Cobham', 'Smith', 3, 430)",
                        "INSERT INTO SCHOOLS VALUES ('Dunstan', 'Lee', 4, 1)"});
    FbTestFile::Connect(m_connection, database());
}

QStringList ADOLookRequeryTest::names(TDataSet &ds)
{
    QStringList out;
    const int f = ds.FieldByName(QStringLiteral("NAME"))->Index();
    for (int row = 0; row < ds.RecordCount(); ++row)
        out << ds.DisplayTextAt(row, f);
    out.sort();
    return out;
}

namespace {

// The main query on every school and the lookup on them by principal, each
// open with a data source, and a memo bound to both on the given key field.
struct Schools
{
    Schools(TFbConnection &connection, const QString &keyField, QWidget *memoParent = nullptr)
        : memo(new TADOLookup(memoParent))
    {
        main.SetConnection(&connection);
        main.SQL() << QStringLiteral("select * from SCHOOLS");
        main.Open();
        lookup.SetConnection(&connection);
        lookup.SetSQL(QStringLiteral("select * from SCHOOLS order by PRINCIPAL"));
        lookup.Open();
        mainSource.SetDataSet(&main);
        lookupSource.SetDataSet(&lookup);
        memo->SetDataSource(&mainSource);
        memo->SetDataField(QStringLiteral("PRINCIPAL"));
        memo->SetLookupSource(&lookupSource);
        memo->SetKeyField(keyField);
        memo->SetTableName(QStringLiteral("SCHOOLS"));
    }
    // The memo goes first, while the datasets and sources it is bound to stand.
    ~Schools() { delete memo; }

    TFbSQLQuery main;
    TFbQuery lookup;
    TDataSource mainSource;
    TDataSource lookupSource;
    TADOLookup *memo;
};

} // namespace

void ADOLookRequeryTest::requeryByKey_data()
{
    QTest::addColumn<QString>("keyField");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("text key") << "PRINCIPAL" << "sm" << QStringList{"Aranui", "Cobham"};
    QTest::newRow("integer key") << "NUM" << "ng" << QStringList{"Bayview"};
    QTest::newRow("float key: no value") << "ROLL" << "le" << QStringList{};
}

void ADOLookRequeryTest::requeryByKey()
{
    QFETCH(QString, keyField);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    FakeClock clock;
    QWidget w;
    Schools s(m_connection, keyField, &w);
    s.memo->SetIncFind(true);
    w.show();
    QApplication::setActiveWindow(&w);
    s.memo->setFocus();
    QTest::keyClicks(s.memo, typed);
    QVERIFY(s.main.Active());
    QCOMPARE(s.main.SQL(), (QStringList{QStringLiteral("select * from SCHOOLS"),
                                        QStringLiteral(" Where ") + keyField + QStringLiteral(" = :Vlu")}));
    QCOMPARE(names(s.main), expected);
    if (!expected.isEmpty())
        QCOMPARE(s.memo->text(), s.lookup.FieldByName(QStringLiteral("PRINCIPAL"))->AsString());
}

void ADOLookRequeryTest::handlerTakesPrecedence()
{
    Schools s(m_connection, QStringLiteral("NUM"));
    QList<QVariant> keys;
    connect(s.memo, &TADOLookup::OnRequestLookup, this, [&](const QVariant &k) { keys << k; });
    s.lookup.First(); // Lee, school 4
    s.memo->DoFindOnDataTable();
    QCOMPARE(keys.size(), 1);
    QCOMPARE(keys.first().toInt(), 4);
    QCOMPARE(s.main.RecordCount(), 4); // not re-queried
}

void ADOLookRequeryTest::mainDatasetMustBeSqlQuery()
{
    Directory d;
    RecordingMessages messages;
    FakeClock clock;
    QWidget w;
    auto *memo = new TADOLookup(&w);
    memo->SetDataSource(d.mainSource.get());
    memo->SetDataField(QStringLiteral("Principal"));
    memo->SetLookupSource(d.lookupSource.get());
    memo->SetKeyField(QStringLiteral("Principal"));
    memo->SetTableName(QStringLiteral("SCHOOLS"));
    memo->SetIncFind(true);
    w.show();
    QApplication::setActiveWindow(&w);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_K);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.shown.first().contains(QStringLiteral("no SQL query")));
    QVERIFY(d.main->Active()); // left as it was
    QCOMPARE(d.main->RecordCount(), kSchoolCount);
}

int main(int argc, char **argv)
{
    qunsetenv("FIREBIRD_LOCK");
    QApplication app(argc, argv);
    ADOLookRequeryTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ADOLookRequery.moc"
