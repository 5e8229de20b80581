// Button vocabulary shared by the self-painted buttons.
#pragma once

#include <QObject>

namespace Buttons {
Q_NAMESPACE

// bsDisabled and bsExclusive only occur on buttons that latch or grey out.
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
Q_ENUM_NS(TButtonState)

// Where the glyph sits relative to the caption.
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
Q_ENUM_NS(TButtonLayout)

} // namespace Buttons
