#include "Mainfrm.h"

#include "DBText.h"
#include "DisplayOpt.h"
#include "Fonts.h"
#include "MainformTables.h"
#include "ToolbarImages.h"

#include <ADOLook.h>
#include <AdvGlowButton.h>
#include <AeroButtons.h>
#include <DBGridEh.h>
#include <Datamodule.h>
#include <MainformActions.h>
#include <Messages.h>
#include <UpdateWizard.h>
#include <VersionTitle.h>
#include <VolFndEd.h>
#include <WebUpdate.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>

using namespace Mainfrm;

TMainform *Mainform = nullptr;

TMainform::TMainform(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Mainform"));
    setWindowTitle(QStringLiteral("WV Scolindex"));
    setWindowIcon(ToolbarImages::AppIconSet());
    setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Rgb(kWindowColour));
    setPalette(pal);

    CreateComponents();
    QuickFind1->SetDataField(QStringLiteral("SchoolName"));

    connect(ClearFltrs, &QToolButton::clicked, this, &TMainform::ClearFltrsClick);
    connect(PrincipalLkCbo, &TADOLookup::OnClick, this, &TMainform::PrincipalLkCboClick);
    connect(ADOLookup12, &TADOLookup::OnDblClick, this, &TMainform::ADOLookup12DblClick);
    connect(ADOLookup2, &TADOLookup::OnDblClick, this, &TMainform::ADOLookup2DblClick);
    connect(MapBtn, &TAeroSpeedButton::OnClick, this, &TMainform::MapBtnClick);
    connect(ADOLookup19, &TADOLookup::OnMouseEnter, this, &TMainform::ADOLookup19MouseEnter);
    connect(ADOLookup19, &TADOLookup::OnMouseLeave, this, &TMainform::ADOLookup19MouseLeave);
    connect(ADOLookup19, &TADOLookup::OnMouseUp, this, &TMainform::ADOLookup19MouseUp);
    connect(ToggleHeightBtn, &TAdvGlowButton::OnClick, this, &TMainform::ToggleHeightBtnClick);
    connect(ToggleWidthBtn, &TAdvGlowButton::OnClick, this, &TMainform::ToggleWidthBtnClick);

    resize(784, 491); // the client area at 96 dpi
    FormCreate();
}

TMainform::~TMainform()
{
    if (Mainform == this)
        Mainform = nullptr;
}

TADOLookup *TMainform::DetailField(const QString &fieldName) const
{
    for (TADOLookup *e : m_detailFields)
        if (e->DataField() == fieldName)
            return e;
    return nullptr;
}

bool TMainform::ConnectData()
{
    if (m_dataConnected)
        return true;
    if (!DM)
        return false;
    m_dataConnected = true;
    QRLGrid->SetDataSource(DM->QRLData);
    DBText1->SetDataField(QStringLiteral("SchoolName"));
    DBText1->SetDataSource(DM->QRLData);
    QuickFind1->SetDataSource(DM->QRLData);
    for (TADOLookup *e : m_detailFields)
        e->SetDataSource(DM->QRLData);
    PrincipalLkCbo->SetLookupSource(DM->QRLlookupData);
    return true;
}

// --- the window's own events -------------------------------------------------------

bool TMainform::event(QEvent *e)
{
    const bool result = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    else if (e->type() == QEvent::Move && !m_frameCounted)
        CountFrameInCreationSize(); // a window manager's frame arrives with a move
    return result;
}

void TMainform::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (m_shown || e->spontaneous())
        return;
    m_shown = true;
    CountFrameInCreationSize();
    if (const QScreen *s = screen()) { // centred at the first show
        const QRect area = s->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    ConnectData();
    FormShow();
    // The first show activates the window; without a window manager (or
    // before it answers) no activation event may come, so run it here too.
    // Activation is idempotent. It lets pending events run, so it must not
    // run inside this show: a close handled there would be undone when the
    // show finishes and leave a hidden window whose surface is still up.
    QMetaObject::invokeMethod(
        this, [this] { if (isVisible()) FormActivate(); }, Qt::QueuedConnection);
}

