#include "Mainfrm.h"

TMainform *Mainform = nullptr;

TMainform::TMainform(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Mainform"));
    setWindowTitle(QStringLiteral("WV Scolindex"));
    resize(784, 491);
}
