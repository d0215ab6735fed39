#include "FolderCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileInfoList>

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "AppGlobals.h"
#include "IniFile.h"

namespace {

const QString kBackupFailure = QStringLiteral("Błąd podczas wykonywania kopii zapasowej bazy danych: ");

// Every entry of a folder, hidden ones and dangling links included, in the
// order the file system gives them. A folder that cannot be listed is empty.
QFileInfoList List(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                          | QDir::NoDotAndDotDot,
                                      QDir::Unsorted);
}

// A folder that the walks enter: a real one, not a link to one.
bool IsRealDir(const QFileInfo& fi)
{
    return fi.isDir() && !fi.isSymLink();
}

bool IsHidden(const QFileInfo& fi)
{
    return fi.fileName().startsWith(QLatin1Char('.'));
}

// Something at path, a dangling link included.
bool Occupied(const QString& path)
{
    const QFileInfo fi(path);
    return fi.exists() || fi.isSymLink();
}

QString ErrnoText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

bool ReadLinkText(const QString& path, QByteArray& target)
{
    const QByteArray p = QFile::encodeName(path);
    std::vector<char> buf(4096);
    for (;;) {
        const ssize_t n = ::readlink(p.constData(), buf.data(), buf.size());
        if (n < 0)
            return false;
        if (static_cast<size_t>(n) < buf.size()) {
            target = QByteArray(buf.data(), static_cast<int>(n));
            return true;
        }
        buf.resize(buf.size() * 2);
    }
}

enum class Copy { Done, Exists, Failed, Skipped };

// One non-folder entry, never overwriting: a link becomes a link with the
// same target text, a file a byte-exact copy. Pipes, sockets and devices are
// not data and are passed over (reading a pipe would block the window).
Copy CopyEntry(const QFileInfo& fi, const QString& dest, QString* why = nullptr)
{
    const QString src = fi.filePath();
    if (Occupied(dest))
        return Copy::Exists;
    if (fi.isSymLink()) {
        QByteArray target;
        if (!ReadLinkText(src, target)) {
            if (why) *why = ErrnoText(errno);
            return Copy::Failed;
        }
        if (::symlink(target.constData(), QFile::encodeName(dest).constData()) != 0) {
            if (why) *why = ErrnoText(errno);
            return Copy::Failed;
        }
        return Copy::Done;
    }
    if (!fi.isFile())
        return Copy::Skipped;
    QFile in(src);
    if (!in.copy(dest)) {
        if (why) *why = in.errorString();
        return Copy::Failed;
    }
    return Copy::Done;
}

// Resolves links in the part of the path that exists; the rest is appended.
QString Resolve(const QString& path)
{
    const QString abs = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString cur = abs;
    QString rest;
    for (;;) {
        const QFileInfo fi(cur);
        if (fi.exists()) {
            const QString canon = fi.canonicalFilePath();
            if (!canon.isEmpty())
                return QDir::cleanPath(canon + rest);
        }
        const int slash = cur.lastIndexOf(QLatin1Char('/'));
        if (slash < 0 || cur == QLatin1String("/"))
            return abs;
        rest = cur.mid(slash) + rest;
        cur = slash == 0 ? QStringLiteral("/") : cur.left(slash);
    }
}

struct BackupState
{
    int failed = 0;
    QString firstFailed;
    bool aborted = false;   // a level stopped on a failure it has reported
};

void BackupLevel(const QString& dest, const QString& source, BackupState& st, const TReport& report)
{
    try {
        if (source == DataPath())
            QDir().mkdir(AddBackslash(dest));
        // Pass 1: files and links.
        for (const QFileInfo& fi : List(source)) {
            if (IsRealDir(fi))
                continue;
            if (CopyEntry(fi, dest + fi.fileName()) == Copy::Failed) {
                if (st.failed++ == 0)
                    st.firstFailed = fi.filePath();
            }
        }
        // Pass 2: folders, hidden ones left out.
        for (const QFileInfo& fi : List(source)) {
            if (!IsRealDir(fi) || IsHidden(fi))
                continue;
            const QString sub = dest + fi.fileName() + QLatin1Char('/');
            QDir().mkdir(sub);
            BackupLevel(sub, source + fi.fileName() + QLatin1Char('/'), st, report);
        }
    } catch (const EFileError& e) {
        st.aborted = true;
        report(kBackupFailure + e.Message());
    } catch (const std::exception& e) {
        st.aborted = true;
        report(kBackupFailure + QString::fromLocal8Bit(e.what()));
    }
}

void RestoreLevel(const QString& source, const QString& dest, bool strict)
{
    if (strict) {
        const QFileInfo self(source);
        if (!self.isReadable() || !self.isExecutable())
            throw EFileError(QStringLiteral("Nie można odczytać folderu \"%1\".").arg(source));
    }
    for (const QFileInfo& fi : List(source)) {
        if (IsRealDir(fi))
            continue;
        QString why;
        if (CopyEntry(fi, dest + fi.fileName(), &why) == Copy::Failed && strict)
            throw EFileError(QStringLiteral("Nie można skopiować pliku \"%1\": %2").arg(fi.filePath(), why));
    }
    for (const QFileInfo& fi : List(source)) {
        if (!IsRealDir(fi) || IsHidden(fi))
            continue;
        const QString sub = dest + fi.fileName();
        if (!QDir().mkdir(sub) && strict)
            throw EFileError(QStringLiteral("Nie można utworzyć folderu \"%1\".").arg(sub));
        RestoreLevel(source + fi.fileName() + QLatin1Char('/'), sub + QLatin1Char('/'), strict);
    }
}

} // namespace

