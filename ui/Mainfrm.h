// The program's main window. Creating it touches no data: the data module is
// created after it, so it reaches DM only from its show and activation
// handlers and from user events.
#pragma once

#include <QMainWindow>

class TMainform : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainform(QWidget *parent = nullptr);
};

// The one main window, set by the program entry.
extern TMainform *Mainform;
