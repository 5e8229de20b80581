// Vocabulary shared by the lookup controls.
#pragma once

#include <QObject>

namespace MMStd {
Q_NAMESPACE

// The glyph a drawn button shows.
enum TButtonType { btDown, btSearch, btDual, btIncDual, btCross, btTick, btQuestion };
Q_ENUM_NS(TButtonType)

// Whether a lookup control only looks records up or edits its field.
enum TEditMode { emLookup, emEditing };
Q_ENUM_NS(TEditMode)

// Which blanks are trimmed from typed text.
enum TFieldTrim { ftNone, ftLeft, ftRight, ftBoth };
Q_ENUM_NS(TFieldTrim)

enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
Q_ENUM_NS(TNavigateBtn)

} // namespace MMStd
