// The program's main window: the detail panel of the current school above,
// the grid of every school below, a splitter between. Creating it touches no
// data: the data module is created after it, so the window binds its
// controls to DM's data sources when it is first shown, and reaches DM only
// from its show and activation handlers and from user events.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class TADOLookup;
class TAdvGlowButton;
class TAeroSpeedButton;
class TColumnEh;
class TDataSource;
class TDBGridEh;
class TDBText;
class TSMBevel;
class TSplitter;
class TVozevFindEdit;
class TWebUpdate;
class TWebUpdateWizard;

class TMainform : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainform(QWidget *parent = nullptr);
    ~TMainform() override;

    // --- components (objectName = the name) ---
    QWidget *MainformPanel;
    QWidget *TopPanel;
    TSplitter *Splitter1;
    QWidget *ClientPanel;
    TDBGridEh *QRLGrid;

    TSMBevel *SMBevel1;
    TSMBevel *SMBevel2;
    QLabel *QuickFindLabel1;
    QToolButton *ClearFltrs;
    TAeroSpeedButton *MapBtn;
    TDBText *DBText1;
    TVozevFindEdit *QuickFind1;
    QGroupBox *GroupBox1;
    QGroupBox *GroupBox2;
    QPlainTextEdit *Memo1;
    QPlainTextEdit *Memo2;
    // Latching glow buttons of the window-size toggles.
    TAdvGlowButton *ToggleHeightBtn;
    TAdvGlowButton *ToggleWidthBtn;

    // The 25 detail fields.
    TADOLookup *Post1, *Post2, *Post3, *Post4;
    TADOLookup *ADOLookup13, *ADOLookup14, *ADOLookup16, *ADOLookup17;
    TADOLookup *PrincipalLkCbo, *ADOLookup11, *ADOLookup12, *ADOLookup2, *ADOLookup19;
    TADOLookup *ADOLookup1, *ADOLookup3, *ADOLookup4, *ADOLookup5, *ADOLookup7, *ADOLookup8;
    TADOLookup *ADOLookup20, *ADOLookup6, *ADOLookup10, *ADOLookup15, *ADOLookup18, *ADOLookup21;

    QMenu *QRLPostalPopupMenu;
    QMenu *QRLPhysicalPopupMenu;
    QMenu *QRLGridPopupMenu;
    QAction *CopyToClipboard2;      // postal address copy
    QAction *MenuItem1;             // physical address copy
    QAction *ManageColumnPositions1;
    QAction *CopyGridToClipboard1;

    // The update check, made at the first show, and the dialog offering a
    // newer version, made when the check finds one.
    TWebUpdate *WebUpdate1 = nullptr;
    TWebUpdateWizard *WebUpdateWizard1 = nullptr;

    // --- state ---
    QString WinCurrentVersion;
    bool fUpdateAvailable = false;
    // The outer size the window was created with, frame included once the
    // platform knows the frame; the toggles restore it.
    int MainformHeight = 0;
    int MainformWidth = 0;

    // The detail field showing a column, or nullptr.
    TADOLookup *DetailField(const QString &fieldName) const;
    // Binds every data-aware control to DM's data sources; done at the
    // first show, once DM exists. Returns whether they are bound.
    bool ConnectData();

public slots:
    void FormCreate();
    void FormShow();
    void FormActivate();
    void RoundContactFields();

    // Grid and detail-panel interactions.
    void QRLGridCellClick(TColumnEh *Column);
    void QRLGridTitleClick(TColumnEh *Column);
    void ClearFltrsClick();
    void PrincipalLkCboClick();
    void ADOLookup12DblClick();
    void ADOLookup2DblClick();
    void ManageColumnPositions1Click();

    // Launching and clipboard exports.
    void MapBtnClick();
    void ADOLookup19MouseEnter();
    void ADOLookup19MouseLeave();
    void ADOLookup19MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, const QPoint &Pos);
    void CopyToClipboard2Click();
    void MenuItem1Click();
    void CopyGridToClipboard1Click();
    // Window-size toggles.
    void ToggleHeightBtnClick();
    void ToggleWidthBtnClick();
    // The update check's answer.
    void WebUpdate1Finished(bool NewVersionAvailable);

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // Building the window (MainformLayout.cpp, MainformMenus.cpp).
    void CreateComponents();
    void CreatePanels();
    void CreateGraphics();
    void CreateControls();
    void CreateDetailFields();
    void CreateGrid();
    void CreateMenus();
    void SetTabOrder();
    void PlaceToggleButtons();

    void NominateQuickFind(TVozevFindEdit *Edit, QLabel *CaptionLabel, const QString &CaptionText,
                           const QString &FieldName, TDataSource *Source);
    void ClearQuickFind();
    void RoundEdit(TADOLookup *Edit);
    void ShowDisplayOptions();
    void StartUpdateCheck();
    // Adds the frame, once the platform knows it, to the creation size.
    void CountFrameInCreationSize();

    std::array<TADOLookup *, 25> m_detailFields{};
    bool m_shown = false;
    bool m_activating = false; // FormActivate is running
    bool m_dataConnected = false;
    bool m_frameCounted = false; // the frame is in MainformHeight/Width
};

// The one main window, set by the program entry.
extern TMainform *Mainform;
