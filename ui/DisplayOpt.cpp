/*
 * A dialog that lists the columns of the main form's QRLGrid, one row each, with a drag handle, a
 * tick and the title. Ticking sets a column's visibility, dragging a row moves that column, two
 * buttons tick or untick all rows, and OK closes. The constructor builds the title panel, list and
 * button panel. Each programmatic show records the managed grid in m_managedGrid. Each window
 * activation refills the rows, stores their count in m_managedCount, widens the dialog to fit long
 * titles, and sets height and vertical position for the monitor under the cursor. Every handler
 * does nothing while m_managedGrid is null.
 */
#include "DisplayOpt.h"

#include "ColumnManagerLayout.h"
#include "ColGrid.h"
#include "ColGridStyles.h"
#include "DBGridEh.h"
#include "DisplayOptGlyphs.h"
#include "Fonts.h"
#include "IAeverButton.h"
#include "Mainfrm.h"
#include "Screens.h"
#include "VclColor.h"
#include "WindowPlacement.h"

#include <AeroButtons.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>

using namespace ColGridTypes;

TDisplayOptions *DisplayOptions = nullptr;

namespace {

// Stored colours ($BBGGRR).
constexpr quint32 kFormColour = 15918293; // RGB #D5E4F2
constexpr quint32 kInkColour = 15691069;  // RGB #3D6DEF
constexpr quint32 kOkColour = 16380899;   // RGB #E3F3F9
constexpr quint32 kOkColour1 = 15848128;  // RGB #C0D2F1

const QString kFormFont = QStringLiteral("MS Sans Serif");
// Tick cells hold these strings, and DispGridClick treats any text other than kTrue as hidden.
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

// The client area at start; height and width are recomputed at each activation.
constexpr int kStartWidth = 190;
// Also the fallback monitor size in CursorMonitor.
constexpr int kStartHeight = 558;
constexpr int kTitleHeight = 20; // Panel2
constexpr int kButtonsHeight = 30; // Panel1

// List columns: the drag handle, the tick, the title.
enum { colHandle, colTick, colText };

// The dialog's bold font. MS Sans Serif is a bitmap face in one weight,
// which cannot be made bold; Arial (Liberation Sans), an outline face of
// much its look, stands in then. (The Tahoma Bold at hand draws hardly
// heavier than regular at these sizes.)
QFont BoldFormFont(int pixelHeight)
{
    // Any style of the form family at DemiBold weight or heavier means a bold form font exists. An
    // unknown family yields no styles and falls through to the fallback.
    const QStringList styles = QFontDatabase::styles(kFormFont);
    for (const QString &style : styles)
        if (QFontDatabase::weight(kFormFont, style) >= QFont::DemiBold)
            return PixelFont(kFormFont, pixelHeight, true);
    return PixelFont(QStringLiteral("Arial"), pixelHeight, true);
}

// Sets the Window role and turns on auto-fill so the widget paints its own colour instead of
// showing its parent through.
void Fill(QWidget *w, quint32 colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, ColorToQColor(colour));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace

TDisplayOptions::TDisplayOptions(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DisplayOptions"));
    setWindowTitle(QStringLiteral("Display options"));
    setAccessibleName(QStringLiteral("Display options"));
    // A close box only: no minimise, no maximise, no help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // The font and background are set before the children are created, so they inherit them.
    setFont(PixelFont(kFormFont, 11));
    Fill(this, kFormColour);
    CreateComponents();
    // Qt defers the resize event of a hidden widget until it is shown, so LayoutPanels is called
    // directly to place the children now.
    resize(kStartWidth, kStartHeight);
    LayoutPanels();
}

TDisplayOptions::~TDisplayOptions() = default;

void TDisplayOptions::CreateComponents()
{
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Fill(Panel2, kFormColour);
    TitleLabel = new QLabel(QStringLiteral("Show/Move columns..."), Panel2);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel->setFont(BoldFormFont(12));
    QPalette pal = TitleLabel->palette();
    pal.setColor(QPalette::WindowText, ColorToQColor(kInkColour));
    TitleLabel->setPalette(pal);
    TitleLabel->move(9, 2);
    TitleLabel->adjustSize();

    CreateGrid();

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Fill(Panel1, kFormColour);
    CreateButtons();
    // Tab order needs both widgets to exist, so this comes after CreateButtons. Focus moves from
    // the list to OK.
    setTabOrder(DispGrid, SpeedButton2);
}

void TDisplayOptions::CreateGrid()
{
    DispGrid = new TColGrid(this);
    DispGrid->setObjectName(QStringLiteral("DispGrid"));
    DispGrid->setAccessibleName(QStringLiteral("Columns"));
    DispGrid->setAccessibleDescription(
        QStringLiteral("Tick a column to show it in the grid; drag a row by its left edge to move the column"));
    DispGrid->setFrameShape(QFrame::NoFrame);
    const QFont font = PixelFont(kFormFont, 11);
    DispGrid->setFont(font);
    QPalette pal = DispGrid->palette();
    pal.setColor(QPalette::Text, ColorToQColor(kInkColour));
    pal.setColor(QPalette::WindowText, ColorToQColor(kInkColour));
    DispGrid->setPalette(pal);
    // Normal and fixed cells share the form colour, so the handle column does not stand out.
    DispGrid->SetColor(kFormColour);
    DispGrid->SetFixedColor(kFormColour);

    // Column 0, the handle, is fixed and takes the default width of 10. There are no fixed rows,
    // so row i is managed column i, and the row count is set only at activation.
    DispGrid->SetColCount(3);
    DispGrid->SetFixedRows(0);
    DispGrid->SetFixedCols(1);
    DispGrid->SetDefaultColWidth(10);
    DispGrid->SetColWidth(colTick, 16);
    DispGrid->SetColWidth(colText, 145);
    DispGrid->SetDefaultRowHeight(17);
    // goRowMoving enables row dragging, which raises OnRowMoved.
    DispGrid->SetOptions(goHorzLine | goRowMoving | goTabs | goRowSelect | goThumbTracking);
    DispGrid->SetScrollBars(ssVertical);
    DispGrid->SetDeleteBlankRows(false);
    DispGrid->SetAutomaticScrolling(false);
    DispGrid->SetRowHighlight(false);

    // Definitions are added in enum order, so their indexes match colHandle, colTick and colText.
    // The check style makes the tick cells show the True/False text as a box.
    TGridColumns *defs = DispGrid->Columns();
    TGColumn *handle = defs->Add();
    handle->SetFont(font);
    TGColumn *tick = defs->Add();
    tick->SetTitle(QStringLiteral("Tick"));
    tick->SetButtonStyle(ColGridStyles::cbsCheck);
    tick->SetFont(font);
    TGColumn *text = defs->Add();
    text->SetTitle(QStringLiteral("Text"));
    text->SetFont(BoldFormFont(11));

    // The hand over the drag handles needs moves without a button held.
    DispGrid->viewport()->setMouseTracking(true);

    connect(DispGrid, &TColGrid::OnClick, this, &TDisplayOptions::DispGridClick);
    connect(DispGrid, &TColGrid::OnRowMoved, this, &TDisplayOptions::DispGridRowMoved);
    connect(DispGrid, &TColGrid::OnMouseMove, this, &TDisplayOptions::DispGridMouseMove);
}

void TDisplayOptions::CreateButtons()
{
    // Builds a flat speed button on Panel1. glyphs is the number of images in the glyph strip, and
    // the hint serves as both tooltip and accessible description.
    auto speedButton = [this](const char *name, const QRect &place, const QImage &glyph, int glyphs,
                              const QString &hint, const QString &accessibleName) {
        auto *b = new TAeroSpeedButton(Panel1);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(place);
        b->SetFlat(true);
        b->SetGlyph(glyph);
        b->SetNumGlyphs(glyphs);
        b->setToolTip(hint);
        b->setAccessibleName(accessibleName);
        b->setAccessibleDescription(hint);
        return b;
    };
    SpeedButton3 = speedButton("SpeedButton3", QRect(8, 7, 25, 22), DisplayOptGlyphs::AllOn(), 2,
                               QStringLiteral("Set All On"), QStringLiteral("Set all on"));
    SpeedButton1 = speedButton("SpeedButton1", QRect(39, 7, 26, 22), DisplayOptGlyphs::AllOff(), 1,
                               QStringLiteral("Set All Off"), QStringLiteral("Set all off"));
    connect(SpeedButton3, &TAeroSpeedButton::OnClick, this, &TDisplayOptions::SpeedButton3Click);
    connect(SpeedButton1, &TAeroSpeedButton::OnClick, this, &TDisplayOptions::SpeedButton1Click);

    SpeedButton2 = new TIAeverButton(Panel1);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setAccessibleName(QStringLiteral("OK"));
    SpeedButton2->setGeometry(136, 7, 44, 23);
    SpeedButton2->setText(QStringLiteral("OK"));
    SpeedButton2->setFont(PixelFont(QStringLiteral("Arial"), 11));
    SpeedButton2->SetButtonKind(IAever::bkRoundRect);
    SpeedButton2->SetButtonDepth(1);
    SpeedButton2->SetGradientKind(IAever::gkLinear);
    SpeedButton2->SetGradientAngle(0);
    SpeedButton2->SetButtonColor(kOkColour);
    SpeedButton2->SetButtonColor1(kOkColour1);
    SpeedButton2->SetCaption3dKind(IAever::ckEmbossed);
    SpeedButton2->SetCaptionHAlign(IAever::haRight);
    SpeedButton2->SetTransparent(true);
    SpeedButton2->SetUserRGNAUTO(true);
    SpeedButton2->SetRadiusRatio(0.5);
    SpeedButton2->SetArcAngle(2.094395102393196);
    SpeedButton2->SetShowFocusRGN(false);
    SpeedButton2->SetMainBitmap(DisplayOptGlyphs::Confirm());
    SpeedButton2->SetMainBitmapGlyphs(2);
    SpeedButton2->SetOnEnterGlyphs(2);
    SpeedButton2->SetOnEnterInterval(0);
    // Called after every property has been set.
    SpeedButton2->Loaded();
    // clicked runs close(). QDialog turns that into reject() and so into done(), which runs
    // FormClose.
    connect(SpeedButton2, &QAbstractButton::clicked, this, &TDisplayOptions::SpeedButton2Click);
}

// --- layout -----------------------------------------------------------------------------

void TDisplayOptions::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // The base handler runs first, then the children follow the new size.
    LayoutPanels();
}

