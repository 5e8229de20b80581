/*
 * Builds the version text and the window title from the four version numbers compiled in as
 * macros.
 */
#include "VersionTitle.h"

TVersionNumbers GetVersionNumbers()
{
    return {SCOL_VERSION_MAJOR, SCOL_VERSION_MINOR, SCOL_VERSION_RELEASE, SCOL_VERSION_BUILD};
}

QString GetVersionText(const TVersionNumbers &v)
{
    return QString::asprintf("%d.%d.%d  (Build %d)", v.Major, v.Minor, v.Release, v.Build);
}

QString MainformTitle()
{
    return QStringLiteral("WV Scolindex version ") + GetVersionText();
}
