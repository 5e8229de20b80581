/*
 * Converts field values between text and typed QVariants, compares stored UTF-8 text, and guards
 * the narrowing of doubles into smaller numeric types. parseValue reads typed or written text,
 * trying the user's locale before fixed formats; convertTo sends text through parseValue and
 * converts other values directly; displayText goes the other way. toSingle and toInt64 serve as
 * range checks inside both conversions, so a value a field cannot hold becomes an invalid QVariant
 * instead of reaching an out-of-range cast. compareText and sortPrefix share one ordering: byte
 * order of the UTF-8 after trailing spaces are dropped.
 */
#include "TextOps.h"
#include "DataSet.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstring>

namespace TextOps {

void appendUpper(std::string &out, const char *p, size_t n)
{
    // A scan for any byte of 0x80 or more decides the path: pure ASCII is upper-cased in place
    // byte by byte, skipping the round trip through QString.
    bool ascii = true;
    for (size_t i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        const size_t at = out.size();
        out.append(p, n);
        // Only the bytes just appended are touched; text already in out stays as it was.
        for (size_t i = at; i < out.size(); ++i)
            if (out[i] >= 'a' && out[i] <= 'z')
                out[i] = char(out[i] - 'a' + 'A');
        return;
    }
    // Non-ASCII text goes through QString, so the appended length can differ from n.
    const QByteArray up = QString::fromUtf8(p, qsizetype(n)).toUpper().toUtf8();
    out.append(up.constData(), size_t(up.size()));
}

bool isPlainUtf8(const char *text, size_t n)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        // The lead byte fixes the sequence length and supplies its payload bits; 0x80 to 0xC1
        // (stray continuation bytes or overlong two-byte leads) and 0xF5 upward are rejected here.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07u;
        } else {
            return false;
        }
        // Rejects a sequence cut short by the end of the text before reading its continuation
        // bytes.
        if (n - i < len)
            return false;
        for (size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3Fu);
        }
        // The smallest code point each length may carry: E0 80 80 decodes to 0 and fails as
        // overlong. Surrogates and U+FEFF are refused anywhere in the text, not only at its start.
        const uint32_t least = len == 2 ? 0x80 : (len == 3 ? 0x800 : 0x10000);
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFEFF)
            return false;
        i += len;
    }
    return true;
}

static size_t withoutTrailingBlanks(const char *p, size_t n)
{
    while (n > 0 && p[n - 1] == ' ')
        --n;
    return n;
}

int compareText(const char *a, size_t la, const char *b, size_t lb)
{
    // Dropping trailing spaces makes "ab " equal "ab". memcmp compares bytes as unsigned, and
    // UTF-8 byte order follows code point order; when the shorter text is a prefix of the longer,
    // the shorter sorts first: "ab" before "abc".
    la = withoutTrailingBlanks(a, la);
    lb = withoutTrailingBlanks(b, lb);
    const int c = std::memcmp(a, b, std::min(la, lb));
    if (c != 0)
        return c;
    return la < lb ? -1 : (la > lb ? 1 : 0);
}

uint64_t sortPrefix(const char *p, size_t n)
{
    // Bytes are packed big-endian and padded with zeros, so "AB" gives 0x4142000000000000. A
    // smaller key means the text sorts first; equal keys leave the order to compareText.
    n = std::min<size_t>(withoutTrailingBlanks(p, n), 8);
    uint64_t key = 0;
    for (size_t i = 0; i < 8; ++i)
        key = (key << 8) | (i < n ? static_cast<unsigned char>(p[i]) : 0u);
    return key;
}

bool toSingle(double d, float *out)
{
    // The negated form also rejects infinities; a value just above float's maximum is refused even
    // where it would round down to it.
    if (!(std::fabs(d) <= double(std::numeric_limits<float>::max())))
        return false; // NaN fails the comparison too
    *out = float(d);
    return true;
}

bool roundToInt(double d, int *out)
{
    // nearbyint follows the current rounding mode; in the default mode ties go to the even
    // neighbour, so 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(d);
    if (!(r >= double(std::numeric_limits<int>::min()) && r <= double(std::numeric_limits<int>::max())))
        return false;
    *out = int(r);
    return true;
}

bool toInt64(double d, qint64 *out)
{
    // 2^63 is exact as a double; every double below it converts.
    constexpr double kLimit = 9223372036854775808.0;
    // Truncates toward zero instead of rounding: 2.9 gives 2 and -2.7 gives -2.
    const double t = std::trunc(d);
    if (!(t >= -kLimit && t < kLimit))
        return false;
    *out = qint64(t);
    return true;
}

QString formatSingle(float f)
{
    // Seven significant figures print 0.1f as "0.1" instead of the float's full double expansion;
    // 12345678 comes out as "1.234568e+07". The decimal point is then swapped, giving "3,5" in a
    // comma locale.
    QString s = QString::number(double(f), 'g', 7);
    const QString point = QLocale().decimalPoint();
    if (point != u".")
        s.replace(u'.', point);
    return s;
}

QString displayText(TFieldType type, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    const QLocale loc;
    // A single out of float's range falls through to the general float branch and prints with 15
    // figures.
    if (type == ftSingle) {
        float f = 0;
        if (toSingle(v.toDouble(), &f))
            return formatSingle(f);
    }
    if (IsFloatType(type)) {
        QString s = QString::number(v.toDouble(), 'g', 15);
        if (loc.decimalPoint() != u".")
            s.replace(u'.', loc.decimalPoint());
        return s;
    }
    if (IsIntegerType(type))
        return QString::number(v.toLongLong());
    switch (type) {
    case ftBoolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ftDate:
        return loc.toString(v.toDate(), QLocale::ShortFormat);
    case ftTime:
        return loc.toString(v.toTime(), QLocale::ShortFormat);
    case ftDateTime:
    case ftTimeStamp:
        return loc.toString(v.toDateTime(), QLocale::ShortFormat);
    default:
        return v.toString();
    }
}

