// Placeholder expansion in paths, as the data module offers it.
#pragma once

#include <QString>

// The value of an environment variable with leading and trailing blanks and
// control characters removed; empty when it is not defined.
QString GetEnvStr(const QString &envKey);

// Replaces, in this order and without regard to letter case, every
// %USERPROFILE%, %ALLUSERSPROFILE%, %HOMEDRIVE% and %HOMESHARE% with that
// variable's value and every %AppPath% with appPath (a folder ending in its
// separator), then collapses doubled separators. Other %names% stay.
QString ExpandEnvStrings(const QString &text, const QString &appPath);

// One left-to-right pass that turns each pair of backslashes, and each pair
// of slashes, into one: a placeholder that ends in a separator followed by
// text that begins with one yields a single separator. Three in a row become
// two, four become two.
QString CollapseDoubledSeparators(const QString &text);
