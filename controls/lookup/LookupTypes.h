// Vocabulary of the lookup memos and their popup list that the window
// library of the original platform supplied: letter case of an edit, the
// side a drop-down list is aligned to, border styles and the list options.
#pragma once

#include <QFlags>

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// Which edge of the control the drop-down list lines up with.
enum TDropDownAlign { daLeft, daRight, daCenter };

enum TBorderStyle { bsNone, bsSingle };

enum TDBLookupListOption { loColLines = 0x1, loRowLines = 0x2, loTitles = 0x4 };
Q_DECLARE_FLAGS(TDBLookupListOptions, TDBLookupListOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDBLookupListOptions)
