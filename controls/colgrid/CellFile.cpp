/*
 * Reads and writes the column grid's cell file as lines of "column;row;text". Save turns the model
 * into text through Write and writes it with QSaveFile, which replaces the target only on commit.
 * Load reads the whole file and hands the bytes to Read, which splits them at LF, skips blank
 * lines and sends every other line through ParseLine. ParseLine uses Trimmed and ParseNumber.
 * Every failure is thrown as ECellFileError, and Load appends the file name to the message.
 */
#include "CellFile.h"

#include "StringGridModel.h"

#include <QFile>
#include <QSaveFile>

ECellFileError::ECellFileError(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

namespace CellFile {

namespace {

// A whole decimal number with an optional sign, within [0, limit): anything
// else is an error naming the line and what was wrong.
int ParseNumber(QStringView text, int limit, const char *what, int lineNumber)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    // Refuses empty text and text starting with a space character, as well as anything toLongLong
    // rejects.
    if (!ok || text.isEmpty() || text.front().isSpace())
        throw ECellFileError(QStringLiteral("Line %1 of the cell file: the %2 \"%3\" is not a whole number.")
                                 .arg(lineNumber)
                                 .arg(QLatin1String(what), text.toString()));
    // The check runs on the 64-bit value, so a number too large for int is still refused here
    // rather than wrapping; a value equal to limit is refused and the message gives limit - 1 as
    // the top.
    if (value < 0 || value >= limit)
        throw ECellFileError(QStringLiteral("Line %1 of the cell file: the %2 %3 is outside 0 to %4.")
                                 .arg(lineNumber)
                                 .arg(QLatin1String(what))
                                 .arg(value)
                                 .arg(limit - 1));
    return int(value);
}

} // namespace

QStringView Trimmed(QStringView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    // Codes up to the space include CR, so the CR left at the end of each CR LF line after Read
    // splits at LF is removed here.
    while (b < e && text[b].unicode() <= ' ')
        ++b;
    while (e > b && text[e - 1].unicode() <= ' ')
        --e;
    return text.mid(b, e - b);
}

Line ParseLine(QStringView text, int lineNumber)
{
    // For "3; 12 ;abc;x": first is 1 and second is 6, giving column "3", row "12" and value "abc";
    // everything after the third ";" is dropped.
    const qsizetype first = text.indexOf(u';');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u';', first + 1);
    if (second < 0)
        throw ECellFileError(QStringLiteral("Line %1 of the cell file is not \"column;row;text\": \"%2\".")
                                 .arg(lineNumber)
                                 .arg(Trimmed(text).toString()));
    Line line;
    line.Col = ParseNumber(Trimmed(text.left(first)), TStringGridModel::MaxCols, "column", lineNumber);
    line.Row = ParseNumber(Trimmed(text.mid(first + 1, second - first - 1)), TStringGridModel::MaxRows, "row",
                           lineNumber);
    QStringView value = text.mid(second + 1);
    const qsizetype end = value.indexOf(u';');
    if (end >= 0)
        value = value.left(end);
    line.Value = Trimmed(value).toString();
    return line;
}

QByteArray Write(const TStringGridModel &cells, int fixedRows)
{
    QString text;
    // Starts at fixedRows clamped to 0 and skips column 0. With 3 columns, 4 rows and fixedRows 1,
    // it writes rows 1 to 3, columns 1 and 2: six lines.
    for (int r = std::max(fixedRows, 0); r < cells.RowCount(); ++r)
        for (int c = 1; c < cells.ColCount(); ++c)
            text += QString::number(c) + u';' + QString::number(r) + u';' + cells.Cell(c, r) + QLatin1String("\r\n");
    return text.toUtf8();
}

void Read(TStringGridModel &cells, int fixedRows, const QByteArray &data)
{
    const QString text = QString::fromUtf8(data);
    // Line numbers in errors are i + 1 and count blank lines, so they match the file's own lines.
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (Trimmed(lines[i]).isEmpty())
            continue;
        const Line line = ParseLine(lines[i], i + 1);
        // The row count grows even when the cell is then not set, for column 0, a column past the
        // end, or a fixed row.
        if (line.Row >= cells.RowCount())
            cells.SetRowCount(line.Row + 1);
        // Columns are checked against the current ColCount and never grown.
        if (line.Col >= 1 && line.Col < cells.ColCount() && line.Row >= fixedRows)
            cells.SetCell(line.Col, line.Row, line.Value);
    }
}

void Save(const TStringGridModel &cells, int fixedRows, const QString &fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ECellFileError(QStringLiteral("Cannot write the cell file \"%1\": %2").arg(fileName, file.errorString()));
    const QByteArray data = Write(cells, fixedRows);
    // A short write or a failed commit throws. Without commit, QSaveFile leaves the existing file
    // untouched.
    if (file.write(data) != data.size() || !file.commit())
        throw ECellFileError(QStringLiteral("Cannot write the cell file \"%1\": %2").arg(fileName, file.errorString()));
}

void Load(TStringGridModel &cells, int fixedRows, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ECellFileError(QStringLiteral("Cannot read the cell file \"%1\": %2").arg(fileName, file.errorString()));
    const QByteArray data = file.readAll();
    // readAll gives no failure signal of its own, so the device error is checked afterwards.
    if (file.error() != QFileDevice::NoError)
        throw ECellFileError(QStringLiteral("Cannot read the cell file \"%1\": %2").arg(fileName, file.errorString()));
    try {
        Read(cells, fixedRows, data);
    } catch (const ECellFileError &e) {
        // Rethrows with the file name appended, keeping the line message from Read.
        throw ECellFileError(QStringLiteral("%1 (%2)").arg(e.Message(), fileName));
    }
}

} // namespace CellFile
