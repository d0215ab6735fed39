#include "FolderCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileInfoList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "AppGlobals.h"
#include "SysError.h"
#include "IniFile.h"

namespace {

const QString kBackupFailure = QStringLiteral("Błąd podczas wykonywania kopii zapasowej bazy danych: ");

// Every entry of a folder, dot names and dangling links included, in the
// order the file system gives them. A folder that cannot be listed is empty.
QFileInfoList List(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                          | QDir::NoDotAndDotDot,
                                      QDir::Unsorted);
}

// A folder in its own right, not a link to one.
bool IsRealDir(const QFileInfo& fi)
{
    return fi.isDir() && !fi.isSymLink();
}

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// A folder's identity, links followed: the same folder reached by two paths
// has one identity.
using FolderId = std::pair<dev_t, ino_t>;
using FolderSet = std::set<FolderId>;

bool IdOf(const QString& path, FolderId& id)
{
    struct stat st {};
    if (::stat(Native(path).constData(), &st) != 0)
        return false;
    id = {st.st_dev, st.st_ino};
    return true;
}

void Remember(const QString& path, FolderSet& set)
{
    FolderId id;
    if (IdOf(path, id))
        set.insert(id);
}

// The folders of a tree in their own right (links not followed): what a walk
// copies under their own names, so a link to one of them is not copied again.
void CollectRealFolders(const QString& folder, FolderSet& out)
{
    FolderId id;
    if (!IdOf(folder, id) || !out.insert(id).second)
        return;
    for (const QFileInfo& fi : List(folder)) {
        if (IsRealDir(fi))
            CollectRealFolders(folder + fi.fileName() + QLatin1Char('/'), out);
    }
}

struct WalkState
{
    FolderSet ownFolders;   // real folders of the source tree
    FolderSet entered;      // folders walked so far, and every folder the walk made
};

// Whether the walk enters this folder entry (marks it entered when it does).
bool Enter(const QFileInfo& fi, WalkState& w)
{
    FolderId id;
    if (!IdOf(fi.filePath(), id))
        return false;
    if (fi.isSymLink() && w.ownFolders.count(id))
        return false;
    return w.entered.insert(id).second;
}

enum class Copy { Done, Exists, Failed, Skipped };

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The bytes of a regular file (links followed) into a new file dest, with the
// source's mode; never overwrites. Pipes, sockets and devices are not data and
// are passed over (reading a pipe would block the window). A copy that fails
// removes what it wrote. With sync the bytes are on the disk when it returns.
Copy CopyFileBytes(const QString& src, const QString& dest, QString& why, bool sync = false)
{
    struct stat st {};
    if (::stat(Native(src).constData(), &st) != 0) {
        why = SystemErrorText(errno);
        return Copy::Failed;
    }
    if (!S_ISREG(st.st_mode))
        return Copy::Skipped;
    const int in = ::open(Native(src).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) {
        why = SystemErrorText(errno);
        return Copy::Failed;
    }
    const int out = ::open(Native(dest).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int err = errno;
        ::close(in);
        if (err == EEXIST)
            return Copy::Exists;
        why = SystemErrorText(err);
        return Copy::Failed;
    }
    std::vector<char> buf(64 * 1024);
    int err = 0;
    for (;;) {
        const ssize_t n = ::read(in, buf.data(), buf.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            break;
        }
        if (n == 0)
            break;
        if (!WriteAll(out, buf.data(), static_cast<size_t>(n))) {
            err = errno;
            break;
        }
    }
    if (err == 0 && ::fchmod(out, st.st_mode & 07777) != 0)
        err = errno;
    if (err == 0 && sync && ::fsync(out) != 0)
        err = errno;
    ::close(in);
    if (::close(out) != 0 && err == 0)
        err = errno;
    if (err != 0) {
        ::unlink(Native(dest).constData());
        why = SystemErrorText(err);
        return Copy::Failed;
    }
    return Copy::Done;
}

