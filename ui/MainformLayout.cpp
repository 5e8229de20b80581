// Building the main window: panels, graphic elements in their painting
// order, windowed controls, the detail fields, the grid and the tab order.
#include "Mainfrm.h"

#include "DBText.h"
#include "Fonts.h"
#include "GroupBox.h"
#include "MainformTables.h"
#include "Splitter.h"
#include "ToolbarImages.h"

#include <ADOLook.h>
#include <AdvGlowButton.h>
#include <AeroButtons.h>
#include <DBGridEh.h>
#include <SMBevel.h>
#include <VclColor.h>
#include <VolFndEd.h>

#include <QLabel>
#include <iterator>
#include <tuple>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Mainfrm;

namespace {

// These are family names handed to PixelFont; which face each one resolves to depends on the fonts
// installed or registered.
const QString kArial = QStringLiteral("Arial");
const QString kTahoma = QStringLiteral("Tahoma");

// The same text goes into the tooltip and the accessible description, so screen readers get what
// the mouse shows.
void SetHint(QWidget *w, const QString &hint)
{
    w->setToolTip(hint);
    w->setAccessibleDescription(hint);
}

// Both Window and Base are set, so one call colours widgets that paint their background from
// either role (panels, labels, editors). The text roles change only when a valid colour is passed;
// the default QColor() is invalid and leaves them as they were.
void SetColours(QWidget *w, quint32 background, const QColor &text = QColor())
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Rgb(background));
    pal.setColor(QPalette::Base, Rgb(background));
    if (text.isValid()) {
        pal.setColor(QPalette::WindowText, text);
        pal.setColor(QPalette::Text, text);
    }
    w->setPalette(pal);
}

QWidget *Panel(const QString &name, QWidget *parent)
{
    auto *p = new QWidget(parent);
    p->setObjectName(name);
    // Without autoFillBackground the panel would not paint its Window colour and would show its
    // parent through.
    p->setAutoFillBackground(true);
    SetColours(p, kWindowColour);
    return p;
}

// A caption label at a place, sized to its text unless a size is given.
QLabel *Caption(QWidget *parent, const QString &name, const QString &text, const QPoint &at, const QFont &font,
                quint32 colour, const QSize &fixed = QSize(), Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    l->setAlignment(align);
    // The text is plain, so strings such as " School Roll **" are shown as written and never read
    // as rich text.
    l->setTextFormat(Qt::PlainText);
    // Only the text colour is set. The label does not fill its background, so it shows the panel
    // or bevel beneath it.
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Rgb(colour));
    l->setPalette(pal);
    l->move(at);
    if (fixed.isValid())
        l->setFixedSize(fixed);
    else
        l->adjustSize();
    return l;
}

// A read-only memo made to look like a label: no frame, no scroll bars, no wrapping and no
// document margin. The text starts at the top-left of place, and a "\n" in the text is the only
// line break.
QPlainTextEdit *Note(QWidget *parent, const QString &name, const QString &accessible, const QRect &place,
                     const QString &text, quint32 colour)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setAccessibleName(accessible);
    m->setGeometry(place);
    m->setReadOnly(true);
    m->setFrameShape(QFrame::NoFrame);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->document()->setDocumentMargin(0);
    m->setFont(PixelFont(kArial, 9));
    m->setPlainText(text);
    SetColours(m, kWindowColour, Rgb(colour));
    return m;
}

// A rounded-rectangle bevel with one-pixel edges in the button highlight and shadow colours,
// filled with kBevelColour.
TSMBevel *Bevel(QWidget *parent, const QString &name, const QRect &place)
{
    auto *b = new TSMBevel(parent);
    b->setObjectName(name);
    b->setGeometry(place);
    b->SetShape(SMBevel::mbsRoundRect);
    b->SetRoundRectFillColor(kBevelColour);
    b->SetBevelWidth(1);
    b->SetTopColor(clBtnHighlight);
    b->SetBottomColor(clBtnShadow);
    return b;
}

} // namespace

// The order matters. Panels must exist before anything is parented to them. Graphic elements are
// created before controls, so the later siblings stack above them. The detail fields need the
// group boxes from CreateControls, CreateMenus needs the grid and the group boxes, and the tab
// order needs every widget.
void TMainform::CreateComponents()
{
    CreatePanels();
    CreateGraphics();
    CreateControls();
    CreateDetailFields();
    CreateGrid();
    CreateMenus();
    SetTabOrder();
}

