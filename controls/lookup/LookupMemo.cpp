// TCustomDBLookupMemo: construction, properties, the data link, the look,
// the layout of buttons and text, and the drawn buttons. Keys, focus and the
// float edit are in LookupMemoKeys.cpp, the requests and the list in
// LookupMemoList.cpp.
#include "LookupMemo.h"

#include "Messages.h"
#include "VclColor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>

using namespace MMStd;

namespace {

constexpr quint32 kButtonDefaultImageColor = 0xFF0000;

} // namespace

TCustomDBLookupMemo::TCustomDBLookupMemo(QWidget *parent, quint32 ButtonImageColor, bool BlockChange)
    : QLineEdit(parent)
    , FBlockChange(BlockChange)
    , FDataLink(std::make_unique<TFieldDataLink>())
    , FColor(clWindow)
{
    // The widget starts read-only, and EditingChange decides later whether it may be typed in.
    // This method, not the ReadOnly property, is what blocks typing.
    setReadOnly(true);
    resize(185, 21);
    // The constructor always makes both buttons. Loaded frees the ones that form settings hide.
    // Both must exist before UpdateEditRect and LayoutButtons below read their widths.
    FFindButton = CreateFindButton(ButtonImageColor);
    FPromptButton = CreatePromptButton(btDown, ButtonImageColor);
    FGrid = new TMMPopupGrid(this);
    FGrid->hide();
    // A mouse release in the list closes it and takes the row under it. Guarded turns an error
    // from that into a message, so it does not reach the event loop.
    connect(FGrid, &TDBSpecialListBox::OnMouseUp, this, [this] { Guarded([this] { CloseUp(); }); });
    // The float edit must exist before UpdateEditRect runs, because UpdateEditRect sets its
    // geometry without a null check.
    FFloatEdit = new TFloatEdit(this);
    FFloatEdit->hide();

    // The link calls back into this memo through these three hooks. They are set before any source
    // is attached, so the first DataChange already loads the text.
    FDataLink->SetControl(this);
    FDataLink->OnDataChange = [this] { DataChange(); };
    FDataLink->OnEditingChange = [this] { EditingChange(); };
    FDataLink->OnUpdateData = [this] { UpdateData(); };
    // This fires for program writes too, including the one in DataChange. FLoadingText tells those
    // writes apart from the user's.
    connect(this, &QLineEdit::textChanged, this, &TCustomDBLookupMemo::TextChanged);

    UpdatePalette();
    UpdateEditRect();
    LayoutButtons();
}

TCustomDBLookupMemo::~TCustomDBLookupMemo()
{
    // Only a memo that is still watching for cancel mode has the application-wide filter
    // installed, so only then is there one to remove.
    if (FWatchingCancelMode)
        qApp->removeEventFilter(this);
    // The link goes first, so that no notice reaches a half-destroyed memo.
    FDataLink.reset();
}

void TCustomDBLookupMemo::Guarded(const std::function<void()> &action)
{
    try {
        // A database error shows its own Message, and any other std::exception shows what()
        // decoded from the local 8-bit encoding. Exceptions of other types are not caught here.
        action();
    } catch (const EDatabaseError &e) {
        Messages().Show(e.Message(), MessageService::Error, this);
    } catch (const std::exception &e) {
        Messages().Show(QString::fromLocal8Bit(e.what()), MessageService::Error, this);
    }
}

// --- data binding --------------------------------------------------------------

TDataSource *TCustomDBLookupMemo::DataSource() const
{
    return FDataLink->DataSource();
}

void TCustomDBLookupMemo::SetDataSource(TDataSource *Value)
{
    // Through none, so that a link moving between two open sources takes up
    // the new dataset's field.
    if (Value && FDataLink->DataSource() && Value != FDataLink->DataSource())
        FDataLink->SetDataSource(nullptr);
    // Setting a source changes the link's editing state, so the read-only state of the widget is
    // worked out again.
    FDataLink->SetDataSource(Value);
    EditingChange();
}

QString TCustomDBLookupMemo::DataField() const
{
    return FDataLink->FieldName();
}

void TCustomDBLookupMemo::SetDataField(const QString &Value)
{
    FDataLink->SetFieldName(Value);
    // The field name doubles as the accessible name that screen readers announce.
    setAccessibleName(Value);
}

TField *TCustomDBLookupMemo::Field() const
{
    return FDataLink->Field();
}

