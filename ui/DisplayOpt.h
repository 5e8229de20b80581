// The column manager: shows, hides and reorders the main grid's columns.
// Created once at start-up, after the data module, and hidden (never
// destroyed) between openings.
#pragma once

#include <QDialog>

class TDisplayOptions : public QDialog
{
    Q_OBJECT
public:
    explicit TDisplayOptions(QWidget *parent = nullptr);
};

// The one column manager, set by the program entry.
extern TDisplayOptions *DisplayOptions;