bool TMainform::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == TopPanel && e->type() == QEvent::Resize)
        PlaceToggleButtons();
    return QMainWindow::eventFilter(watched, e);
}

void TMainform::FormCreate()
{
    // Qt's pointing-hand cursor is the system's hand, so the web-site field
    // and the column manager need no cursor of their own.
    //
    // The window has no frame yet, so its outer size is its client size;
    // CountFrameInCreationSize adds the frame once the platform has one.
    MainformHeight = frameGeometry().height();
    MainformWidth = frameGeometry().width();
}

void TMainform::CountFrameInCreationSize()
{
    if (m_frameCounted)
        return;
    const QRect frame = frameGeometry(), client = geometry();
    if (frame.size() == client.size())
        return; // no frame yet, or none at all
    MainformHeight += frame.height() - client.height();
    MainformWidth += frame.width() - client.width();
    m_frameCounted = true;
}

void TMainform::FormShow()
{
    StartUpdateCheck();
}

void TMainform::StartUpdateCheck()
{
    // The check does not block: the window shows at once, and the answer
    // comes back through the event loop a moment later (at once when no
    // update address is configured, which fetches nothing).
    if (WebUpdate1)
        return; // once per run
    WebUpdate1 = new TWebUpdate(this);
    WebUpdate1->setObjectName(QStringLiteral("WebUpdate1"));
    WebUpdate1->SetURL(ConfiguredUpdateUrl());
    WebUpdate1->SetAgent(QStringLiteral("TWebUpdate"));
    const TVersionNumbers v = GetVersionNumbers();
    WebUpdate1->SetCurrentVersion(QVersionNumber({v.Major, v.Minor, v.Release, v.Build}));
    connect(WebUpdate1, &TWebUpdate::Finished, this, &TMainform::WebUpdate1Finished);
    WebUpdate1->CheckForNewVersion();
}

void TMainform::WebUpdate1Finished(bool NewVersionAvailable)
{
    fUpdateAvailable = NewVersionAvailable;
    if (!fUpdateAvailable)
        return;
    // The dialog is made only when there is something to offer, which
    // keeps it out of every ordinary start.
    if (!WebUpdateWizard1)
        WebUpdateWizard1 = new TWebUpdateWizard(this);
    WebUpdateWizard1->Execute(WebUpdate1->Offer());
}

void TMainform::FormActivate()
{
    // Rounding lets pending events run, which may bring another activation.
    if (m_activating)
        return;
    QScopedValueRollback<bool> guard(m_activating, true);
    WinCurrentVersion = GetWinVersionValue(QStringLiteral("CurrentVersion"));
    setWindowTitle(MainformTitle());
    RoundContactFields();
}

