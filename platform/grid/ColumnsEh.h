// The data grid's column collection: which field each column shows, its
// title, width, maximum width, cell and title alignment and visibility. The
// collection's order is the display order. It holds no widgets: the grid
// maps it onto its header and follows it whenever it changes.
#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class TDBGridColumnsEh;

namespace GridEh {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Width a column takes when none is stored.
constexpr int kDefaultColumnWidth = 64;
// No maximum width.
constexpr int kNoMaxWidth = 0;

} // namespace GridEh

// A column title: its caption (the field name when empty) and alignment.
class TColumnTitleEh
{
public:
    QString Caption() const { return FCaption; }
    GridEh::TAlignment Alignment() const { return FAlignment; }

private:
    friend class TColumnEh;
    QString FCaption;
    GridEh::TAlignment FAlignment = GridEh::taLeftJustify;
};

class TColumnEh
{
public:
    TColumnEh(const TColumnEh &) = delete;
    TColumnEh &operator=(const TColumnEh &) = delete;

    TDBGridColumnsEh *Collection() const { return FCollection; }

    QString FieldName() const { return FFieldName; }
    void SetFieldName(const QString &Value);

    const TColumnTitleEh &Title() const { return FTitle; }
    void SetTitleCaption(const QString &Value);
    void SetTitleAlignment(GridEh::TAlignment Value);
    // The caption the grid shows: the title's own, or the field name.
    QString DisplayTitle() const { return FTitle.FCaption.isEmpty() ? FFieldName : FTitle.FCaption; }

    // The stored width, or the default width when none is stored.
    int Width() const { return FWidth > 0 ? FWidth : GridEh::kDefaultColumnWidth; }
    bool WidthStored() const { return FWidth > 0; }
    // Widths are kept to the maximum width and to at least one pixel.
    void SetWidth(int Value);
    int MaxWidth() const { return FMaxWidth; }
    // kNoMaxWidth (0) or less: no maximum. A width above a new maximum shrinks.
    void SetMaxWidth(int Value);
    // The width a requested width is kept to.
    int ClampWidth(int Value) const;

    // Alignment of the cells. Until set, the grid aligns by the field's type.
    GridEh::TAlignment Alignment() const { return FAlignment; }
    bool AlignmentStored() const { return FAlignmentStored; }
    void SetAlignment(GridEh::TAlignment Value);

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);

    // The position in the collection, which is the display position.
    int Index() const;
    void SetIndex(int Value);

private:
    friend class TDBGridColumnsEh;
    explicit TColumnEh(TDBGridColumnsEh *collection) : FCollection(collection) {}
    void Changed();

    TDBGridColumnsEh *FCollection;
    QString FFieldName;
    TColumnTitleEh FTitle;
    int FWidth = 0;
    int FMaxWidth = GridEh::kNoMaxWidth;
    GridEh::TAlignment FAlignment = GridEh::taLeftJustify;
    bool FAlignmentStored = false;
    bool FVisible = true;
};

class TDBGridColumnsEh : public QObject
{
    Q_OBJECT
public:
    explicit TDBGridColumnsEh(QObject *parent = nullptr);
    ~TDBGridColumnsEh() override;

    int Count() const { return int(FItems.size()); }
    // The column at a display position.
    TColumnEh *Items(int Index) const;
    TColumnEh *operator[](int Index) const { return Items(Index); }
    TColumnEh *Add();
    void Clear();
    // The first column showing the field (case-insensitive), or nullptr.
    TColumnEh *FindColumnByFieldName(const QString &FieldName) const;
    int VisibleCount() const;
    // Moves the column at one display position to another; those between
    // shift by one.
    void Move(int FromIndex, int ToIndex);
    int IndexOf(const TColumnEh *Column) const;

    // Changes made between BeginUpdate and EndUpdate are announced once,
    // as ItemsChanged, at the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();

signals:
    // One column's look changed (title, width, alignment, visibility).
    void ItemChanged(TColumnEh *Column);
    // Columns were added, removed, moved or bound to other fields.
    void ItemsChanged();

private:
    friend class TColumnEh;
    void NotifyItem(TColumnEh *Column);
    void NotifyItems();

    std::vector<std::unique_ptr<TColumnEh>> FItems;
    int FUpdateCount = 0;
    bool FChangedWhileUpdating = false;
};
