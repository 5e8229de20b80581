// The text logic of the quick-find edit: what the user typed becomes a locate
// request, a filter expression in the dataset's filter language, or a
// per-record test. Nothing here touches a widget or a dataset, so every rule
// can be checked from plain values.
#pragma once

#include "DataTypes.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QLocale;

namespace QuickFind {
Q_NAMESPACE

enum TVozevFindStyle {
    vfsNavigate,     // move to the first matching record
    vfsFilter,       // filter by an expression
    vfsCustomFilter, // filter by a per-record test the application may supply
    vfsLookAhead,    // locate or filter and show the rest of the found value
};
Q_ENUM_NS(TVozevFindStyle)

enum TVozevFindMode {
    vfmFirstPos, // the text must match at the start of the value
    vfmAnyPos,   // anywhere in the value
};
Q_ENUM_NS(TVozevFindMode)

// The terms of a bar-separated search text.
using TSplitArray = QStringList;

// The user's regional formats that the number and date rules depend on.
// ShortDateFormat uses QDate's format letters (d, dd, M, MM, yy, yyyy ...);
// a "/" in it stands for DateSeparator, whatever that is.
struct RegionalSettings
{
    QChar DecimalSeparator = u'.';
    QString ShortDateFormat = QStringLiteral("d/MM/yyyy");
    QChar DateSeparator = u'/';
    // Supplies the year of a date typed without one; a two-digit year falls
    // in the hundred years that start TwoDigitYearWindow years before it.
    QDate Today = QDate::currentDate();
    int TwoDigitYearWindow = 50;

    static RegionalSettings FromLocale(const QLocale &locale);
};

// How the edit treats a field, decided by its data type alone.
enum class FieldClass { None, Text, Number, Date, Boolean };
FieldClass ClassOf(TFieldType type);
// Types a look-ahead search works on: the text types and ftInteger.
bool IsLookAheadType(TFieldType type);

// The text the edit keeps and searches for: "||" collapses to "|" in one
// pass, and a leading bar is dropped along with anything past 200 characters.
QString NormaliseSearchText(const QString &text);
// Apostrophes doubled when escapeApostrophes is on.
QString EscapeSearchText(const QString &text, bool escapeApostrophes);
// The first of ">=", "<=", "=", "<>", ">", "<" that occurs anywhere; "=" when none.
QString GetOperator(const QString &text);
// The text without any '>', '<' or '='.
QString StripOperators(const QString &text);
// Terms between delimiters; a trailing empty term is not kept.
TSplitArray SplitText(const QString &text, const QString &delimiter);

bool IsValidNumber(const QString &text, const RegionalSettings &settings);
bool IsValidDate(const QString &text, const RegionalSettings &settings);
bool IsValidBoolean(const QString &text, const RegionalSettings &settings);
// The date text converted under the regional short date format; an invalid
// QDate when it does not convert.
QDate ParseDate(const QString &text, const RegionalSettings &settings);
// The date written with the regional short date format.
QString FormatShortDate(const QDate &date, const RegionalSettings &settings);

// How the edit puts an expression on the dataset (the edit carries them out):
//   A  filtering off, set the expression, filtering on ignoring an error;
//   B  set the expression (errors pass), filtering on, off again on an error;
//   B2 set the expression and filtering on, off again on an error in either;
//   C  filtering off, set the expression, filtering on; errors pass.
enum class ApplyRule { A, B, B2, C };

struct FilterOutcome
{
    enum Kind {
        Expression, // apply Text under Rule
        EmptyValue, // only operators were typed: stop, change nothing
        NoFilter,   // not a value of the field's class: leave the dataset as it is
    };
    Kind kind = NoFilter;
    QString text;
    ApplyRule rule = ApplyRule::A;
};

// The filter of a vfsFilter search on a field of the given type.
FilterOutcome BuildFilterText(const QString &searchText, const QString &fieldName,
                              TFieldType type, TVozevFindMode mode,
                              bool escapeApostrophes, bool findWithUpper,
                              const RegionalSettings &settings);

struct LocateRequest
{
    QString fieldName;
    QString key;
    TLocateOptions options;
};
// The locate of a vfsNavigate search, and of vfsLookAhead with vfmFirstPos.
LocateRequest MakeLocateRequest(const QString &searchText, const QString &fieldName,
                                bool ignoreCase);

// The filter of vfsLookAhead with vfmAnyPos; never upper-cased.
QString LookAheadExpression(const QString &searchText, const QString &fieldName,
                            bool escapeApostrophes);

// What a search has to do, before the dataset is looked at.
enum class SearchAction {
    Nothing,
    GiveBackFilterState, // empty text: the dataset gets its own filter state back
    Locate,              // the locate request
    Filter,              // BuildFilterText
    CustomFilter,        // filtering on; the record test decides
    LookAheadLocate,     // the locate request, then show the rest of the value
    LookAheadFilter,     // the look-ahead expression under rule C
};
SearchAction PlanSearch(const QString &searchText, TFieldType type,
                        TVozevFindStyle style, TVozevFindMode mode);

// What the per-record test does with a record its dataset's own filter
// passed, decided once for a search: pass it, fail it, ask the custom
// test, or compare the value with the search text (startsWith in
// vfmFirstPos, contains in vfmAnyPos, both upper-cased when ignoring case).
enum class RecordTest { Accept, Reject, Custom, Compare };
RecordTest PlanRecordTest(const QString &searchText, TFieldType type, TVozevFindStyle style,
                          bool hasCustomTest);

// The per-record test. previousVerdict is what the dataset's own record
// filter said (true when it has none); fieldValue is read only when the
// value has to be compared; customTest, when set and the style is
// vfsCustomFilter, decides instead of the comparison and may clear the flag.
// The search text is taken literally: '%' is an ordinary character here.
bool FilterRecord(bool previousVerdict, const QString &searchText, TFieldType type,
                  TVozevFindStyle style, TVozevFindMode mode, bool ignoreCase,
                  const std::function<QString()> &fieldValue,
                  const std::function<void(bool &accept)> &customTest);

// Whether every record FilterRecord passes for the search text now it also
// passed for then, with the field type, mode and case rule the same and no
// custom test or earlier verdict deciding (the caller rules those out):
// typing on at the end of a word narrows, as does any text after one that
// passed everything (a bar, a number or date field).
bool FilterRecordNarrows(const QString &now, const QString &then, TFieldType type,
                         TVozevFindMode mode, bool ignoreCase);

// The hint the edit shows for a field, by its type and kind.
QString FieldHint(TFieldType type, TFieldKind kind);

} // namespace QuickFind

using QuickFind::TVozevFindMode;
using QuickFind::TVozevFindStyle;
using QuickFind::vfmAnyPos;
using QuickFind::vfmFirstPos;
using QuickFind::vfsCustomFilter;
using QuickFind::vfsFilter;
using QuickFind::vfsLookAhead;
using QuickFind::vfsNavigate;
