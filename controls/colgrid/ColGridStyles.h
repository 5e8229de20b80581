// The button-style and text-format texts the column grid acts on, compared
// exactly, and its one fixed colour.
#pragma once

#include <QString>

namespace ColGridStyles {

inline const QString cbsCheck = QStringLiteral("cbsCheck");
inline const QString cbsCheckBox = QStringLiteral("cbsCheckBox");
inline const QString cbsColorBtn = QStringLiteral("cbsColorBtn");
inline const QString cbsButton = QStringLiteral("cbsButton");
inline const QString tfNumeric = QStringLiteral("tfNumeric");
inline const QString tfMoney = QStringLiteral("tfMoney");
inline const QString tfAlphaCapsLock = QStringLiteral("tfAlphaCapsLock");

inline bool IsNumberFormat(const QString &format)
{
    return format == tfNumeric || format == tfMoney;
}

// The highlight text colour of the selected row, stored $BBGGRR (RGB 8, 55, 114).
constexpr quint32 RowHighlightText = 7485192;

} // namespace ColGridStyles
