/*
 * Turns typed quick-find text into what a dataset search needs: a filter expression, a locate
 * request, or a verdict for each record. PlanSearch picks the action from the find style, field
 * type and mode. BuildFilterText then writes an expression suited to the field's class (text,
 * number, date or boolean), checking numbers and dates against RegionalSettings taken from a
 * QLocale. A bar in the text splits it into terms joined with AND. FilterRecord and
 * FilterRecordNarrows both decide through PlanRecordTest, so they agree on which texts accept
 * every record.
 */
#include "QuickFindBuilder.h"

#include <QLocale>

#include <cmath>

namespace QuickFind {

namespace {

// The term separator; NormaliseSearchText folds a doubled bar into one.
const QString kBar = QStringLiteral("|");

bool isBlank(QChar c)
{
    // Only space and tab count as blanks.
    return c == u' ' || c == u'\t';
}

bool isDigit(QChar c)
{
    // ASCII digits only.
    return c >= u'0' && c <= u'9';
}

void skipBlanks(const QString &s, int &i)
{
    while (i < s.size() && isBlank(s[i]))
        ++i;
}

// Up to four digits, as the date conversion reads a day, month or year.
bool scanDateNumber(const QString &s, int &i, int &value, int &digits)
{
    // At most four digits are read, so in "20245" the fifth digit is left over and the caller then
    // fails on it.
    skipBlanks(s, i);
    value = 0;
    digits = 0;
    while (i < s.size() && isDigit(s[i]) && digits < 4) {
        value = value * 10 + (s[i].unicode() - u'0');
        ++digits;
        ++i;
    }
    return digits > 0;
}

bool scanChar(const QString &s, int &i, QChar c)
{
    skipBlanks(s, i);
    if (i < s.size() && s[i] == c) {
        ++i;
        return true;
    }
    return false;
}

enum class DateOrder { DMY, MDY, YMD };

DateOrder dateOrder(const QString &format)
{
    // The first d, m or y in the format, in either case, fixes the order: "dd/MM/yyyy" gives DMY
    // and "yyyy-MM-dd" gives YMD. A format with none of them reads as MDY.
    for (QChar c : format) {
        switch (c.toLower().unicode()) {
        case u'd': return DateOrder::DMY;
        case u'm': return DateOrder::MDY;
        case u'y': return DateOrder::YMD;
        default: break;
        }
    }
    return DateOrder::MDY;
}

QString termExpression(const QString &fieldName, const QString &term, const QString &lead,
                       bool findWithUpper)
{
    // The trailing % makes each term match as a prefix, and lead "%" makes it match anywhere. For
    // field Name, term ab and no lead, this gives (UPPER(Name) like UPPER('ab%')).
    if (findWithUpper)
        return QStringLiteral("(UPPER(%1) like UPPER('%2%3%'))").arg(fieldName, lead, term);
    return QStringLiteral("(%1 like '%2%3%')").arg(fieldName, lead, term);
}

FilterOutcome expression(const QString &text, ApplyRule rule)
{
    FilterOutcome out;
    out.kind = FilterOutcome::Expression;
    out.text = text;
    out.rule = rule;
    return out;
}

FilterOutcome outcome(FilterOutcome::Kind kind)
{
    FilterOutcome out;
    out.kind = kind;
    return out;
}

} // namespace

RegionalSettings RegionalSettings::FromLocale(const QLocale &locale)
{
    RegionalSettings s;
    // Only the first character of the decimal point string is kept; an empty one leaves
    // DecimalSeparator as initialised.
    const QString point = locale.decimalPoint();
    if (!point.isEmpty())
        s.DecimalSeparator = point.at(0);
    s.ShortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    // The separator is whatever stands between the first two date fields.
    s.DateSeparator = u'/';
    bool inQuote = false;
    bool seenField = false;
    for (QChar c : s.ShortDateFormat) {
        if (c == u'\'') {
            inQuote = !inQuote;
            continue;
        }
        // Direction marks (Arabic formats put one before each separator)
        // are no separator.
        if (inQuote || c.category() == QChar::Other_Format)
            continue;
        if (c.isLetter()) {
            seenField = true;
        } else if (seenField && !isBlank(c)) {
            s.DateSeparator = c;
            break;
        }
    }
    // Taken once, so two-part dates and two-digit years resolve against the moment the settings
    // were built.
    s.Today = QDate::currentDate();
    return s;
}

FieldClass ClassOf(TFieldType type)
{
    // Any type not listed is FieldClass::None, which PlanSearch never filters on.
    switch (type) {
    case ftString:
    case ftMemo:
    case ftWideString:
    case ftWideMemo:
        return FieldClass::Text;
    case ftSmallint:
    case ftInteger:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftAutoInc:
    case ftSingle:
        return FieldClass::Number;
    case ftDate:
    case ftDateTime:
        return FieldClass::Date;
    case ftBoolean:
        return FieldClass::Boolean;
    default:
        return FieldClass::None;
    }
}

bool IsLookAheadType(TFieldType type)
{
    // Integer is the only number type allowed for look-ahead.
    return ClassOf(type) == FieldClass::Text || type == ftInteger;
}

QString NormaliseSearchText(const QString &text)
{
    QString s = text;
    // Doubled bars collapse to one. Only when a leading bar is then dropped is the rest also cut
    // to 200 characters.
    s.replace(QStringLiteral("||"), kBar);
    if (s.startsWith(kBar))
        s = s.mid(1, 200);
    return s;
}

QString EscapeSearchText(const QString &text, bool escapeApostrophes)
{
    if (!escapeApostrophes)
        return text;
    QString s = text;
    // Doubling each apostrophe keeps it from ending the quoted literal in the expression.
    return s.replace(QStringLiteral("'"), QStringLiteral("''"));
}

QString GetOperator(const QString &text)
{
    // The two-character operators come before '=', '>' and '<', which they contain, so ">=5"
    // yields ">=". The match is anywhere in the text, and plain text yields "=".
    static const char *const order[] = {">=", "<=", "=", "<>", ">", "<"};
    for (const char *op : order) {
        if (text.contains(QLatin1String(op)))
            return QLatin1String(op);
    }
    return QStringLiteral("=");
}

QString StripOperators(const QString &text)
{
    // Removes every '>', '<' and '=' wherever it stands.
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (c != u'>' && c != u'<' && c != u'=')
            s.append(c);
    }
    return s;
}

