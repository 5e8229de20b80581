/*
 * Holds a dataset's records column by column and keeps a view over them: m_order lists the stored
 * records in index order, and m_view is the part of that order the filter passes, indexed by row.
 * The cursor m_cur is a row of m_view, while the Raw and col accessors take stored record numbers,
 * and readRecord picks which record field reads see (filter override, read row, edit buffer or
 * cursor). Edits go through an edit buffer that Post writes back before re-sorting and
 * re-filtering. Every change is reported to the attached data sources through dataEvent, which
 * DisableControls can hold back and EnableControls releases.
 */
#include "DataSet.h"
#include "DataSource.h"
#include "FilterProgram.h"
#include "TextOps.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QScopedValueRollback>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <numeric>
#include <string_view>

// --- storage ---------------------------------------------------------------

// One column of values. Text is one byte buffer with n + 1 offsets, numbers
// of the directory's FLOAT type are plain floats, and every other type is a
// QVariant. NULL flags exist only once a NULL has been stored.
struct TDataSet::Column
{
    // Text columns store values as UTF-8 bytes, Float columns as floats and Variant columns as
    // QVariants; kindFor picks the kind from the field type.
    enum Kind { Text, Float, Variant };
    Kind kind = Variant;

    // For Text, record r's bytes run from offsets[r] to offsets[r + 1], so offsets always has one
    // entry more than there are records.
    std::string bytes;
    std::vector<uint32_t> offsets{0};
    std::vector<float> floats;
    std::vector<QVariant> variants;
    // Empty until the first NULL is stored; isNull treats an empty vector as "nothing is NULL".
    std::vector<bool> nulls;

    // Upper-cased copy of a text column, made when a filter or a locate
    // first needs it and dropped when the column changes.
    mutable std::string upper;
    // Same layout as offsets, over the upper buffer; only meaningful while upperValid is true.
    mutable std::vector<uint32_t> upperOffsets;
    mutable bool upperValid = false;
    // Whether the bytes are well-formed UTF-8 without a byte-order mark, so
    // that a byte search answers as a search of the decoded text would;
    // -1 until asked, forgotten with the upper-cased copy.
    mutable int plainUtf8 = -1;

    // ftSingle is the only type stored as Float; every other non-text type falls to Variant.
    static Kind kindFor(TFieldType t)
    {
        if (IsTextType(t))
            return Text;
        return t == ftSingle ? Float : Variant;
    }

    // Adds one empty record at the end. Text and Float records start as empty or 0 and not NULL,
    // while a Variant record starts NULL.
    void append()
    {
        switch (kind) {
        case Text: offsets.push_back(uint32_t(bytes.size())); break;
        case Float: floats.push_back(0.0f); break;
        case Variant: variants.emplace_back(); break;
        }
        // When flags already exist the new flag is pushed directly; otherwise a Variant column
        // creates them through setNull, which sizes them to size() (already including the new
        // record) before marking it.
        if (!nulls.empty())
            nulls.push_back(kind == Variant);
        else if (kind == Variant)
            setNull(int(size()) - 1, true);
        // Any change to the rows invalidates both cached facts about the bytes.
        upperValid = false;
        plainUtf8 = -1;
    }

    size_t size() const
    {
        switch (kind) {
        case Text: return offsets.size() - 1;
        case Float: return floats.size();
        default: return variants.size();
        }
    }

    // r is a stored record number, not a view row.
    bool isNull(int r) const { return !nulls.empty() && nulls[size_t(r)]; }
    // Clearing a flag on a column with no flags does nothing, so columns that never hold NULL
    // never allocate the vector.
    void setNull(int r, bool n)
    {
        if (nulls.empty()) {
            if (!n)
                return;
            nulls.assign(size(), false);
        }
        nulls[size_t(r)] = n;
    }

    // Replaces record r's bytes in place and shifts every later offset by the change in length;
    // for example, growing record 1 from 3 to 5 bytes adds 2 to offsets[2] onwards.
    void setText(int r, const char *p, int len)
    {
        const uint32_t begin = offsets[size_t(r)];
        const uint32_t end = offsets[size_t(r) + 1];
        const int64_t delta = int64_t(len) - int64_t(end - begin);
        bytes.replace(begin, end - begin, p, size_t(len));
        if (delta != 0)
            for (size_t i = size_t(r) + 1; i < offsets.size(); ++i)
                offsets[i] = uint32_t(int64_t(offsets[i]) + delta);
        upperValid = false;
        plainUtf8 = -1;
    }

    // Text first empties the record's bytes so the later offsets close the gap, and then removes
    // its end offset; record numbers above r each drop by one.
    void erase(int r)
    {
        switch (kind) {
        case Text: {
            setText(r, "", 0);
            offsets.erase(offsets.begin() + r + 1);
            break;
        }
        case Float: floats.erase(floats.begin() + r); break;
        case Variant: variants.erase(variants.begin() + r); break;
        }
        if (!nulls.empty())
            nulls.erase(nulls.begin() + r);
        upperValid = false;
        plainUtf8 = -1;
    }

    // Computed once and cached in plainUtf8 until the bytes change.
    bool isPlainUtf8() const
    {
        if (plainUtf8 < 0)
            plainUtf8 = TextOps::isPlainUtf8(bytes.data(), bytes.size()) ? 1 : 0;
        return plainUtf8 == 1;
    }

    // Rebuilds the whole upper-cased buffer in one pass, one record at a time, so its offsets line
    // up with record numbers exactly as offsets does.
    void buildUpper() const
    {
        upper.clear();
        upper.reserve(bytes.size());
        upperOffsets.assign(1, 0);
        upperOffsets.reserve(offsets.size());
        for (size_t r = 0; r + 1 < offsets.size(); ++r) {
            TextOps::appendUpper(upper, bytes.data() + offsets[r], offsets[r + 1] - offsets[r]);
            upperOffsets.push_back(uint32_t(upper.size()));
        }
        upperValid = true;
    }
};

// No bounds check: field must be a valid column index.
TDataSet::Column &TDataSet::col(int field)
{
    return *m_columns[size_t(field)];
}

const TDataSet::Column &TDataSet::col(int field) const
{
    return *m_columns[size_t(field)];
}

// --- TFilterRecordEvent ----------------------------------------------------

TFilterRecordEvent::TFilterRecordEvent(Fn fn)
    : m_fn(std::move(fn)), m_identity(std::make_shared<const int>(0))
{
}

// With an owner the handler is identified by that pointer; without one it gets its own identity
// token, as the one-argument constructor does.
TFilterRecordEvent::TFilterRecordEvent(Fn fn, const void *owner)
    : m_fn(std::move(fn)), m_owner(owner)
{
    if (!m_owner)
        m_identity = std::make_shared<const int>(0);
}

