// The data module against the real embedded engine and the shipped data
// file: deployment at start, the two queries, the failures, the sort toggle
// and the principal follow-up.
#include "AppFixture.h"
#include "ColumnsEh.h"
#include "Datamodule.h"
#include "QrlGenerator.h"
#include "SaveResource.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <csignal>
#include <map>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The name the data file must have in the folder, as every test compares it.
const QString kDataFile = QStringLiteral("WVQRL.FDB");

QByteArray shippedBytes()
{
    QFile f(QStringLiteral(":/FBDBF"));
    // Returns an empty array if the resource cannot be opened, which initTestCase rejects.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives 0 when stat fails. The inode tells a file replaced by rename from one rewritten in place.
ino_t inodeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The column's texts in the dataset's current order.
QStringList columnTexts(TDataSet *ds, const QString &field)
{
    const int f = ds->FieldByName(field)->Index();
    QStringList out;
    // Rows are read by index in the dataset's current order, sort and filter included, as display
    // text.
    for (int row = 0; row < ds->RecordCount(); ++row)
        out << ds->DisplayTextAt(row, f);
    return out;
}

// Only spaces are removed from the end. For example, "Mr A B " becomes "Mr A B".
QByteArray rightTrimmed(QByteArray b)
{
    while (b.endsWith(' '))
        b.chop(1);
    return b;
}

// File permissions bind root as well while this lives (root's own checks
// are switched off for this thread through its file-system user id).
class Unprivileged
{
public:
    Unprivileged()
    {
        // Only the file-system IDs change and the effective user ID stays 0, which is why the
        // destructor's geteuid test still sees root. A non-root user is left as is.
        if (::geteuid() == 0) {
            ::setfsgid(65534);
            ::setfsuid(65534);
        }
    }
    ~Unprivileged()
    {
        if (::geteuid() == 0) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
};

// Files of this process cannot grow past `bytes` while this lives, as on a
// full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
        // process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered and the hard limit is kept, which is what lets the
        // destructor raise it back.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    // The limit and handler in force before, which the destructor puts back.
    rlimit m_old;
    void (*m_oldHandler)(int);
};

} // namespace

class DataModuleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartInEmptyFolder();
    void nextStartReplacesDataFile_data();
    void nextStartReplacesDataFile();
    void rowsArriveAsStored();
    void mainQueryOrder();
    void lookupQueryOrder();
    void displayTexts();
    void startsOnFirstSchoolOfLowestPrincipal();
    void principalListMovesMainQuery();
    void damagedDataFile_data();
    void damagedDataFile();
    void connectionMessages();
    void readOnlyFolderKeepsPreviousFile();
    void fullDiskKeepsPreviousFile();
    void sortAlternatesAcrossColumns();
    void sortStandsStillOnEmptyResult();

private:
    QString folder() const { return m_dir->path() + QLatin1Char('/'); }
    // Each module copies the data file out of the FBDBF resource into the test's own folder.
    TDMSetup setup() const { return TDMSetup{folder(), QStringLiteral(":/FBDBF")}; }

    // A fresh folder is made for each test in init and removed in cleanup.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordingMessages> m_messages;
    // One started module for the tests that only read.
    QTemporaryDir m_sharedDir;
    // Built once in initTestCase. startsOnFirstSchoolOfLowestPrincipal reads the cursor positions
    // the start left, so the tests that use this module must not sort, filter or move it. It is
    // declared after m_sharedDir, so it is destroyed before its folder.
    std::unique_ptr<TDM> m_shared;
};

void DataModuleTest::initTestCase()
{
    QVERIFY(!shippedBytes().isEmpty());
    // A local recorder catches messages from the shared start, because m_messages only exists from
    // init onward.
    RecordingMessages messages;
    m_shared = std::make_unique<TDM>(TDMSetup{m_sharedDir.path() + QLatin1Char('/'), QStringLiteral(":/FBDBF")});
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(m_shared->QRL->Active());
}

void DataModuleTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_messages = std::make_unique<RecordingMessages>();
}

void DataModuleTest::cleanup()
{
    // The module shows an hourglass while it works, and a cursor still set here means some path
    // did not take it down.
    QVERIFY(!QApplication::overrideCursor()); // the hourglass went on every path
    m_messages.reset();
    if (m_dir) // a read-only test folder must be writable again to go
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_dir.reset();
}

