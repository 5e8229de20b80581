/*
 * Turns raw control-file bytes into a TUpdateOffer, or refuses them with a reason and never
 * guesses. ParseUpdateControlFile first checks the size, NUL bytes, UTF-8 and line endings. It
 * then requires the marker line, reads "Name: value" header lines up to the first empty line, and
 * takes everything after that line as the notes. Version, Page, Date and Time may each appear at
 * most once, and Version and Page must be present. IsNewerVersion pads both versions to four
 * numbers before comparing them.
 */
#include "UpdateControlFile.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

namespace {

const QString kMarker = QStringLiteral("WV-Scolindex-Update: 1");

// Builds a result whose Ok stays false, so each early return reports failure with only Error set.
TUpdateParse refused(const QString &why)
{
    TUpdateParse r;
    r.Error = why;
    return r;
}

QVersionNumber parseVersion(const QString &s)
{
    // The pattern admits one to four dot-joined numbers of up to five digits each. "2022.4"
    // passes, but "2022.", "v2" and "1.2.3.4.5" do not. Five digits still allow 99999, so the
    // range check below is needed.
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,5}(\\.[0-9]{1,5}){0,3}$"));
    if (!re.match(s).hasMatch())
        return QVersionNumber();
    QList<int> parts;
    for (const QString &p : s.split(QLatin1Char('.'))) {
        const int n = p.toInt();
        // A part such as "70000" matches the pattern but is refused here, and the null result
        // makes the caller refuse the file.
        if (n > 65535)
            return QVersionNumber();
        parts << n;
    }
    return QVersionNumber(parts);
}

// Control characters other than TAB have no place in the text shown.
bool hasStrayControl(const QString &s)
{
    for (const QChar c : s)
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F)
            return true;
    return false;
}

QVersionNumber padded(const QVersionNumber &v)
{
    // Example: 2022.4 becomes 2022.4.0.0, so after padding it compares equal to 2022.4.0.
    QList<int> parts = v.segments();
    while (parts.size() < 4)
        parts << 0;
    return QVersionNumber(parts);
}

} // namespace

bool IsNewerVersion(const QVersionNumber &offered, const QVersionNumber &running)
{
    return QVersionNumber::compare(padded(offered), padded(running)) > 0;
}

TUpdateParse ParseUpdateControlFile(const QByteArray &bytes)
{
    if (bytes.size() > kMaxControlFileSize)
        return refused(QStringLiteral("larger than %1 bytes").arg(kMaxControlFileSize));
    if (bytes.contains('\0'))
        return refused(QStringLiteral("contains a NUL byte"));
    // The Stateless decoder converts the whole buffer in one call and carries no state to a later
    // call, so hasError also catches a sequence cut off at the end.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decode(bytes);
    if (decode.hasError())
        return refused(QStringLiteral("not UTF-8 text"));
    // A leading byte-order mark is dropped so that the first line can still equal the marker.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // CRLF pairs are folded to LF first, so any CR left over is a lone one.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.contains(QLatin1Char('\r')))
        return refused(QStringLiteral("a line ends in a bare CR"));

    // split returns at least one element even for empty text, so first() always has a line; empty
    // text then fails the marker test.
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.first() != kMarker)
        return refused(QStringLiteral("the first line is not \"%1\"").arg(kMarker));

    TUpdateParse r;
    TUpdateOffer &o = r.Offer;
    bool seenVersion = false, seenPage = false, seenDate = false, seenTime = false;
    // i is declared outside the loop because the line where the header stops decides where the
    // notes start.
    qsizetype i = 1;
    for (; i < lines.size() && !lines[i].isEmpty(); ++i) {
        const QString &line = lines[i];
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // colon <= 0 refuses lines with no colon and lines that start with one, which have an
        // empty name. Error messages give one-based line numbers (i + 1).
        if (colon <= 0 || hasStrayControl(line))
            return refused(QStringLiteral("line %1 is not \"Name: value\"").arg(i + 1));
        // Names ignore case and surrounding spaces, so " VERSION :" counts as version.
        const QString name = line.left(colon).trimmed().toLower();
        const QString value = line.mid(colon + 1).trimmed();
        // once returns true only on the first call for a given flag, and sets the flag, so a
        // repeated field is refused.
        auto once = [&](bool &seen) {
            const bool first = !seen;
            seen = true;
            return first;
        };
        if (name == QLatin1String("version")) {
            if (!once(seenVersion))
                return refused(QStringLiteral("Version given twice"));
            o.Version = parseVersion(value);
            if (o.Version.isNull())
                return refused(QStringLiteral("Version is not up to four numbers 0-65535 joined by dots"));
        } else if (name == QLatin1String("page")) {
            if (!once(seenPage))
                return refused(QStringLiteral("Page given twice"));
            // In StrictMode a malformed address becomes invalid instead of being corrected. The
            // page must be https, have a host and carry no user name or password.
            o.Page = QUrl(value, QUrl::StrictMode);
            if (!o.Page.isValid() || o.Page.scheme() != QLatin1String("https") || o.Page.host().isEmpty()
                || !o.Page.userInfo().isEmpty())
                return refused(QStringLiteral("Page is not an https address"));
        } else if (name == QLatin1String("date")) {
            if (!once(seenDate))
                return refused(QStringLiteral("Date given twice"));
            // Date and Time are optional and stay null when absent. When present they must match
            // exactly: two-digit day and month and a four-digit year, or two-digit hours and
            // minutes.
            o.Date = QDate::fromString(value, QStringLiteral("dd/MM/yyyy"));
            if (!o.Date.isValid())
                return refused(QStringLiteral("Date is not dd/mm/yyyy"));
        } else if (name == QLatin1String("time")) {
            if (!once(seenTime))
                return refused(QStringLiteral("Time given twice"));
            o.Time = QTime::fromString(value, QStringLiteral("HH:mm"));
            if (!o.Time.isValid())
                return refused(QStringLiteral("Time is not hh:nn"));
        }
        // Other names are for later versions of the format and are skipped.
    }
    if (!seenVersion)
        return refused(QStringLiteral("no Version"));
    if (!seenPage)
        return refused(QStringLiteral("no Page"));

    // The notes begin after the empty line that ended the header. If the header ran to the end of
    // the text, i + 1 is past the end, mid returns an empty list and WhatsNew stays empty.
    QStringList notes = lines.mid(i + 1);
    for (const QString &n : notes)
        if (hasStrayControl(n))
            return refused(QStringLiteral("the notes hold control characters"));
    // Trailing blank or whitespace-only lines are dropped; leading and inner blank lines are kept.
    while (!notes.isEmpty() && notes.last().trimmed().isEmpty())
        notes.removeLast();
    o.WhatsNew = notes.join(QLatin1Char('\n'));
    r.Ok = true;
    return r;
}
