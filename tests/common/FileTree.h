#pragma once

// Small files and whole folder trees for tests that compare bytes on disk.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

#include <unistd.h>

// Writes the bytes, making the folders on the way; false if the file won't open.
inline bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(bytes);
    return true;
}

// The file's bytes, or "<missing>" so a comparison shows what is absent.
inline QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

inline QByteArray LinkText(const QString& path)
{
    char buf[4096];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buf, sizeof buf);
    return n < 0 ? QByteArray() : QByteArray(buf, int(n));
}

// Every entry below root (links not followed): relative path -> content,
// "link:<target>" or "dir".
inline QMap<QString, QByteArray> FileTree(const QString& root)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo fi(p);
        const QString rel = QDir(root).relativeFilePath(p);
        if (fi.isSymLink())
            out[rel] = "link:" + LinkText(p);
        else if (fi.isDir())
            out[rel] = "dir";
        else
            out[rel] = ReadFileBytes(p);
    }
    return out;
}

// A data folder's tree as the player's data: the running program's lock file
// at its top is left out.
inline QMap<QString, QByteArray> DataTree(const QString& data)
{
    QMap<QString, QByteArray> out = FileTree(data);
    out.remove(QStringLiteral("tessarvino.lock"));
    return out;
}
