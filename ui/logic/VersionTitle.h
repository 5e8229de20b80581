// The program's version as the title shows it, from the version compiled
// into the program (the project's version: major.minor.release.build).
#pragma once

#include <QString>

struct TVersionNumbers
{
    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
};

TVersionNumbers GetVersionNumbers();
// "2022.4.1  (Build 17)": two spaces before the parenthesis.
QString GetVersionText(const TVersionNumbers &v = GetVersionNumbers());
// "WV Scolindex version " followed by the version text.
QString MainformTitle();
