// Value conversions and text comparisons shared by the dataset, its filter
// and its sort. Internal to the data-access layer.
#pragma once

#include "DataTypes.h"

#include <QByteArray>
#include <QVariant>

#include <cstdint>
#include <string>

class TField;

namespace TextOps {

// Appends the upper-cased form of UTF-8 text (all of Unicode, not only ASCII).
void appendUpper(std::string &out, const char *p, size_t n);
// Whether text is well-formed UTF-8 (no overlong forms, surrogates or code
// points beyond U+10FFFF) without a byte-order mark: bytes that decode to
// QString and encode back unchanged.
bool isPlainUtf8(const char *p, size_t n);
// Code point order with trailing blanks ignored; <0, 0, >0.
int compareText(const char *a, size_t la, const char *b, size_t lb);
// The first eight bytes of the text without trailing blanks, as a number
// that orders like compareText.
uint64_t sortPrefix(const char *p, size_t n);

// A double as a float when it lies within float's range (rounded to the
// nearest float); false for NaN and for values beyond it, whose conversion
// would be undefined.
bool toSingle(double d, float *out);
// A double rounded to the nearest whole number when that fits an int or a
// 64-bit integer; false for NaN and for values beyond the type's range.
bool roundToInt(double d, int *out);
bool toInt64(double d, qint64 *out);

// A float in the general format with at most 7 significant figures, the
// locale's decimal separator and no thousands separator.
QString formatSingle(float f);
// The display text of a value of a field type.
QString displayText(TFieldType type, const QVariant &v);
// Text typed or written for a field, as a value of its type; an invalid
// QVariant when it does not convert.
QVariant parseValue(TFieldType type, const QString &s);
// Any value as a value of the type (text is parsed); invalid when it does not convert.
QVariant convertTo(TFieldType type, const QVariant &v);
// A value as the bytes a text field stores, cut to the field's size on a
// character boundary.
QByteArray toStoredText(const TField &field, const QVariant &v);

} // namespace TextOps
