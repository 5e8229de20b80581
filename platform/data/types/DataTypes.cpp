/*
 * Classifies field types into text, integer and fraction families and maps each type to its
 * printable name; also holds the base error's constructor.
 */
#include "DataTypes.h"

bool IsTextType(TFieldType t)
{
    switch (t) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftFixedWideChar:
    case ftMemo:
    case ftFmtMemo:
    case ftWideMemo:
    // GUIDs are held as text, so they count among the text types.
    case ftGuid:
        return true;
    default:
        return false;
    }
}

bool IsIntegerType(TFieldType t)
{
    switch (t) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
    case ftLongWord:
    case ftShortint:
    case ftByte:
        return true;
    default:
        return false;
    }
}

bool IsFloatType(TFieldType t)
{
    switch (t) {
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
    case ftExtended:
    case ftSingle:
        return true;
    default:
        return false;
    }
}

bool IsNumericType(TFieldType t)
{
    return IsIntegerType(t) || IsFloatType(t);
}

QString FieldTypeName(TFieldType t)
{
    // Indexed by the enum's value, so this order must match the TFieldType declaration; the
    // static_assert catches only a change in count.
    static const char *const names[] = {
        "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat",
        "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes",
        "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic", "ftFmtMemo", "ftFixedChar", "ftWideString",
        "ftLargeint", "ftVariant", "ftGuid", "ftTimeStamp", "ftFMTBcd", "ftFixedWideChar",
        "ftWideMemo", "ftLongWord", "ftShortint", "ftByte", "ftExtended", "ftSingle",
    };
    static_assert(sizeof(names) / sizeof(names[0]) == ftSingle + 1, "type names out of step");
    return QString::fromLatin1(names[t]);
}

// The message is kept twice: as std::string for what() and unchanged as QString for Message().
EDatabaseError::EDatabaseError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}