TSplitArray SplitText(const QString &text, const QString &delimiter)
{
    TSplitArray terms;
    // An empty delimiter gives the whole text as one term, or no terms for empty text.
    if (delimiter.isEmpty()) {
        if (!text.isEmpty())
            terms.append(text);
        return terms;
    }
    int from = 0;
    // Empty pieces are kept, but a trailing delimiter adds no empty last term: "a||b|" gives "a",
    // "" and "b".
    for (int at = text.indexOf(delimiter); at >= 0; at = text.indexOf(delimiter, from)) {
        terms.append(text.mid(from, at - from));
        from = at + delimiter.size();
    }
    if (from < text.size())
        terms.append(text.mid(from));
    return terms;
}

bool IsValidNumber(const QString &text, const RegionalSettings &settings)
{
    // Blanks around, a sign, digits with at most one decimal separator, and
    // an exponent: the floating-point conversion's own syntax.
    int i = 0;
    skipBlanks(text, i);
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    int digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == settings.DecimalSeparator) {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // Digits on both sides of the separator count together, so ".5" and "5." pass but a lone
    // separator does not.
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        int expDigits = 0;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++expDigits;
        }
        // An exponent mark needs digits, so "1e" fails.
        if (expDigits == 0)
            return false;
    }
    skipBlanks(text, i);
    if (i != text.size())
        return false;
    // The filter language reads the number with a '.' as a double; one
    // beyond a double's range (or too small to be told from 0) is no value
    // a field holds, and would only make the filter fail.
    QString c = text;
    c.replace(settings.DecimalSeparator, u'.');
    bool ok = false;
    // The scan accepts "1e400", but the value is not finite, so it is rejected here.
    const double value = QLocale::c().toDouble(c.trimmed(), &ok);
    return ok && std::isfinite(value);
}

