// The column manager: shows, hides and reorders the main grid's columns.
// One row per grid column, in display order: a drag handle, a tick (shown or
// hidden) and the column's title. Every change acts on the grid at once;
// there is no cancel. Created once at start-up, after the data module, and
// hidden (never destroyed) between openings; it finds the grid through
// Mainform each time it is shown.
#pragma once

#include "DBGridEh.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class TAeroSpeedButton;
class TColGrid;
class TIAeverButton;

class TDisplayOptions : public QDialog
{
    Q_OBJECT
public:
    explicit TDisplayOptions(QWidget *parent = nullptr);
    ~TDisplayOptions() override;

    // --- components (objectName = the name) ---
    QWidget *Panel2;
    QLabel *TitleLabel;
    TColGrid *DispGrid;
    QWidget *Panel1;
    TAeroSpeedButton *SpeedButton3; // Set All On
    TAeroSpeedButton *SpeedButton1; // Set All Off
    TIAeverButton *SpeedButton2;    // OK

    // The grid being managed (set when the dialog is shown) and how many
    // columns it had at the last activation.
    TDBGridEh *ManagedGrid() const { return m_managedGrid; }
    int ManagedCount() const { return m_managedCount; }

public slots:
    void FormShow();
    void FormActivate();
    void FormClose();
    void DispGridClick();
    void DispGridRowMoved(int FromIndex, int ToIndex);
    void DispGridMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void SpeedButton3Click();
    void SpeedButton1Click();
    void SpeedButton2Click();

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    // Every way out (OK, the close box, Escape) passes here.
    void done(int result) override;

private:
    void CreateComponents();
    void CreateGrid();
    void CreateButtons();
    void LayoutPanels();
    void SetAll(bool shown);
    // The frame's share of the outer size (0 until a window manager adds one).
    QSize FrameExtra() const;
    void SetOuterHeight(int height);
    // The monitor nearest the mouse cursor, and the part of it free of task
    // bars and docks.
    QRect CursorMonitor() const;
    static QRect AvailableArea(const QRect &monitor);

    QPointer<TDBGridEh> m_managedGrid;
    int m_managedCount = 0;
    bool m_centred = false; // centred on the screen at the first show
};

// The one column manager, set by the program entry.
extern TDisplayOptions *DisplayOptions;
