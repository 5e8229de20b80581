/*
 * Builds the texts and addresses the main window sends out from the current record's fields,
 * trimmed by a blank rule of its own. It also reads the system's version text as a number to
 * choose how an address is opened. Fields are fetched by name one by one.
 */
#include "RecordText.h"

#include "DataSet.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

QString trimmedField(const TDataSet &ds, const char *name)
{
    // The field found by name is dereferenced, so the dataset needs a field of that name.
    return TrimText(ds.FieldByName(QLatin1String(name))->AsString());
}

QString addressLines(const TDataSet &ds, std::initializer_list<const char *> names)
{
    QStringList lines;
    for (const char *name : names)
        lines << trimmedField(ds, name);
    return lines.join(QLatin1String("\r\n"));
}

} // namespace

QString TrimText(const QString &s)
{
    qsizetype b = 0, e = s.size();
    // Every code unit at or below U+0020 counts as blank; e.g. "\t Rd \r\n" gives "Rd", and an
    // all-blank text gives the empty text.
    while (b < e && s.at(b).unicode() <= ' ')
        ++b;
    while (e > b && s.at(e - 1).unicode() <= ' ')
        --e;
    return s.mid(b, e - b);
}

std::optional<double> VersionNumber(const QString &versionText)
{
    // The C locale reads "6.1" as 6.1 whatever the user's locale, and with group separators
    // rejected "1,000" is no number.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(versionText.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<TLaunchMethod> LaunchMethodFor(const QString &versionText)
{
    const std::optional<double> v = VersionNumber(versionText);
    if (!v)
        return std::nullopt;
    // The limit itself counts as browser: "6.1" gives Browser, "6.2" and "10.0" give Chooser.
    return *v <= kBrowserVersionLimit ? TLaunchMethod::Browser : TLaunchMethod::Chooser;
}

QString MapPlaceText(const TDataSet &dataSet)
{
    return trimmedField(dataSet, "SchoolName") + QLatin1Char(' ') + trimmedField(dataSet, "Street")
           + QLatin1Char(' ') + trimmedField(dataSet, "Suburb") + QLatin1Char(' ') + trimmedField(dataSet, "City");
}

QUrl MapRequest(const QString &placeText)
{
    // E.g. "A&B School" becomes q=A%26B%20School.
    return QUrl::fromEncoded("https://www.google.com/maps?q=" + QUrl::toPercentEncoding(placeText),
                             QUrl::StrictMode);
}

QString PostalAddressText(const TDataSet &dataSet)
{
    return addressLines(dataSet, {"PostalAddress1", "PostalAddress2", "PostalAddress3", "PostalCode"});
}

QString PhysicalAddressText(const TDataSet &dataSet)
{
    return addressLines(dataSet, {"Street", "Suburb", "City", "Territorial_Authority"});
}

TWebLinkAction WebLinkActionFor(Qt::KeyboardModifiers modifiers, const QString &fieldText)
{
    if (!(modifiers & Qt::ControlModifier))
        return TWebLinkAction::None;
    return TrimText(fieldText).isEmpty() ? TWebLinkAction::NoAddress : TWebLinkAction::Follow;
}

QUrl WebLinkUrl(const QString &fieldText)
{
    return QUrl::fromUserInput(TrimText(fieldText));
}
