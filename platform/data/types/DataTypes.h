// Shared vocabulary of the in-memory data-access layer: field types, kinds,
// states, locate options and the layer's error classes.
#pragma once

#include <QFlags>
#include <QString>

#include <stdexcept>

// Field data types, named as the original data-access layer names them so
// that code branching on a type reads the same.
enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftVariant,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd,
    ftFixedWideChar,
    ftWideMemo,
    ftLongWord,
    ftShortint,
    ftByte,
    ftExtended,
    ftSingle,
};

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TField;

// The notices a dataset sends its data sources and they pass to their links.
enum TDataEvent { deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange,
                  deUpdateRecord, deUpdateState, deActiveChange };

// What comes with a notice: the field whose value changed (deRecordChange,
// nullptr for the whole record) and how many rows the cursor moved
// (deDataSetScroll).
struct TDataEventInfo
{
    TField *field = nullptr;
    int distance = 0;
};

enum TLocateOption { loCaseInsensitive = 0x1, loPartialKey = 0x2 };
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLocateOptions)

// Types whose values the layer keeps as text (UTF-8 bytes).
bool IsTextType(TFieldType t);
// Types whose values are numbers of any kind, whole numbers, or fractions.
bool IsNumericType(TFieldType t);
bool IsIntegerType(TFieldType t);
bool IsFloatType(TFieldType t);
// The type's name as the original layer spells it ("ftString", "ftSingle", ...).
QString FieldTypeName(TFieldType t);

// Base of every error the layer raises. ClassName() names the error kind the
// way a user message quotes it.
class EDatabaseError : public std::runtime_error
{
public:
    explicit EDatabaseError(const QString &message);
    QString Message() const { return m_message; }
    virtual QString ClassName() const { return QStringLiteral("EDatabaseError"); }

private:
    QString m_message;
};

// A malformed filter expression or one naming an unknown field.
class EFilterError : public EDatabaseError
{
public:
    using EDatabaseError::EDatabaseError;
    QString ClassName() const override { return QStringLiteral("EFilterError"); }
};