void DataModuleTest::firstStartInEmptyFolder()
{
    QVERIFY(filesIn(folder()).isEmpty());
    TDM dm(setup());
    QVERIFY(m_messages->shown.isEmpty());
    QCOMPARE(filesIn(folder()), QStringList{kDataFile}); // and no temporary file
    QCOMPARE(dm.FDConnection1->Database(), folder() + kDataFile);
    QVERIFY(dm.FDConnection1->Connected());
    QVERIFY(!dm.ConnectionFailed());
    // Both queries fetch every shipped row.
    QCOMPARE(dm.QRL->RecordCount(), qrl::kShippedRows);
    QCOMPARE(dm.QRLlookup->RecordCount(), qrl::kShippedRows);
    QCOMPARE(dm.QRLData->DataSet(), dm.QRL);
    QCOMPARE(dm.QRLlookupData->DataSet(), dm.QRLlookup);
    QVERIFY(dm.QRL->ReadOnly());
    QVERIFY(dm.QRLlookup->ReadOnly());
}

void DataModuleTest::nextStartReplacesDataFile_data()
{
    QTest::addColumn<QByteArray>("before"); // null: left as the last start wrote it
    QTest::newRow("as written") << QByteArray();
    QTest::newRow("changed by hand") << QByteArray("not the shipped file");
    QTest::newRow("emptied") << QByteArray("");
}

void DataModuleTest::nextStartReplacesDataFile()
{
    QFETCH(QByteArray, before);
    const QString path = folder() + kDataFile;
    {
        TDM first(setup());
        QVERIFY(first.QRL->Active());
    }
    // In the null row the file stays as the first start left it. In the others it is rewritten in
    // place, keeping its inode.
    if (!before.isNull()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(before);
    }
    // The inode is read after any edit, so a change can only come from the second start replacing
    // the file.
    const ino_t old = inodeOf(path);

    TDM second(setup());
    QVERIFY(m_messages->shown.isEmpty());
    QVERIFY(inodeOf(path) != old); // a new file, renamed into place
    QCOMPARE(QFileInfo(path).size(), qint64(shippedBytes().size()));
    QCOMPARE(second.QRL->RecordCount(), qrl::kShippedRows);
    QCOMPARE(filesIn(folder()), QStringList{kDataFile});
}

void DataModuleTest::rowsArriveAsStored()
{
    TFbQuery *q = m_shared->QRL;
    QCOMPARE(q->FieldCount(), qrl::kColumnCount);
    for (int c = 0; c < qrl::kColumnCount; ++c) {
        TField *f = q->Fields(c);
        QCOMPARE(f->FieldName(), QLatin1String(qrl::kColumns[size_t(c)].name));
        if (qrl::kColumns[size_t(c)].type == qrl::Text) {
            QCOMPARE(f->DataType(), ftString);
            QCOMPARE(f->Size(), 255);
        } else {
            QCOMPARE(f->DataType(), ftSingle);
        }
    }

    // Every value as the generator made it: text decoded from its UTF-8
    // bytes and untrimmed, empty texts empty (not NULL), numbers exact.
    const qrl::Generator generator;
    std::map<float, qrl::Record> bySchoolNumber;
    for (int i = 0; i < generator.Rows(); ++i) {
        qrl::Record r;
        generator.Fill(i, r);
        bySchoolNumber[r.number[qrl::SchoolNumber]] = r;
    }
    for (int row = 0; row < q->RecordCount(); ++row) {
        const auto it = bySchoolNumber.find(q->ValueAt(row, qrl::SchoolNumber).toFloat());
        QVERIFY(it != bySchoolNumber.end());
        for (int c = 0; c < qrl::kColumnCount; ++c) {
            const QVariant v = q->ValueAt(row, c);
            // Empty texts must come back as empty strings, not NULL.
            QVERIFY(!v.isNull());
            if (qrl::kColumns[size_t(c)].type == qrl::Text)
                QCOMPARE(v.toString(), QString::fromStdString(it->second.text[size_t(c)]));
            else
                QCOMPARE(v.toFloat(), it->second.number[size_t(c)]);
        }
    }
}

