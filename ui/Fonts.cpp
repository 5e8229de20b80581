/*
 * Adds the font files found in a folder to the application's font database and builds fonts sized
 * in pixels.
 */
#include "Fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

int RegisterWindowsFonts(const QString &folder)
{
    int registered = 0;
    for (const char *file : {"tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf"}) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(file));
        // A missing file or one the database rejects (a negative id) is skipped and not counted.
        if (QFileInfo::exists(path) && QFontDatabase::addApplicationFont(path) >= 0)
            ++registered;
    }
    return registered;
}

QFont PixelFont(const QString &family, int pixelHeight, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixelHeight);
    f.setBold(bold);
    return f;
}
