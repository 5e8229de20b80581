// The spreadsheet copy of a grid: every visible column of every record of a
// dataset as tab-separated text, each line ended by a single CR. No widgets:
// the window supplies its visible columns and shows the messages.
#pragma once

#include <QList>
#include <QString>

class TDataSet;
class TField;

// The text without any "[" or "]".
QString StripBrackets(const QString &s);

// One visible column of the grid, in display order: the field it shows and
// its title as the grid shows it.
struct TGridCopyColumn
{
    QString FieldName;
    QString Title;
};

// The cell text of a field's current value: memo types quoted as they are,
// other types as their display text without brackets, binary types empty.
// A TAB, CR or LF inside a value becomes one space, so a value cannot shift
// the spreadsheet's rows or columns.
void AppendGridCell(QString &out, const TField &field);

struct TGridCopyText
{
    QString Text;
    // False when building stopped on an error; Text holds what was built
    // up to then.
    bool Complete = true;
    QString Error;
};

// The copy of an open dataset: a title line, then one line per record of
// its current view in its current order. The dataset is walked from its
// first record with its controls disabled, and stands on its first record
// again afterwards; its controls are enabled again on every path. A column
// naming no field of the dataset stops the copy with an error.
TGridCopyText BuildGridCopyText(TDataSet &dataSet, const QList<TGridCopyColumn> &columns);
