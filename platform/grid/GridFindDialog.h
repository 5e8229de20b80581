// The grid's own find dialog: text, case, whole cell, current column only,
// direction; "Find next" searches on from the current cell each time.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDBGridEh;

class TGridFindDialogEh : public QDialog
{
    Q_OBJECT
public:
    explicit TGridFindDialogEh(TDBGridEh *grid);

    QLineEdit *TextEdit() const { return m_text; }
    // Runs one search with the dialog's settings; tells the user when
    // nothing more is found. Returns whether a cell was found.
    bool FindNext();

private:
    TDBGridEh *m_grid;
    QLineEdit *m_text;
    QCheckBox *m_matchCase;
    QCheckBox *m_wholeCell;
    QCheckBox *m_currentColumn;
    QRadioButton *m_down;
    QPushButton *m_findNext;
};
