/*
 * Holds the tables that build the main window, plus four small helpers. kGridColumns lists the
 * grid's 41 columns in their starting order, each with a field, an optional title, two widths, and
 * cell and title alignments; CreateGrid adds them in turn. kDetailFields gives the 25 detail
 * fields, which CreateDetailFields reads by index alongside a member list that must keep the same
 * order. The helpers unpack a stored colour, pick a filter hint by field type, build a rounded
 * region and inset a rectangle.
 */
#include "MainformTables.h"

#include <QPainterPath>
#include <QPolygon>

namespace Mainfrm {

using A = Align;

// A null title leaves the grid's caption unset, and Default leaves the grid's own alignment. The
// size 41 is part of the array's type, so adding or removing a row changes the type itself.
const std::array<GridColumn, 41> kGridColumns = {{
    {"SchoolNumber", "School Number", 45, 0, A::Centre, A::Centre},
    {"SchoolName", "School Name", 233, 0, A::Default, A::Default},
    {"Telephone", nullptr, 78, 0, A::Default, A::Default},
    {"Fax", nullptr, 70, 200, A::Default, A::Default},
    {"Email", nullptr, 178, 250, A::Default, A::Default},
    {"Website", nullptr, 200, 250, A::Default, A::Default},
    {"Principal", nullptr, 103, 250, A::Default, A::Default},
    {"Street", nullptr, 122, 250, A::Default, A::Default},
    {"Suburb", nullptr, 110, 250, A::Default, A::Default},
    {"City", nullptr, 82, 250, A::Default, A::Default},
    {"PostalAddress1", "Postal Address1", 200, 250, A::Default, A::Default},
    {"PostalAddress2", "Postal Address2", 133, 250, A::Default, A::Default},
    {"PostalAddress3", "Postal Address3", 104, 250, A::Default, A::Default},
    {"PostalCode", "Postal Code", 101, 250, A::Default, A::Default},
    {"Urban_Area", "Urban Area", 138, 250, A::Default, A::Default},
    {"SchoolType", "School Type", 135, 250, A::Default, A::Default},
    {"Authority", nullptr, 128, 250, A::Default, A::Default},
    {"Definition", nullptr, 160, 250, A::Default, A::Default},
    {"Gender", nullptr, 91, 250, A::Default, A::Default},
    {"SchoolDonations", nullptr, 305, 0, A::Default, A::Default},
    {"Territorial_Authority", "Territorial Authority", 200, 250, A::Default, A::Default},
    {"Regional_Council", "Regional Council", 158, 250, A::Default, A::Default},
    {"MOELocalOffice", "MOE Local Office", 101, 250, A::Default, A::Default},
    {"Education_Region", "Education Region", 180, 250, A::Default, A::Default},
    {"General_Electorate", "General Electorate", 123, 250, A::Default, A::Default},
    {"Maori_Electorate", "Maori Electorate", 100, 250, A::Default, A::Default},
    {"Census_Area_Unit", "Census Area Unit", 178, 250, A::Default, A::Default},
    {"Ward", nullptr, 187, 250, A::Default, A::Default},
    {"Community_of_Learning_ID", "Community of Learning ID", 84, 250, A::Centre, A::Centre},
    {"Community_of_Learning_Name", "Community of Learning Name", 200, 250, A::Default, A::Default},
    {"Longitude", nullptr, 75, 250, A::Default, A::Centre},
    {"Latitude", nullptr, 81, 250, A::Default, A::Centre},
    {"Decile", nullptr, 38, 250, A::Centre, A::Default},
    {"SchoolRoll", "School Roll", 56, 250, A::Centre, A::Default},
    {"European_Pakeha_Roll", "European Pakeha Roll", 80, 250, A::Centre, A::Default},
    {"Maori_Roll", "Maori Roll", 54, 250, A::Centre, A::Default},
    {"Pacific_Island_Roll", "Pacific Island Roll", 0, 250, A::Centre, A::Default},
    {"Asian_Roll", "Asian Roll", 0, 250, A::Centre, A::Default},
    {"MELAA", nullptr, 42, 250, A::Centre, A::Default},
    {"Other_Roll", "Other Roll", 55, 250, A::Centre, A::Default},
    {"International_Students_Roll", "International Students Roll", 70, 250, A::Centre, A::Default},
}};

namespace {
// Short names that keep each table row compact.
constexpr Parent TP = Parent::TopPanel, G1 = Parent::GroupBox1, G2 = Parent::GroupBox2;
} // namespace

// Every address line is a 147 x 19 box at x 6 in its group box. The tops are 14, 32, 50 and 68: 18
// apart, so neighbouring boxes overlap by one pixel. Both flags are true. The last argument fills
// five string slots alike, so ADOLookup17, bound to Territorial_Authority, uses "Region" in each
// of them.
#define ADDRESS(name, field, parent, top, hint)                                                              \
    {name, field, parent, QRect(6, top, 147, 19), Look::AddressLine, true, hint, true, hint, hint, hint, hint}

// Row i builds the member at position i of the member list in CreateDetailFields, so both orders
// must change together; the static_assert there checks only the count.
const std::array<DetailField, 25> kDetailFields = {{
    ADDRESS("Post1", "PostalAddress1", G1, 14, "PostalAddress1"),
    ADDRESS("Post2", "PostalAddress2", G1, 32, "PostalAddress2"),
    ADDRESS("Post3", "PostalAddress3", G1, 50, "PostalAddress3"),
    ADDRESS("Post4", "PostalCode", G1, 68, "PostalCode"),
    ADDRESS("ADOLookup13", "Street", G2, 14, "Street"),
    ADDRESS("ADOLookup14", "Suburb", G2, 32, "Suburb"),
    ADDRESS("ADOLookup16", "City", G2, 50, "City"),
    ADDRESS("ADOLookup17", "Territorial_Authority", G2, 68, "Region"),
    {"PrincipalLkCbo", "Principal", TP, QRect(23, 48, 171, 21), Look::Contact, false, nullptr, true,
     nullptr, "Principal", "Principal", nullptr},
    {"ADOLookup11", "Email", TP, QRect(212, 48, 370, 21), Look::ContactBare, false, nullptr, false,
     "Email", "Email", "Email", "Email"},
    {"ADOLookup12", "Telephone", TP, QRect(597, 48, 83, 21), Look::ContactBare, false, nullptr, false,
     "Telephone", "Telephone", "Telephone", "Telephone"},
    {"ADOLookup2", "Fax", TP, QRect(686, 48, 83, 21), Look::Contact, false, nullptr, false,
     "Telephone", "Telephone", "Fax", "Fax"},
    {"ADOLookup19", "Website", TP, QRect(212, 72, 370, 18), Look::Website, false, "Hold Ctrl key down to hyperlink",
     false, nullptr, nullptr, "Website", "Website"},
    {"ADOLookup1", "SchoolRoll", TP, QRect(508, 103, 40, 18), Look::StatBold, false, nullptr, false,
     nullptr, nullptr, nullptr, nullptr},
    {"ADOLookup3", "European_Pakeha_Roll", TP, QRect(510, 121, 40, 18), Look::Stat, false, nullptr, false,
     nullptr, nullptr, nullptr, nullptr},
    {"ADOLookup4", "Maori_Roll", TP, QRect(510, 137, 40, 18), Look::Stat, false, nullptr, false,
     nullptr, nullptr, nullptr, nullptr},
    {"ADOLookup5", "Asian_Roll", TP, QRect(510, 154, 40, 18), Look::Stat, false, nullptr, false,
     nullptr, nullptr, nullptr, nullptr},
    {"ADOLookup7", "Pacific_Island_Roll", TP, QRect(510, 171, 40, 18), Look::Stat, false, nullptr, false,
     nullptr, nullptr, nullptr, nullptr},
    {"ADOLookup8", "International_Students_Roll", TP, QRect(510, 191, 40, 18), Look::Stat, false, nullptr, false,
     nullptr, nullptr, nullptr, nullptr},
    {"ADOLookup20", "MELAA", TP, QRect(510, 209, 40, 18), Look::Stat, false, nullptr, false,
     nullptr, nullptr, nullptr, nullptr},
    {"ADOLookup6", "Other_Roll", TP, QRect(510, 227, 40, 18), Look::Stat, false, nullptr, false,
     nullptr, nullptr, nullptr, nullptr},
    {"ADOLookup10", "Decile", TP, QRect(630, 103, 30, 18), Look::StatBare, false, nullptr, false,
     nullptr, nullptr, "Telephone", "Telephone"},
    {"ADOLookup15", "SchoolType", TP, QRect(591, 129, 178, 18), Look::StatBare, false, nullptr, false,
     nullptr, nullptr, "Telephone", "Telephone"},
    {"ADOLookup18", "Ward", TP, QRect(591, 153, 178, 18), Look::StatBare, false, nullptr, false,
     nullptr, nullptr, "Telephone", "Telephone"},
    {"ADOLookup21", "Gender", TP, QRect(591, 177, 178, 18), Look::StatBare, false, nullptr, false,
     nullptr, nullptr, "Telephone", "Telephone"},
}};

#undef ADDRESS

// Unpacks a colour stored with red in the lowest byte. For example, 0x00332211 gives red 0x11,
// green 0x22 and blue 0x33. The top byte is ignored, and the result is opaque.
QColor Rgb(quint32 stored)
{
    return QColor(int(stored & 0xFF), int((stored >> 8) & 0xFF), int((stored >> 16) & 0xFF));
}

// Chooses the filter note by field type. The numeric types share one text and date-time has its
// own; any other type gets the default text.
QString NominationHint(TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftAutoInc:
        return QStringLiteral("Numbers and chars < > = >= <= <> only please");
    case ftDateTime:
        return QStringLiteral("You must use a prefix containing <, >, =, >=, <= or <> for date filtering "
                              "and use forward slashes in the date.");
    default:
        return QStringLiteral("You may use a vertical bar (shift backslash) to separate multiple filter values");
    }
}

// An empty rectangle gives an empty region. The ellipse sizes are halved into corner radii, so an
// ellipse of 10 x 6 gives radii 5 and 3. The smooth path is flattened to a polygon and rounded to
// integer points before the region is made.
QRegion RoundRectRegion(const QRect &rect, int ellipseWidth, int ellipseHeight)
{
    if (rect.isEmpty())
        return QRegion();
    QPainterPath path;
    path.addRoundedRect(QRectF(rect), ellipseWidth / 2.0, ellipseHeight / 2.0);
    return QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill);
}

// Shrinks the rectangle by margin on every side and clamps width and height at 0. For a 10 x 10
// rect with margin 6, the width comes out as -2; it becomes 0, with the left edge kept at 6.
QRect MarginRect(const QRect &defaultRect, int margin)
{
    QRect r = defaultRect.adjusted(margin, margin, -margin, -margin);
    if (r.width() < 0)
        r.setWidth(0);
    if (r.height() < 0)
        r.setHeight(0);
    return r;
}

} // namespace Mainfrm
