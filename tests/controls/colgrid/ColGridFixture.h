// Shared set-ups of the column grid tests: a message recorder and the two
// grid shapes the tests use most (the column manager's list, and a grid
// with a title row).
#pragma once

#include "ColGrid.h"
#include "Messages.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

class RecordingMessages : public MessageService
{
public:
    RecordingMessages() { m_previous = SetMessages(this); }
    ~RecordingMessages() override { SetMessages(m_previous); }

    Answer Show(const QString &text, Kind kind, QWidget *) override
    {
        Texts << text;
        Kinds << kind;
        return Ok;
    }
    void Beep() override { ++Beeps; }

    QStringList Texts;
    QList<Kind> Kinds;
    int Beeps = 0;

private:
    MessageService *m_previous = nullptr;
};

namespace ColGridFixture {

// The column manager's list: no fixed rows, a 10-pixel fixed column, a tick
// column and a bold text column; rows moved by dragging the fixed column.
inline void MakeListGrid(TColGrid &g, int rows = 5)
{
    g.SetColCount(3);
    g.SetFixedRows(0);
    g.SetRowCount(rows);
    g.SetDefaultRowHeight(17);
    g.SetColWidth(0, 10);
    g.SetColWidth(1, 16);
    g.SetColWidth(2, 145);
    g.SetOptions(ColGridTypes::goHorzLine | ColGridTypes::goRowMoving | ColGridTypes::goTabs
                 | ColGridTypes::goRowSelect | ColGridTypes::goThumbTracking);
    g.SetDeleteBlankRows(false);
    g.SetAutomaticScrolling(false);
    g.SetRowHighlight(false);
    g.SetScrollBars(ColGridTypes::ssVertical);
    g.Columns()->Add();
    TGColumn *tick = g.Columns()->Add();
    tick->SetTitle("Tick");
    tick->SetButtonStyle("cbsCheck");
    TGColumn *text = g.Columns()->Add();
    text->SetTitle("Text");
    QFont bold = text->Font();
    bold.setBold(true);
    text->SetFont(bold);
    for (int r = 0; r < rows; ++r) {
        g.SetCell(1, r, "False");
        g.SetCell(2, r, QStringLiteral("Column %1").arg(r));
    }
    g.resize(200, 17 * 8);
}

// A grid with one fixed row of titles and the given definitions' styles.
inline void MakeTitledGrid(TColGrid &g, const QStringList &styles, int rows = 3)
{
    g.SetColCount(int(styles.size()) + 1);
    g.SetRowCount(rows);
    g.Columns()->Add();
    for (const QString &style : styles) {
        TGColumn *c = g.Columns()->Add();
        c->SetButtonStyle(style);
    }
    g.resize(400, 200);
}

// The centre of a cell, in the grid's client coordinates.
inline QPoint CellCentre(const TStringGrid &g, int col, int row)
{
    return g.CellRect(col, row).center();
}

inline void Click(TStringGrid &g, int col, int row, Qt::KeyboardModifiers mods = {})
{
    QTest::mouseClick(g.viewport(), Qt::LeftButton, mods, CellCentre(g, col, row));
}

// Shows the grid's window and gives it the keyboard focus.
inline void ShowFocused(QWidget &top, QWidget &focus)
{
    top.show();
    QApplication::setActiveWindow(&top);
    focus.setFocus();
    QApplication::processEvents();
}

} // namespace ColGridFixture
