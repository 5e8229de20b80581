// The cell file of the column grid: one line per cell, "column;row;text",
// written in UTF-8 with CR LF line ends. Reading accepts CR LF and LF.
//
// Reading stops at the first malformed line with an error naming its line
// number; cells read before it stay. Row numbers from 0 to MaxRows - 1 and
// column numbers from 0 to MaxCols - 1 are accepted (the grid's caps); any
// other number is refused rather than growing the grid without bound.
#pragma once

#include <QString>
#include <QStringView>

#include <stdexcept>

class TStringGridModel;

// A cell file that cannot be read or written, or a malformed line in one.
class ECellFileError : public std::runtime_error
{
public:
    explicit ECellFileError(const QString &message);
    QString Message() const { return m_message; }

private:
    QString m_message;
};

namespace CellFile {

struct Line
{
    int Col = 0;
    int Row = 0;
    QString Value;
};

// Blanks and control characters (every code up to the space) off both ends.
QStringView Trimmed(QStringView text);

// One line split into column, row and text: the text ends at its own first
// ";" and is trimmed like the numbers. Throws ECellFileError naming
// lineNumber for a line without two ";", a number that is not a whole
// decimal number, or a number outside the caps.
Line ParseLine(QStringView text, int lineNumber);

// The file's text: every cell from row fixedRows down, columns 1 to the
// last, empty cells included.
QByteArray Write(const TStringGridModel &cells, int fixedRows);

// Reads the lines of data into cells: a row past the end grows the row
// count to row + 1; the cell is set when its column is 1 to the last column
// and its row is fixedRows or below; blank lines are passed over. Throws at
// the first malformed line (cells set before it stay).
void Read(TStringGridModel &cells, int fixedRows, const QByteArray &data);

// Write and Read against a file. Saving replaces the file only once every
// byte is written, so a failed save leaves the previous file whole.
void Save(const TStringGridModel &cells, int fixedRows, const QString &fileName);
void Load(TStringGridModel &cells, int fixedRows, const QString &fileName);

} // namespace CellFile
