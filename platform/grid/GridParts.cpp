/*
 * Supplies the grid's model and its painted parts. TDBGridEhModel maps model columns to dataset
 * fields through the column collection, rebuilds that map at every reset, and answers cell and
 * title data through it. TGridTitleEh and TGridIndicatorEh are the header views, drawn with
 * PaintFixedCell in the grid's Button colour. TGridCellDelegateEh paints each cell from the grid's
 * palette and current index, so colour changes and current-row moves show at the next repaint.
 */
#include "GridParts.h"

#include "DBGridEh.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

Qt::Alignment ToQt(GridEh::TAlignment a)
{
    // Any value other than right or centre maps to left.
    switch (a) {
    case GridEh::taRightJustify: return Qt::AlignRight;
    case GridEh::taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

constexpr int kTextMargin = 2;

} // namespace

// --- model --------------------------------------------------------------------

TDBGridEhModel::TDBGridEhModel(TDBGridColumnsEh *columns, QObject *parent)
    : TDataSetModel(parent), m_columns(columns)
{
    // Every reset (the dataset opened, filtered, sorted) maps the columns
    // to the dataset's fields as they now stand.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, &TDBGridEhModel::Map);
}

void TDBGridEhModel::Map()
{
    m_fields.clear();
    m_owner.clear();
    const TDataSet *ds = DataSet();
    if (!ds)
        return;
    // An empty collection shows every dataset field in field order, each with a null owner.
    if (m_columns->Count() == 0) {
        for (int f = 0; f < ds->FieldCount(); ++f) {
            m_fields.push_back(f);
            m_owner.push_back(nullptr);
        }
        return;
    }
    // Otherwise only columns whose field the dataset has get a section, in collection order. For
    // example, with columns A, X and B where X has no field, section 0 is A and section 1 is B,
    // and X gets -1.
    for (int i = 0; i < m_columns->Count(); ++i) {
        TColumnEh *c = m_columns->Items(i);
        if (const TField *f = ds->FindField(c->FieldName())) {
            m_fields.push_back(f->Index());
            m_owner.push_back(c);
        }
    }
}

void TDBGridEhModel::RebuildColumns()
{
    // Map is connected to modelAboutToBeReset, so beginResetModel remaps before the views query
    // the model again.
    beginResetModel(); // Map runs here
    endResetModel();
}

int TDBGridEhModel::columnCount(const QModelIndex &parent) const
{
    // The model is a flat table, so a valid parent has no children.
    return parent.isValid() ? 0 : int(m_fields.size());
}

int TDBGridEhModel::SectionOfColumn(const TColumnEh *column) const
{
    // This is a linear search. A null column never matches, even though null owners fill m_owner
    // when the collection is empty.
    for (size_t s = 0; s < m_owner.size(); ++s)
        if (m_owner[s] == column && column)
            return int(s);
    return -1;
}

TField *TDBGridEhModel::FieldOfSection(int section) const
{
    const int f = FieldIndexOfSection(section);
    return f >= 0 ? fieldAt(f) : nullptr;
}

QVariant TDBGridEhModel::data(const QModelIndex &index, int role) const
{
    // An invalid index or a section without a field gives an empty value.
    const int field = index.isValid() ? FieldIndexOfSection(index.column()) : -1;
    if (field < 0)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The base model is indexed by dataset field, so the section is turned into a field number
        // before the base model is asked.
        return TDataSetModel::data(createIndex(index.row(), field), role);
    case Qt::TextAlignmentRole:
        // A column's stored alignment takes precedence. Otherwise the base model gives the
        // alignment for the field.
        if (const TColumnEh *c = ColumnOfSection(index.column()); c && c->AlignmentStored())
            return QVariant::fromValue(ToQt(c->Alignment()) | Qt::AlignVCenter);
        return TDataSetModel::data(createIndex(index.row(), field), role);
    default:
        return QVariant(); // no per-cell tooltip: the grid's own hint shows
    }
}

QVariant TDBGridEhModel::headerData(int section, Qt::Orientation o, int role) const
{
    // Row headers pass straight through to the base model.
    if (o == Qt::Vertical)
        return TDataSetModel::headerData(section, o, role);
    // A column's title and title alignment take precedence. Sections without a column use the
    // field's own header data.
    if (const TColumnEh *c = ColumnOfSection(section)) {
        if (role == Qt::DisplayRole)
            return c->DisplayTitle();
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(ToQt(c->Title().Alignment()) | Qt::AlignVCenter);
        return QVariant();
    }
    const int field = FieldIndexOfSection(section);
    return field >= 0 ? TDataSetModel::headerData(field, o, role) : QVariant();
}

// --- fixed cells ----------------------------------------------------------------

void PaintFixedCell(QPainter *painter, const QRect &rect, const QColor &face)
{
    // This gives a raised look: a lighter top and left edge, and a darker bottom and right edge.
    // The rectangle is shrunk by one pixel so the lines stay inside the cell.
    painter->fillRect(rect, face);
    const QRect r = rect.adjusted(0, 0, -1, -1);
    painter->setPen(face.lighter(130));
    painter->drawLine(r.topLeft(), r.topRight());
    painter->drawLine(r.topLeft(), r.bottomLeft());
    painter->setPen(face.darker(140));
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomRight());
}

