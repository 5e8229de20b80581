// A small dataset with a column of every field type the layer stores
// (text, whole numbers, fractions, booleans, dates and times, the single
// precision column), with NULLs, blanks, non-ASCII text and the extreme
// values each type holds (a NaN or infinity is refused by the dataset),
// shared by the fuzz targets that feed the filter language.
#pragma once

#include "DataSet.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <limits>
#include <memory>

struct FuzzField
{
    const char *name;
    TFieldType type;
};

// One field per type, named after the type so fuzzed text can reach them.
inline const FuzzField kFuzzFields[] = {
    {"S", ftString},       {"FC", ftFixedChar},  {"WS", ftWideString}, {"M", ftMemo},
    {"G", ftGuid},         {"SI", ftSmallint},   {"I", ftInteger},     {"W", ftWord},
    {"L", ftLargeint},     {"AI", ftAutoInc},    {"LW", ftLongWord},   {"SH", ftShortint},
    {"BY", ftByte},        {"B", ftBoolean},     {"F", ftFloat},       {"C", ftCurrency},
    {"BCD", ftBCD},        {"FB", ftFMTBcd},     {"E", ftExtended},    {"SG", ftSingle},
    {"D", ftDate},         {"T", ftTime},        {"DT", ftDateTime},   {"TS", ftTimeStamp},
    {"V", ftVariant},
};

inline QVariant fuzzValue(TFieldType type, int row)
{
    if (row == 0)
        return QVariant(); // a row of NULLs (FLOAT reads it as 0)
    const bool high = row == 3;
    switch (type) {
    case ftString: case ftFixedChar: case ftWideString: case ftMemo: case ftGuid: {
        static const char *const texts[] = {"", "Bay View ", "\xc4\x80whina %_'\"[]", "  "};
        return QString::fromUtf8(texts[row % 4]);
    }
    case ftSmallint: case ftShortint: case ftByte: return high ? 32767 : row - 2;
    case ftInteger: case ftAutoInc: case ftWord:
        return high ? std::numeric_limits<int>::max() : (row == 4 ? std::numeric_limits<int>::min() : row * 7);
    case ftLargeint: case ftLongWord:
        return high ? std::numeric_limits<qlonglong>::max() : qlonglong(row) * -1000000007LL;
    case ftBoolean: return row % 2 == 1;
    case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd: case ftExtended:
        if (high) return std::numeric_limits<double>::max();
        if (row == 4) return std::numeric_limits<double>::lowest();
        return -36.84816 * row;
    case ftSingle:
        if (high) return double(std::numeric_limits<float>::max());
        if (row == 4) return double(std::numeric_limits<float>::lowest());
        return double(-36.84816f * float(row));
    case ftDate: return high ? QDate(9999, 12, 31) : QDate(2000, 2, row);
    case ftTime: return QTime(row, 59, 59, 999);
    case ftDateTime: case ftTimeStamp:
        return QDateTime(QDate(1985 + row, 1, 1), QTime(12, row));
    default: return QStringLiteral("%1").arg(row);
    }
}

inline std::unique_ptr<TMemDataSet> makeFuzzDataSet()
{
    auto ds = std::make_unique<TMemDataSet>();
    for (const FuzzField &f : kFuzzFields)
        ds->AddField(QString::fromLatin1(f.name), f.type, IsTextType(f.type) ? 255 : 0);
    for (int row = 0; row < 5; ++row) {
        QVariantList values;
        for (const FuzzField &f : kFuzzFields)
            values << fuzzValue(f.type, row);
        ds->AppendRecordValues(values);
    }
    ds->Open();
    return ds;
}