// A plain reference, watched: the QPointer lets go of a source that is
// destroyed, and a list open on it closes without taking a row.
void TCustomDBLookupMemo::SetLookupSource(TDataSource *Value)
{
    if (Value == FLookupSource)
        return;
    // Disconnecting first means a previous source that is destroyed later cannot close a list that
    // now belongs to the new source. Disconnecting an empty connection does nothing.
    disconnect(FLookupSourceGone);
    FLookupSource = Value;
    if (Value)
        FLookupSourceGone = connect(Value, &QObject::destroyed, this, [this] {
            // HideList is used rather than CloseUp, so no row is taken from a dataset that is
            // going away.
            if (ListVisible())
                HideList();
        });
}

TDataSet *TCustomDBLookupMemo::MainDataSet() const
{
    return DataSource() ? DataSource()->DataSet() : nullptr;
}

TDataSet *TCustomDBLookupMemo::LookupDataSet() const
{
    return FLookupSource ? FLookupSource->DataSet() : nullptr;
}

bool TCustomDBLookupMemo::MainEditing() const
{
    TDataSet *ds = MainDataSet();
    // Only the edit and insert states count. Browse, inactive and any other state, or no dataset
    // at all, give false.
    return ds && (ds->State() == dsEdit || ds->State() == dsInsert);
}

void TCustomDBLookupMemo::DataChange()
{
    TField *f = Field();
    // Without a field the text is left as it stands and is not cleared.
    if (!f)
        return;
    // The rollback restores the flag when the method returns. The setText below therefore reaches
    // TextChanged with FLoadingText set, and the record is not marked modified.
    const QScopedValueRollback<bool> loading(FLoadingText, true);
    setText(f->DisplayText());
    setCursorPosition(0); // show the start of a long value
}

void TCustomDBLookupMemo::EditingChange()
{
    // Typing is allowed only when the link is editing and the mode is emEditing. In emLookup the
    // widget stays read-only even while the dataset edits.
    setReadOnly(!(FDataLink->Editing() && FEditMode == emEditing));
}

void TCustomDBLookupMemo::UpdateData()
{
    if (TField *f = Field())
        f->SetAsString(Lookup::TrimText(text(), FFieldTrim));
}

void TCustomDBLookupMemo::TextChanged()
{
    // The order is fixed: OnChange first, then the memo's own hook, and only then the data link. A
    // handler therefore sees the new text before the record is marked modified.
    emit OnChange();
    AfterTextChange();
    if (!FLoadingText)
        FDataLink->SetModified();
}

bool TCustomDBLookupMemo::ReadOnly() const
{
    return FDataLink->ReadOnly();
}

void TCustomDBLookupMemo::SetReadOnly(bool Value)
{
    // This is the link's read-only flag. EditingChange then folds it into the widget's read-only
    // state through the link's Editing.
    FDataLink->SetReadOnly(Value);
    EditingChange();
}

void TCustomDBLookupMemo::SetEditMode(TEditMode Value)
{
    if (Value == FEditMode)
        return;
    FEditMode = Value;
    EditingChange();
}

void TCustomDBLookupMemo::SetCharCase(TEditCharCase Value)
{
    if (Value == FCharCase)
        return;
    FCharCase = Value;
    // Text already shown keeps its letters; typed letters follow the case.
    LayoutButtons();
}

void TCustomDBLookupMemo::SetFloatControl(QObject *Value)
{
    // A null write is ignored. The reference clears only when the grid object is destroyed,
    // through the QPointer.
    if (Value)
        FFloatControl = Value;
}

// --- buttons ---------------------------------------------------------------------

TFindButton *TCustomDBLookupMemo::CreateFindButton(quint32 ImageColor)
{
    auto *b = new TFindButton(this);
    b->SetImageColor(ImageColor);
    b->show();
    return b;
}

TPromptButton *TCustomDBLookupMemo::CreatePromptButton(TButtonType Glyph, quint32 ImageColor)
{
    auto *b = new TPromptButton(this);
    b->SetButtonType(Glyph);
    b->SetImageColor(ImageColor);
    b->show();
    return b;
}

void TCustomDBLookupMemo::UpdatePromptGlyph()
{
    if (!FPromptButton)
        return;
    // The dual glyph has an incremental-find variant chosen by IncFind. Without the dual look it
    // is always the down arrow.
    if (FShowDualButton)
        FPromptButton->SetButtonType(FIncFind ? btIncDual : btDual);
    else
        FPromptButton->SetButtonType(btDown);
}

void TCustomDBLookupMemo::SetShowFindButton(bool Value)
{
    if (Value == FShowFindButton)
        return;
    FShowFindButton = Value;
    if (Value) {
        // The button is remade only when it was freed earlier. A freed button is null here because
        // the QPointer clears on delete. It takes the default colour, not the constructor's.
        if (!FFindButton)
            FFindButton = CreateFindButton(kButtonDefaultImageColor);
    } else {
        delete FFindButton.data();
    }
    // A hidden button counts as zero width, so the text area and the float edit grow into its
    // place.
    UpdateEditRect();
    LayoutButtons();
}