void DataModuleTest::mainQueryOrder()
{
    const QStringList names = columnTexts(m_shared->QRL, QStringLiteral("SchoolName"));
    QCOMPARE(names.size(), qrl::kShippedRows);
    // A digit comes first, then names starting A to Z, and finally three starting Ō. Every UTF-8
    // lead byte is above ASCII, so in byte order the Ō names sort last.
    QVERIFY(names.first().at(0).isDigit());
    for (int i = 1; i < names.size() - 3; ++i)
        QVERIFY2(names[i].at(0) >= QLatin1Char('A') && names[i].at(0) <= QLatin1Char('Z'), qPrintable(names[i]));
    for (int i = names.size() - 3; i < names.size(); ++i)
        QCOMPARE(names[i].at(0), QChar(0x014C)); // capital O with macron
    // Strictly increasing UTF-8 bytes mean byte order with no two names equal.
    for (int i = 1; i < names.size(); ++i)
        QVERIFY(names[i - 1].toUtf8() < names[i].toUtf8());
}

void DataModuleTest::lookupQueryOrder()
{
    const QStringList principals = columnTexts(m_shared->QRLlookup, QStringLiteral("Principal"));
    // Exactly the first five principals are empty, the five empties textColumnShapes counts, and
    // empty text sorts first.
    for (int i = 0; i < principals.size(); ++i)
        QCOMPARE(principals[i].isEmpty(), i < 5);
    // Byte order, trailing spaces not counting.
    for (int i = 1; i < principals.size(); ++i)
        QVERIFY(rightTrimmed(principals[i - 1].toUtf8()) <= rightTrimmed(principals[i].toUtf8()));
}

void DataModuleTest::displayTexts()
{
    TFbQuery *q = m_shared->QRL;
    const QStringList deciles = columnTexts(q, QStringLiteral("Decile"));
    // Decile 99 displays as "99", with no decimals.
    QCOMPARE(deciles.count(QStringLiteral("99")), 38);
    QVERIFY(columnTexts(q, QStringLiteral("PostalCode")).contains(QStringLiteral("110")));

    const int lon = q->FieldByName(QStringLiteral("Longitude"))->Index();
    int fiveDecimals = 0;
    for (int row = 0; row < q->RecordCount(); ++row) {
        const float value = q->ValueAt(row, lon).toFloat();
        char expected[32];
        // The display text must equal the float widened to double and printed with %.7g, so
        // -36.86123 shows as "-36.86123".
        std::snprintf(expected, sizeof expected, "%.7g", double(value));
        const QString text = q->DisplayTextAt(row, lon);
        QCOMPARE(text, QString::fromLatin1(expected));
        // Counts texts with exactly five digits after the point. The contains test drops texts
        // that have no point.
        fiveDecimals += text.size() - text.indexOf(QLatin1Char('.')) - 1 == 5 && text.contains(QLatin1Char('.'));
    }
    QVERIFY(fiveDecimals > qrl::kShippedRows / 2);
}

void DataModuleTest::startsOnFirstSchoolOfLowestPrincipal()
{
    TFbQuery *main = m_shared->QRL;
    TFbQuery *lookup = m_shared->QRLlookup;
    // The lookup starts on its first record, whose principal is empty because empties sort first.
    QCOMPARE(lookup->RecNo(), 1);
    QCOMPARE(lookup->FieldByName(QStringLiteral("Principal"))->AsString(), QString());
    // The main query starts on the first school, in its own order, with an empty principal. Both
    // indexes count from 0.
    const int expected = int(columnTexts(main, QStringLiteral("Principal")).indexOf(QString()));
    QVERIFY(expected > 0); // not simply the first school
    QCOMPARE(main->CurrentRow(), expected);
}

void DataModuleTest::principalListMovesMainQuery()
{
    // This test uses its own module because it moves and filters the queries.
    TDM dm(setup());
    const QStringList principals = columnTexts(dm.QRL, QStringLiteral("Principal"));
    QString spaced;
    // Keeps the last principal that ends in a space and whose trimmed text also occurs.
    for (const QString &p : principals)
        if (p.endsWith(QLatin1Char(' ')) && principals.contains(p.chopped(1)))
            spaced = p;
    QVERIFY(!spaced.isEmpty());
    const QString plain = spaced.chopped(1);

    // The trailing space counts: each value finds its own school.
    QVERIFY(dm.QRLlookup->Locate(QStringLiteral("Principal"), spaced));
    QCOMPARE(dm.QRL->FieldByName(QStringLiteral("Principal"))->AsString(), spaced);
    // This is the main query's own row of the spaced value, not the row of its trimmed twin.
    QCOMPARE(dm.QRL->CurrentRow(), int(principals.indexOf(spaced)));
    QVERIFY(dm.QRLlookup->Locate(QStringLiteral("Principal"), plain));
    QCOMPARE(dm.QRL->FieldByName(QStringLiteral("Principal"))->AsString(), plain);

    // A principal whose school the filter hides leaves the main query put.
    const QString school = dm.QRL->FieldByName(QStringLiteral("SchoolName"))->AsString();
    // Single quotes are doubled so that a name such as "St Mary's" stays inside the quoted filter
    // literal.
    dm.QRL->SetFilter(QStringLiteral("SchoolName = '%1'").arg(QString(school).replace(QLatin1Char('\''), QStringLiteral("''"))));
    dm.QRL->SetFiltered(true);
    QCOMPARE(dm.QRL->RecordCount(), 1);
    // Locate still finds the principal in the lookup, but the main query stays on the one school
    // its filter shows.
    QVERIFY(dm.QRLlookup->Locate(QStringLiteral("Principal"), spaced));
    QCOMPARE(dm.QRL->FieldByName(QStringLiteral("SchoolName"))->AsString(), school);
}

