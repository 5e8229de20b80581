// The principal field over the program's own data file: a lookup memo on
// Principal with the data module's principal list as its lookup source.
// Typing the first letters of a principal moves the list to that principal
// and, through the data module, the main query to that principal's school;
// the drop-down list does the same.
#include "ADOLook.h"
#include "Datamodule.h"
#include "LookupFixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace LookupFixture;

class ADOLookDataTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void typedPrefixMovesBothQueries();
    void listMovesBothQueries();
    void detailFieldFollowsGrid();

private:
    QString principalAt(int row) const;
    // The first principal of the list's order starting with the prefix, in
    // any case, and the first school of the main order that has them.
    QString firstPrincipal(const QString &prefix) const;
    QString firstSchoolOf(const QString &principal) const;

    QTemporaryDir m_dir;
    std::unique_ptr<TDM> m_dm;
    QWidget m_window;
    TADOLookup *m_memo = nullptr;
};

void ADOLookDataTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    RecordingMessages messages;
    m_dm = std::make_unique<TDM>(TDMSetup{m_dir.path() + QLatin1Char('/'), QStringLiteral(":/FBDBF")});
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(m_dm->QRL->Active() && m_dm->QRLlookup->Active());

    m_window.resize(400, 200);
    m_memo = new TADOLookup(&m_window);
    m_memo->setObjectName(QStringLiteral("PrincipalLkCbo"));
    m_memo->setGeometry(23, 48, 171, 21);
    m_memo->SetDataField(QStringLiteral("Principal"));
    m_memo->SetDataSource(m_dm->QRLData);
    m_memo->SetIncFind(true);
    m_memo->SetAutoFind(true);
    m_memo->SetShowFindButton(false);
    m_memo->SetLookupSource(m_dm->QRLlookupData);
    m_memo->SetLookupDisplay(QStringLiteral("Principal"));
    m_memo->SetKeyField(QStringLiteral("Principal"));
    m_memo->SetShowDualButton(true);
    m_memo->SetDropDownWidth(200);
    m_memo->Loaded();
    m_window.show();
    QApplication::setActiveWindow(&m_window);
    m_memo->setFocus();
    QCOMPARE(m_memo->PromptButton()->ButtonType(), MMStd::btIncDual);
    QCOMPARE(m_memo->accessibleName(), QStringLiteral("Principal"));
}

QString ADOLookDataTest::principalAt(int row) const
{
    TDataSet *l = m_dm->QRLlookup;
    return l->DisplayTextAt(row, l->FieldByName(QStringLiteral("Principal"))->Index());
}

QString ADOLookDataTest::firstPrincipal(const QString &prefix) const
{
    for (int row = 0; row < m_dm->QRLlookup->RecordCount(); ++row)
        if (principalAt(row).startsWith(prefix, Qt::CaseInsensitive))
            return principalAt(row);
    return QString();
}

QString ADOLookDataTest::firstSchoolOf(const QString &principal) const
{
    TDataSet *q = m_dm->QRL;
    const int p = q->FieldByName(QStringLiteral("Principal"))->Index();
    const int s = q->FieldByName(QStringLiteral("SchoolName"))->Index();
    for (int row = 0; row < q->RecordCount(); ++row)
        if (q->DisplayTextAt(row, p) == principal)
            return q->DisplayTextAt(row, s);
    return QString();
}

void ADOLookDataTest::typedPrefixMovesBothQueries()
{
    FakeClock clock;
    // A principal from the middle of the list; its first four letters, typed
    // in lower case.
    const QString target = principalAt(m_dm->QRLlookup->RecordCount() / 2);
    const QString prefix = target.left(4).toLower();
    QVERIFY(prefix.size() == 4);
    const QString expected = firstPrincipal(prefix);
    QTest::keyClicks(m_memo, prefix);
    QCOMPARE(m_dm->QRLlookup->FieldByName(QStringLiteral("Principal"))->AsString(), expected);
    QCOMPARE(m_dm->QRL->FieldByName(QStringLiteral("Principal"))->AsString(), expected);
    QCOMPARE(m_dm->QRL->FieldByName(QStringLiteral("SchoolName"))->AsString(), firstSchoolOf(expected));
    QCOMPARE(m_memo->text(), expected);
    QCOMPARE(m_memo->SearchText(), prefix);
}

void ADOLookDataTest::listMovesBothQueries()
{
    m_memo->DropDown();
    QVERIFY(m_memo->ListVisible());
    QCOMPARE(m_memo->Grid()->KeyValue().toString(), m_memo->text());
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(m_memo, Qt::Key_Down);
    const QString chosen = m_memo->Grid()->SelectedItem();
    QCOMPARE(m_dm->QRLlookup->FieldByName(QStringLiteral("Principal"))->AsString(), chosen);
    QCOMPARE(m_dm->QRL->FieldByName(QStringLiteral("Principal"))->AsString(), chosen);
    QTest::keyClick(m_memo, Qt::Key_Return);
    QVERIFY(!m_memo->ListVisible());
    QCOMPARE(m_memo->text(), chosen);
    QCOMPARE(m_dm->QRL->FieldByName(QStringLiteral("SchoolName"))->AsString(), firstSchoolOf(chosen));
}

void ADOLookDataTest::detailFieldFollowsGrid()
{
    TADOLookup roll(&m_window);
    roll.SetDataSource(m_dm->QRLData);
    roll.SetDataField(QStringLiteral("SchoolRoll"));
    m_dm->QRL->First();
    QCOMPARE(roll.text(), m_dm->QRL->FieldByName(QStringLiteral("SchoolRoll"))->DisplayText());
    m_dm->QRL->MoveBy(10);
    QCOMPARE(roll.text(), m_dm->QRL->FieldByName(QStringLiteral("SchoolRoll"))->DisplayText());
    QCOMPARE(m_memo->text(), m_dm->QRL->FieldByName(QStringLiteral("Principal"))->DisplayText());
}

QTEST_MAIN(ADOLookDataTest)
#include "tst_ADOLookData.moc"