QDate ParseDate(const QString &typed, const RegionalSettings &settings)
{
    // Direction marks, as Arabic formats write around separators, are
    // read past.
    QString text = typed;
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    int i = 0;
    int n[3] = {0, 0, 0};
    int len[3] = {0, 0, 0};
    // Two numbers joined by the regional separator are required and a third is optional; blanks
    // may stand around each part.
    if (!scanDateNumber(text, i, n[0], len[0]) || !scanChar(text, i, settings.DateSeparator)
        || !scanDateNumber(text, i, n[1], len[1]))
        return {};
    int count = 2;
    if (scanChar(text, i, settings.DateSeparator)) {
        if (!scanDateNumber(text, i, n[2], len[2]))
            return {};
        count = 3;
    }
    skipBlanks(text, i);
    // Any trailing text makes the date invalid.
    if (i != text.size())
        return {};

    const DateOrder order = dateOrder(settings.ShortDateFormat);
    int year = settings.Today.year();
    int yearDigits = 4;
    int month = 0;
    int day = 0;
    // With two numbers, a YMD format also reads them as month then day.
    if (count == 2) {
        // Day and month only: this year.
        if (order == DateOrder::DMY) {
            day = n[0];
            month = n[1];
        } else {
            month = n[0];
            day = n[1];
        }
    } else {
        switch (order) {
        case DateOrder::DMY: day = n[0]; month = n[1]; year = n[2]; yearDigits = len[2]; break;
        case DateOrder::MDY: month = n[0]; day = n[1]; year = n[2]; yearDigits = len[2]; break;
        case DateOrder::YMD: year = n[0]; yearDigits = len[0]; month = n[1]; day = n[2]; break;
        }
        // A one- or two-digit year goes into the century of Today minus the window, then moves a
        // century on if it lands before that point. With Today in year 2000 and window 50, the
        // base is 1950: 30 becomes 1930 and then 2030, while 70 stays 1970.
        if (yearDigits <= 2) {
            const int base = settings.Today.year() - settings.TwoDigitYearWindow;
            year += base / 100 * 100;
            if (settings.TwoDigitYearWindow > 0 && year < base)
                year += 100;
        }
    }
    // Rejects year 0 and impossible days, such as 31 in a 30-day month.
    if (year < 1 || !QDate::isValid(year, month, day))
        return {};
    return QDate(year, month, day);
}

bool IsValidDate(const QString &text, const RegionalSettings &settings)
{
    return ParseDate(text, settings).isValid();
}

QString FormatShortDate(const QDate &date, const RegionalSettings &settings)
{
    QString format = settings.ShortDateFormat;
    // Every '/' in the format becomes the regional separator; the C locale keeps the digits
    // unlocalised.
    format.replace(u'/', settings.DateSeparator);
    return QLocale::c().toString(date, format);
}

bool IsValidBoolean(const QString &text, const RegionalSettings &settings)
{
    // Any valid number counts, so "0" and "1" pass along with true and false in any case.
    return IsValidNumber(text, settings) || text.compare(u"true", Qt::CaseInsensitive) == 0
        || text.compare(u"false", Qt::CaseInsensitive) == 0;
}