// Two empty handlers are equal and an empty one never equals a set one. Owned handlers compare by
// owner; the rest compare by identity token, which copies share, so two separately constructed
// handlers are never equal even with the same function.
bool TFilterRecordEvent::operator==(const TFilterRecordEvent &o) const
{
    if (!m_fn || !o.m_fn)
        return !m_fn && !o.m_fn;
    if (m_owner || o.m_owner)
        return m_owner == o.m_owner;
    return m_identity == o.m_identity;
}

// Returns a copy carrying the narrowing hooks; passing no narrows function returns a copy without
// any, so Narrows will answer false.
TFilterRecordEvent TFilterRecordEvent::WithNarrowing(StateFn state, NarrowsFn narrows) const
{
    TFilterRecordEvent e = *this;
    if (narrows)
        e.m_narrowing = std::make_shared<const Narrowing>(Narrowing{std::move(state), std::move(narrows)});
    else
        e.m_narrowing.reset();
    return e;
}

// An invalid QVariant when there is no narrowing or no state function.
QVariant TFilterRecordEvent::NarrowingState() const
{
    return m_narrowing && m_narrowing->state ? m_narrowing->state() : QVariant();
}

// Without narrowing hooks a handler never claims to narrow, so the last filtering is never reused
// for it.
bool TFilterRecordEvent::Narrows(const QVariant &now, const QVariant &then) const
{
    return m_narrowing && m_narrowing->narrows(now, then);
}

// --- TField ----------------------------------------------------------------

TField::TField(TDataSet *ds, const QString &name, TFieldType type, int size, TFieldKind kind, int index)
    : m_dataSet(ds), m_name(name), m_type(type), m_kind(kind), m_size(size), m_index(index)
{
}

// An explicit width wins; text falls back to its size, or 20 when the size is 0, and other types
// take a fixed width per type.
int TField::DisplayWidth() const
{
    if (m_displayWidth >= 0)
        return m_displayWidth;
    if (IsTextType(m_type))
        return m_size > 0 ? m_size : 20;
    switch (m_type) {
    case ftBoolean: return 5;
    case ftDate: return 10;
    case ftTime: return 10;
    case ftDateTime:
    case ftTimeStamp: return 18;
    case ftSmallint:
    case ftShortint:
    case ftByte:
    case ftWord: return 6;
    case ftInteger:
    case ftAutoInc:
    case ftLongWord: return 11;
    case ftLargeint: return 15;
    default: return 10;
    }
}

// Numbers are right-aligned unless an alignment was set explicitly.
TAlignment TField::Alignment() const
{
    if (m_alignment)
        return *m_alignment;
    return IsNumericType(m_type) ? taRightJustify : taLeftJustify;
}

void TField::SetDisplayLabel(const QString &s)
{
    if (s == m_displayLabel)
        return;
    m_displayLabel = s;
    layoutChanged();
}

void TField::SetDisplayWidth(int w)
{
    if (w == m_displayWidth)
        return;
    m_displayWidth = w;
    layoutChanged();
}

void TField::SetAlignment(TAlignment a)
{
    if (m_alignment == a)
        return;
    m_alignment = a;
    layoutChanged();
}

// Only an open dataset tells its data sources about a layout change.
void TField::layoutChanged()
{
    if (m_dataSet->Active())
        m_dataSet->dataEvent(deLayoutChange);
}

// These read whichever record readRecord selects, so inside a record-filter handler they see the
// record under test, and in edit mode the edit buffer.
bool TField::IsNull() const
{
    return m_dataSet->rawIsNull(m_dataSet->readRecord(), m_index);
}

QVariant TField::Value() const
{
    return m_dataSet->rawValue(m_dataSet->readRecord(), m_index);
}

void TField::SetValue(const QVariant &v)
{
    m_dataSet->writeFieldValue(m_index, v);
}

QString TField::AsString() const
{
    return m_dataSet->rawDisplayText(m_dataSet->readRecord(), m_index);
}

// Text fields take the string as is; for other types an empty string stores NULL and an
// unparseable one throws without changing the value.
void TField::SetAsString(const QString &s)
{
    if (IsTextType(m_type)) {
        SetValue(s);
        return;
    }
    if (s.isEmpty()) {
        SetValue(QVariant());
        return;
    }
    const QVariant v = TextOps::parseValue(m_type, s);
    if (!v.isValid())
        throw EDatabaseError(QStringLiteral("'%1' is not a valid value for field '%2'").arg(s, m_name));
    SetValue(v);
}

// NULL reads as 0. Text is trimmed and parsed as an integer, booleans give 1 or 0, and other
// values must round to an int, otherwise EDatabaseError is thrown.
int TField::AsInteger() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    if (IsTextType(m_type)) {
        bool ok = false;
        const int i = v.toString().trimmed().toInt(&ok);
        if (!ok)
            throw EDatabaseError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        return i;
    }
    if (m_type == ftBoolean)
        return v.toBool() ? 1 : 0;
    int i = 0;
    if (!TextOps::roundToInt(v.toDouble(), &i))
        throw EDatabaseError(QStringLiteral("'%1' is not a valid integer value").arg(AsString()));
    return i;
}

// NULL reads as 0.0; text is parsed as a float and throws when it is not one.
double TField::AsFloat() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0.0;
    if (IsTextType(m_type)) {
        const QVariant d = TextOps::parseValue(ftFloat, v.toString());
        if (!d.isValid())
            throw EDatabaseError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
        return d.toDouble();
    }
    return v.toDouble();
}

// NULL reads as false; text is parsed as a boolean and throws when it is not one.
bool TField::AsBoolean() const
{
    const QVariant v = Value();
    if (v.isNull())
        return false;
    if (IsTextType(m_type)) {
        const QVariant b = TextOps::parseValue(ftBoolean, v.toString());
        if (!b.isValid())
            throw EDatabaseError(QStringLiteral("'%1' is not a valid boolean value").arg(v.toString()));
        return b.toBool();
    }
    return v.toBool();
}

// Only a per-character test for integer and float fields; a string built from these characters may
// still fail to parse. The decimal point is the one of the default QLocale.
bool TField::IsValidChar(QChar c) const
{
    if (IsIntegerType(m_type))
        return c.isDigit() || c == u'+' || c == u'-';
    if (IsFloatType(m_type))
        return c.isDigit() || c == u'+' || c == u'-' || c == u'e' || c == u'E'
            || QString(c) == QLocale().decimalPoint();
    return true;
}

// --- TDataSet: structure and loading ---------------------------------------

