/*
 * Expands path placeholders. Each of four environment placeholders is replaced by GetEnvStr's
 * trimmed value and %AppPath% by the given folder. The text then goes through one pass that merges
 * doubled separators.
 */
#include "EnvStrings.h"

#include <QtGlobal>

QString GetEnvStr(const QString &envKey)
{
    const QString value = qEnvironmentVariable(envKey.toLocal8Bit().constData());
    int begin = 0;
    int end = int(value.size());
    // Any code point at or below 0x20 counts as blank, so tabs and line ends go too. An all-blank
    // value ends with begin equal to end and gives an empty string.
    while (begin < end && value.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && value.at(end - 1).unicode() <= 0x20)
        --end;
    return value.mid(begin, end - begin);
}

QString CollapseDoubledSeparators(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < int(text.size()); ++i) {
        const QChar c = text.at(i);
        out += c;
        // Only a pair of the same character merges: "a//b" becomes "a/b", but a slash followed by
        // a backslash keeps both.
        if ((c == QLatin1Char('\\') || c == QLatin1Char('/')) && i + 1 < int(text.size())
            && text.at(i + 1) == c)
            ++i; // the pair's second half
    }
    return out;
}

QString ExpandEnvStrings(const QString &text, const QString &appPath)
{
    QString s = text;
    for (const char *name : {"USERPROFILE", "ALLUSERSPROFILE", "HOMEDRIVE", "HOMESHARE"}) {
        const QString key = QLatin1String(name);
        s.replace(QLatin1Char('%') + key + QLatin1Char('%'), GetEnvStr(key), Qt::CaseInsensitive);
    }
    // Runs after the environment placeholders, so a %AppPath% that arrives inside a variable's
    // value is expanded as well.
    s.replace(QStringLiteral("%AppPath%"), appPath, Qt::CaseInsensitive);
    return CollapseDoubledSeparators(s);
}
