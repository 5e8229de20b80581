// The column definitions of the column grid. Definition i describes grid
// column i: its header text, colours, fonts and alignments, whether typing
// into it is refused, its text format and button style, and an optional
// floating editor laid over the current cell while the user types.
//
// Every write adds its member to AssignedValues and tells the collection;
// a write of an unchanged value whose member is already there is ignored.
// Fonts are copied on every write.
#pragma once

#include "ColGridTypes.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class TGridColumns;

enum TGColumnValue {
    cvColor = 0x0001,
    cvWidth = 0x0002,
    cvFont = 0x0004,
    cvAlignment = 0x0008,
    cvReadOnly = 0x0010,
    cvTitleColor = 0x0020,
    cvTitleCaption = 0x0040,
    cvTitleAlignment = 0x0080,
    cvTitleFont = 0x0100,
    cvFloater = 0x0200,
    cvTextFormat = 0x0400,
    cvButtonStyle = 0x0800,
};
Q_DECLARE_FLAGS(TGColumnValues, TGColumnValue)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGColumnValues)

class TGColumn
{
public:
    explicit TGColumn(TGridColumns *collection = nullptr);

    TGridColumns *Collection() const { return m_collection; }
    // Position in the collection, -1 outside one.
    int Index() const;

    QString Title() const { return FTitle; }
    void SetTitle(const QString &value);
    // Stored colours; 0 means no fill.
    quint32 TitleColor() const { return FTitleColor; }
    void SetTitleColor(quint32 value);
    QFont TitleFont() const { return FTitleFont; }
    // A QFont carries no colour: the title font's colour is TitleFontColor,
    // part of the font (writing it counts as writing TitleFont).
    void SetTitleFont(const QFont &value);
    quint32 TitleFontColor() const { return FTitleFontColor; }
    void SetTitleFontColor(quint32 value);
    ColGridTypes::TAlignment TitleAlignment() const { return FTitleAlignment; }
    void SetTitleAlignment(ColGridTypes::TAlignment value);
    // Not owned. Held weakly: a floater destroyed while a column still
    // names it reads as none.
    QWidget *Floater() const { return FFloater.data(); }
    void SetFloater(QWidget *value);
    QFont Font() const { return FFont; }
    void SetFont(const QFont &value);
    // Cell font colour as stored ($BBGGRR or a system colour), part of the
    // font; only a positive value (not black, not a system colour)
    // overrides the grid's.
    quint32 FontColor() const { return FFontColor; }
    void SetFontColor(quint32 value);
    ColGridTypes::TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(ColGridTypes::TAlignment value);
    quint32 Color() const { return FColor; }
    void SetColor(quint32 value);
    // "cbsAuto", "cbsButton", "cbsCheck", "cbsCheckBox", "cbsColorBtn" or
    // "cbsNone"; compared exactly.
    QString ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(const QString &value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    // "tfAlpha", "tfAlphaCapsLock", "tfNumeric" or "tfMoney"; anything else is plain text.
    QString TextFormat() const { return FTextFormat; }
    void SetTextFormat(const QString &value);
    TGColumnValues AssignedValues() const { return FAssignedValues; }

    // Copies every property of source, the assigned values included.
    void Assign(const TGColumn &source);

private:
    void Changed(TGColumnValue member);
    template <typename T> void Write(T &field, const T &value, TGColumnValue member);

    TGridColumns *m_collection;
    QString FTitle;
    quint32 FTitleColor = 0;
    QFont FTitleFont;
    quint32 FTitleFontColor;
    ColGridTypes::TAlignment FTitleAlignment = ColGridTypes::taLeftJustify;
    QPointer<QWidget> FFloater;
    QFont FFont;
    quint32 FFontColor;
    ColGridTypes::TAlignment FAlignment = ColGridTypes::taLeftJustify;
    quint32 FColor = 0;
    QString FButtonStyle = QStringLiteral("cbsAuto");
    bool FReadOnly = false;
    QString FTextFormat;
    TGColumnValues FAssignedValues;
};

class TGridColumns : public QObject
{
    Q_OBJECT

public:
    explicit TGridColumns(QObject *parent = nullptr);
    ~TGridColumns() override;

    int Count() const { return int(m_items.size()); }
    TGColumn *Add();
    // Item index, or nullptr out of range.
    TGColumn *GetColumn(int index) const;
    // Copies value onto item index (ignored out of range).
    void SetColumn(int index, const TGColumn &value);
    void Delete(int index);
    void Clear();
    // Becomes a copy of source: as many items, each a copy.
    void Assign(const TGridColumns &source);
    int IndexOf(const TGColumn *column) const;

signals:
    // A definition's property was written (index of the item), or, with -1,
    // items were added, removed or copied.
    void Changed(int index);

private:
    friend class TGColumn;
    std::vector<std::unique_ptr<TGColumn>> m_items;
};