FilterOutcome BuildFilterText(const QString &searchText, const QString &fieldName,
                              TFieldType type, TVozevFindMode mode,
                              bool escapeApostrophes, bool findWithUpper,
                              const RegionalSettings &settings)
{
    const QString &t = searchText;
    // The escaped s feeds text terms and the date bar split; the raw t feeds the operator and the
    // number, date and boolean values.
    const QString s = EscapeSearchText(t, escapeApostrophes);

    switch (ClassOf(type)) {
    case FieldClass::Text: {
        const QString lead = mode == vfmAnyPos ? QStringLiteral("%") : QString();
        if (!s.contains(kBar))
            return expression(termExpression(fieldName, s, lead, findWithUpper), ApplyRule::A);
        QStringList parts;
        for (const QString &term : SplitText(s, kBar))
            parts.append(termExpression(fieldName, term, lead, findWithUpper));
        return expression(parts.join(QStringLiteral(" AND ")), ApplyRule::A);
    }
    case FieldClass::Number: {
        // ">=10" on field Price gives op ">=" and value "10", hence (Price >= 10).
        const QString op = GetOperator(t);
        QString v = StripOperators(t);
        // Typing only operators, such as ">", gives EmptyValue rather than NoFilter, so the caller
        // can tell the two apart.
        if (v.isEmpty())
            return outcome(FilterOutcome::EmptyValue);
        if (!IsValidNumber(v, settings))
            return outcome(FilterOutcome::NoFilter);
        // The value goes in as typed, but the filter language only knows '.'
        // as its decimal point.
        if (settings.DecimalSeparator != u'.')
            v.replace(settings.DecimalSeparator, u'.');
        return expression(QStringLiteral("(%1 %2 %3)").arg(fieldName, op, v), ApplyRule::B);
    }
    case FieldClass::Date: {
        const QString op = GetOperator(t);
        QString v = StripOperators(t);
        // Any of the usual separators stands for the regional one.
        for (QChar c : {QChar(u'-'), QChar(u'.'), QChar(u'/')})
            v.replace(c, settings.DateSeparator);
        // With '/' as the separator, "3-4" becomes "3/4" before parsing.
        if (v.isEmpty())
            return outcome(FilterOutcome::EmptyValue);
        // Each term takes its own operator and goes in unchecked; the separator replacement above
        // does not reach these terms.
        if (s.contains(kBar)) {
            // Each term goes in unquoted and as typed.
            QStringList parts;
            for (const QString &term : SplitText(s, kBar))
                parts.append(QStringLiteral("(%1 %2 %3)")
                                 .arg(fieldName, GetOperator(term), StripOperators(term)));
            return expression(parts.join(QStringLiteral(" AND ")), ApplyRule::B2);
        }
        // A single date is parsed, rewritten in the short format and quoted.
        const QDate date = ParseDate(v, settings);
        if (!date.isValid())
            return outcome(FilterOutcome::NoFilter);
        return expression(QStringLiteral(" (%1 %2 '%3')")
                              .arg(fieldName, op, FormatShortDate(date, settings)),
                          ApplyRule::B);
    }
    case FieldClass::Boolean: {
        QString v = t;
        // Operator characters, '-' and '.' are removed, so the comparison is always "=" and "-1"
        // becomes "1".
        for (QChar c : {QChar(u'>'), QChar(u'<'), QChar(u'='), QChar(u'-'), QChar(u'.')})
            v.remove(c);
        if (v.isEmpty())
            return outcome(FilterOutcome::EmptyValue);
        if (!IsValidBoolean(v, settings))
            return outcome(FilterOutcome::NoFilter);
        // The value goes in quoted as typed, for example 'True'.
        return expression(QStringLiteral(" (%1 = '%2')").arg(fieldName, v), ApplyRule::B);
    }
    case FieldClass::None:
        break;
    }
    return outcome(FilterOutcome::NoFilter);
}

LocateRequest MakeLocateRequest(const QString &searchText, const QString &fieldName,
                                bool ignoreCase)
{
    LocateRequest r;
    r.fieldName = fieldName;
    // A locate key is compared literally, so it is never escaped.
    r.key = searchText;
    // The key always matches as a prefix; case is ignored only on request.
    r.options = ignoreCase ? TLocateOptions(loCaseInsensitive | loPartialKey)
                           : TLocateOptions(loPartialKey);
    return r;
}

QString LookAheadExpression(const QString &searchText, const QString &fieldName,
                            bool escapeApostrophes)
{
    // Always matches anywhere and never uses UPPER: "%%2%" puts a % on each side of the text.
    return QStringLiteral("(%1 like '%%2%')")
        .arg(fieldName, EscapeSearchText(searchText, escapeApostrophes));
}

SearchAction PlanSearch(const QString &searchText, TFieldType type,
                        TVozevFindStyle style, TVozevFindMode mode)
{
    // Empty text: the two filter styles give back the filter state, and the others do nothing.
    if (searchText.isEmpty()) {
        return style == vfsFilter || style == vfsLookAhead ? SearchAction::GiveBackFilterState
                                                           : SearchAction::Nothing;
    }
    switch (style) {
    case vfsNavigate:
        return SearchAction::Locate;
    case vfsFilter:
        return ClassOf(type) == FieldClass::None ? SearchAction::Nothing : SearchAction::Filter;
    case vfsCustomFilter:
        return SearchAction::CustomFilter;
    case vfsLookAhead:
        if (!IsLookAheadType(type))
            return SearchAction::Nothing;
        // First-position look-ahead locates; any-position look-ahead filters.
        return mode == vfmFirstPos ? SearchAction::LookAheadLocate
                                   : SearchAction::LookAheadFilter;
    }
    return SearchAction::Nothing;
}

