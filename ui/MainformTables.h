// The main window's fixed tables: the grid's columns and the detail panel's
// fields with their settings, the quick-find hints by field type, and the
// geometry of the rounded contact fields. No widgets here.
#pragma once

#include <DataTypes.h>

#include <QColor>
#include <QRect>
#include <QRegion>
#include <QString>

#include <array>

namespace Mainfrm {

// --- grid columns -------------------------------------------------------------

enum class Align { Default, Left, Right, Centre };

struct GridColumn
{
    const char *field;
    const char *title;   // nullptr: the grid shows the field name
    int width;           // 0: the grid's default width
    int maxWidth;        // 0: none
    Align cell;          // Default: by the field's type (text left, numbers right)
    Align title_;        // Default: left
};

extern const std::array<GridColumn, 41> kGridColumns;

// --- detail fields ---------------------------------------------------------------

enum class Parent { TopPanel, GroupBox1, GroupBox2 };

enum class Look {
    AddressLine, // borderless, flat, box colour, Arial 11, window text
    Contact,     // flat, colour 16382192, the window's font
    ContactBare, // as Contact, no bevels
    Website,     // borderless, colour 16050909, Tahoma 11 bold, colour 15691069
    Stat,        // borderless, colour 16050909, Tahoma 11, colour 15622701
    StatBold,    // as Stat, bold
    StatBare,    // borderless, no bevels, colour 16050909, Tahoma 11 bold, colour 15622701
};

struct DetailField
{
    const char *name;
    const char *field;
    Parent parent;
    QRect place;
    Look look;
    bool readOnly;
    const char *hint;          // nullptr: none
    bool autoFind;
    const char *lookupIndex;   // nullptr: not set
    const char *lookupDisplay;
    const char *keyField;
    const char *keyFieldIndex;
};

extern const std::array<DetailField, 25> kDetailFields;

// Stored colours ($BBGGRR).
constexpr quint32 kWindowColour = 15918293;   // #D5E4F2
constexpr quint32 kBevelColour = 16050909;    // #DDEAF4
constexpr quint32 kFieldColour = 16382192;    // #F0F8F9
constexpr quint32 kFixedColour = 16703168;    // #C0DEFE
constexpr quint32 kQuickFindColour = 15793407; // #FFFCF0
constexpr quint32 kHeadingColour = 15691069;  // #3D6DEF
constexpr quint32 kStatColour = 15622701;     // #2D62EE
constexpr quint32 kQuickCaptionColour = 5796830; // #DE7358

// $BBGGRR as an opaque colour.
QColor Rgb(quint32 stored);

// --- quick-find nomination ---------------------------------------------------------

// The quick-find box's hint for a nominated field of this type.
QString NominationHint(TFieldType type);

// --- rounded contact fields ----------------------------------------------------------

// A rounded-rectangle region over `rect` whose corner ellipse is
// ellipseWidth x ellipseHeight pixels, as a window region is cut.
QRegion RoundRectRegion(const QRect &rect, int ellipseWidth, int ellipseHeight);

// The formatting rectangle with a margin on every side, never inverted.
QRect MarginRect(const QRect &defaultRect, int margin);

} // namespace Mainfrm