// At the start size of 190 by 558, Panel2 is 0,0,190,20, Panel1 is at y 528 with height 30, and
// the list fills 20 to 528, a height of 508. OK sits at 190-54=136, matching its creation
// geometry. At width 220 it moves to 166.
void TDisplayOptions::LayoutPanels()
{
    // Panel2 along the top, Panel1 along the bottom, the list between.
    const int w = width();
    const int h = height();
    Panel2->setGeometry(0, 0, w, kTitleHeight);
    Panel1->setGeometry(0, h - kButtonsHeight, w, kButtonsHeight);
    // Clamped so a dialog shorter than both panels together (50) gives the list zero height, not a
    // negative one.
    DispGrid->setGeometry(0, kTitleHeight, w, std::max(0, h - kTitleHeight - kButtonsHeight));
    // The OK button keeps its distance from the right edge.
    SpeedButton2->move(w - (kStartWidth - 136), SpeedButton2->y());
}

QSize TDisplayOptions::FrameExtra() const
{
    // The extra size of the window frame beyond the client area.
    return frameGeometry().size() - size();
}

void TDisplayOptions::SetOuterHeight(int height)
{
    // Converts a wanted outer height into a client height, never below 1.
    resize(width(), std::max(1, height - FrameExtra().height()));
}

QRect TDisplayOptions::CursorMonitor() const
{
    const QList<QRect> monitors = Screens().Monitors();
    const int m = NearestMonitor(monitors, Screens().CursorPos());
    // If NearestMonitor reports none (negative), a rectangle of the start size at the origin is
    // used instead.
    return m >= 0 ? monitors[m] : QRect(0, 0, kStartWidth, kStartHeight);
}

