// The update control file: what the update server offers, read from bytes
// that may be anything. The format is described in docs/UPDATE_FORMAT.md.
// No network, no widgets.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <QUrl>
#include <QVersionNumber>

// The largest control file the program reads.
constexpr qint64 kMaxControlFileSize = 64 * 1024;

struct TUpdateOffer
{
    QVersionNumber Version;
    QUrl Page;      // the download page, always https
    QDate Date;     // null when the file gives none
    QTime Time;     // null when the file gives none
    QString WhatsNew;
};

struct TUpdateParse
{
    bool Ok = false;
    QString Error; // why the file was refused, for diagnosis
    TUpdateOffer Offer;
};

TUpdateParse ParseUpdateControlFile(const QByteArray &bytes);

// Whether the offered version is newer than the running one; missing
// trailing numbers count as 0 (2022.4 is 2022.4.0.0).
bool IsNewerVersion(const QVersionNumber &offered, const QVersionNumber &running);
