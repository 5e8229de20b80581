/*
 * Sets up and starts the data layer. The constructor names one connection and two read-only
 * queries over the table QRL, gives each query a data source, then runs DataModuleCreate.
 * DataModuleCreate copies the shipped data file into the %AppPath% folder, connects, and opens the
 * main query before the lookup query. That order matters because the lookup's after-scroll
 * callback moves the main query to the row with the same Principal. A failed connection is kept in
 * a flag and also emitted as a signal, and SetSort toggles one direction flag that all columns
 * share.
 */
#include "Datamodule.h"

#include "ColumnsEh.h"
#include "EnvStrings.h"
#include "Messages.h"
#include "SaveResource.h"
#include "WaitCursor.h"

#include <QCoreApplication>

// Set by the program entry once the module exists, and reset to null after it is freed.
TDM *DM = nullptr;

namespace {

const QString kDataFileName = QStringLiteral("WVQRL.FDB");
// Both queries read the whole table and differ only in order: SchoolName for the main list,
// Principal for the lookup list.
const QString kMainStatement = QStringLiteral("SELECT * FROM QRL\nORDER BY \"SchoolName\"");
const QString kLookupStatement = QStringLiteral("SELECT * FROM QRL\nORDER BY \"Principal\"");

} // namespace

QString ConnectionFailureMessage(const EDatabaseError &error)
{
    // Null for any error that is not the engine's own, so only that type can give the missing-file
    // text; every other error takes the generic form.
    const auto *engine = dynamic_cast<const EFirebirdError *>(&error);
    if (engine && engine->IsMissingFile())
        return QStringLiteral("Cannot find the database file 'WVQRL.FDB'  - Please make sure it is "
                              "in the same folder as the application.");
    return error.ClassName() + QStringLiteral(" Message ") + error.Message()
           + QStringLiteral(" Unknown or unexpected error has occurred");
}

TDM::TDM(QObject *parent)
    : TDM(TDMSetup(), parent)
{
}

// Each member is created with this object as its Qt parent. m_setup is stored before the body
// runs, so DataModuleCreate can read the folder and the data source it names.
TDM::TDM(const TDMSetup &setup, QObject *parent)
    : QObject(parent),
      FDConnection1(new TFbConnection(this)),
      QRL(new TFbQuery(this)),
      QRLData(new TDataSource(this)),
      QRLlookup(new TFbQuery(this)),
      QRLlookupData(new TDataSource(this)),
      m_setup(setup)
{
    setObjectName(QStringLiteral("DM"));
    FDConnection1->setObjectName(QStringLiteral("FDConnection1"));
    FDConnection1->SetUserName(QStringLiteral("sysdba"));
    FDConnection1->SetPassword(QStringLiteral("copperfox"));
    FDConnection1->SetCharacterSet(QStringLiteral("NONE"));

    QRL->setObjectName(QStringLiteral("QRL"));
    QRL->SetConnection(FDConnection1);
    QRL->SetSQL(kMainStatement);
    QRL->SetReadOnly(true);
    QRLData->setObjectName(QStringLiteral("QRLData"));
    QRLData->SetDataSet(QRL);

    QRLlookup->setObjectName(QStringLiteral("QRLlookup"));
    QRLlookup->SetConnection(FDConnection1);
    QRLlookup->SetSQL(kLookupStatement);
    QRLlookup->SetReadOnly(true);
    // Runs on every move of QRLlookup, including the move to its first row when it opens.
    QRLlookup->SetAfterScroll([this](TDataSet &ds) { QRLlookupAfterScroll(ds); });
    QRLlookupData->setObjectName(QStringLiteral("QRLlookupData"));
    QRLlookupData->SetDataSet(QRLlookup);

    DataModuleCreate();
}

// Deleting a child also removes it from its Qt parent, so the QObject base destructor does not
// free these a second time.
TDM::~TDM()
{
    // The data sources go before their queries, the queries before the
    // connection.
    delete QRLlookupData;
    delete QRLData;
    delete QRLlookup;
    delete QRL;
    delete FDConnection1;
}

void TDM::DataModuleCreate()
{
    // Cleared first, so a repeated call reports only its own outcome.
    m_connectionFailed = false;
    // The folder ends in its separator (the setup's path, or the executable's folder plus '/'), so
    // appending the file name gives a full path.
    const QString base = ExpandEnvStrings(QStringLiteral("%AppPath%"));
    WaitCursor hourglass;
    QCoreApplication::processEvents(); // let the cursor change show

    // The engine is the system's own, so only the data file is written.
    const QString database = base + kDataFileName;
    try {
        // Runs at every start and replaces any earlier copy at that path.
        SaveResourceToFile(m_setup.dataFile, database);
    } catch (const EFileWriteError &e) {
        Messages().Show(e.Message(), MessageService::Error);
        // Returns before connecting and leaves m_connectionFailed false, so the program goes on
        // with both queries closed.
        return;
    }

    FDConnection1->SetDatabase(database);
    try {
        FDConnection1->Open();
    } catch (const EDatabaseError &e) {
        const QString message = ConnectionFailureMessage(e);
        Messages().Show(message, MessageService::Plain);
        m_connectionFailed = true;
        // Emitted after the flag is set. During construction nothing is connected yet; a receiver
        // connected later only hears about a later failing call.
        emit OnConnectionFailed(message);
        return;
    }

    try {
        // QRL must be open first. The lookup's first row triggers QRLlookupAfterScroll, which
        // returns at once while QRL is closed.
        QRL->Open();
        QRLlookup->Open(); // its first row moves QRL through QRLlookupAfterScroll
    } catch (const EDatabaseError &e) {
        Messages().Show(e.Message(), MessageService::Error);
    }
}

QString TDM::ExpandEnvStrings(const QString &Astr) const
{
    const QString appPath = m_setup.appPath.isEmpty()
                                ? QCoreApplication::applicationDirPath() + QLatin1Char('/')
                                : m_setup.appPath;
    return ::ExpandEnvStrings(Astr, appPath);
}

QString TDM::GetEnvStr(const QString &EnvKey) const
{
    return ::GetEnvStr(EnvKey);
}

// Example: a first call with "SchoolName" on a non-empty set sets the index to "SchoolName:D". A
// following call with "Principal" gives "Principal:A", because the flag is shared rather than kept
// per column.
void TDM::SetSort(TDataSet *Obj, const QString &ColFieldName)
{
    try {
        if (!Obj || Obj->RecordCount() == 0)
            return; // nothing to sort: the direction stays for the next click
        m_sortedDesc = !m_sortedDesc;
        Obj->SetIndexFieldNames(ColFieldName + (m_sortedDesc ? QStringLiteral(":D") : QStringLiteral(":A")));
        Obj->First();
    } catch (...) {
        // A failed sort leaves the grid as it was, without a message.
    }
}

void TDM::SetSort(TDataSet *Obj, const TColumnEh &Col)
{
    SetSort(Obj, Col.FieldName());
}

void TDM::QRLlookupAfterScroll(TDataSet &)
{
    // Guards the callback while the queries open and when the lookup is empty, where there is no
    // row to read a Principal from.
    if (!QRL->Active() || !QRLlookup->Active() || QRLlookup->IsEmpty())
        return;
    QRL->Locate(QStringLiteral("Principal"), QRLlookup->FieldByName(QStringLiteral("Principal"))->AsString());
}