TDataSet::TDataSet(QObject *parent) : QObject(parent) {}

// The loop runs over a copy of m_sources, so any change SetDataSet makes to that list cannot
// disturb it.
TDataSet::~TDataSet()
{
    // Data sources outlive us only through their QPointer; tell them we left.
    const auto sources = m_sources;
    for (TDataSource *s : sources)
        s->SetDataSet(nullptr);
}

// Only on a closed dataset. Names clash case-insensitively, because FindField compares that way.
// The new column is filled with one default value per existing record so that every column keeps
// m_recordCount entries.
TField *TDataSet::AddField(const QString &name, TFieldType type, int size, TFieldKind kind)
{
    checkClosed();
    if (FindField(name))
        throw EDatabaseError(QStringLiteral("Duplicate field name '%1'").arg(name));
    auto f = std::unique_ptr<TField>(new TField(this, name, type, size, kind, FieldCount()));
    auto c = std::make_unique<Column>();
    c->kind = Column::kindFor(type);
    for (int r = 0; r < m_recordCount; ++r)
        c->append();
    m_fields.push_back(std::move(f));
    m_columns.push_back(std::move(c));
    return m_fields.back().get();
}

// Drops the records with the fields, since there are no columns left to hold them.
void TDataSet::ClearFields()
{
    checkClosed();
    m_fields.clear();
    m_columns.clear();
    m_recordCount = 0;
}

// Reserves capacity only; the record count does not change. Text reserves n + 1 offsets for the
// leading 0.
void TDataSet::ReserveRecords(int n)
{
    for (auto &c : m_columns) {
        switch (c->kind) {
        case Column::Text: c->offsets.reserve(size_t(n) + 1); break;
        case Column::Float: c->floats.reserve(size_t(n)); break;
        case Column::Variant: c->variants.reserve(size_t(n)); break;
        }
    }
}

// Returns the stored record number of the new record, which is the old count.
int TDataSet::AppendRecord()
{
    for (auto &c : m_columns)
        c->append();
    return m_recordCount++;
}

// Values beyond FieldCount are ignored, and fields with no value keep append's defaults.
void TDataSet::AppendRecordValues(const QVariantList &values)
{
    const int r = AppendRecord();
    // The record was appended first, so a failing conversion must remove it from every column
    // again before rethrowing, or the columns would keep a half-written record.
    try {
        for (int f = 0; f < FieldCount() && f < values.size(); ++f)
            SetRawValue(r, f, values[f]);
    } catch (...) {
        // A value the record cannot hold takes the whole record back.
        for (auto &c : m_columns)
            c->erase(r);
        --m_recordCount;
        throw;
    }
}

// Only Text columns take the bytes directly; any other column decodes them and goes through
// SetRawValue's conversion.
void TDataSet::SetRawText(int record, int field, const char *utf8, int length)
{
    Column &c = col(field);
    if (c.kind != Column::Text) {
        SetRawValue(record, field, QString::fromUtf8(utf8, length));
        return;
    }
    // Stored values change, so the rows kept from the last filtering may no longer be what the
    // filter passes.
    forgetLastFiltering();
    c.setText(record, utf8, length);
    c.setNull(record, false);
}

void TDataSet::SetRawFloat(int record, int field, float value)
{
    Column &c = col(field);
    if (c.kind != Column::Float) {
        SetRawValue(record, field, double(value));
        return;
    }
    forgetLastFiltering();
    c.floats[size_t(record)] = value;
    c.setNull(record, false);
}

// An invalid or null QVariant stores NULL: empty bytes, 0 or an empty QVariant, plus the NULL
// flag. A value that cannot be converted throws before the column is written.
void TDataSet::SetRawValue(int record, int field, const QVariant &v)
{
    Column &c = col(field);
    forgetLastFiltering();
    const bool null = !v.isValid() || v.isNull();
    switch (c.kind) {
    case Column::Text: {
        const QByteArray b = null ? QByteArray() : TextOps::toStoredText(*m_fields[size_t(field)], v);
        c.setText(record, b.constData(), int(b.size()));
        break;
    }
    case Column::Float: {
        float f = 0.0f;
        // toSingle decides whether the double fits a float; if it does not, the record keeps its
        // old value.
        if (!null && !TextOps::toSingle(v.toDouble(), &f))
            throw EDatabaseError(QStringLiteral("'%1' is not a valid value for field '%2'")
                                     .arg(v.toString(), m_fields[size_t(field)]->FieldName()));
        c.floats[size_t(record)] = f;
        break;
    }
    case Column::Variant: {
        QVariant stored;
        if (!null) {
            stored = TextOps::convertTo(m_fields[size_t(field)]->DataType(), v);
            if (!stored.isValid())
                throw EDatabaseError(QStringLiteral("'%1' is not a valid value for field '%2'")
                                         .arg(v.toString(), m_fields[size_t(field)]->FieldName()));
        }
        c.variants[size_t(record)] = stored;
        break;
    }
    }
    c.setNull(record, null);
}

int TDataSet::StoredRecordCount() const
{
    return m_recordCount;
}

// Resets each column to a fresh one but keeps its kind, since the fields stay.
void TDataSet::ClearRecords()
{
    checkClosed();
    for (auto &c : m_columns) {
        const Column::Kind k = c->kind;
        *c = Column();
        c->kind = k;
    }
    m_recordCount = 0;
}

// --- value access ----------------------------------------------------------

int TDataSet::readRecord() const
{
    // An override set by the filter code comes first, then a read row other than the cursor, then
    // the edit buffer while editing, and finally the cursor's record; -1 means no record, which
    // reads as NULL.
    if (m_readOverride >= 0)
        return m_readOverride;
    if (m_readRow >= 0 && m_readRow < RecordCount())
        return m_view[size_t(m_readRow)];
    if (m_state == dsInsert || m_state == dsEdit)
        return kEditBuffer;
    return m_cur >= 0 ? m_view[size_t(m_cur)] : -1;
}

// kEditBuffer and negative numbers are handled before the column is touched.
bool TDataSet::rawIsNull(int record, int field) const
{
    if (record == kEditBuffer)
        return m_editBuffer[size_t(field)].isNull();
    if (record < 0)
        return true;
    return col(field).isNull(record);
}

// For Text columns and stored records only; no NULL check, so a NULL reads as empty bytes.
const char *TDataSet::rawTextPtr(int record, int field, int *length) const
{
    const Column &c = col(field);
    *length = int(c.offsets[size_t(record) + 1] - c.offsets[size_t(record)]);
    return c.bytes.data() + c.offsets[size_t(record)];
}

float TDataSet::rawFloat(int record, int field) const
{
    return col(field).floats[size_t(record)];
}