void DataModuleTest::damagedDataFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not a database") << QByteArray(65536, 'x');
    // The real file cut to its first 8192 bytes.
    QTest::newRow("cut short") << shippedBytes().left(8192);
    QTest::newRow("empty") << QByteArray("");
}

void DataModuleTest::damagedDataFile()
{
    QFETCH(QByteArray, content);
    const QString damaged = m_dir->filePath(QStringLiteral("damaged.bin"));
    {
        QFile f(damaged);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // The damaged file is named as the data source in place of the resource.
    TDM dm(TDMSetup{folder(), damaged});

    QCOMPARE(m_messages->shown.size(), 1);
    const RecordingMessages::Shown &m = m_messages->shown.first();
    // The message is the error class, "Message", the engine's text and a fixed tail.
    QVERIFY2(m.text.startsWith(QLatin1String("EFirebirdError Message ")), qPrintable(m.text));
    QVERIFY(m.text.endsWith(QLatin1String(" Unknown or unexpected error has occurred")));
    QCOMPARE(m.kind, MessageService::Plain);
    QVERIFY(m.hourglass);
    QVERIFY(dm.ConnectionFailed());
    QVERIFY(!dm.QRL->Active());
    QVERIFY(!dm.QRLlookup->Active());

    // Running the sequence again reports the failure to whoever listens,
    // with the text shown.
    QSignalSpy failed(&dm, &TDM::OnConnectionFailed);
    // DataModuleCreate runs the start sequence again. The spy connects after construction, so it
    // counts only this second run.
    dm.DataModuleCreate();
    QCOMPARE(failed.size(), 1);
    QCOMPARE(m_messages->shown.size(), 2);
    QCOMPARE(failed.first().first().toString(), m_messages->shown.last().text);
    QVERIFY(dm.ConnectionFailed());
    QVERIFY(!dm.FDConnection1->Connected());
}

void DataModuleTest::connectionMessages()
{
    TFbConnection c;
    // Whatever the missing file is called, the message always names 'WVQRL.FDB'.
    c.SetDatabase(m_dir->filePath(QStringLiteral("absent.fdb")));
    c.SetUserName(QStringLiteral("sysdba"));
    try {
        c.Open();
        QFAIL("attached to a missing file");
    } catch (const EDatabaseError &e) {
        QCOMPARE(ConnectionFailureMessage(e),
                 QStringLiteral("Cannot find the database file 'WVQRL.FDB'  - Please make sure it is in "
                                "the same folder as the application."));
    }
    // Any other database error gives its class, "Message", its text and the fixed tail.
    QCOMPARE(ConnectionFailureMessage(EDatabaseError(QStringLiteral("Broken"))),
             QStringLiteral("EDatabaseError Message Broken Unknown or unexpected error has occurred"));
}

void DataModuleTest::readOnlyFolderKeepsPreviousFile()
{
    const QString path = folder() + kDataFile;
    {
        TDM first(setup());
        QVERIFY(first.QRL->Active());
    }
    const QByteArray good = readAll(path);
    const ino_t inode = inodeOf(path);
    // Removing write permission from the folder means no file can be created or renamed in it.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                                     | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
    {
        Unprivileged asUser;
        QFile probe(m_dir->filePath(QStringLiteral("probe")));
        // If a file can still be created, the rest cannot be tested. The probe is removed first,
        // so cleanup finds only the data file.
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("this user can write into a read-only folder");
        }
        TDM dm(setup());
        QVERIFY(!dm.FDConnection1->Connected());
        QVERIFY(!dm.QRL->Active());
        QVERIFY(!dm.ConnectionFailed()); // the program runs on
    }

    // A single message must name the data file's path. The old file must keep its inode and bytes,
    // and no temporary file may be left behind.
    QCOMPARE(m_messages->shown.size(), 1);
    QVERIFY2(m_messages->shown.first().text.contains(path), qPrintable(m_messages->shown.first().text));
    QCOMPARE(inodeOf(path), inode);
    QCOMPARE(readAll(path), good);
    QCOMPARE(filesIn(folder()), QStringList{kDataFile});
}

