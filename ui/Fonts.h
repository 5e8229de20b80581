// Fonts the window asks for by their original names. Tahoma and MS Sans
// Serif come from the wine font files when they are installed (they are not
// registered with fontconfig); Arial resolves to Liberation Sans.
#pragma once

#include <QFont>
#include <QString>

// Registers the Tahoma (regular and bold) and MS Sans Serif files when
// present. Returns how many files were registered. Needs a QGuiApplication.
int RegisterWindowsFonts(const QString &folder = QStringLiteral("/usr/share/wine/fonts"));

// A font by family and character height in pixels.
QFont PixelFont(const QString &family, int pixelHeight, bool bold = false);
