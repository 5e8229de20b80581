// The quick-find builder feeding the filter language. For any typed text,
// field and find settings, every expression the builder writes must compile
// against a dataset holding that field, and then evaluate. Two kinds of
// expression are exempt, because the edit is built to pass their errors on
// (its apply rules switch filtering off again):
//   - a date search with bars, whose terms go to the dataset as typed;
//   - an apostrophe typed with EscapeApostrophes off.
// Everything else that fails to compile is a finding: the fuzzer aborts.
#include "FilterProgram.h"
#include "FuzzDataSets.h"
#include "QuickFindBuilder.h"

#include <QLocale>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace QuickFind;

namespace {

// The program takes the builder's regional settings and the dataset's
// reading of dates and numbers from the same locale, so the fuzzer sets
// both from one of these.
const QLocale::Language kLanguages[] = {
    QLocale::English, QLocale::English, QLocale::English, QLocale::German,
    QLocale::French,  QLocale::Hungarian, QLocale::Japanese, QLocale::Arabic,
};
const QLocale::Territory kTerritories[] = {
    QLocale::NewZealand, QLocale::UnitedStates, QLocale::UnitedKingdom, QLocale::Germany,
    QLocale::France,     QLocale::Hungary,      QLocale::Japan,         QLocale::Egypt,
};

void mustCompile(const TDataSet &ds, const QString &expression, const char *what,
                 const QString &typed, int field)
{
    try {
        FilterProgram program(ds, expression);
        for (int record = 0; record < ds.StoredRecordCount(); ++record)
            (void)program.Matches(record);
    } catch (const EFilterError &e) {
        std::fprintf(stderr, "%s on field %s (%s) from typed text \"%s\" does not compile:\n  %s\n  %s\n",
                     what, kFuzzFields[field].name,
                     qPrintable(FieldTypeName(kFuzzFields[field].type)), qPrintable(typed),
                     qPrintable(expression), qPrintable(e.Message()));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::unique_ptr<TMemDataSet> ds = makeFuzzDataSet();
    constexpr size_t kFieldCount = sizeof(kFuzzFields) / sizeof(kFuzzFields[0]);
    if (size < 3)
        return 0;
    const int field = int(data[0] % kFieldCount);
    const uint8_t flags = data[1];
    const uint8_t regional = data[2];
    const QString typed = QString::fromUtf8(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3));

    const TVozevFindMode mode = flags & 1 ? vfmAnyPos : vfmFirstPos;
    const bool escape = flags & 2;
    const bool upper = flags & 4;
    const int place = regional % 8;
    static int current = -1;
    static RegionalSettings settings;
    if (place != current) {
        QLocale::setDefault(QLocale(kLanguages[place], kTerritories[place]));
        settings = RegionalSettings::FromLocale(QLocale());
        settings.Today = QDate(2024, 7, 15);
        current = place;
    }

    const TFieldType type = kFuzzFields[field].type;
    const QString name = QString::fromLatin1(kFuzzFields[field].name);
    // The edit builds from the text it keeps, not the raw keystrokes.
    const QString text = NormaliseSearchText(typed);
    const bool exemptApostrophe = !escape && text.contains(u'\'');

    const FilterOutcome outcome = BuildFilterText(text, name, type, mode, escape, upper, settings);
    if (outcome.kind == FilterOutcome::Expression && outcome.rule != ApplyRule::B2 && !exemptApostrophe)
        mustCompile(*ds, outcome.text, "The filter", text, field);

    if (IsLookAheadType(type) && !exemptApostrophe)
        mustCompile(*ds, LookAheadExpression(text, name, escape), "The look-ahead filter", text, field);
    return 0;
}
