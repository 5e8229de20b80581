// A small table of schools for the data-access tests.
#pragma once

#include "DataSet.h"

#include <QDate>
#include <QStringList>

#include <memory>

// Six rows with deliberate near-duplicates: "Ann Smith" and latitude -41.2 appear twice, two
// principals are blank, two schools open on 2000-02-01, "Bo Tane " ends in a space, "abbey road"
// is lower case, one name has an apostrophe and one starts with a non-ASCII letter.
inline std::unique_ptr<TMemDataSet> makeSchools()
{
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddField("SchoolName", ftString, 255);
    ds->AddField("Principal", ftString, 255);
    ds->AddField("SchoolRoll", ftSingle);
    ds->AddField("Latitude", ftSingle);
    ds->AddField("Opened", ftDate);
    ds->AddField("Boarding", ftBoolean);
    ds->AddField("Staff", ftInteger);
    // Roll and latitude are held as float to match their ftSingle columns.
    const struct { const char *name, *principal; float roll, lat; QDate opened; bool boarding; int staff; } rows[] = {
        {"Aberdeen School", "Ann Smith", 120, -36.84816f, QDate(2000, 2, 1), false, 9},
        {"Bay View College", "Bo Tane ", 640, -41.2f, QDate(1999, 12, 31), true, 40},
        {"abbey road", "", 12, 0, QDate(2000, 2, 1), false, 2},
        {"\xc4\x80whina School", "Ann Smith", 99, -38.5f, QDate(2010, 5, 6), false, 7},
        {"O'Neill's Academy", "Cy Hoani", 1234, -45.87f, QDate(1985, 1, 1), true, 80},
        {"Bay View College Annex", "", 100, -41.2f, QDate(2001, 1, 1), false, 5},
    };
    // Each value list follows the AddField order, one value per column.
    for (const auto &r : rows)
        ds->AppendRecordValues({QString::fromUtf8(r.name), QString::fromUtf8(r.principal), r.roll, r.lat,
                                r.opened, r.boarding, r.staff});
    return ds;
}

// The same kind of table with NULLs: a school without a roll, one without
// an opening date or boarding answer, one without a principal and staff.
inline std::unique_ptr<TMemDataSet> makeSchoolsWithNulls()
{
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddField("SchoolName", ftString, 255);
    ds->AddField("Principal", ftString, 255);
    ds->AddField("SchoolRoll", ftSingle);
    ds->AddField("Opened", ftDate);
    ds->AddField("Boarding", ftBoolean);
    ds->AddField("Staff", ftInteger);
    // A default-constructed QVariant is null, so each use leaves that cell NULL.
    const QVariant null;
    ds->AppendRecordValues({"Kauri School", "Ann Smith", 120, QDate(2000, 2, 1), false, 9});
    ds->AppendRecordValues({"Rimu College", null, null, QDate(1999, 1, 1), true, null});
    ds->AppendRecordValues({"Totara Area", "Bo Tane", 40, null, null, 3});
    ds->AppendRecordValues({"Matai Kura", "Cy Hoani", null, null, true, 12});
    ds->AppendRecordValues({"Miro Primary", null, 300, QDate(2010, 5, 6), false, null});
    return ds;
}

// The school names of the view, in order, joined by "|".
inline QString names(TDataSet &ds)
{
    QStringList out;
    // Column 0 is SchoolName in both tables, so this reads names in view order, for example "Kauri
    // School|Rimu College"; an empty view gives an empty string.
    for (int row = 0; row < ds.RecordCount(); ++row)
        out << ds.DisplayTextAt(row, 0);
    return out.join(u'|');
}
