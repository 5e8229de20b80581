// The main window's grid, its three popup menus and the tab order.
#include "Mainfrm.h"

#include "Fonts.h"
#include "MainformTables.h"
#include "ToolbarImages.h"

#include <ADOLook.h>
#include <AdvGlowButton.h>
#include <DBGridEh.h>
#include <VolFndEd.h>

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Mainfrm;

namespace {

// Maps the table's alignment to the grid's. Default becomes left-justified here, but CreateGrid
// calls this only for non-Default values, so Default rows keep the grid's own alignment.
GridEh::TAlignment ToGrid(Align a)
{
    return a == Align::Right ? GridEh::taRightJustify : a == Align::Centre ? GridEh::taCenter : GridEh::taLeftJustify;
}

// An image of -1 means no icon; the icon is then also hidden in the menu, so the item shows text
// only.
QAction *Item(QMenu *menu, const QString &name, const QString &caption, int image = -1)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    if (image >= 0)
        a->setIcon(ToolbarImages::Icon(image));
    a->setIconVisibleInMenu(image >= 0);
    return a;
}

} // namespace

// The grid fills the client panel through a margin-less layout. It gets one column per
// kGridColumns row, in table order, which is the starting display order.
void TMainform::CreateGrid()
{
    auto *layout = new QVBoxLayout(ClientPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    QRLGrid = new TDBGridEh(ClientPanel);
    QRLGrid->setObjectName(QStringLiteral("QRLGrid"));
    QRLGrid->setAccessibleName(QStringLiteral("Schools"));
    QRLGrid->setToolTip(QStringLiteral("RightClick for options..."));
    QRLGrid->setAccessibleDescription(QRLGrid->toolTip());
    QRLGrid->setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    QRLGrid->SetColor(kFieldColour);
    QRLGrid->SetFixedColor(kFixedColour);
    QRLGrid->SetFooterColor(kFieldColour);
    QRLGrid->SetTitleHeight(25);
    layout->addWidget(QRLGrid);

    TDBGridColumnsEh *columns = QRLGrid->Columns();
    // BeginUpdate and EndUpdate bracket the 41 additions, so the column set is changed as one
    // batch.
    columns->BeginUpdate();
    for (const GridColumn &g : kGridColumns) {
        TColumnEh *c = columns->Add();
        c->SetFieldName(QString::fromLatin1(g.field));
        // A row without a title leaves the caption unset, and a width of 0 skips SetWidth. The max
        // width is always passed as given.
        if (g.title)
            c->SetTitleCaption(QString::fromLatin1(g.title));
        c->SetMaxWidth(g.maxWidth);
        if (g.width > 0)
            c->SetWidth(g.width);
        if (g.cell != Align::Default)
            c->SetAlignment(ToGrid(g.cell));
        if (g.title_ != Align::Default)
            c->SetTitleAlignment(ToGrid(g.title_));
    }
    columns->EndUpdate();

    // Cell and title clicks go to the main window's handlers.
    connect(QRLGrid, &TDBGridEh::OnCellClick, this, &TMainform::QRLGridCellClick);
    connect(QRLGrid, &TDBGridEh::OnTitleClick, this, &TMainform::QRLGridTitleClick);
}

// There are three popups. The postal and physical menus each have a copy item and an Exit; the
// grid menu has column management, a copy for Excel and an Exit.
void TMainform::CreateMenus()
{
    QRLPostalPopupMenu = new QMenu(this);
    QRLPostalPopupMenu->setObjectName(QStringLiteral("QRLPostalPopupMenu"));
    CopyToClipboard2 = Item(QRLPostalPopupMenu, QStringLiteral("CopyToClipboard2"),
                            QStringLiteral("Copy to clipboard"), ToolbarImages::iCopy);
    Item(QRLPostalPopupMenu, QStringLiteral("Exit1"), QStringLiteral("Exit")); // closes the menu only

    QRLPhysicalPopupMenu = new QMenu(this);
    QRLPhysicalPopupMenu->setObjectName(QStringLiteral("QRLPhysicalPopupMenu"));
    MenuItem1 = Item(QRLPhysicalPopupMenu, QStringLiteral("MenuItem1"), QStringLiteral("Copy to clipboard"),
                     ToolbarImages::iCopy);
    Item(QRLPhysicalPopupMenu, QStringLiteral("Exit2"), QStringLiteral("Exit"));

    QRLGridPopupMenu = new QMenu(this);
    QRLGridPopupMenu->setObjectName(QStringLiteral("QRLGridPopupMenu"));
    ManageColumnPositions1 = Item(QRLGridPopupMenu, QStringLiteral("ManageColumnPositions1"),
                                  QStringLiteral("  Manage column positions"), ToolbarImages::iColumns);
    CopyGridToClipboard1 = Item(QRLGridPopupMenu, QStringLiteral("CopyGridToClipboard1"),
                                QStringLiteral("  Copy visible colums to clipboard for Excel"),
                                ToolbarImages::iSpreadsheet);
    Item(QRLGridPopupMenu, QStringLiteral("Exit3"), QStringLiteral("Exit"));

    connect(CopyToClipboard2, &QAction::triggered, this, &TMainform::CopyToClipboard2Click);
    connect(MenuItem1, &QAction::triggered, this, &TMainform::MenuItem1Click);
    connect(ManageColumnPositions1, &QAction::triggered, this, &TMainform::ManageColumnPositions1Click);
    connect(CopyGridToClipboard1, &QAction::triggered, this, &TMainform::CopyGridToClipboard1Click);

    // The grid opens its popup itself. The group boxes' right-clicks are turned into popups here,
    // with the click point mapped to screen coordinates.
    QRLGrid->SetPopupMenu(QRLGridPopupMenu);
    connect(GroupBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { QRLPostalPopupMenu->popup(GroupBox1->mapToGlobal(pos)); });
    connect(GroupBox2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { QRLPhysicalPopupMenu->popup(GroupBox2->mapToGlobal(pos)); });
}

void TMainform::SetTabOrder()
{
    // The detail panel's order; a group box passes the focus through its fields.
    const QList<QWidget *> order = {
        QuickFind1, Post1, Post2, Post3, Post4, PrincipalLkCbo, ADOLookup11, ADOLookup19,
        ADOLookup13, ADOLookup14, ADOLookup16, ADOLookup17, Memo2, Memo1,
        ADOLookup1, ADOLookup3, ADOLookup4, ADOLookup5, ADOLookup7, ADOLookup8, ADOLookup20, ADOLookup6,
        ADOLookup15, ADOLookup18, ADOLookup21, ADOLookup12, ADOLookup10, ADOLookup2,
        ToggleHeightBtn, ToggleWidthBtn, QRLGrid,
    };
    // Chains each widget to the next: the 31 entries give 30 setTabOrder calls, ending at the
    // grid. The read-only memos Memo2 and Memo1 are part of the chain.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // TabFocus lets the toggle buttons take focus from the keyboard only, never from a click.
    ToggleHeightBtn->setFocusPolicy(Qt::TabFocus);
    ToggleWidthBtn->setFocusPolicy(Qt::TabFocus);
}
