// Texts the main window hands to the outside world, built from the current
// record of a dataset: the map request, the address copies, and the choice
// of how to open an address by the system's version number. No widgets.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

class TDataSet;

// Without leading and trailing blanks and control characters (everything
// up to and including the space), as the address texts are trimmed.
QString TrimText(const QString &s);

// How an address is opened: in the user's browser, or by letting the user
// choose the application.
enum class TLaunchMethod { Browser, Chooser };

// The version number above which the chooser is used.
constexpr double kBrowserVersionLimit = 6.1;

// The version text as a number, read with "." as the decimal separator
// whatever the user's regional settings; nothing when it is empty or not a
// finite number.
std::optional<double> VersionNumber(const QString &versionText);
// Browser for 6.1 or less, Chooser above; nothing when the text is no number.
std::optional<TLaunchMethod> LaunchMethodFor(const QString &versionText);

// SchoolName, Street, Suburb and City of the current record, each trimmed,
// joined by single spaces; the three spaces are always there.
QString MapPlaceText(const TDataSet &dataSet);
// The map service's search page asking for the place; the place text is
// percent-encoded as a query value, so "&", "#" or "+" in a name stay part
// of it.
QUrl MapRequest(const QString &placeText);

// The four address lines of the current record, each trimmed, joined by
// CR LF with no break after the last; empty lines stay.
QString PostalAddressText(const TDataSet &dataSet);
QString PhysicalAddressText(const TDataSet &dataSet);

// What a mouse release over the web-site field does: nothing without Ctrl;
// with Ctrl, complain when the field is empty, else follow the address.
enum class TWebLinkAction { None, NoAddress, Follow };
TWebLinkAction WebLinkActionFor(Qt::KeyboardModifiers modifiers, const QString &fieldText);
// The address a web-site field's text stands for: a text without a scheme
// ("www.school.nz") is a web address.
QUrl WebLinkUrl(const QString &fieldText);