// Both files hold the same bytes.
bool SameBytes(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(64 * 1024);
        const QByteArray y = fb.read(64 * 1024);
        if (x.isEmpty() || x != y)
            return false;
    }
    return fb.atEnd();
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
    QString firstWhy;
    int destErr = 0;        // why the backup folder itself could not be made
    bool aborted = false;   // a level stopped on a failure it has reported
};

void BackupLevel(const QString& dest, const QString& source, WalkState& w, BackupState& st,
                 const TReport& report)
{
    try {
        if (source == DataPath() && ::mkdir(Native(dest).constData(), 0777) != 0 && errno != EEXIST)
            st.destErr = errno;
        // The walk never enters what it makes, even through a link.
        Remember(dest, w.entered);
        const QFileInfoList entries = List(source);
        // Pass 1: files, linked ones as their contents; a dangling link shows nothing.
        for (const QFileInfo& fi : entries) {
            if (fi.isDir() || !fi.exists() || (source == DataPath() && fi.fileName() == kDataLockName))
                continue;
            QString why;
            if (CopyFileBytes(fi.filePath(), dest + fi.fileName(), why) == Copy::Failed) {
                if (st.failed++ == 0) {
                    st.firstFailed = fi.filePath();
                    st.firstWhy = why;
                }
            }
        }
        // Pass 2: folders, linked ones as their contents, each folder once.
        for (const QFileInfo& fi : entries) {
            if (!fi.isDir() || !Enter(fi, w))
                continue;
            const QString sub = dest + fi.fileName() + QLatin1Char('/');
            QDir().mkdir(sub);
            BackupLevel(sub, source + fi.fileName() + QLatin1Char('/'), w, st, report);
        }
    } catch (const EFileError& e) {
        st.aborted = true;
        report(kBackupFailure + e.Message());
    } catch (const std::exception& e) {
        st.aborted = true;
        report(kBackupFailure + FailureText(e));
    }
}

struct RestoreWalk
{
    WalkState w;
    QString root;           // the chosen folder, links resolved, ending with "/"
    QStringList leftOut;
};

// A link of the restore source leads to something inside the chosen folder.
bool LeadsInside(const QFileInfo& fi, const QString& root)
{
    const QString target = fi.canonicalFilePath();
    if (target.isEmpty())
        return false;
    return target + QLatin1Char('/') == root || target.startsWith(root);
}

