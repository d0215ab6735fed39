#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Pure helpers of the profile list "profile.dat".

// A name that may be used as a profile's folder inside the data folder: not
// empty, not "." or "..", no "/" (and no NUL byte).
bool IsSafeProfileName(const QString& name);

// Lower case of the ASCII letters A..Z only; everything else unchanged.
QString AsciiLower(const QString& text);

struct TProfileList
{
    QString current;       // line 1
    QStringList entries;   // lines 2.., in list order
};

// Reads "profile.dat" (Windows-1250; CR LF or a bare LF ends a line).
TProfileList ParseProfileDat(const QByteArray& bytes);
// Line 1 the current profile, then every entry; CR LF after each.
QByteArray BuildProfileDat(const QString& current, const QStringList& entries);

// Makes a parsed list safe to use: entries that cannot be a folder are left
// out; a current name that cannot be a folder is replaced by the first entry.
// With no entry left, entries is empty and current is the name to add as the
// one profile: the current name when it can be a folder, else "Gracz".
// selected is the index of the entry to select (-1: none; the current name
// then stays as read).
TProfileList MakeProfileListSafe(const TProfileList& read, int& selected);

// The entry equal to name ignoring ASCII case, or -1.
int FindProfileIgnoringCase(const QStringList& entries, const QString& name);
