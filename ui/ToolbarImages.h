// The window's image list: 17 glyphs of 16 x 16 pixels, drawn here. The
// window uses 1 (height toggle), 2 (width toggle), 3 (copy), 5 (manage
// columns) and 6 (copy for a spreadsheet); the others fill the list with
// the roles a search window's toolbar has. Also the clear-filter and map
// glyphs of the two speed buttons, and the application icon.
#pragma once

#include <QIcon>
#include <QImage>

namespace ToolbarImages {

enum Index {
    iFind,          // 0 magnifier
    iHeight,        // 1 height toggle
    iWidth,         // 2 width toggle
    iCopy,          // 3 copy
    iPaste,         // 4 clipboard
    iColumns,       // 5 manage columns
    iSpreadsheet,   // 6 copy for a spreadsheet
    iFilter,        // 7 filter
    iClearFilter,   // 8 clear filter
    iMap,           // 9 map pin
    iWeb,           // 10 globe
    iMail,          // 11 envelope
    iSortUp,        // 12 ascending
    iSortDown,      // 13 descending
    iInfo,          // 14 information
    iExit,          // 15 exit
    iRefresh,       // 16 refresh
    Count
};

constexpr int kSize = 16;

// Glyph `index` (0..Count-1); a null image outside that range.
QImage Glyph(int index);
QIcon Icon(int index);
// The application icon, drawn at any size.
QImage AppIcon(int size);
QIcon AppIconSet();

} // namespace ToolbarImages
