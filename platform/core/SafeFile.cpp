#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "IniFile.h"
#include "SysError.h"
#include "Win1250.h"

namespace {

[[noreturn]] void ThrowErrno(int err)
{
    throw EFileError(SystemErrorText(err));
}

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// ---- paths whose last read did not go to its end ----

QMutex unreadMutex;
QSet<QString>& Unread()
{
    static QSet<QString> paths;
    return paths;
}

QString Key(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

void MarkUnread(const QString& path, bool unread)
{
    const QMutexLocker lock(&unreadMutex);
    if (unread)
        Unread().insert(Key(path));
    else
        Unread().remove(Key(path));
}

// ---- writing ----

// The file a save must replace: a symbolic link is followed to its end, so
// the link itself stays. A link to nothing names the file to create.
QString SaveTarget(const QString& path)
{
    QString current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(Native(current).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        const QString target = QFile::symLinkTarget(current);
        if (target.isEmpty())
            return current;
        current = target;
    }
    ThrowErrno(ELOOP);
}

QString FolderOf(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
}

void SyncFolder(const QString& folder)
{
    const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        ThrowErrno(errno);
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    // Some file systems cannot sync a folder at all; that is no failure of ours.
    if (rc != 0 && err != EINVAL)
        ThrowErrno(err);
}

// A write-only device over a descriptor that keeps the system's errno, so the
// failure can be told in the system's words.
class TFdWriter : public QIODevice
{
public:
    explicit TFdWriter(int fd) : m_fd(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    int Errno() const { return m_errno; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        if (m_errno != 0)
            return -1;
        qint64 done = 0;
        while (done < len) {
            const ssize_t n = ::write(m_fd, data + done, static_cast<size_t>(len - done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                m_errno = errno;
                return -1;
            }
            done += n;
        }
        return done;
    }

private:
    int m_fd;
    int m_errno = 0;
};

// Owns the temporary file until it has taken the target's place.
struct TTempFile
{
    QByteArray name;
    int fd = -1;
    ~TTempFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!name.isEmpty())
            ::unlink(name.constData());
    }
};

} // namespace

void WriteFileAtomic(const QString& path, const std::function<bool(QIODevice&)>& writer,
                     FileSync sync)
{
    if (ReadFailedFor(path))
        throw EFileError(QStringLiteral("Plik %1 nie został odczytany, więc nie zostanie nadpisany")
                             .arg(QDir::toNativeSeparators(path)));
    const QString target = SaveTarget(path);
    const QByteArray nativeTarget = Native(target);

    // Replace only what could have been written in place.
    struct stat old;
    const bool exists = ::stat(nativeTarget.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        ThrowErrno(errno);
    if (exists) {
        if (S_ISDIR(old.st_mode))
            ThrowErrno(EISDIR);
        if (::faccessat(AT_FDCWD, nativeTarget.constData(), W_OK, AT_EACCESS) != 0)
            ThrowErrno(errno);
    }

    TTempFile tmp;
    tmp.name = nativeTarget + ".XXXXXX";
    tmp.fd = ::mkostemp(tmp.name.data(), O_CLOEXEC);
    if (tmp.fd < 0) {
        const int err = errno;
        tmp.name.clear();
        ThrowErrno(err);
    }

    TFdWriter device(tmp.fd);
    const bool written = writer(device);
    if (device.Errno() != 0)
        ThrowErrno(device.Errno());
    if (!written)
        throw EFileError(QStringLiteral("Nie można zapisać pliku %1").arg(QDir::toNativeSeparators(target)));

    const mode_t mode = exists ? (old.st_mode & 07777) : 0644;
    if (::fchmod(tmp.fd, mode) != 0)
        ThrowErrno(errno);
    // Root saving someone else's file leaves it theirs.
    if (exists && ::geteuid() == 0 && (old.st_uid != 0 || old.st_gid != 0)) {
        if (::fchown(tmp.fd, old.st_uid, old.st_gid) != 0)
            ThrowErrno(errno);
    }
    if (sync == FileSync::Synced && ::fsync(tmp.fd) != 0)
        ThrowErrno(errno);
    const int fd = tmp.fd;
    tmp.fd = -1;
    if (::close(fd) != 0)
        ThrowErrno(errno);
    if (::rename(tmp.name.constData(), nativeTarget.constData()) != 0)
        ThrowErrno(errno);
    tmp.name.clear();
    if (sync == FileSync::Synced)
        SyncFolder(FolderOf(target));
}

void WriteFileAtomic(const QString& path, const QByteArray& bytes, FileSync sync)
{
    WriteFileAtomic(path, [&bytes](QIODevice& device) {
        return device.write(bytes) == bytes.size();
    }, sync);
}

void SyncFileToDisk(const QString& path)
{
    const QString target = SaveTarget(path);
    const int fd = ::open(Native(target).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        ThrowErrno(errno);
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (rc != 0)
        ThrowErrno(err);
    SyncFolder(FolderOf(target));
}

// ---- reading ----

TFileReader::TFileReader(const QString& path) : m_path(path) {}

TFileReader::~TFileReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool TFileReader::Open()
{
    // Not read until Finish(): a failure anywhere on the way leaves it so.
    MarkUnread(m_path, true);
    m_fd = ::open(Native(m_path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        const int err = errno;
        // Missing (a link to nothing too): nothing there to lose.
        if (err == ENOENT) {
            MarkUnread(m_path, false);
            return false;
        }
        ThrowErrno(err);
    }
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        ThrowErrno(errno);
    if (S_ISDIR(st.st_mode))
        ThrowErrno(EISDIR);
    m_size = st.st_size;
    return true;
}

qint64 TFileReader::Read(char* data, qint64 max)
{
    qint64 done = 0;
    while (done < max) {
        const ssize_t n = ::read(m_fd, data + done, static_cast<size_t>(max - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

void TFileReader::Finish()
{
    MarkUnread(m_path, false);
}

bool ReadFileIfExists(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    TFileReader reader(path);
    if (!reader.Open())
        return false;
    // The size is a hint only: read on to the real end.
    QByteArray out;
    out.resize(static_cast<qsizetype>(reader.Size()) + 1);
    qint64 have = 0;
    for (;;) {
        if (have == out.size())
            out.resize(out.size() * 2);
        const qint64 n = reader.Read(out.data() + have, out.size() - have);
        have += n;
        if (have < out.size())
            break;
    }
    out.resize(static_cast<qsizetype>(have));
    reader.Finish();
    bytes = out;
    return true;
}

QByteArray ReadWholeFile(const QString& path)
{
    QByteArray bytes;
    if (!ReadFileIfExists(path, bytes))
        ThrowErrno(ENOENT);
    return bytes;
}

bool ReadFailedFor(const QString& path)
{
    const QMutexLocker lock(&unreadMutex);
    return Unread().contains(Key(path));
}

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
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
