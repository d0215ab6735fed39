#include "ProfileList.h"

#include "Win1250.h"
#include "SafeFile.h"

bool IsSafeProfileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

QString AsciiLower(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return out;
}

TProfileList ParseProfileDat(const QByteArray& bytes)
{
    TProfileList out;
    const QStringList lines = SplitTextLines(bytes);
    if (!lines.isEmpty()) {
        out.current = lines.first();
        out.entries = lines.mid(1);
    }
    return out;
}

QByteArray BuildProfileDat(const QString& current, const QStringList& entries)
{
    return JoinTextLines(QStringList{current} + entries);
}

int FindProfileIgnoringCase(const QStringList& entries, const QString& name)
{
    const QString key = AsciiLower(name);
    for (int i = 0; i < entries.size(); ++i)
        if (AsciiLower(entries.at(i)) == key)
            return i;
    return -1;
}

TProfileList MakeProfileListSafe(const TProfileList& read, int& selected)
{
    TProfileList out;
    for (const QString& e : read.entries)
        if (IsSafeProfileName(e))
            out.entries << e;
    selected = -1;
    if (out.entries.isEmpty()) {
        out.current = IsSafeProfileName(read.current) ? read.current : QStringLiteral("Gracz");
        return out;
    }
    if (!IsSafeProfileName(read.current)) {
        selected = 0;
        out.current = out.entries.first();
        return out;
    }
    selected = FindProfileIgnoringCase(out.entries, read.current);
    // The folder is named as the list spells the profile: on a file system
    // that tells letter case apart, that is the name that finds it.
    out.current = selected >= 0 ? out.entries.at(selected) : read.current;
    return out;
}

