#include "DisplayOpt.h"

TDisplayOptions *DisplayOptions = nullptr;

TDisplayOptions::TDisplayOptions(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DisplayOptions"));
    setWindowTitle(QStringLiteral("Display options"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(190, 558);
}