// A vertical layout stacks the top panel, the splitter and the client panel with no margins or
// gaps. Only the client panel has stretch, so it takes all the height the window gains or loses.
void TMainform::CreatePanels()
{
    MainformPanel = Panel(QStringLiteral("MainformPanel"), this);
    setCentralWidget(MainformPanel);
    auto *layout = new QVBoxLayout(MainformPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    TopPanel = Panel(QStringLiteral("TopPanel"), MainformPanel);
    // The fixed 265 holds everything placed on the panel below; the lowest element, Memo1, ends at
    // y 260.
    TopPanel->setFixedHeight(265);
    TopPanel->installEventFilter(this); // keeps the toggle buttons at the right edge
    Splitter1 = new TSplitter(MainformPanel);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->SetControl(TopPanel);
    ClientPanel = Panel(QStringLiteral("ClientPanel"), MainformPanel);
    layout->addWidget(TopPanel);
    layout->addWidget(Splitter1);
    layout->addWidget(ClientPanel, 1);
}

void TMainform::CreateGraphics()
{
    // Painted in this order, a later one over an earlier one.
    SMBevel2 = Bevel(TopPanel, QStringLiteral("SMBevel2"), QRect(412, 96, 364, 150));

    // The Quickfind caption sits just above the QuickFind1 editor (x 13, y 223).
    QuickFindLabel1 = Caption(TopPanel, QStringLiteral("QuickFindLabel1"), QStringLiteral("Quickfind"),
                              QPoint(12, 210), PixelFont(kArial, 9, true), kQuickCaptionColour, QSize(127, 12));

    // A flat tool button right beside the quick-find editor, which runs from x 13 to 188; the
    // button stands at 190 on the same line.
    ClearFltrs = new QToolButton(TopPanel);
    ClearFltrs->setObjectName(QStringLiteral("ClearFltrs"));
    ClearFltrs->setGeometry(190, 223, 20, 19);
    ClearFltrs->setAutoRaise(true);
    ClearFltrs->setFocusPolicy(Qt::NoFocus); // a speed button takes no focus
    ClearFltrs->setIcon(ToolbarImages::Icon(ToolbarImages::iClearFilter));
    ClearFltrs->setIconSize(QSize(16, 16));
    ClearFltrs->setAccessibleName(QStringLiteral("Clear filters"));
    SetHint(ClearFltrs, QStringLiteral("Clear filters on this page"));

    // Two fonts shared by the statistics captions: 11-pixel Arial, plain and bold.
    const QFont stat = PixelFont(kArial, 11);
    const QFont statBold = PixelFont(kArial, 11, true);
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    // n numbers the captions Label1, Label2 and so on in creation order, and the lambda captures
    // it by reference. The six stat captions become Label1 to Label6, the roll caption Label7,
    // Decile Label8, and Principal, the last, Label13.
    int n = 0;
    auto label = [&n](QWidget *parent, const QString &text, QPoint at, const QFont &font, quint32 colour,
                      Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        return Caption(parent, QStringLiteral("Label%1").arg(++n), text, at, font, colour, QSize(), align);
    };
    label(TopPanel, QStringLiteral("European Pakeha"), {420, 123}, stat, kStatColour, centred);
    label(TopPanel, QStringLiteral("Maori"), {478, 139}, stat, kStatColour, centred);
    label(TopPanel, QStringLiteral("Asian"), {478, 156}, stat, kStatColour, centred);
    label(TopPanel, QStringLiteral("Other"), {478, 229}, stat, kStatColour, centred);
    label(TopPanel, QStringLiteral("Pacific Island"), {441, 173}, stat, kStatColour, centred);
    label(TopPanel, QStringLiteral("International"), {446, 192}, stat, kStatColour, centred);

    // The roll caption increments n itself because it needs a fixed 86 x 13 size, which the lambda
    // never passes.
    QLabel *roll = Caption(TopPanel, QStringLiteral("Label%1").arg(++n), QStringLiteral(" School Roll **"),
                           QPoint(415, 104), statBold, kStatColour, QSize(86, 13));
    // Unlike the other captions, it fills its own background, in the bevel colour. It lies inside
    // SMBevel2, which spans 412 to 776 across and 96 to 246 down.
    roll->setAutoFillBackground(true);
    SetColours(roll, kBevelColour, Rgb(kStatColour));

    MapBtn = new TAeroSpeedButton(TopPanel);
    MapBtn->setObjectName(QStringLiteral("MapBtn"));
    MapBtn->setGeometry(190, 106, 21, 20);
    MapBtn->SetColor(kBevelColour);
    MapBtn->SetGlyph(ToolbarImages::Glyph(ToolbarImages::iMap));
    MapBtn->SetNumGlyphs(1);
    MapBtn->setAccessibleName(QStringLiteral("Show map"));
    // Its hint is not shown (it takes hints from parents that have none);
    // screen readers still get it.
    MapBtn->setAccessibleDescription(QStringLiteral("Show Map (Google)"));

    label(TopPanel, QStringLiteral("Decile"), {591, 105}, statBold, kStatColour);

    // The heading field is only placed here, not sized. Its 16-pixel bold Arial and heading colour
    // set it apart from the captions.
    DBText1 = new TDBText(TopPanel);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->move(14, 10);
    DBText1->setFont(PixelFont(kArial, 16, true));
    QPalette pal = DBText1->palette();
    pal.setColor(QPalette::WindowText, Rgb(kHeadingColour));
    DBText1->setPalette(pal);

    label(TopPanel, QStringLiteral("MELAA"), {468, 211}, stat, kStatColour);

    // SMBevel1 is created after the stat captions, but it covers only the band from y 30 to 92, so
    // it overlaps none of them. The Email, Phone, Fax and Principal captions created next lie over
    // it.
    SMBevel1 = Bevel(TopPanel, QStringLiteral("SMBevel1"), QRect(12, 30, 764, 62));

    // These four captions use the heading colour rather than the stat colour. Each sits 14 pixels
    // above the field it names (the fields are at y 48).
    label(TopPanel, QStringLiteral("Email"), {218, 34}, stat, kHeadingColour);
    label(TopPanel, QStringLiteral("Phone"), {600, 34}, stat, kHeadingColour);
    label(TopPanel, QStringLiteral("Fax"), {689, 34}, stat, kHeadingColour);
    label(TopPanel, QStringLiteral("Principal"), {23, 34}, stat, kHeadingColour);
}

void TMainform::CreateControls()
{
    // Windowed controls lie above every graphic element.
    QuickFind1 = new TVozevFindEdit(TopPanel);
    QuickFind1->setObjectName(QStringLiteral("QuickFind1"));
    QuickFind1->setGeometry(13, 223, 175, 19);
    // setFixedHeight keeps the 19 pixels the geometry gives, even if the editor's size hint asks
    // for more.
    QuickFind1->setFixedHeight(19);
    QuickFind1->setFont(PixelFont(kArial, 12));
    SetColours(QuickFind1, kQuickFindColour, palette().color(QPalette::WindowText));
    QuickFind1->setStyleSheet(QStringLiteral("TVozevFindEdit { border: 1px solid #7F9DB9; background: #FFFCF0; }"));
    QuickFind1->SetFindStyle(QuickFind::vfsFilter);
    QuickFind1->SetFindMode(QuickFind::vfmAnyPos);
    QuickFind1->SetEscapeApostrophes(true);
    QuickFind1->SetFindWithUPPER(true);

    const QFont boxFont = PixelFont(kArial, 11);
    // Each group box gets the same font, colours and hint. Only the name, place, painted title and
    // accessible name differ.
    auto box = [&](const QString &name, const QRect &place, const QString &title, const QString &accessible) {
        auto *b = new TGroupBox(title, TopPanel);
        b->setObjectName(name);
        b->setGeometry(place);
        b->setFont(boxFont);
        SetColours(b, kWindowColour, Rgb(kHeadingColour));
        b->setAccessibleName(accessible);
        SetHint(b, QStringLiteral("RightClick to copy to clipboard"));
        // CustomContextMenu makes a right-click emit customContextMenuRequested, which CreateMenus
        // connects to the postal or physical popup menu.
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        return b;
    };
    // The spaces padding each title are part of the painted caption, so they widen the gap it cuts
    // in the frame's top line. The accessible names leave them out.
    GroupBox1 = box(QStringLiteral("GroupBox1"), QRect(14, 97, 174, 89), QStringLiteral("  Postal Address  "),
                    QStringLiteral("Postal Address"));
    GroupBox2 = box(QStringLiteral("GroupBox2"), QRect(212, 97, 174, 89), QStringLiteral(" Physical Address  "),
                    QStringLiteral("Physical Address"));

    // Memo2 sits level with the quick-find editor, just right of ClearFltrs (190 to 210). Because
    // Note turns wrapping off, its text is split over two lines with an explicit newline.
    Memo2 = Note(TopPanel, QStringLiteral("Memo2"), QStringLiteral("Quick find note"), QRect(214, 222, 175, 24),
                 QStringLiteral("Click in a column below to nominate as \nthe Quick Find search field"), kStatColour);
    // Memo1 is 12 pixels high, one line of 9-pixel Arial, below SMBevel2, which ends at y 246.
    Memo1 = Note(TopPanel, QStringLiteral("Memo1"), QStringLiteral("Statistics note"), QRect(451, 248, 297, 12),
                 QStringLiteral("** Statistics may be incomplete depending on school roll returns timing"),
                 kHeadingColour);

    // Builds a flat toolbar-style glow button, sized 26 x 24 but not placed; PlaceToggleButtons
    // positions both buttons once they exist.
    auto toggle = [&](const QString &name, int group, int image, const QString &hint, const QString &accessible) {
        auto *b = new TAdvGlowButton(TopPanel);
        b->setObjectName(name);
        b->resize(26, 24);
        b->SetAppearance(TGlowAppearance::Toolbar());
        b->SetGroupIndex(group); // alone in its group, which allows all up: a click flips it
        b->SetAllowAllUp(true);
        b->setIcon(ToolbarImages::Icon(image));
        b->setIconSize(QSize(16, 16));
        b->setFont(PixelFont(kArial, 11));
        b->setAccessibleName(accessible);
        SetHint(b, hint);
        return b;
    };
    ToggleHeightBtn = toggle(QStringLiteral("ToggleHeightBtn"), 1, ToolbarImages::iHeight,
                             QStringLiteral("Toggle Expand window height"), QStringLiteral("Toggle window height"));
    ToggleWidthBtn = toggle(QStringLiteral("ToggleWidthBtn"), 2, ToolbarImages::iWidth,
                            QStringLiteral("Toggle Expand window width"), QStringLiteral("Toggle window width"));
    // Called now so the buttons have a position before the panel is first resized.
    PlaceToggleButtons();
}

void TMainform::PlaceToggleButtons()
{
    // Anchored to the top right: 721 and 750 in a panel 784 wide.
    const int w = TopPanel->width() > 0 ? TopPanel->width() : 784;
    // Each button keeps its distance from the right edge. In a panel 900 wide, the height button
    // goes to 900 - 63 = 837 and the width button to 900 - 34 = 866. A width of 0 means the panel
    // is not yet sized, and 784 is used instead.
    ToggleHeightBtn->move(w - (784 - 721), 0);
    ToggleWidthBtn->move(w - (784 - 750), 0);
}

void TMainform::CreateDetailFields()
{
    // The members, in the order of the fields' table.
    static TADOLookup *TMainform::*const members[] = {
        &TMainform::Post1, &TMainform::Post2, &TMainform::Post3, &TMainform::Post4,
        &TMainform::ADOLookup13, &TMainform::ADOLookup14, &TMainform::ADOLookup16, &TMainform::ADOLookup17,
        &TMainform::PrincipalLkCbo, &TMainform::ADOLookup11, &TMainform::ADOLookup12, &TMainform::ADOLookup2,
        &TMainform::ADOLookup19, &TMainform::ADOLookup1, &TMainform::ADOLookup3, &TMainform::ADOLookup4,
        &TMainform::ADOLookup5, &TMainform::ADOLookup7, &TMainform::ADOLookup8, &TMainform::ADOLookup20,
        &TMainform::ADOLookup6, &TMainform::ADOLookup10, &TMainform::ADOLookup15, &TMainform::ADOLookup18,
        &TMainform::ADOLookup21,
    };
    // Only the counts are checked; both lists hold 25 entries. A swap in either order would give a
    // member the wrong field without any error.
    static_assert(std::size(members) == std::tuple_size_v<decltype(kDetailFields)>);

    const QFont windowFont = font();
    // Each pass builds one field from its table row and keeps it both in m_detailFields[i] and in
    // its named member. It then styles the field by its look.
    for (size_t i = 0; i < kDetailFields.size(); ++i) {
        const Mainfrm::DetailField &d = kDetailFields[i];
        // Each row names its parent, and place is in that parent's coordinates, so the address
        // lines at x 6 sit inside their group box.
        QWidget *parent = d.parent == Parent::GroupBox1 ? GroupBox1 : d.parent == Parent::GroupBox2 ? GroupBox2 : TopPanel;
        auto *e = new TADOLookup(parent);
        m_detailFields[i] = e;
        this->*members[i] = e;
        e->setObjectName(QString::fromLatin1(d.name));
        e->setGeometry(d.place);
        e->SetDataField(QString::fromLatin1(d.field));
        e->setAccessibleName(QString::fromLatin1(d.field));
        e->SetWordWrap(false);
        e->SetDropDownWidth(200);
        e->SetDropDownCount(8);
        e->SetListColor(clWindow);
        e->SetListFont(PixelFont(kArial, 11));
        e->SetShowFindButton(false);
        e->SetShowPromptButton(false);
        e->SetIncFind(true);
        // These two are per-row flags; the settings above are the same for every field.
        e->SetReadOnly(d.readOnly);
        e->SetAutoFind(d.autoFind);
        // A null lookup name leaves that setting untouched; only rows that name one set it.
        if (d.lookupIndex)
            e->SetLookupIndex(QString::fromLatin1(d.lookupIndex));
        if (d.lookupDisplay)
            e->SetLookupDisplay(QString::fromLatin1(d.lookupDisplay));
        if (d.keyField)
            e->SetKeyField(QString::fromLatin1(d.keyField));
        if (d.keyFieldIndex)
            e->SetKeyFieldIndex(QString::fromLatin1(d.keyFieldIndex));
        // A hint also turns ShowHint on. Rows without a hint, such as all the stat fields, leave
        // ShowHint as it is.
        if (d.hint) {
            e->SetHint(QString::fromLatin1(d.hint));
            e->SetShowHint(true);
        }

        QFont f = windowFont; // the window's Tahoma 11
        QColor text = palette().color(QPalette::WindowText);
        // The look picks the border, colour, font and text colour. Contact and ContactBare are
        // styled the same here. Stat differs from StatBold and StatBare only in being plain rather
        // than bold.
        switch (d.look) {
        case Look::AddressLine:
            e->SetBorderStyle(bsNone);
            e->SetCtl3D(false);
            e->SetColor(kWindowColour);
            f = PixelFont(kArial, 11);
            break;
        case Look::Contact:
        case Look::ContactBare:
            e->SetCtl3D(false);
            e->SetColor(kFieldColour);
            break;
        case Look::Website:
            e->SetBorderStyle(bsNone);
            e->SetColor(kBevelColour);
            f = PixelFont(kTahoma, 11, true);
            text = Rgb(kHeadingColour);
            break;
        case Look::Stat:
        case Look::StatBold:
        case Look::StatBare:
            e->SetBorderStyle(bsNone);
            e->SetColor(kBevelColour);
            f = PixelFont(kTahoma, 11, d.look != Look::Stat);
            text = Rgb(kStatColour);
            break;
        }
        // Font and text colour are applied after the switch. Every look therefore ends with either
        // its own values or the window's font and text colour.
        e->setFont(f);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Text, text);
        e->setPalette(pal);
    }

    // These two calls come after the loop, which turned the prompt button off for every field. As
    // a result, the principal box alone ends up with both prompt and dual buttons.
    PrincipalLkCbo->SetShowPromptButton(true);
    PrincipalLkCbo->SetShowDualButton(true);
    // Loaded runs on each field only after all fields have been built and the principal's buttons
    // set.
    for (TADOLookup *e : m_detailFields)
        e->Loaded();
}