void RestoreLevel(const QString& source, const QString& dest, const QString& rel, RestoreWalk& r)
{
    const QFileInfo self(source);
    if (!self.isReadable() || !self.isExecutable())
        throw EFileError(QStringLiteral("Nie można odczytać folderu \"%1\".").arg(source));
    Remember(dest, r.w.entered);
    const QFileInfoList entries = List(source);
    for (const QFileInfo& fi : entries) {
        if (fi.isSymLink() && !LeadsInside(fi, r.root)) {
            r.leftOut << rel + fi.fileName();
            continue;
        }
        if (fi.isDir())
            continue;
        QString why;
        // Synced: the old data is deleted once these are in place.
        if (CopyFileBytes(fi.filePath(), dest + fi.fileName(), why, true) == Copy::Failed)
            throw EFileError(QStringLiteral("Nie można skopiować pliku \"%1\": %2").arg(fi.filePath(), why));
    }
    for (const QFileInfo& fi : entries) {
        if (!fi.isDir() || (fi.isSymLink() && !LeadsInside(fi, r.root)) || !Enter(fi, r.w))
            continue;
        const QString sub = dest + fi.fileName();
        if (!QDir().mkdir(sub) && !IsRealDir(QFileInfo(sub)))
            throw EFileError(QStringLiteral("Nie można utworzyć folderu \"%1\": %2").arg(sub, SystemErrorText(errno)));
        RestoreLevel(source + fi.fileName() + QLatin1Char('/'), sub + QLatin1Char('/'),
                     rel + fi.fileName() + QLatin1Char('/'), r);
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

QString MakeTempFolder(const QString& templ, QString& why)
{
    QByteArray name = Native(templ);
    if (::mkdtemp(name.data()) == nullptr) {
        why = SystemErrorText(errno);
        return QString();
    }
    return AddBackslash(QFile::decodeName(name));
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
    // Pass 2: folders, each emptied before it is removed.
    for (const QFileInfo& fi : List(path)) {
        if (!IsRealDir(fi))
            continue;
        const QString sub = path + fi.fileName();
        ClearFolder(sub + QLatin1Char('/'));
        if (::rmdir(Native(sub).constData()) != 0)
            throw EFileError(QStringLiteral("Nie można usunąć folderu \"%1\": %2").arg(sub, SystemErrorText(errno)));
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
    WalkState w;
    CollectRealFolders(source, w.ownFolders);
    Remember(source, w.entered);
    BackupState st;
    BackupLevel(dest, source, w, st, report);
    if (!QFileInfo(dest).isDir()) {
        report(kBackupFailure
                            + QStringLiteral("nie można utworzyć folderu kopii \"%1\": %2")
                                  .arg(dest, SystemErrorText(st.destErr != 0 ? st.destErr : ENOENT)));
        return false;
    }
    if (st.failed > 0) {
        report(kBackupFailure
                            + QStringLiteral("nie udało się skopiować plików: %1 (pierwszy z nich: \"%2\": %3).")
                                  .arg(st.failed)
                                  .arg(st.firstFailed, st.firstWhy));
        return false;
    }
    return !st.aborted;
}

QStringList RestoreFolder(const QString& source, const QString& dest)
{
    RestoreWalk r;
    const QString canon = QFileInfo(source).canonicalFilePath();
    if (canon.isEmpty())
        throw EFileError(QStringLiteral("Nie można odczytać folderu \"%1\".").arg(source));
    r.root = AddBackslash(canon);
    CollectRealFolders(r.root, r.w.ownFolders);
    Remember(r.root, r.w.entered);
    RestoreLevel(r.root, dest, QString(), r);
    return r.leftOut;
}

namespace {

// Removes a file or a whole folder; false when something stays.
bool RemoveEntry(const QString& path)
{
    const QFileInfo fi(path);
    if (!IsRealDir(fi))
        return ::unlink(Native(path).constData()) == 0 || errno == ENOENT;
    try {
        ClearFolder(AddBackslash(path));
    } catch (const EFileError&) {
        return false;
    }
    return ::rmdir(Native(path).constData()) == 0;
}

// A verified copy of a tree of plain files and folders, across file systems.
void CopyVerified(const QString& from, const QString& to)
{
    const QFileInfo fi(from);
    if (IsRealDir(fi)) {
        if (::mkdir(Native(to).constData(), 0700) != 0)
            throw EFileError(QStringLiteral("nie można utworzyć folderu \"%1\": %2").arg(to, SystemErrorText(errno)));
        for (const QFileInfo& e : List(from + QLatin1Char('/')))
            CopyVerified(e.filePath(), to + QLatin1Char('/') + e.fileName());
        // The mode last, so a read-only folder can still be filled.
        struct stat st {};
        if (::stat(Native(from).constData(), &st) == 0)
            ::chmod(Native(to).constData(), st.st_mode & 07777);
        return;
    }
    if (fi.isSymLink() || !fi.isFile())
        throw EFileError(QStringLiteral("\"%1\" nie jest zwykłym plikiem.").arg(from));
    QString why;
    const Copy c = CopyFileBytes(from, to, why, true);
    if (c == Copy::Exists)
        why = SystemErrorText(EEXIST);
    if (c != Copy::Done)
        throw EFileError(QStringLiteral("nie można skopiować pliku \"%1\": %2").arg(to, why));
    if (!SameBytes(from, to))
        throw EFileError(QStringLiteral("plik \"%1\" różni się od kopii po skopiowaniu.").arg(to));
}

// Puts the folder entries of a tree on the disk (the files are synced as
// they are written).
void SyncFolder(const QString& folder)
{
    const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void SyncFolders(const QString& folder)
{
    SyncFolder(folder);
    for (const QFileInfo& fi : List(folder)) {
        if (IsRealDir(fi))
            SyncFolders(fi.filePath() + QLatin1Char('/'));
    }
}

// Moves every name from one folder into another by rename; on the first
// failure moves back what it moved and returns why.
QString MoveAllByRename(const QStringList& names, const QString& from, const QString& to)
{
    QStringList moved;
    for (const QString& name : names) {
        if (::rename(Native(from + name).constData(), Native(to + name).constData()) != 0) {
            const QString why = QStringLiteral("nie można przenieść \"%1\": %2").arg(from + name, SystemErrorText(errno));
            for (const QString& back : moved)
                ::rename(Native(to + back).constData(), Native(from + back).constData());
            return why;
        }
        moved << name;
    }
    return QString();
}

// The entries at the top of a data folder or its replacement, the lock left out.
QStringList Names(const QString& folder)
{
    QStringList out;
    for (const QFileInfo& fi : List(folder))
        if (fi.fileName() != kDataLockName)
            out << fi.fileName();
    return out;
}

} // namespace

TReplaceResult ReplaceFolderContents(const QString& staging, const QString& data)
{
    TReplaceResult result;
    const QStringList incoming = Names(staging);

    // Old data goes aside into a folder of its own inside data: the same file
    // system, so moving it there and back is a rename that needs no space.
    QString aside;
    for (int attempt = 0; attempt < 16 && aside.isEmpty(); ++attempt) {
        QString why;
        const QString dir = MakeTempFolder(data + QStringLiteral(".poprzednia_baza_XXXXXX"), why);
        if (dir.isEmpty()) {
            result.error = QStringLiteral("nie można utworzyć folderu w \"%1\": %2").arg(data, why);
            return result;
        }
        const QString name = QFileInfo(QDir::cleanPath(dir)).fileName();
        if (incoming.contains(name)) {
            QDir().rmdir(dir);
            continue;
        }
        aside = dir;
    }
    if (aside.isEmpty()) {
        result.error = QStringLiteral("nie można utworzyć folderu w \"%1\".").arg(data);
        return result;
    }
    const QString asideName = QFileInfo(QDir::cleanPath(aside)).fileName();
    QStringList old = Names(data);
    old.removeAll(asideName);

    result.error = MoveAllByRename(old, data, aside);
    if (!result.error.isEmpty()) {
        if (::rmdir(Native(aside).constData()) != 0)
            result.leftover = aside;
        return result;
    }

    // The new tree comes in whole, or not at all.
    QStringList brought;
    for (const QString& name : incoming) {
        const QString from = staging + name;
        const QString to = data + name;
        if (::rename(Native(from).constData(), Native(to).constData()) == 0) {
            brought << name;
            continue;
        }
        const int err = errno;
        if (err != EXDEV) {
            result.error = QStringLiteral("nie można przenieść \"%1\": %2").arg(from, SystemErrorText(err));
            break;
        }
        try {
            brought << name;   // a partial copy is removed with the rest
            CopyVerified(from, to);
        } catch (const EFileError& e) {
            result.error = e.Message();
            break;
        }
    }
    if (!result.error.isEmpty()) {
        for (const QString& name : brought) {
            if (!RemoveEntry(data + name))
                result.oldKept = false;
        }
        for (const QString& name : old) {
            if (::rename(Native(aside + name).constData(), Native(data + name).constData()) != 0)
                result.oldKept = false;
        }
        if (!result.oldKept || ::rmdir(Native(aside).constData()) != 0)
            result.leftover = aside;
        return result;
    }

    // The new tree is on the disk before the old one goes.
    for (const QString& name : brought) {
        if (IsRealDir(QFileInfo(data + name)))
            SyncFolders(data + name + QLatin1Char('/'));
    }
    SyncFolder(data);
    if (!RemoveEntry(QDir::cleanPath(aside)))
        result.leftover = aside;
    return result;
}

namespace {

QString ObstacleBelow(const QString& folder)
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
        const QString why = ObstacleBelow(folder + fi.fileName() + QLatin1Char('/'));
        if (!why.isEmpty())
            return why;
    }
    return QString();
}

} // namespace

QString ClearFolderObstacle(const QString& path)
{
    return ObstacleBelow(path);
}
