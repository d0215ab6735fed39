#pragma once

// A small file system of its own on a folder, for copies that cross file
// systems or run out of space. Mounting needs root (CAP_SYS_ADMIN); where it
// is refused, mounted() is false and reason() says why.
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

class TmpfsMount
{
public:
    // size as mount takes it: "64k", "1m".
    TmpfsMount(const QString& folder, const QString& size) : m_folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + size.toLatin1() + ",mode=0755";
        if (::mount("tmpfs", m_folder.constData(), "tmpfs", 0, options.constData()) == 0)
            m_mounted = true;
        else
            m_reason = QStringLiteral("cannot mount a tmpfs on %1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~TmpfsMount()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return m_mounted; }
    QString reason() const { return m_reason; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    QString m_reason;
};