void TMainform::RoundContactFields()
{
    for (TADOLookup *e : {ADOLookup11, ADOLookup12, ADOLookup2})
        e->SetBorderStyle(bsNone);
    for (TADOLookup *e : {ADOLookup11, ADOLookup12, ADOLookup2})
        RoundEdit(e);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TMainform::RoundEdit(TADOLookup *Edit)
{
    // Always from the full client rectangle and the default formatting
    // rectangle, so running it again changes nothing.
    const QRegion region = RoundRectRegion(Edit->rect(), 10, 10);
    Edit->SetEditRect(MarginRect(Edit->DefaultEditRect(), 4));
    Edit->setMask(region);
    Edit->update();
}

// --- nomination and the grid ----------------------------------------------------------

void TMainform::QRLGridCellClick(TColumnEh *Column)
{
    if (!QuickFind1->text().isEmpty() || !DM)
        return; // a field is nominated only while the box is empty
    TColumnEh *selected = QRLGrid->SelectedColumn();
    TField *field = QRLGrid->SelectedField();
    if (!selected)
        selected = Column;
    if (!selected || !field)
        return;
    QuickFindLabel1->setText(selected->DisplayTitle() + QStringLiteral(" QF"));
    NominateQuickFind(QuickFind1, QuickFindLabel1, QuickFindLabel1->text(), field->DisplayLabel(), DM->QRLData);
}

void TMainform::NominateQuickFind(TVozevFindEdit *Edit, QLabel *CaptionLabel, const QString &CaptionText,
                                  const QString &FieldName, TDataSource *Source)
{
    if (!Edit->text().isEmpty())
        return;
    Edit->SetDataSource(nullptr);
    Edit->SetDataField(QString());
    Edit->SetDataField(FieldName);
    Edit->SetDataSource(Source);
    CaptionLabel->setText(CaptionText);
    // Let the label and the edit repaint; the user's own input waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const TDataSet *ds = Source ? Source->DataSet() : nullptr;
    if (const TField *f = ds ? ds->FindField(FieldName) : nullptr) {
        Edit->setToolTip(NominationHint(f->DataType()));
        Edit->setAccessibleDescription(Edit->toolTip());
    }
}

void TMainform::QRLGridTitleClick(TColumnEh *Column)
{
    if (DM && Column)
        DM->SetSort(DM->QRL, *Column);
}

void TMainform::ClearQuickFind()
{
    QuickFind1->setText(QString());
    QuickFind1->ClearSearch();
}

void TMainform::ClearFltrsClick()
{
    ClearQuickFind();
}

void TMainform::PrincipalLkCboClick()
{
    ClearQuickFind();
}

void TMainform::ADOLookup12DblClick()
{
    ADOLookup12->selectAll();
}

void TMainform::ADOLookup2DblClick()
{
    ADOLookup2->selectAll();
}

void TMainform::ManageColumnPositions1Click()
{
    ShowDisplayOptions();
}

void TMainform::ShowDisplayOptions()
{
    // The dialog finds the grid itself, through Mainform.
    if (DisplayOptions)
        DisplayOptions->exec();
}

// --- launching, exports, toggles ----------------------------------------------------------

void TMainform::MapBtnClick()
{
    if (DM)
        ShowMap(*DM->QRL, WinCurrentVersion, this);
}

void TMainform::ADOLookup19MouseEnter()
{
    WebLinkMouseEnter(ADOLookup19);
}

void TMainform::ADOLookup19MouseLeave()
{
    WebLinkMouseLeave(ADOLookup19);
}

void TMainform::ADOLookup19MouseUp(Qt::MouseButton, Qt::KeyboardModifiers Shift, const QPoint &)
{
    WebLinkMouseUp(Shift, ADOLookup19->text(), WinCurrentVersion, this);
}

void TMainform::CopyToClipboard2Click()
{
    if (DM)
        CopyPostalAddress(*DM->QRL);
}

void TMainform::MenuItem1Click()
{
    if (DM)
        CopyPhysicalAddress(*DM->QRL);
}

void TMainform::CopyGridToClipboard1Click()
{
    if (DM) {
        QList<TGridCopyColumn> visible;
        const TDBGridColumnsEh *columns = QRLGrid->Columns();
        for (int i = 0; i < columns->Count(); ++i) // the display order
            if (const TColumnEh *c = columns->Items(i); c->Visible())
                visible.append({c->FieldName(), c->DisplayTitle()});
        CopyVisibleColumns(*DM->QRL, visible, this);
    }
    // Follows every copy, also one that copied nothing.
    Messages().Show(CopyDoneMessage(), MessageService::Plain, this);
}

void TMainform::ToggleHeightBtnClick()
{
    CountFrameInCreationSize();
    ApplyHeightToggle(this, ToggleHeightBtn->Down(), MainformHeight);
}

void TMainform::ToggleWidthBtnClick()
{
    CountFrameInCreationSize();
    ApplyWidthToggle(this, ToggleWidthBtn->Down(), MainformWidth);
}