QRect TDisplayOptions::AvailableArea(const QRect &monitor)
{
    // Only a screen whose geometry equals the monitor exactly counts. With no match, the whole
    // monitor is treated as available.
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *s : screens)
        if (s->geometry() == monitor)
            return s->availableGeometry();
    return monitor;
}

// --- events -----------------------------------------------------------------------------

bool TDisplayOptions::event(QEvent *e)
{
    // The base class handles the event first, and its result is returned unchanged after
    // FormActivate has run.
    const bool result = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void TDisplayOptions::showEvent(QShowEvent *e)
{
    // Spontaneous shows come from the window system, so only shows made by the program centre the
    // dialog and re-read the managed grid.
    if (!e->spontaneous()) {
        if (!m_centred) {
            // Centred on the screen at its first show; the activation then
            // places it for the monitor under the mouse cursor.
            m_centred = true;
            const QRect m = CursorMonitor();
            move(m.left() + Half(m.width() - frameGeometry().width()),
                 m.top() + Half(m.height() - frameGeometry().height()));
        }
        FormShow();
    }
    QDialog::showEvent(e);
}

void TDisplayOptions::done(int result)
{
    // done is the common exit for accept, reject and close, so FormClose runs on every one of
    // them.
    FormClose();
    QDialog::done(result);
}

// --- handlers ---------------------------------------------------------------------------

void TDisplayOptions::FormShow()
{
    // The grid is re-read at each show, so a replaced or missing main form is picked up. With no
    // Mainform, every handler below does nothing.
    m_managedGrid = Mainform ? Mainform->QRLGrid : nullptr;
}

// Order matters. The dialog is first centred horizontally on the cursor's monitor, then the rows
// are filled and the height is computed, and only then are the final height and top placed within
// that monitor's available area.
void TDisplayOptions::FormActivate()
{
    namespace L = ColumnManagerLayout;
    const QRect monitor = CursorMonitor();
    move(CentredLeft(monitor, frameGeometry().width(), frameGeometry().left()), frameGeometry().top());

    // With no managed grid, the current outer height is kept for the vertical placement.
    int height = frameGeometry().height();
    if (m_managedGrid) {
        const TDBGridColumnsEh *columns = m_managedGrid->Columns();
        m_managedCount = columns->Count();
        DispGrid->SetRowCount(m_managedCount);
        height = L::DialogHeight(DispGrid->y(), DispGrid->DefaultRowHeight(), m_managedCount);
        // w0 follows the widest title so far. For example, the column is 145 wide and a title
        // measures 170: the column becomes 170, the dialog grows by 25 and w0 becomes 170. A later
        // title of 180 adds 10 more. The column width persists between activations, so it only
        // ever grows.
        int w0 = DispGrid->ColWidth(colText);
        for (int i = 0; i < m_managedCount; ++i) {
            const TColumnEh *column = columns->Items(i);
            DispGrid->SetCell(colText, i, L::RowText(column->DisplayTitle()));
            DispGrid->SetCell(colTick, i, column->Visible() ? kTrue : kFalse);
            const int w = L::TextWidth(DispGrid->Cell(colText, i));
            if (w > DispGrid->ColWidth(colText)) {
                DispGrid->SetColWidth(colText, w);
                // The list fills the dialog's width, so it widens with it.
                resize(width() + (w - w0), this->height());
                w0 = w;
            }
        }
    }

    const L::Vertical v = L::PlaceVertically(monitor, AvailableArea(monitor), height);
    SetOuterHeight(v.height);
    move(frameGeometry().left(), v.top);
}

// All tick cells are copied to the columns on any click, not only to the clicked row. Null items
// are skipped.
void TDisplayOptions::DispGridClick()
{
    if (!m_managedGrid)
        return;
    const TDBGridColumnsEh *columns = m_managedGrid->Columns();
    for (int i = 0; i < m_managedCount; ++i)
        if (TColumnEh *column = columns->Items(i))
            column->SetVisible(DispGrid->Cell(colTick, i) == kTrue);
}

void TDisplayOptions::DispGridRowMoved(int FromIndex, int ToIndex)
{
    // Rows were filled in column order, so the dragged row's indexes are the grid column's
    // indexes.
    if (m_managedGrid)
        m_managedGrid->Columns()->Move(FromIndex, ToIndex);
}

void TDisplayOptions::DispGridMouseMove(Qt::KeyboardModifiers, int X, int)
{
    QWidget *area = DispGrid->viewport();
    // The hand appears only while the pointer is inside the handle column: X above 0 and below
    // both the handle width and the dialog width.
    if (X > 0 && X < width() && X < DispGrid->ColWidth(colHandle))
        area->setCursor(Qt::PointingHandCursor);
    else
        area->unsetCursor();
}

// Keeps the tick cells and the columns' visibility in step.
void TDisplayOptions::SetAll(bool shown)
{
    if (!m_managedGrid)
        return;
    TDBGridColumnsEh *columns = m_managedGrid->Columns();
    // The grid lays its columns out once, at the end.
    columns->BeginUpdate();
    for (int i = 0; i < m_managedCount; ++i) {
        DispGrid->SetCell(colTick, i, shown ? kTrue : kFalse);
        if (TColumnEh *column = columns->Items(i))
            column->SetVisible(shown);
    }
    columns->EndUpdate();
}

void TDisplayOptions::SpeedButton3Click()
{
    SetAll(true);
}

void TDisplayOptions::SpeedButton1Click()
{
    SetAll(false);
}

void TDisplayOptions::SpeedButton2Click()
{
    close();
}

void TDisplayOptions::FormClose()
{
    // Clears the handle's hand cursor so it is not left set on the list when the dialog is shown
    // again.
    DispGrid->viewport()->unsetCursor();
}
