#include "SafeFile.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "IniFile.h"
#include "Win1250.h"

namespace {

// Temporary file and rename, without waiting for the disk.
void ReplaceUnsynced(const QString& path, const std::function<bool(QIODevice&)>& writer)
{
    QTemporaryFile tmp(path + QStringLiteral(".XXXXXX"));
    if (!tmp.open())
        throw EFileError(tmp.errorString());
    const bool ok = writer(tmp) && tmp.flush() && tmp.error() == QFileDevice::NoError;
    if (!ok)
        throw EFileError(tmp.error() != QFileDevice::NoError
                             ? tmp.errorString()
                             : QStringLiteral("Nie można zapisać pliku %1").arg(path));
    tmp.setPermissions(QFile::exists(path) ? QFile::permissions(path)
                                           : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                 | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    tmp.close();
    if (tmp.error() != QFileDevice::NoError)
        throw EFileError(tmp.errorString());
    if (std::rename(QFile::encodeName(tmp.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0)
        throw EFileError(QString::fromLocal8Bit(std::strerror(errno)));
    tmp.setAutoRemove(false);
}

} // namespace

void WriteFileAtomic(const QString& path, const std::function<bool(QIODevice&)>& writer,
                     FileSync sync)
{
    if (sync == FileSync::Unsynced) {
        ReplaceUnsynced(path, writer);
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EFileError(file.errorString());
    bool ok = writer(file);
    // commit() can report success after a failed flush, so check first.
    ok = ok && file.flush() && file.error() == QFileDevice::NoError;
    if (!ok) {
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QStringLiteral("Nie można zapisać pliku %1").arg(path);
        file.cancelWriting();
        file.commit();
        throw EFileError(reason);
    }
    if (!file.commit())
        throw EFileError(file.errorString());
}

void WriteFileAtomic(const QString& path, const QByteArray& bytes, FileSync sync)
{
    WriteFileAtomic(path, [&bytes](QIODevice& device) {
        return device.write(bytes) == bytes.size();
    }, sync);
}

QByteArray ReadWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFileError(file.errorString());
    return bytes;
}

QStringList SplitTextLines(const QByteArray& bytes)
{
    QStringList lines;
    int start = 0;
    const int n = bytes.size();
    for (int i = 0; i < n; ++i) {
        if (bytes[i] == '\n') {
            int end = i;
            if (end > start && bytes[end - 1] == '\r')
                --end;
            lines << FromCp1250(bytes.mid(start, end - start));
            start = i + 1;
        }
    }
    if (start < n) {
        QByteArray last = bytes.mid(start);
        if (last.endsWith('\r'))
            last.chop(1);
        lines << FromCp1250(last);
    }
    return lines;
}

QByteArray JoinTextLines(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines) {
        out += ToCp1250(line);
        out += "\r\n";
    }
    return out;
}
