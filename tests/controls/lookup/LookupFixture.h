// Shared pieces of the lookup controls' tests: a small directory of schools
// in two in-memory datasets (the main one by name, the lookup one by
// principal; in a Directory the main one follows the lookup one as the data
// module does), a clock the tests drive, and a message service that records.
#pragma once

#include "LookupLogic.h"
#include "Messages.h"

#include <DataSource.h>

#include <QList>
#include <QString>

#include <memory>

namespace LookupFixture {

struct School
{
    int number;
    const char *name;
    const char *principal;
    float roll;
};

inline const School kSchools[] = {
    {101, "Aranui High", "Smith, Anne", 540},
    {102, "Bayview School", "smart, Ben", 210},
    {103, "Cobham Intermediate", "Ngata, Hemi", 430},
    {104, "Dunstan High", "Abbott, Carol", 320},
    {105, "Epuni School", "Baker, Dan", 150},
    {106, "Fairfield College", "Smythe, Eve", 990},
    {107, "Glenview School", "Jones, Fay", 120},
    {108, "Hukanui School", "Kerr, Gus", 275},
    {109, "Island Bay School", "Lee, Hana", 300},
    {110, "Jasmine Kindy", "Moana, Ira", 40},
    {111, "Kelburn Normal", "Otis, Jo", 250},
    {112, "Linwood Ave", "Parata, Kiri", 180},
};
constexpr int kSchoolCount = int(std::size(kSchools));

inline std::unique_ptr<TMemDataSet> MakeSchools(const QString &order)
{
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddField(QStringLiteral("SchoolNumber"), ftInteger);
    ds->AddField(QStringLiteral("SchoolName"), ftString, 255);
    ds->AddField(QStringLiteral("Principal"), ftString, 255);
    ds->AddField(QStringLiteral("SchoolRoll"), ftSingle);
    for (const School &s : kSchools)
        ds->AppendRecordValues({s.number, QString::fromUtf8(s.name), QString::fromUtf8(s.principal), s.roll});
    ds->Open();
    ds->SetIndexFieldNames(order);
    ds->First();
    return ds;
}

// The main dataset by school name and the lookup dataset by principal,
// each with its source, and no link between them.
struct Datasets
{
    std::unique_ptr<TMemDataSet> main = MakeSchools(QStringLiteral("SchoolName"));
    std::unique_ptr<TMemDataSet> lookup = MakeSchools(QStringLiteral("Principal"));
    std::unique_ptr<TDataSource> mainSource = std::make_unique<TDataSource>();
    std::unique_ptr<TDataSource> lookupSource = std::make_unique<TDataSource>();

    Datasets()
    {
        mainSource->SetDataSet(main.get());
        lookupSource->SetDataSet(lookup.get());
    }
    QString mainText(const char *field) const { return main->FieldByName(QString::fromLatin1(field))->AsString(); }
    QString lookupText(const char *field) const
    {
        return lookup->FieldByName(QString::fromLatin1(field))->AsString();
    }
};

// The two datasets with the main one following every move of the lookup
// one to the same principal.
struct Directory : Datasets
{
    Directory()
    {
        lookup->SetAfterScroll([this](TDataSet &ds) {
            main->Locate(QStringLiteral("Principal"), ds.FieldByName(QStringLiteral("Principal"))->Value());
        });
    }
};

// The typed-search clock, driven by the test.
class FakeClock
{
public:
    FakeClock() { m_previous = Lookup::SetTickSource([this] { return m_now; }); }
    ~FakeClock() { Lookup::SetTickSource(m_previous); }
    void advance(qint64 ms) { m_now += ms; }

private:
    qint64 m_now = 1000000;
    Lookup::TickSource m_previous;
};

class RecordingMessages : public MessageService
{
public:
    RecordingMessages() { m_previous = SetMessages(this); }
    ~RecordingMessages() override { SetMessages(m_previous); }
    Answer Show(const QString &text, Kind kind, QWidget *) override
    {
        shown.append(text);
        kinds.append(kind);
        return kind == Confirmation ? answer : Ok;
    }
    void Beep() override { ++beeps; }

    QStringList shown;
    QList<Kind> kinds;
    Answer answer = Yes;
    int beeps = 0;

private:
    MessageService *m_previous = nullptr;
};

} // namespace LookupFixture