void TCustomDBLookupMemo::SetShowPromptButton(bool Value)
{
    if (Value == FShowPromptButton)
        return;
    FShowPromptButton = Value;
    if (Value) {
        if (!FPromptButton)
            FPromptButton = CreatePromptButton(btDown, kButtonDefaultImageColor);
        UpdatePromptGlyph();
    } else {
        delete FPromptButton.data();
    }
    UpdateEditRect();
    LayoutButtons();
}

void TCustomDBLookupMemo::SetShowDualButton(bool Value)
{
    // While the prompt button is hidden the flag stays unchanged, so there is never a dual look
    // without a prompt button.
    if (Value == FShowDualButton || !FShowPromptButton)
        return;
    FShowDualButton = Value;
    UpdatePromptGlyph();
}

void TCustomDBLookupMemo::Loaded()
{
    // A property read from a form with the button off leaves the flag false but the button alive.
    // It is freed here.
    if (!FShowFindButton)
        delete FFindButton.data();
    if (!FShowPromptButton)
        delete FPromptButton.data();
    if (FShowDualButton && FShowPromptButton)
        UpdatePromptGlyph();
    UpdateEditRect();
    LayoutButtons();
}

// --- the list's look ---------------------------------------------------------------

quint32 TCustomDBLookupMemo::ListColor() const
{
    return FGrid->Color();
}

void TCustomDBLookupMemo::SetListColor(quint32 Value)
{
    FGrid->SetColor(Value);
}

QFont TCustomDBLookupMemo::ListFont() const
{
    return FGrid->font();
}

void TCustomDBLookupMemo::SetListFont(const QFont &Value)
{
    FGrid->setFont(Value);
}

bool TCustomDBLookupMemo::ListVisible() const
{
    return FGrid->isVisible();
}

// --- look ------------------------------------------------------------------------------

void TCustomDBLookupMemo::SetColor(quint32 Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    UpdatePalette();
}

void TCustomDBLookupMemo::UpdatePalette()
{
    QPalette pal = palette();
    const QColor c = ColorToQColor(FColor);
    // Base and Window get the same colour, so the text area and the area around it match.
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Window, c);
    setPalette(pal);
    // Qt's own frame is used only for the sunken single border. The flat border is drawn in
    // paintEvent, and bsNone has no frame at all.
    setFrame(FBorderStyle == bsSingle && FCtl3D);
    update();
}

void TCustomDBLookupMemo::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    UpdatePalette();
    UpdateEditRect();
    LayoutButtons();
}

void TCustomDBLookupMemo::SetCtl3D(bool Value)
{
    if (Value == FCtl3D)
        return;
    FCtl3D = Value;
    UpdatePalette();
    UpdateEditRect();
    LayoutButtons();
}

void TCustomDBLookupMemo::SetAlignment(TAlignment Value)
{
    FAlignment = Value;
    // Vertical centring is always added. For example, taCenter gives AlignHCenter | AlignVCenter.
    Qt::Alignment a = Qt::AlignLeft;
    if (Value == taRightJustify)
        a = Qt::AlignRight;
    else if (Value == taCenter)
        a = Qt::AlignHCenter;
    setAlignment(a | Qt::AlignVCenter);
}

void TCustomDBLookupMemo::SetHint(const QString &Value)
{
    FHint = Value;
    setAccessibleDescription(Value);
    UpdateToolTip();
}

void TCustomDBLookupMemo::SetShowHint(bool Value)
{
    FShowHint = Value;
    UpdateToolTip();
}

void TCustomDBLookupMemo::UpdateToolTip()
{
    // With ShowHint off the tooltip is emptied, but the hint stays the accessible description.
    setToolTip(FShowHint ? FHint : QString());
}

// --- layout ------------------------------------------------------------------------------

namespace {

// The frame's width on each side, as the border style draws it.
int FrameWidth(TBorderStyle style, bool ctl3D)
{
    // bsNone draws no frame. A single border is 2 pixels with the 3-D look and 1 pixel flat.
    if (style == bsNone)
        return 0;
    return ctl3D ? 2 : 1;
}

} // namespace

int TCustomDBLookupMemo::MeasureTextHeight() const
{
    const int system = QFontMetrics(QApplication::font()).height();
    const int own = fontMetrics().height();
    // Example: the application font is 16 high and the memo's font 13. Then min is 13, 13 / 8 is
    // 1, and the result is 14.
    return std::min(system, own) / 8 + own;
}