void DataModuleTest::fullDiskKeepsPreviousFile()
{
    const QString path = folder() + kDataFile;
    {
        TDM first(setup());
        QVERIFY(first.QRL->Active());
    }
    const QByteArray good = readAll(path);
    {
        // The 64 KiB limit makes writing the new copy fail partway, yet the old file must survive
        // unchanged.
        FileSizeLimit full(64 * 1024);
        TDM dm(setup());
        QVERIFY(!dm.FDConnection1->Connected());
    }
    QCOMPARE(m_messages->shown.size(), 1);
    QVERIFY2(m_messages->shown.first().text.contains(path), qPrintable(m_messages->shown.first().text));
    QCOMPARE(readAll(path), good);
    QCOMPARE(filesIn(folder()), QStringList{kDataFile});

    TDM after(setup()); // and the next start is whole again
    QCOMPARE(after.QRL->RecordCount(), qrl::kShippedRows);
}

void DataModuleTest::sortAlternatesAcrossColumns()
{
    TDM dm(setup());
    // Moving to the last record shows that sorting puts the cursor back on record 1.
    dm.QRL->Last();
    // The direction flips on every sort that takes effect, whatever the column. Here it runs
    // descending for SchoolName, ascending then descending for City, and ascending for SchoolRoll.
    dm.SetSort(dm.QRL, QStringLiteral("SchoolName"));
    QCOMPARE(dm.QRL->IndexFieldNames(), QStringLiteral("SchoolName:D"));
    QCOMPARE(dm.QRL->RecNo(), 1);
    // In descending byte order, the names starting Ō come first.
    QCOMPARE(dm.QRL->FieldByName(QStringLiteral("SchoolName"))->AsString().at(0), QChar(0x014C));

    dm.SetSort(dm.QRL, QStringLiteral("City"));
    QCOMPARE(dm.QRL->IndexFieldNames(), QStringLiteral("City:A"));
    dm.SetSort(dm.QRL, QStringLiteral("City"));
    QCOMPARE(dm.QRL->IndexFieldNames(), QStringLiteral("City:D"));

    // By a grid column: its field name counts, not its title.
    TDBGridColumnsEh columns;
    TColumnEh *roll = columns.Add();
    roll->SetFieldName(QStringLiteral("SchoolRoll"));
    roll->SetTitleCaption(QStringLiteral("School Roll"));
    // The overload that takes a grid column sorts by the column's field name.
    dm.SetSort(dm.QRL, *roll);
    QCOMPARE(dm.QRL->IndexFieldNames(), QStringLiteral("SchoolRoll:A"));

    dm.SetSort(dm.QRL, QStringLiteral("NoSuchColumn")); // ignored without a message
    QVERIFY(m_messages->shown.isEmpty());
}

void DataModuleTest::sortStandsStillOnEmptyResult()
{
    TDM dm(setup());
    dm.QRL->SetFilter(QStringLiteral("SchoolName = 'No such school'"));
    dm.QRL->SetFiltered(true);
    QCOMPARE(dm.QRL->RecordCount(), 0);
    // Sorting an empty result sets no index and does not flip the direction.
    dm.SetSort(dm.QRL, QStringLiteral("Decile"));
    dm.SetSort(dm.QRL, QStringLiteral("Decile"));
    QCOMPARE(dm.QRL->IndexFieldNames(), QString());

    dm.QRL->SetFiltered(false);
    // Because the two sorts on the empty result did not count, this first real sort runs
    // descending, like the first one in sortAlternatesAcrossColumns.
    dm.SetSort(dm.QRL, QStringLiteral("Decile")); // the first real sort: descending
    QCOMPARE(dm.QRL->IndexFieldNames(), QStringLiteral("Decile:D"));
    // In descending order the 99 deciles come before those of 0 to 10.
    QCOMPARE(dm.QRL->FieldByName(QStringLiteral("Decile"))->AsString(), QStringLiteral("99"));
}

QTEST_MAIN(DataModuleTest)

#include "tst_datamodule.moc"
