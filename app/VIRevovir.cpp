// WV Scolindex: a desktop search tool for the directory of schools.
#include "Fonts.h"
#include "Program.h"
#include "Version.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VIRevovir"));
    QApplication::setApplicationVersion(QString::fromLatin1(kVersionText));
    QApplication::setDesktopFileName(QStringLiteral("scolindex"));
    RegisterWindowsFonts(); // Tahoma and MS Sans Serif, when fonts-wine is installed
    return RunVIRevovir();
}