// Two-figure years fall in the hundred years from 1950: 00 to 49 in this
// century, 50 to 99 in the last.
static QDate withCentury(QDate d, const QString &format)
{
    // Adds a century only when the format has a two-figure year, and only to a date the parse
    // placed before 1950.
    if (d.isValid() && !format.contains(u"yyyy") && format.contains(u"yy") && d.year() < 1950)
        d = d.addYears(100);
    return d;
}

static QDate parseDate(const QString &s)
{
    // The user's own short format first, then the common unambiguous ones.
    const QString shortFormat = QLocale().dateFormat(QLocale::ShortFormat);
    QDate d = withCentury(QLocale().toDate(s, shortFormat), shortFormat);
    if (d.isValid())
        return d;
    // The four-figure forms come before "d/M/yy", so "1/2/2024" never reaches the two-figure form.
    // Dates read day first: "3/4/2024" is 3 April unless the user's own format already matched.
    for (const char *fmt : {"d/M/yyyy", "yyyy-MM-dd", "d.M.yyyy", "d-M-yyyy", "d/M/yy"}) {
        const QString f = QString::fromLatin1(fmt);
        d = withCentury(QDate::fromString(s, f), f);
        if (d.isValid())
            return d;
    }
    return {};
}

QVariant parseValue(TFieldType type, const QString &text)
{
    const QString s = text.trimmed();
    const QLocale loc;
    bool ok = false;
    if (IsIntegerType(type)) {
        // Integers parse in the C locale, with no group separators.
        const qlonglong i = s.toLongLong(&ok);
        return ok ? QVariant(i) : QVariant();
    }
    if (IsFloatType(type)) {
        // Falls back to the C locale so that "1.5" still reads where the user's decimal separator
        // is a comma.
        double d = loc.toDouble(s, &ok);
        if (!ok)
            d = QLocale::c().toDouble(s, &ok);
        float single = 0;
        // A single is only range-checked; the double is returned unrounded.
        if (!ok || !std::isfinite(d) || (type == ftSingle && !toSingle(d, &single)))
            return QVariant();
        return QVariant(d);
    }
    switch (type) {
    case ftBoolean:
        // Only "1" and "0" are taken as numbers here; "2" or "1.0" gives an invalid value.
        if (s.compare(u"true", Qt::CaseInsensitive) == 0 || s == u"1")
            return true;
        if (s.compare(u"false", Qt::CaseInsensitive) == 0 || s == u"0")
            return false;
        return QVariant();
    case ftDate: {
        const QDate d = parseDate(s);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case ftTime: {
        QTime t = loc.toTime(s, QLocale::ShortFormat);
        if (!t.isValid())
            t = QTime::fromString(s, Qt::ISODate);
        return t.isValid() ? QVariant(t) : QVariant();
    }
    case ftDateTime:
    case ftTimeStamp: {
        QDateTime dt = loc.toDateTime(s, QLocale::ShortFormat);
        if (!dt.isValid())
            dt = QDateTime::fromString(s, Qt::ISODate);
        if (!dt.isValid()) {
            const QDate d = parseDate(s);
            // Date-only text becomes midnight at the start of that day.
            if (d.isValid())
                dt = d.startOfDay();
        }
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    default:
        // Other types keep the text as given, untrimmed.
        return text;
    }
}

QVariant convertTo(TFieldType type, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    // Text goes through parseValue, so the locale and format rules apply.
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
        return parseValue(type, v.toString());
    bool ok = true;
    if (IsIntegerType(type)) {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Bool:
            // Integral sources keep every digit, where a trip through double would lose precision
            // above 2^53. Other sources, such as doubles, continue below.
            return QVariant(v.toLongLong()); // exact, not through a double
        default:
            break;
        }
    }
    if (IsNumericType(type)) {
        const double d = v.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return QVariant();
        if (IsIntegerType(type)) {
            qint64 i = 0;
            // A fractional value truncates toward zero: 2.9 stores as 2.
            return toInt64(d, &i) ? QVariant(qlonglong(i)) : QVariant();
        }
        float single = 0;
        if (type == ftSingle && !toSingle(d, &single))
            return QVariant();
        return QVariant(d);
    }
    switch (type) {
    case ftBoolean:
        return v.toBool();
    case ftDate:
        return v.toDate().isValid() ? QVariant(v.toDate()) : QVariant();
    case ftTime:
        return v.toTime().isValid() ? QVariant(v.toTime()) : QVariant();
    case ftDateTime:
    case ftTimeStamp:
        return v.toDateTime().isValid() ? QVariant(v.toDateTime()) : QVariant();
    default:
        return v.toString();
    }
}

QByteArray toStoredText(const TField &field, const QVariant &v)
{
    // Non-text values reach displayText as ftString, which renders them with QVariant::toString,
    // not the locale.
    QByteArray b = (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
        ? v.toString().toUtf8()
        : displayText(ftString, v).toUtf8();
    const int size = field.Size();
    // Size counts bytes. Stepping back over continuation bytes makes b[cut] a lead byte: with size
    // 4, "abcé" (61 62 63 C3 A9) finds A9 at index 4 and keeps "abc".
    if (size > 0 && b.size() > size) {
        qsizetype cut = size;
        while (cut > 0 && (static_cast<unsigned char>(b[cut]) & 0xC0) == 0x80)
            --cut; // never split a character
        b.truncate(cut);
    }
    return b;
}

} // namespace TextOps