void TCustomDBLookupMemo::LayoutButtons()
{
    const int frame = FrameWidth(FBorderStyle, FCtl3D);
    QSize client = size() - QSize(2 * frame, 2 * frame);
    // Example: a height of 21 with a 2-pixel frame gives a client height of 17. A font 20 high
    // with a 16-high application font needs 16 / 8 + 20 = 22, so the memo is resized to 22 + 4 =
    // 26.
    if (client.height() < MeasureTextHeight()) {
        resize(width(), MeasureTextHeight() + 2 * frame); // comes back here through resizeEvent
        return;
    }
    FLaidOutSize = size();
    // A button counts only when it is both shown and alive. The rectangles are in client
    // coordinates, which is why they are shifted by the frame below.
    const Lookup::ButtonRects r =
        Lookup::LayoutButtonRects(client, FCtl3D, FShowFindButton && FFindButton, FShowPromptButton && FPromptButton);
    if (FFindButton && FShowFindButton)
        FFindButton->setGeometry(r.find.translated(frame, frame));
    if (FPromptButton && FShowPromptButton)
        FPromptButton->setGeometry(r.prompt.translated(frame, frame));
    UpdateEditRect();
}

QRect TCustomDBLookupMemo::DefaultEditRect() const
{
    const int frame = FrameWidth(FBorderStyle, FCtl3D);
    const QSize client = size() - QSize(2 * frame, 2 * frame);
    const int fw = (FFindButton && FShowFindButton) ? FFindButton->width() : 0;
    const int pw = (FPromptButton && FShowPromptButton) ? FPromptButton->width() : 0;
    // The last argument tells the layout whether a single border is drawn.
    return Lookup::EditRectFor(client, fw, pw, FBorderStyle == bsSingle);
}

void TCustomDBLookupMemo::UpdateEditRect()
{
    const int frame = FrameWidth(FBorderStyle, FCtl3D);
    const QSize client = size() - QSize(2 * frame, 2 * frame);
    const int fw = (FFindButton && FShowFindButton) ? FFindButton->width() : 0;
    const int pw = (FPromptButton && FShowPromptButton) ? FPromptButton->width() : 0;
    // The float edit covers the same part of the client area as the text, beside the buttons.
    FFloatEdit->setGeometry(Lookup::FloatEditRectFor(client, fw, pw).translated(frame, frame));
    // Every layout pass resets the text margins to the default rectangle, replacing any rectangle
    // set earlier through SetEditRect.
    SetEditRect(DefaultEditRect());
}

QRect TCustomDBLookupMemo::EditRect() const
{
    return FEditRect;
}

// The rectangle becomes the line edit's text margins: what lies outside it
// on each side, less what the line edit's own frame already takes.
void TCustomDBLookupMemo::SetEditRect(const QRect &Value)
{
    FEditRect = Value;
    const int frame = FrameWidth(FBorderStyle, FCtl3D);
    const int own = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    const QSize client = size() - QSize(2 * frame, 2 * frame);
    // Each margin is the distance from the widget's edge to the rectangle, less the width Qt's own
    // frame already leaves. The top takes one pixel more, and all margins are clamped at zero.
    // QRect::right is left + width - 1, hence the + 1 on the right.
    const int left = std::max(0, frame + Value.left() - own);
    const int top = std::max(0, frame + Value.top() - own - 1);
    const int right = std::max(0, frame + client.width() - (Value.right() + 1) - own);
    const int bottom = std::max(0, frame + client.height() - Value.bottom() - own);
    setTextMargins(left, top, right, bottom);
}

void TCustomDBLookupMemo::resizeEvent(QResizeEvent *e)
{
    QLineEdit::resizeEvent(e);
    LayoutButtons();
}

void TCustomDBLookupMemo::changeEvent(QEvent *e)
{
    QLineEdit::changeEvent(e);
    // A new font changes the text height that LayoutButtons enforces.
    if (e->type() == QEvent::FontChange)
        LayoutButtons();
}

void TCustomDBLookupMemo::PaintCopy(QPainter *Painter, const QPoint &At)
{
    // The hidden edit is made once and kept as a child, then refreshed from the memo's current
    // look on every call.
    if (!FPaintControl) {
        FPaintControl = new QLineEdit(this);
        FPaintControl->setObjectName(QStringLiteral("PaintControl"));
        FPaintControl->hide();
    }
    FPaintControl->setFrame(hasFrame());
    FPaintControl->setFont(font());
    FPaintControl->setPalette(palette());
    FPaintControl->setAlignment(alignment());
    FPaintControl->setTextMargins(textMargins());
    FPaintControl->resize(size());
    // The copy shows the field's display text, not the memo's own text, so typing not yet posted
    // does not appear.
    FPaintControl->setText(Field() ? Field()->DisplayText() : QString());
    FPaintControl->setCursorPosition(0);
    // Only the window background is requested and children are not drawn, so the buttons are left
    // out of the copy.
    FPaintControl->render(Painter, At, QRegion(), QWidget::DrawWindowBackground);
}