RecordTest PlanRecordTest(const QString &searchText, TFieldType type, TVozevFindStyle style,
                          bool hasCustomTest)
{
    // Bar texts and number or date fields pass every record without the value being read.
    if (searchText.contains(kBar))
        return RecordTest::Accept;
    const FieldClass cls = ClassOf(type);
    if (cls == FieldClass::Number || cls == FieldClass::Date)
        return RecordTest::Accept;
    // A custom test applies only to the custom-filter style and only when one is supplied.
    if (style == vfsCustomFilter && hasCustomTest)
        return RecordTest::Custom;
    // An empty text is found nowhere.
    if (searchText.isEmpty())
        return RecordTest::Reject;
    return RecordTest::Compare;
}

bool FilterRecord(bool previousVerdict, const QString &searchText, TFieldType type,
                  TVozevFindStyle style, TVozevFindMode mode, bool ignoreCase,
                  const std::function<QString()> &fieldValue,
                  const std::function<void(bool &accept)> &customTest)
{
    // A record already rejected stays rejected.
    if (!previousVerdict)
        return false;
    switch (PlanRecordTest(searchText, type, style, bool(customTest))) {
    case RecordTest::Accept:
        return true;
    case RecordTest::Reject:
        return false;
    case RecordTest::Custom: {
        bool accept = true;
        customTest(accept);
        return accept;
    }
    case RecordTest::Compare:
        break;
    }
    // With no fieldValue the comparison is against an empty string, which never holds the
    // non-empty key.
    QString value = fieldValue ? fieldValue() : QString();
    QString key = searchText;
    if (ignoreCase) {
        value = value.toUpper();
        key = key.toUpper();
    }
    // For key "ab", the value "abc" passes both modes, but "cab" passes only vfmAnyPos.
    return mode == vfmFirstPos ? value.startsWith(key) : value.contains(key);
}

bool FilterRecordNarrows(const QString &now, const QString &then, TFieldType type,
                         TVozevFindMode mode, bool ignoreCase)
{
    const FieldClass cls = ClassOf(type);
    // The verdicts FilterRecord gives without looking at the value.
    if (then.contains(kBar) || cls == FieldClass::Number || cls == FieldClass::Date)
        return true; // then passed every record
    // A bar text accepts every record, so it cannot narrow a plain-text result.
    if (now.contains(kBar))
        return false;
    if (now.isEmpty())
        return true; // now passes none
    // An empty old text passed no record, so nothing can narrow it.
    if (then.isEmpty())
        return false;
    const QString nowKey = ignoreCase ? now.toUpper() : now;
    const QString thenKey = ignoreCase ? then.toUpper() : then;
    // "abc" after "ab" narrows in both modes, while "cab" after "ab" narrows only with vfmAnyPos.
    return mode == vfmFirstPos ? nowKey.startsWith(thenKey) : nowKey.contains(thenKey);
}

QString FieldHint(TFieldType type, TFieldKind kind)
{
    QString hint;
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        // Only these five number types get the number hint; any other type starts from the general
        // one.
        hint = QStringLiteral("Numbers and chars -, ., <, >, =, >=, <=, <> only.");
        break;
    default:
        // A tooltip breaks lines at '\n'.
        hint = QStringLiteral("Any char/number and word separator bar(I)\n"
                              "The bar (I) acts like an AND.");
        break;
    }
    // These later checks override the switch, and the field kinds below override every type hint.
    if (type == ftDate || type == ftDateTime)
        hint = QStringLiteral("Numbers and chars /, <, >, =, >=, <= , <> only.");
    if (type == ftBoolean)
        hint = QStringLiteral("Words true or false only please");
    if (kind == fkCalculated || kind == fkLookup || kind == fkAggregate)
        hint = QStringLiteral("This column cannot be searched or sorted!");
    return hint;
}

} // namespace QuickFind
