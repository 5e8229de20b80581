// WV Scolindex: a desktop search tool for the directory of schools.
#include "Program.h"
#include "Version.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VIRevovir"));
    QApplication::setApplicationDisplayName(QStringLiteral("WV Scolindex"));
    QApplication::setApplicationVersion(QString::fromLatin1(kVersionText));
    return RunVIRevovir();
}