// Builds the upper-cased copy of the column the first time it is needed after a change.
const char *TDataSet::upperTextPtr(int record, int field, int *length) const
{
    const Column &c = col(field);
    if (!c.upperValid)
        c.buildUpper();
    *length = int(c.upperOffsets[size_t(record) + 1] - c.upperOffsets[size_t(record)]);
    return c.upper.data() + c.upperOffsets[size_t(record)];
}

bool TDataSet::isTextColumn(int field) const
{
    return col(field).kind == Column::Text;
}

bool TDataSet::isFloatColumn(int field) const
{
    return col(field).kind == Column::Float;
}

// Hands out the whole column's bytes and offsets for scanning; the pointers are good only until
// the column changes or its upper-cased copy is rebuilt.
void TDataSet::textColumn(int field, bool upper, const char **bytes, const uint32_t **offsets) const
{
    const Column &c = col(field);
    if (upper && !c.upperValid)
        c.buildUpper();
    *bytes = upper ? c.upper.data() : c.bytes.data();
    *offsets = upper ? c.upperOffsets.data() : c.offsets.data();
}

const float *TDataSet::floatColumn(int field) const
{
    return col(field).floats.data();
}

bool TDataSet::columnHasNulls(int field) const
{
    return !col(field).nulls.empty();
}

// The key is upper-cased once here when ignoring case, so each comparison only has to upper-case
// the value.
TDataSet::TextKey::TextKey(const QString &key, bool ignoreCase, bool prefix)
    : m_key(ignoreCase ? key.toUpper() : key), m_ignoreCase(ignoreCase), m_prefix(prefix)
{
    // A lone surrogate has no UTF-8 of its own: such a key is compared as text.
    m_bytesExact = QStringView(m_key).isValidUtf16();
    const QByteArray b = m_key.toUtf8();
    m_bytes.assign(b.constData(), size_t(b.size()));
}

// Tests the record readRecord selects, not the cursor's own record, so it works inside a
// record-filter handler.
bool TDataSet::FieldTextMatches(int field, const TextKey &key) const
{
    const int r = readRecord();
    const Column &c = col(field);
    // The column's upper-cased copy is the UTF-8 of each decoded value
    // upper-cased, so a byte search in it stands for the text search; the
    // stored bytes stand for the decoded text only when well-formed.
    // An empty key keeps QString's rules for null and empty values.
    const size_t m = key.m_bytes.size();
    // The byte path needs a stored record, a non-empty key with exact UTF-8 and a Text column;
    // case-insensitive search runs on the upper-cased copy, and case-sensitive search needs the
    // stored bytes to be plain UTF-8.
    if (r >= 0 && m > 0 && c.kind == Column::Text && key.m_bytesExact && (key.m_ignoreCase || c.isPlainUtf8())) {
        if (c.isNull(r))
            return false;
        int len = 0;
        const char *p = key.m_ignoreCase ? upperTextPtr(r, field, &len) : rawTextPtr(r, field, &len);
        const size_t n = size_t(len);
        // Example: key "AB" ignoring case against "xaby" compares the upper-cased "XABY"; a prefix
        // test fails, since "XA" is not "AB", but a contains test finds "AB" at byte 1.
        if (key.m_prefix)
            return n >= m && std::memcmp(p, key.m_bytes.data(), m) == 0;
        return std::string_view(p, n).find(key.m_bytes) != std::string_view::npos;
    }
    // Fallback for every other case: the display text, upper-cased if needed, is compared as a
    // QString.
    QString value = rawDisplayText(r, field);
    if (key.m_ignoreCase)
        value = value.toUpper();
    return key.m_prefix ? value.startsWith(key.m_key) : value.contains(key.m_key);
}

QString TDataSet::rawText(int record, int field) const
{
    int len = 0;
    const char *p = rawTextPtr(record, field, &len);
    return QString::fromUtf8(p, len);
}

// NULL and no record both give an invalid QVariant; Float values widen to double.
QVariant TDataSet::rawValue(int record, int field) const
{
    if (record == kEditBuffer)
        return m_editBuffer[size_t(field)];
    if (record < 0 || rawIsNull(record, field))
        return QVariant();
    const Column &c = col(field);
    switch (c.kind) {
    case Column::Text: return rawText(record, field);
    case Column::Float: return double(c.floats[size_t(record)]);
    case Column::Variant: return c.variants[size_t(record)];
    }
    return QVariant();
}

// The text shown for a value: NULL gives an empty string, floats use formatSingle and other
// non-text types use displayText for the field's type.
QString TDataSet::rawDisplayText(int record, int field) const
{
    if (record == kEditBuffer)
        return TextOps::displayText(m_fields[size_t(field)]->DataType(), m_editBuffer[size_t(field)]);
    if (record < 0 || rawIsNull(record, field))
        return QString();
    const Column &c = col(field);
    switch (c.kind) {
    case Column::Text: return rawText(record, field);
    case Column::Float: return TextOps::formatSingle(c.floats[size_t(record)]);
    case Column::Variant: return TextOps::displayText(m_fields[size_t(field)]->DataType(), c.variants[size_t(record)]);
    }
    return QString();
}

// row is a view row: it is mapped through m_view to its stored record, and anything out of range
// gives an empty value.
QString TDataSet::DisplayTextAt(int row, int field) const
{
    if (row < 0 || row >= RecordCount() || field < 0 || field >= FieldCount())
        return QString();
    return rawDisplayText(m_view[size_t(row)], field);
}

QVariant TDataSet::ValueAt(int row, int field) const
{
    if (row < 0 || row >= RecordCount() || field < 0 || field >= FieldCount())
        return QVariant();
    return rawValue(m_view[size_t(row)], field);
}

// A row equal to the cursor is stored as -1, so that readRecord falls through to the cursor's own
// logic, which in edit mode reads the edit buffer.
void TDataSet::SetReadRow(int row)
{
    m_readRow = (row >= 0 && row < RecordCount() && row != m_cur) ? row : -1;
}

int TDataSet::ReadRow() const
{
    return m_readRow >= 0 ? m_readRow : m_cur;
}

// Writes only to the edit buffer; text is normalised through toStoredText and decoded back so that
// the buffer holds what the column would store. The column itself changes only when Post runs.
void TDataSet::writeFieldValue(int field, const QVariant &v)
{
    TField *f = m_fields[size_t(field)].get();
    if (m_state != dsEdit && m_state != dsInsert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    if (f->ReadOnly() || f->FieldKind() != fkData)
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(f->FieldName()));
    QVariant stored;
    if (v.isValid() && !v.isNull()) {
        if (IsTextType(f->DataType())) {
            stored = QString::fromUtf8(TextOps::toStoredText(*f, v));
        } else {
            stored = TextOps::convertTo(f->DataType(), v);
            if (!stored.isValid())
                throw EDatabaseError(QStringLiteral("'%1' is not a valid value for field '%2'")
                                         .arg(v.toString(), f->FieldName()));
        }
    }
    m_editBuffer[size_t(field)] = stored;
    dataEvent(deRecordChange, TDataEventInfo{f, 0});
}

