#include "GridCopy.h"

#include "DataSet.h"

#include <exception>
#include <vector>

namespace {

// Characters a cell must not carry as they are: the separators and line
// ends of the copy, and the brackets the copy drops.
inline bool needsCare(char16_t c)
{
    return c < 0x0E ? (c == '\t' || c == '\n' || c == '\r') : (c == '[' || c == ']');
}

void appendClean(QString &out, const QString &value, bool stripBrackets)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(value.constData());
    const qsizetype n = value.size();
    qsizetype i = 0;
    while (i < n && !needsCare(p[i]))
        ++i;
    if (i == n) {
        out += value;
        return;
    }
    out.append(value.constData(), i);
    for (; i < n; ++i) {
        const char16_t c = p[i];
        if (c == '\t' || c == '\n' || c == '\r')
            out += QLatin1Char(' ');
        else if (!(stripBrackets && (c == '[' || c == ']')))
            out += QChar(c);
    }
}

bool isMemo(TFieldType t)
{
    return t == ftMemo || t == ftWideMemo || t == ftFmtMemo;
}

bool isBinary(TFieldType t)
{
    return t == ftBytes || t == ftVarBytes || t == ftBlob || t == ftGraphic;
}

// Disables a dataset's controls for as long as it lives.
class ControlsDisabled
{
public:
    explicit ControlsDisabled(TDataSet &ds) : m_ds(ds) { m_ds.DisableControls(); }
    ~ControlsDisabled() { m_ds.EnableControls(); }
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    TDataSet &m_ds;
};

void endLine(QString &text)
{
    text.chop(1); // the last TAB; on a line without cells, the previous line's CR
    text += QLatin1Char('\r');
}

} // namespace

QString StripBrackets(const QString &s)
{
    QString out = s;
    out.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return out;
}

void AppendGridCell(QString &out, const TField &field)
{
    const TFieldType type = field.DataType();
    if (isBinary(type))
        return;
    if (isMemo(type)) {
        out += QLatin1Char('"');
        appendClean(out, field.AsString(), false);
        out += QLatin1Char('"');
        return;
    }
    appendClean(out, field.DisplayText(), true);
}

TGridCopyText BuildGridCopyText(TDataSet &dataSet, const QList<TGridCopyColumn> &columns)
{
    TGridCopyText result;
    QString &text = result.Text;
    try {
        for (const TGridCopyColumn &c : columns) {
            appendClean(text, c.Title, false);
            text += QLatin1Char('\t');
        }
        endLine(text);

        dataSet.First();
        ControlsDisabled disabled(dataSet);
        const int count = dataSet.RecordCount();
        // Fields are looked up as their column is first reached, so a column
        // naming no field fails where its first cell would be.
        std::vector<const TField *> fields(size_t(columns.size()), nullptr);
        for (int r = 0; r < count; ++r) {
            for (size_t c = 0; c < fields.size(); ++c) {
                if (fields[c] == nullptr)
                    fields[c] = dataSet.FieldByName(columns[qsizetype(c)].FieldName);
                AppendGridCell(text, *fields[c]);
                text += QLatin1Char('\t');
            }
            endLine(text);
            dataSet.Next();
        }
        dataSet.First();
    } catch (const std::exception &e) {
        result.Complete = false;
        result.Error = QString::fromUtf8(e.what());
    } catch (...) {
        result.Complete = false;
    }
    return result;
}