// --- title row ------------------------------------------------------------------

TGridTitleEh::TGridTitleEh(TDBGridEh *grid)
    : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
{
    setSectionsMovable(true);
    setSectionsClickable(true);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMinimumSectionSize(4);
}

QSize TGridTitleEh::sizeHint() const
{
    // The height comes from the grid's TitleHeight, so the hint matches SetTitleHeight.
    return QSize(QHeaderView::sizeHint().width(), m_grid->TitleHeight());
}

void TGridTitleEh::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    PaintFixedCell(painter, rect, m_grid->palette().color(QPalette::Button));
    const QVariant a = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole) : QVariant();
    // The model's title alignment already includes AlignVCenter. Without one, the header's default
    // left and centred alignment is used.
    const Qt::Alignment align = a.isValid() ? Qt::Alignment(a.toInt()) : defaultAlignment();
    const QString text = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    painter->setPen(m_grid->palette().color(QPalette::ButtonText));
    painter->setFont(font());
    // Titles wrap onto a second line when the title row is tall enough.
    painter->save();
    painter->setClipRect(rect.adjusted(1, 1, -1, -1));
    painter->drawText(rect.adjusted(kTextMargin, 1, -kTextMargin, -1), int(align) | Qt::TextWordWrap, text);
    painter->restore();
}

// --- indicator column -------------------------------------------------------------

TGridIndicatorEh::TGridIndicatorEh(TDBGridEh *grid)
    : QHeaderView(Qt::Vertical, grid), m_grid(grid)
{
    // Presses are handled by mousePressEvent, so the section itself needs no clicking or moving.
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
}

QSize TGridIndicatorEh::sizeHint() const
{
    // Fixed: measuring a million sections' texts is exactly what must not happen.
    return QSize(kWidth, defaultSectionSize());
}

void TGridIndicatorEh::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    PaintFixedCell(painter, rect, m_grid->palette().color(QPalette::Button));
    // Only the current row gets the arrow.
    if (logicalIndex != m_grid->currentIndex().row())
        return;
    // The current record's arrow.
    const QPointF c = QRectF(rect).center();
    // The arrow is a right-pointing triangle, 4 px wide and 8 px tall, centred on the section.
    const QPolygonF arrow({QPointF(c.x() - 2, c.y() - 4), QPointF(c.x() + 2, c.y()), QPointF(c.x() - 2, c.y() + 4)});
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_grid->palette().color(QPalette::ButtonText));
    painter->drawPolygon(arrow);
    painter->setRenderHint(QPainter::Antialiasing, false);
}

void TGridIndicatorEh::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        // A left press on a row emits RowPressed, and the grid makes that row current.
        const int row = logicalIndexAt(e->position().toPoint());
        if (row >= 0)
            emit RowPressed(row);
    }
    // Presses are accepted in every case, so QHeaderView's own press handling never runs.
    e->accept();
}

void TGridIndicatorEh::mouseMoveEvent(QMouseEvent *e)
{
    e->accept(); // no row resizing and no record selection by dragging
}

void TGridIndicatorEh::mouseReleaseEvent(QMouseEvent *e)
{
    e->accept();
}

void TGridIndicatorEh::mouseDoubleClickEvent(QMouseEvent *e)
{
    e->accept();
}

// --- cells -------------------------------------------------------------------------

TGridCellDelegateEh::TGridCellDelegateEh(TDBGridEh *grid)
    : QStyledItemDelegate(grid), m_grid(grid)
{
}

void TGridCellDelegateEh::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QPalette &pal = m_grid->palette();
    const bool selected = option.state & QStyle::State_Selected;
    const QModelIndex current = m_grid->currentIndex();
    const bool currentCell = index == current;
    const bool currentRow = index.row() == current.row();
    const bool focused = m_grid->hasFocus();

    QColor back = pal.color(QPalette::Base);
    QColor fore = pal.color(QPalette::Text);
    // Selected cells, and the current cell while the grid has focus, take the highlight: from the
    // Active group when focused, otherwise from the Inactive group. The rest of the current row,
    // including an unfocused current cell that is not selected, gets the row tint.
    if (selected || (currentCell && focused)) {
        back = pal.color(focused ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
        fore = pal.color(focused ? QPalette::Active : QPalette::Inactive, QPalette::HighlightedText);
    } else if (currentRow) {
        back = pal.color(QPalette::AlternateBase); // the row highlight
    }
    painter->fillRect(option.rect, back);

    const QString text = index.data(Qt::DisplayRole).toString();
    // Empty text paints only the background.
    if (text.isEmpty())
        return;
    const QVariant a = index.data(Qt::TextAlignmentRole);
    // The default alignment is left and vertically centred.
    const int align = a.isValid() ? a.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    painter->setPen(fore);
    // Text is drawn on a single line, clipped to the cell rather than elided, with a 2 px margin
    // on each side.
    painter->drawText(option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0), align | Qt::TextSingleLine, text);
    painter->restore();
}