// An estimate from capacities; vector<bool> keeps a bit per flag, hence capacity / 8.
size_t TDataSet::MemoryUsage() const
{
    size_t total = m_view.capacity() * sizeof(int) + m_order.capacity() * sizeof(int);
    if (m_lastFiltering)
        total += m_lastFiltering->rows.capacity() * sizeof(int);
    for (const auto &c : m_columns) {
        total += c->bytes.capacity() + c->offsets.capacity() * sizeof(uint32_t)
            + c->floats.capacity() * sizeof(float) + c->variants.capacity() * sizeof(QVariant)
            + c->nulls.capacity() / 8 + c->upper.capacity() + c->upperOffsets.capacity() * sizeof(uint32_t);
    }
    return total;
}

// --- fields ----------------------------------------------------------------

TField *TDataSet::FindField(const QString &name) const
{
    // Linear and case-insensitive; nullptr when there is no such field.
    for (const auto &f : m_fields)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField *TDataSet::FieldByName(const QString &name) const
{
    TField *f = FindField(name);
    if (!f)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return f;
}

// Names are separated by ';', with empty parts skipped and each trimmed; any unknown name throws.
QList<TField *> TDataSet::GetFieldList(const QString &names) const
{
    QList<TField *> list;
    for (const QString &n : names.split(u';', Qt::SkipEmptyParts))
        list.append(FieldByName(n.trimmed()));
    return list;
}

// --- open and close --------------------------------------------------------

void TDataSet::checkActive() const
{
    if (!m_active)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::checkClosed() const
{
    if (m_active)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
}

void TDataSet::checkCanModify() const
{
    checkActive();
    if (m_readOnly)
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

// InternalOpen loads the records; after it the sort keys are parsed and the filter is compiled,
// but only when filtering is on and the text is not blank. The order starts as the stored order,
// is sorted, and is filtered into the view, and the cursor goes to row 0.
void TDataSet::Open()
{
    if (m_active)
        return;
    forgetLastFiltering();
    InternalOpen();
    m_sortKeys = parseSortKeys(m_indexFieldNames);
    m_filterProgram.reset();
    if (m_filtered && !m_filterText.trimmed().isEmpty())
        m_filterProgram = std::make_unique<FilterProgram>(*this, m_filterText);

    m_order.resize(size_t(m_recordCount));
    std::iota(m_order.begin(), m_order.end(), 0);
    m_active = true;
    m_state = dsBrowse;
    sortOrder();
    rebuildView(-1);
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    dataEvent(deActiveChange);
    if (!m_view.empty())
        doAfterScroll();
}

// A pending edit or insert is cancelled, not posted.
void TDataSet::Close()
{
    if (!m_active)
        return;
    if (m_state == dsEdit || m_state == dsInsert)
        Cancel();
    InternalClose();
    m_active = false;
    m_state = dsInactive;
    forgetLastFiltering();
    m_view.clear();
    m_order.clear();
    m_cur = -1;
    m_readRow = -1;
    m_bof = m_eof = true;
    m_filterProgram.reset();
    dataEvent(deActiveChange);
}

// --- navigation ------------------------------------------------------------

void TDataSet::CheckBrowseMode()
{
    checkActive();
    if (m_state == dsEdit || m_state == dsInsert)
        Post();
}

// Any move drops the read row. The scroll event carries the distance in rows and is sent only when
// the row actually changes.
void TDataSet::moveToRow(int row)
{
    m_readRow = -1;
    const int old = m_cur;
    m_cur = row;
    if (m_cur != old)
        dataEvent(deDataSetScroll, TDataEventInfo{nullptr, m_cur - old});
}

void TDataSet::First()
{
    CheckBrowseMode();
    m_bof = true;
    m_eof = m_view.empty();
    if (m_view.empty())
        return;
    moveToRow(0);
    doAfterScroll();
}

void TDataSet::Last()
{
    CheckBrowseMode();
    m_eof = true;
    m_bof = m_view.empty();
    if (m_view.empty())
        return;
    moveToRow(RecordCount() - 1);
    doAfterScroll();
}

// Example: m_cur 2 in a 5-row view and distance 10 gives wanted 12 and target 4, sets eof and
// returns 2, the distance actually moved.
int TDataSet::MoveBy(int distance)
{
    CheckBrowseMode();
    m_bof = m_eof = false;
    if (m_view.empty()) {
        m_bof = m_eof = true;
        return 0;
    }
    // In 64 bits: a distance near INT_MAX must not overflow past the end.
    const qint64 wanted = qint64(m_cur) + distance;
    const int target = int(std::clamp<qint64>(wanted, 0, RecordCount() - 1));
    if (distance > 0 && wanted > RecordCount() - 1)
        m_eof = true;
    if (distance < 0 && wanted < 0)
        m_bof = true;
    const int moved = target - m_cur;
    if (moved != 0) {
        moveToRow(target);
        doAfterScroll();
    }
    return moved;
}

// recNo is 1-based; a number out of range, or the current one, is ignored without raising.
void TDataSet::SetRecNo(int recNo)
{
    CheckBrowseMode();
    if (recNo < 1 || recNo > RecordCount() || recNo - 1 == m_cur)
        return;
    m_bof = m_eof = false;
    moveToRow(recNo - 1);
    doAfterScroll();
}

// Searches the view in order and moves to the first matching row; returns false and leaves the
// cursor where it was when none matches. NULL values never match.
bool TDataSet::Locate(const QString &fieldName, const QVariant &key, TLocateOptions options)
{
    CheckBrowseMode();
    const TField *f = FieldByName(fieldName);
    const int field = f->Index();
    const Column &c = col(field);
    int found = -1;

    // Text compares bytes. Without loPartialKey the length must be equal, so "Ann" finds "Ann" but
    // not "Anna"; with it, "Ann" finds "Anna" as a prefix. Case-insensitive search uses the
    // upper-cased copy of the column against an upper-cased key.
    if (c.kind == Column::Text) {
        const bool ci = options.testFlag(loCaseInsensitive);
        const bool partial = options.testFlag(loPartialKey);
        std::string k;
        const QByteArray kb = key.toString().toUtf8();
        if (ci)
            TextOps::appendUpper(k, kb.constData(), size_t(kb.size()));
        else
            k.assign(kb.constData(), size_t(kb.size()));
        if (ci && !c.upperValid)
            c.buildUpper();
        const std::string &bytes = ci ? c.upper : c.bytes;
        const std::vector<uint32_t> &offs = ci ? c.upperOffsets : c.offsets;
        for (size_t row = 0; row < m_view.size(); ++row) {
            const int r = m_view[row];
            if (c.isNull(r))
                continue;
            const size_t len = offs[size_t(r) + 1] - offs[size_t(r)];
            const char *p = bytes.data() + offs[size_t(r)];
            const bool match = partial ? (len >= k.size() && std::memcmp(p, k.data(), k.size()) == 0)
                                       : (len == k.size() && std::memcmp(p, k.data(), len) == 0);
            if (match) {
                found = int(row);
                break;
            }
        }
    } else {
        // Numbers, dates and the rest compare as values of the field's type;
        // a partial, case-insensitive key compares as display text.
        const bool textual = options.testFlag(loPartialKey) || options.testFlag(loCaseInsensitive);
        // A key the field's type cannot take makes typed invalid, and then no record matches.
        const QVariant typed = textual ? QVariant() : TextOps::convertTo(f->DataType(), key);
        const QString ktext = key.toString();
        for (size_t row = 0; row < m_view.size() && found < 0; ++row) {
            const int r = m_view[row];
            if (rawIsNull(r, field))
                continue;
            bool match;
            if (textual) {
                const QString t = rawDisplayText(r, field);
                const Qt::CaseSensitivity cs = options.testFlag(loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
                match = options.testFlag(loPartialKey) ? t.startsWith(ktext, cs) : t.compare(ktext, cs) == 0;
            } else if (!typed.isValid()) {
                match = false;
            } else if (c.kind == Column::Float) {
                match = c.floats[size_t(r)] == float(typed.toDouble());
            } else {
                match = QVariant::compare(c.variants[size_t(r)], typed) == QPartialOrdering::Equivalent;
            }
            if (match)
                found = int(row);
        }
    }

    if (found < 0)
        return false;
    // doAfterScroll runs even when the match is the current row.
    m_bof = m_eof = false;
    if (found != m_cur)
        moveToRow(found);
    doAfterScroll();
    return true;
}

void TDataSet::doAfterScroll()
{
    if (m_afterScroll)
        m_afterScroll(*this);
}

// --- filtering and sorting -------------------------------------------------

void TDataSet::SetFilter(const QString &text)
{
    // On a closed or unfiltered dataset the text is only stored; Open or SetFiltered compiles it
    // later, and any error is raised then.
    if (text == m_filterText)
        return;
    if (m_active && m_filtered) {
        CheckBrowseMode();
        // Compile before changing anything, so a rejected text leaves the
        // dataset exactly as it was.
        std::unique_ptr<FilterProgram> program;
        if (!text.trimmed().isEmpty())
            program = std::make_unique<FilterProgram>(*this, text);
        m_filterText = text;
        m_filterProgram = std::move(program);
        resetToFirst();
    } else {
        m_filterText = text;
    }
}

// A blank filter text turns filtering on without an expression program; the record-filter handler
// may still filter.
void TDataSet::SetFiltered(bool on)
{
    if (on == m_filtered)
        return;
    if (!m_active) {
        m_filtered = on;
        return;
    }
    CheckBrowseMode();
    std::unique_ptr<FilterProgram> program;
    if (on && !m_filterText.trimmed().isEmpty())
        program = std::make_unique<FilterProgram>(*this, m_filterText);
    m_filtered = on;
    m_filterProgram = std::move(program);
    resetToFirst();
}

// Equality is by handler identity, so setting a copy of the current handler does nothing. The
// remembered filtering belonged to the old handler and is dropped either way.
void TDataSet::SetOnFilterRecord(const TFilterRecordEvent &handler)
{
    if (handler == m_onFilterRecord)
        return;
    forgetLastFiltering();
    m_onFilterRecord = handler;
    if (m_active && m_filtered) {
        CheckBrowseMode();
        resetToFirst();
    }
}

// Example: "Name:D; Age" gives Name descending and Age ascending. The suffix after the last ':'
// must be A or D in any case, else it throws; parts that end up empty are skipped.
std::vector<TDataSet::SortKey> TDataSet::parseSortKeys(const QString &names) const
{
    std::vector<SortKey> keys;
    for (QString part : names.split(u';', Qt::SkipEmptyParts)) {
        part = part.trimmed();
        bool desc = false;
        const int colon = part.lastIndexOf(u':');
        if (colon >= 0) {
            const QString suffix = part.mid(colon + 1).trimmed().toUpper();
            if (suffix == u"D")
                desc = true;
            else if (suffix != u"A")
                throw EDatabaseError(QStringLiteral("Invalid sort direction in '%1'").arg(part));
            part = part.left(colon).trimmed();
        }
        if (part.isEmpty())
            continue;
        keys.push_back({FieldByName(part)->Index(), desc});
    }
    return keys;
}

void TDataSet::SetIndexFieldNames(const QString &names)
{
    if (names == m_indexFieldNames)
        return;
    if (!m_active) {
        m_indexFieldNames = names;
        return;
    }
    CheckBrowseMode();
    std::vector<SortKey> keys = parseSortKeys(names); // raises before anything changes
    m_indexFieldNames = names;
    m_sortKeys = std::move(keys);
    sortOrder();
    resetToFirst();
}

// Compares two stored records key by key and returns at the first key that differs; 0 means they
// tie on every key.
int TDataSet::compareRecords(int a, int b) const
{
    for (const SortKey &k : m_sortKeys) {
        const Column &c = col(k.field);
        int cmp = 0;
        const bool na = c.isNull(a), nb = c.isNull(b);
        if (na || nb) {
            // Example: a NULL and b not NULL gives 0 - 1 = -1, so a sorts first; a descending key
            // reverses this too.
            cmp = int(nb) - int(na); // NULL first
        } else {
            switch (c.kind) {
            case Column::Text: {
                int la = 0, lb = 0;
                const char *pa = rawTextPtr(a, k.field, &la);
                const char *pb = rawTextPtr(b, k.field, &lb);
                cmp = TextOps::compareText(pa, size_t(la), pb, size_t(lb));
                break;
            }
            case Column::Float: {
                const float x = c.floats[size_t(a)], y = c.floats[size_t(b)];
                cmp = x < y ? -1 : (y < x ? 1 : 0);
                break;
            }
            case Column::Variant: {
                const QPartialOrdering o = QVariant::compare(c.variants[size_t(a)], c.variants[size_t(b)]);
                cmp = o == QPartialOrdering::Less ? -1 : (o == QPartialOrdering::Greater ? 1 : 0);
                break;
            }
            }
        }
        if (cmp != 0)
            return k.descending ? -cmp : cmp;
    }
    return 0;
}

void TDataSet::sortOrder()
{
    forgetLastFiltering(); // the remembered rows are in the old order
    if (m_sortKeys.empty()) {
        // No index: the records come back in the order they are stored.
        std::iota(m_order.begin(), m_order.end(), 0);
        return;
    }
    if (m_order.size() < 2)
        return;
    const SortKey first = m_sortKeys.front();
    const Column &c = col(first.field);
    // Fast path: only when the first key is a Text column without NULL flags.
    if (c.kind == Column::Text && c.nulls.empty()) {
        // Sort on an 8-byte prefix of the first key, comparing whole values
        // only where the prefixes tie. Each entry carries its place in the
        // previous order as the last tie-breaker, which keeps the sort stable
        // without the cost of a merge sort.
        struct Entry { uint64_t prefix; int record; uint32_t place; };
        std::vector<Entry> entries(m_order.size());
        for (size_t i = 0; i < m_order.size(); ++i) {
            int len = 0;
            const char *p = rawTextPtr(m_order[i], first.field, &len);
            entries[i] = {TextOps::sortPrefix(p, size_t(len)), m_order[i], uint32_t(i)};
        }
        const bool desc = first.descending;
        const bool moreKeys = m_sortKeys.size() > 1;
        const char *bytes = c.bytes.data();
        const uint32_t *offs = c.offsets.data();
        std::sort(entries.begin(), entries.end(), [&](const Entry &x, const Entry &y) {
            if (x.prefix != y.prefix)
                return desc ? y.prefix < x.prefix : x.prefix < y.prefix;
            const uint32_t xa = offs[x.record], xb = offs[x.record + 1];
            const uint32_t ya = offs[y.record], yb = offs[y.record + 1];
            int cmp = TextOps::compareText(bytes + xa, xb - xa, bytes + ya, yb - ya);
            if (desc)
                cmp = -cmp;
            if (cmp == 0 && moreKeys)
                cmp = compareRecords(x.record, y.record);
            // place, the position in the previous order, is the last tie-breaker, so records equal
            // on every key keep their previous relative order.
            return cmp != 0 ? cmp < 0 : x.place < y.place;
        });
        for (size_t i = 0; i < entries.size(); ++i)
            m_order[i] = entries[i].record;
        return;
    }
    // Second fast path: a single Float key without NULL flags. Entries carry only place, and the
    // sorted order is read back through m_order[place].
    if (c.kind == Column::Float && c.nulls.empty() && m_sortKeys.size() == 1) {
        struct Entry { float value; uint32_t place; };
        std::vector<Entry> entries(m_order.size());
        for (size_t i = 0; i < m_order.size(); ++i)
            entries[i] = {c.floats[size_t(m_order[i])], uint32_t(i)};
        const bool desc = first.descending;
        std::sort(entries.begin(), entries.end(), [desc](const Entry &x, const Entry &y) {
            if (x.value != y.value)
                return desc ? y.value < x.value : x.value < y.value;
            return x.place < y.place;
        });
        std::vector<int> order(m_order.size());
        for (size_t i = 0; i < entries.size(); ++i)
            order[i] = m_order[entries[i].place];
        m_order.swap(order);
        return;
    }
    // Any other key set falls back to a stable sort through compareRecords.
    std::stable_sort(m_order.begin(), m_order.end(), [this](int a, int b) { return compareRecords(a, b) < 0; });
}

// The expression is tested first; the handler runs only for records it passes, with m_readOverride
// set so field reads see this record, and restored when the scope ends.
bool TDataSet::passesFilter(int record)
{
    if (!m_filtered)
        return true;
    if (m_filterProgram && !m_filterProgram->Matches(record))
        return false;
    if (m_onFilterRecord) {
        const QScopedValueRollback<int> reading(m_readOverride, record);
        bool accept = true;
        m_onFilterRecord(*this, accept);
        return accept;
    }
    return true;
}

// The rows of the last filtering, when the filter now in place can pass no
// record they lack: the expression implies the one they were filtered by
// and the record-filter handler, the same one, declares it narrows too.
const std::vector<int> *TDataSet::narrowingBase(const QVariant &handlerState) const
{
    // Reuse needs the same presence of a handler, a handler that declares the new state narrows
    // the old one, and an expression that implies the old one, or no expression now and none then.
    if (!m_lastFiltering)
        return nullptr;
    const LastFiltering &last = *m_lastFiltering;
    if (last.handler != bool(m_onFilterRecord))
        return nullptr;
    if (last.handler && !m_onFilterRecord.Narrows(handlerState, last.handlerState))
        return nullptr;
    if (m_filterProgram ? !last.program || !FilterImplies(*m_filterProgram, *last.program) : bool(last.program))
        return nullptr;
    return last.rowsInView ? &m_view : &last.rows;
}

// keepRecord is a stored record number to keep the cursor on; -1 keeps the cursor's row number,
// clamped to the new view.
void TDataSet::rebuildView(int keepRecord)
{
    m_readRow = -1;
    std::vector<int> view;
    // Unfiltered: the view is the whole order. A view that held the last filtering's rows is moved
    // into LastFiltering first, so a later filter can still narrow from it.
    if (!m_filtered || (!m_filterProgram && !m_onFilterRecord)) {
        if (m_lastFiltering && m_lastFiltering->rowsInView) {
            m_lastFiltering->rows = std::move(m_view);
            m_lastFiltering->rowsInView = false;
        }
        view = m_order;
    } else {
        const QVariant state = m_onFilterRecord.NarrowingState();
        const std::vector<int> *base = narrowingBase(state);
        // Narrowing from the last result tests only the rows it kept, not every record;
        // m_lastFilteringTested counts how many are tested.
        const std::vector<int> &from = base ? *base : m_order;
        m_lastFilteringTested = int(from.size());
        view.reserve(from.size());
        // SelectRows may decline, returning false; the loop below then tests each record through
        // passesFilter.
        if (m_filterProgram && m_filterProgram->SelectRows(from, view)) {
            // The handler sees the records the expression passed, in order,
            // as passesFilter would show them.
            if (m_onFilterRecord) {
                const auto rejected = [this](int r) {
                    const QScopedValueRollback<int> reading(m_readOverride, r);
                    bool accept = true;
                    m_onFilterRecord(*this, accept);
                    return !accept;
                };
                view.erase(std::remove_if(view.begin(), view.end(), rejected), view.end());
            }
        } else {
            for (int r : from)
                if (passesFilter(r))
                    view.push_back(r);
        }
        // rowsInView is true because after the swap below the rows of this filtering are m_view
        // itself.
        m_lastFiltering = LastFiltering{m_filterProgram, bool(m_onFilterRecord), state, true, {}};
    }
    m_view.swap(view);
    if (keepRecord >= 0) {
        const auto it = std::find(m_view.begin(), m_view.end(), keepRecord);
        if (it != m_view.end()) {
            m_cur = int(it - m_view.begin());
            return;
        }
    }
    m_cur = m_view.empty() ? -1 : std::clamp(m_cur, 0, RecordCount() - 1);
}

// Refilters and puts the cursor on row 0 with bof set, as after Open.
void TDataSet::resetToFirst()
{
    rebuildView(-1);
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    dataEvent(deDataSetChange);
    if (!m_view.empty())
        doAfterScroll();
}

// --- editing ---------------------------------------------------------------

void TDataSet::setState(TDataSetState s)
{
    if (s == m_state)
        return;
    m_state = s;
    dataEvent(deUpdateState);
}

// Editing an empty view starts an insert instead. Otherwise the buffer is a copy of the current
// record's values.
void TDataSet::Edit()
{
    checkCanModify();
    if (m_state == dsEdit || m_state == dsInsert)
        return;
    if (m_view.empty()) {
        Append();
        return;
    }
    const int rec = m_view[size_t(m_cur)];
    m_editBuffer.assign(size_t(FieldCount()), QVariant());
    for (int f = 0; f < FieldCount(); ++f)
        m_editBuffer[size_t(f)] = rawValue(rec, f);
    m_editRecord = rec;
    m_readRow = -1;
    setState(dsEdit);
}

// m_rowBeforeInsert lets Cancel put the cursor back where it was.
void TDataSet::Append()
{
    checkCanModify();
    CheckBrowseMode();
    m_editBuffer.assign(size_t(FieldCount()), QVariant());
    m_editRecord = -1;
    m_rowBeforeInsert = m_cur;
    m_readRow = -1;
    setState(dsInsert);
    dataEvent(deDataSetChange);
}

// Lets the data sources react with deUpdateRecord before the buffer is read; it is not held back
// by DisableControls.
void TDataSet::UpdateRecord()
{
    if (m_state != dsEdit && m_state != dsInsert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    dataEvent(deUpdateRecord);
}

// An insert creates the stored record and adds it to the order only now. Every field is written
// from the buffer, then the order is re-sorted and refiltered, keeping the cursor on the posted
// record if the filter still passes it.
void TDataSet::Post()
{
    checkActive();
    if (m_state != dsEdit && m_state != dsInsert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    UpdateRecord();
    int rec = m_editRecord;
    if (m_state == dsInsert) {
        rec = AppendRecord();
        m_order.push_back(rec);
    }
    for (int f = 0; f < FieldCount(); ++f)
        SetRawValue(rec, f, m_editBuffer[size_t(f)]);
    m_editBuffer.clear();
    m_editRecord = -1;
    m_state = dsBrowse;
    sortOrder();
    rebuildView(rec);
    dataEvent(deUpdateState);
    dataEvent(deDataSetChange);
}

// Nothing is written to the columns; an insert restores the row the cursor had before it, when
// that row still exists.
void TDataSet::Cancel()
{
    checkActive();
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    const bool wasInsert = m_state == dsInsert;
    m_editBuffer.clear();
    m_editRecord = -1;
    m_state = dsBrowse;
    if (wasInsert && m_rowBeforeInsert >= 0 && m_rowBeforeInsert < RecordCount())
        m_cur = m_rowBeforeInsert;
    dataEvent(deUpdateState);
    dataEvent(deDataSetChange);
}

// Deleting during an insert just cancels it; during an edit the edit is dropped before the record
// goes.
void TDataSet::Delete()
{
    checkCanModify();
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    if (m_view.empty())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (m_state == dsEdit)
        Cancel();
    const int rec = m_view[size_t(m_cur)];
    forgetLastFiltering();
    for (auto &c : m_columns)
        c->erase(rec);
    --m_recordCount;
    m_order.erase(std::find(m_order.begin(), m_order.end(), rec));
    // Erasing the record shifts every higher record number down by one, so the order's entries are
    // renumbered: deleting record 3 turns 4 into 3.
    for (int &r : m_order)
        if (r > rec)
            --r;
    rebuildView(-1); // keeps the cursor's row, clamped to the new end
    m_bof = m_cur <= 0;
    m_eof = m_view.empty();
    dataEvent(deDataSetChange);
    if (!m_view.empty())
        doAfterScroll();
}

// When InternalRefresh changes the record count, the order restarts as the stored order before it
// is sorted. The cursor stays on its record if that number is still in range and the filter passes
// it.
void TDataSet::Refresh()
{
    CheckBrowseMode();
    const int rec = m_cur >= 0 ? m_view[size_t(m_cur)] : -1;
    forgetLastFiltering();
    InternalRefresh();
    if (m_order.size() != size_t(m_recordCount)) {
        m_order.resize(size_t(m_recordCount));
        std::iota(m_order.begin(), m_order.end(), 0);
    }
    sortOrder();
    rebuildView(rec < m_recordCount ? rec : -1);
    dataEvent(deDataSetChange);
}

// --- notifications ---------------------------------------------------------

void TDataSet::DisableControls()
{
    // Calls nest; only the outermost records the state, and only the last EnableControls sends the
    // held events.
    if (m_disableCount++ == 0) {
        m_changedWhileDisabled = false;
        m_stateWhenDisabled = m_state;
    }
}

// Sends at most one deUpdateState, when the state differs from the one at disabling, and one
// deDataSetChange if anything else was held back.
void TDataSet::EnableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount > 0)
        return;
    if (m_state != m_stateWhenDisabled)
        dataEvent(deUpdateState);
    if (m_changedWhileDisabled) {
        m_changedWhileDisabled = false;
        dataEvent(deDataSetChange);
    }
}

void TDataSet::dataEvent(TDataEvent e, TDataEventInfo info)
{
    // While disabled, deUpdateRecord and deActiveChange still go out; other events are dropped,
    // and any but deUpdateState mark that a deDataSetChange is owed.
    if (m_disableCount > 0 && e != deUpdateRecord && e != deActiveChange) {
        if (e != deUpdateState)
            m_changedWhileDisabled = true;
        return;
    }
    const auto sources = m_sources;
    for (TDataSource *s : sources)
        s->notify(e, info);
}
