// How the column grid draws a cell: number and money texts, column and
// title colours, fonts and alignment, tick, tick-box, colour-button and
// button cells, the row highlight and the row indicator.
#include "ColGrid.h"

#include "CellRules.h"
#include "ClassicFrame.h"
#include "ColGridStyles.h"
#include "GridCanvas.h"
#include "Messages.h"
#include "VclColor.h"

#include <QPainter>

using namespace ColGridTypes;
using namespace ColGridStyles;

// ---- Drawing ---------------------------------------------------------------

void TColGrid::DrawCell(TGridCanvas &canvas, int ACol, int ARow, const QRect &ARect, TGridDrawState AState)
{
    // With default drawing off, PaintCell is skipped but the signal still fires, always after any
    // painting, so handlers draw on top.
    if (DefaultDrawing())
        PaintCell(canvas, ACol, ARow, ARect, AState);
    emit OnDrawCell(&canvas, ACol, ARow, ARect, AState);
}

void TColGrid::PaintCell(TGridCanvas &canvas, int ACol, int ARow, const QRect &ARect, TGridDrawState AState)
{
    QPainter &p = canvas.Painter();
    QRect R = ARect;
    // S is a working copy. Number formatting and titles replace it; only clearing a bad number
    // writes back to the cell.
    QString S = Cell(ACol, ARow);
    int X = R.left() + 2;
    int DY = 2;
    // The flag is reset before OnSetupCell, so a handler that sets it affects only this cell.
    FColorButton = false;
    emit OnSetupCell(&canvas, ACol, ARow, ARect, S, AState);

    const TGColumn *def = Definition(ACol);
    const bool dataRow = ARow >= FixedRows();
    const bool dataCell = def && dataRow && ACol >= FixedCols();
    // right and bottom are left plus width and top plus height, which is one past the last pixel,
    // unlike QRect::right().
    const int right = R.left() + R.width(); // exclusive, as the cell arithmetic counts it
    const int bottom = R.top() + R.height();

    if (def && dataRow) {
        // Text that fails to parse in a number column is erased from the cell, so the next paint
        // finds it empty and warns no more. Money values are reformatted for display only.
        if (IsNumberFormat(def->TextFormat()) && !S.isEmpty()) {
            const std::optional<double> value = CellRules::ParseNumber(S);
            if (!value) {
                // Emptied now, so the warning comes once per bad value; it is
                // shown after painting, never from inside it.
                SetCell(ACol, ARow, QString());
                S.clear();
                QueueNumberWarning();
            } else if (def->TextFormat() == tfMoney) {
                S = CellRules::MoneyText(*value);
            }
        }
        // A colour of 0 means the column has no colour. When a handler has set FColorButton its
        // own brush is kept, but the cell is still filled.
        if (def->Color() != 0) {
            if (!FColorButton)
                canvas.BrushColor = ColorToQColor(def->Color());
            canvas.FillRect(R);
        }
        canvas.Font = def->Font();
        // The font colour is applied only when it is above zero as a signed 32-bit value; any
        // other value keeps the canvas colour.
        if (qint32(def->FontColor()) > 0)
            canvas.FontColor = ColorToQColor(def->FontColor());
        X = CellRules::TextLeft(def->Alignment(), R.left(), right, canvas.TextWidth(S));
    } else if (def && ARow == 0 && FixedRows() == 1) {
        if (!def->Title().isEmpty())
            S = def->Title();
        canvas.Font = def->TitleFont();
        canvas.FontColor = ColorToQColor(def->TitleFontColor());
        X = CellRules::TextLeft(def->TitleAlignment(), R.left(), right, canvas.TextWidth(S));
        if (def->TitleColor() != 0) {
            canvas.BrushColor = ColorToQColor(def->TitleColor());
            canvas.FillRect(R);
        }
    }

    if (dataCell && def->ButtonStyle() == cbsCheckBox) {
        QRect edge = R;
        ClassicFrame::DrawEdge(p, edge, ClassicFrame::BdrRaisedInner, ClassicFrame::FillMiddle);
        FButtonImages.SetBkColor(ColorToQColor(FixedColor()));
        // The image is centred in the cell. The early return skips the text, the highlight and the
        // indicator for these cells.
        const int x = (R.left() + right - FButtonImages.Width()) / 2;
        const int y = CellRules::Centred(R.top(), bottom, FButtonImages.Height());
        FButtonImages.Draw(p, x, y, CellRules::IsTicked(S) ? GridImages::Tick : GridImages::Cross);
        return;
    }
    if (dataCell && def->ButtonStyle() == cbsCheck) {
        const int bx = (R.left() + right - FButtonImages.Width()) / 2;
        const QColor pen = canvas.PenColor;
        canvas.PenColor = QColor(0, 128, 0);
        // The green box is 11 by 12 pixels from bx+1, and the previous pen is restored afterwards.
        // An unticked cell shows only the empty box.
        canvas.Rectangle(bx + 1, R.top() + 2, bx + 12, R.top() + 14);
        canvas.PenColor = pen;
        if (CellRules::IsTicked(S)) {
            // Always see-through: a background left by a tick-box cell painted
            // earlier would cover the box, depending on the painting order.
            const QColor background = FButtonImages.BkColor();
            FButtonImages.SetBkColor(QColor());
            FButtonImages.Draw(p, bx, CellRules::Centred(R.top(), bottom, FButtonImages.Height()), GridImages::Tick);
            FButtonImages.SetBkColor(background);
        }
        return;
    }

    // Cells shorter than 15 pixels draw their text at the top, without the 2-pixel drop.
    if (R.height() < 15)
        DY = 0;
    if (dataCell && def->ButtonStyle() == cbsColorBtn) {
        QRect edge = R;
        ClassicFrame::DrawEdge(p, edge, ClassicFrame::BdrRaisedInner, 0);
        // Colour-button cells shrink the text rectangle by 2 pixels at the sides and 1 at the top
        // and bottom, and raise the text by 1 pixel.
        R.adjust(2, 1, -2, -1);
        DY -= 1;
    }
    // The highlight applies to selected or focused cells, and only when at least one column
    // definition exists.
    if (FRowHighlight && (AState & (gdSelected | gdFocused)) && FColumns->Count() > 0) {
        canvas.BrushColor = Qt::white;
        canvas.FontColor = ColorToQColor(RowHighlightText);
    }
    canvas.TextRect(R, X, R.top() + DY, S);
    if (dataCell && def->ButtonStyle() == cbsButton) {
        QRect edge = R;
        ClassicFrame::DrawEdge(p, edge, ClassicFrame::EdgeRaised, ClassicFrame::FillMiddle);
    }
    // The indicator is drawn in every painted cell of the current row, at painter x 3, using
    // FAction as its image index.
    if (FShowIndicators && ARow == Row()) {
        FIndicators.SetBkColor(ColorToQColor(FixedColor()));
        FIndicators.Draw(p, 3, CellRules::Centred(R.top(), R.top() + R.height(), FIndicators.Height()), FAction);
    }
}

void TColGrid::QueueNumberWarning()
{
    // Only the first bad value in a batch queues a call; later ones just add to the count. For
    // example, three bad cells in one paint give one queued call and three warnings.
    if (FPendingWarnings++ == 0)
        QMetaObject::invokeMethod(this, &TColGrid::ShowNumberWarnings, Qt::QueuedConnection);
}

void TColGrid::ShowNumberWarnings()
{
    // The warnings run from the event loop after painting, with one beep and one message for each
    // counted value.
    while (FPendingWarnings > 0) {
        --FPendingWarnings;
        Messages().Beep();
        Messages().Show(QStringLiteral("Not a Valid Number"), MessageService::Warning, this);
    }
}