void TCustomDBLookupMemo::paintEvent(QPaintEvent *e)
{
    QLineEdit::paintEvent(e);
    if (FBorderStyle == bsSingle && !FCtl3D) {
        // The flat look: a one-pixel frame in the window-frame colour.
        QPainter p(this);
        p.setPen(ColorToQColor(clWindowFrame));
        // The rectangle is shrunk by one pixel, so the one-pixel pen stays inside the widget on
        // the right and bottom edges.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// --- mouse ---------------------------------------------------------------------------------

void TCustomDBLookupMemo::mousePressEvent(QMouseEvent *e)
{
    QLineEdit::mousePressEvent(e);
    emit OnMouseDown(e->button(), e->modifiers(), e->position().toPoint());
}

void TCustomDBLookupMemo::mouseMoveEvent(QMouseEvent *e)
{
    QLineEdit::mouseMoveEvent(e);
    emit OnMouseMove(e->modifiers(), e->position().toPoint());
}

void TCustomDBLookupMemo::mouseReleaseEvent(QMouseEvent *e)
{
    QLineEdit::mouseReleaseEvent(e);
    const QPoint pos = e->position().toPoint();
    // OnClick needs a left-button release inside the control, and it comes before OnMouseUp.
    if (e->button() == Qt::LeftButton && rect().contains(pos))
        emit OnClick();
    emit OnMouseUp(e->button(), e->modifiers(), pos);
}

void TCustomDBLookupMemo::mouseDoubleClickEvent(QMouseEvent *e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    emit OnDblClick();
}

void TCustomDBLookupMemo::enterEvent(QEnterEvent *e)
{
    QLineEdit::enterEvent(e);
    emit OnMouseEnter();
}

void TCustomDBLookupMemo::leaveEvent(QEvent *e)
{
    QLineEdit::leaveEvent(e);
    emit OnMouseLeave();
}

// --- the drawn buttons ---------------------------------------------------------------------

TFindButton::TFindButton(TCustomDBLookupMemo *owner) : TDesignBtn(owner)
{
    SetUpEdgeButton(this, QStringLiteral("FindButton"), btSearch);
}

TCustomDBLookupMemo *TFindButton::Owner() const
{
    // This relies on the parent being the memo that made the button.
    return static_cast<TCustomDBLookupMemo *>(parentWidget());
}

void TFindButton::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos)
{
    TDesignBtn::MouseDown(button, shift, pos);
    TCustomDBLookupMemo *o = Owner();
    // The order is: the button-down request, then the typed search with the float edit's automatic
    // find held off, then closing an open list, which takes its row.
    o->Guarded([o] {
        o->DoButtonDown();
        o->FinishFindBlocked();
        if (o->ListVisible())
            o->CloseUp();
    });
}

TPromptButton::TPromptButton(TCustomDBLookupMemo *owner) : TDesignBtn(owner)
{
    SetUpEdgeButton(this, QStringLiteral("PromptButton"), btDown);
}

TCustomDBLookupMemo *TPromptButton::Owner() const
{
    return static_cast<TCustomDBLookupMemo *>(parentWidget());
}

void TPromptButton::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos)
{
    TDesignBtn::MouseDown(button, shift, pos);
    TCustomDBLookupMemo *o = Owner();
    // Without the dual look every mouse button acts as the left one, so a right press also opens
    // or closes the list.
    if (!o->FShowDualButton)
        button = Qt::LeftButton;
    o->Guarded([o, button] { o->PromptPressed(button); });
}

void TCustomDBLookupMemo::PromptPressed(Qt::MouseButton button)
{
    DoButtonDown();
    if (button == Qt::LeftButton) {
        // A search waiting in the float edit is applied before the list opens or closes.
        if (FFloatEdit->isVisible())
            FinishFind();
        setFocus(Qt::MouseFocusReason);
        if (ListVisible())
            CloseUp();
        else
            DropDown();
    } else if (button == Qt::RightButton) {
        // A right press applies the typed search and closes an open list but never opens one. Any
        // other button only fires the button-down request.
        FinishFindBlocked();
        if (ListVisible())
            CloseUp();
    }
}