QString AddBackslash(const QString& s)
{
    if (s.endsWith(QLatin1Char('/')))
        return s;
    return s + QLatin1Char('/');
}

QString SanitizeName(const QString& s)
{
    QString out = s;
    for (QChar& c : out) {
        const ushort u = c.unicode();
        const bool digit = u >= '0' && u <= '9';
        const bool letter = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
        if (!digit && !letter)
            c = QLatin1Char('_');
    }
    return out;
}

QString BackupFolderName(TDateTime day)
{
    return QStringLiteral("Tessarvino_") + SanitizeName(DateToStr(day));
}

bool PathInside(const QString& path, const QString& folder)
{
    const QString p = Resolve(path);
    const QString f = Resolve(folder);
    if (f == QLatin1String("/"))
        return true;
    return p == f || p.startsWith(f + QLatin1Char('/'));
}

void ClearFolder(const QString& path)
{
    // Pass 1: files and links (a link is removed, never what it points at).
    for (const QFileInfo& fi : List(path)) {
        if (!IsRealDir(fi))
            QFile::remove(fi.filePath());
    }
    // Pass 2: folders, emptied first; hidden ones stay.
    for (const QFileInfo& fi : List(path)) {
        if (!IsRealDir(fi) || IsHidden(fi))
            continue;
        const QString sub = path + fi.fileName();
        ClearFolder(sub + QLatin1Char('/'));
        if (::rmdir(QFile::encodeName(sub).constData()) != 0)
            throw EFileError(QStringLiteral("Nie można usunąć folderu \"%1\": %2").arg(sub, ErrnoText(errno)));
    }
}

bool BackupFolder(const QString& dest, const QString& source, const TReport& report)
{
    if (PathInside(dest, source)) {
        report(kBackupFailure
                            + QStringLiteral("folder kopii \"%1\" leży wewnątrz folderu bazy danych \"%2\". "
                                             "Wybierz folder poza nim.")
                                  .arg(QDir::toNativeSeparators(dest), QDir::toNativeSeparators(source)));
        return false;
    }
    BackupState st;
    BackupLevel(dest, source, st, report);
    if (!QFileInfo(dest).isDir()) {
        report(kBackupFailure
                            + QStringLiteral("nie można utworzyć folderu kopii \"%1\".").arg(dest));
        return false;
    }
    if (st.failed > 0) {
        report(kBackupFailure
                            + QStringLiteral("nie udało się skopiować plików: %1 (pierwszy z nich: \"%2\").")
                                  .arg(st.failed)
                                  .arg(st.firstFailed));
        return false;
    }
    return !st.aborted;
}

void RestoreFolder(const QString& source, const QString& dest)
{
    RestoreLevel(source, dest, false);
}

void CopyFolderStrict(const QString& source, const QString& dest)
{
    RestoreLevel(source, dest, true);
}

void MoveFolderContents(const QString& source, const QString& dest)
{
    for (const QFileInfo& fi : List(source)) {
        const QString from = fi.filePath();
        const QString to = dest + fi.fileName();
        const bool dir = IsRealDir(fi);
        if (Occupied(to)) {
            if (dir && IsRealDir(QFileInfo(to)))
                MoveFolderContents(from + QLatin1Char('/'), to + QLatin1Char('/'));
            continue;
        }
        if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
            continue;
        // Another file system: copy instead.
        if (dir) {
            if (QDir().mkdir(to))
                MoveFolderContents(from + QLatin1Char('/'), to + QLatin1Char('/'));
        } else {
            CopyEntry(fi, to);
        }
    }
}

namespace {

QString ObstacleBelow(const QString& folder, bool removed)
{
    const QFileInfo self(folder);
    // A folder that cannot be listed would look empty, and its removal fail.
    if (!self.isReadable())
        return QStringLiteral("nie można odczytać zawartości folderu \"%1\".").arg(folder);
    if (!self.isWritable() || !self.isExecutable())
        return QStringLiteral("nie można usuwać plików z folderu \"%1\".").arg(folder);
    for (const QFileInfo& fi : List(folder)) {
        if (!IsRealDir(fi))
            continue;
        if (IsHidden(fi)) {
            if (removed)
                return QStringLiteral("folder \"%1\" zawiera ukryty folder \"%2\", którego program nie usuwa.")
                    .arg(folder, fi.fileName());
            continue;
        }
        const QString why = ObstacleBelow(folder + fi.fileName() + QLatin1Char('/'), true);
        if (!why.isEmpty())
            return why;
    }
    return QString();
}

} // namespace

QString ClearFolderObstacle(const QString& path)
{
    return ObstacleBelow(path, false);
}
