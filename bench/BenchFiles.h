#pragma once

// What the benchmarks share: a profile on disk, the bare file writes a step
// must do, and forcing files to the disk.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "AppGlobals.h"
#include "KuponManagerU.h"
#include "SafeFile.h"
#include "SampleKupony.h"

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray SampleBytes(int count, int daySpan)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * qsizetype(sizeof(TKupon)));
    for (int i = 0; i < count; ++i) {
        const TKupon k = SampleKupon(i, daySpan);
        bytes.append(reinterpret_cast<const char*>(&k), sizeof k);
    }
    return bytes;
}

// A "Gracz" profile under AppPath with `count` coupons, tax type 0, the
// statistics on today's month, no update check.
inline void WriteProfile(int count, int daySpan)
{
    const QByteArray ini = QStringLiteral("[Ustawienia]\r\nAutoUpdate=0\r\nTypPodatku=0\r\n[Statystyki]\r\n"
                                          "MiesiacStatystyk=%1\r\n")
                               .arg(Today().toString("yyyy-MM-01"))
                               .toLatin1();
    if (!WriteBytes(AppPath + "Dane/Gracz/kupony.dat", SampleBytes(count, daySpan))
        || !WriteBytes(AppPath + "Dane/Gracz/ustawienia.ini", ini)) {
        std::fprintf(stderr, "cannot write the data folder\n");
        std::exit(1);
    }
}

// fsync of each file, then of the folder that holds them.
inline void SyncToDisk(const QStringList& files)
{
    for (const QString& path : files) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
    if (files.isEmpty())
        return;
    const int dir = ::open(QFile::encodeName(QFileInfo(files.front()).path()).constData(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// The profile's three data files.
inline QStringList DataFiles()
{
    return {TKuponManager::StatystykiPath(), TKuponManager::KosztaPath(), TKuponManager::KuponyPath()};
}

// `steps` replacements of both statistics files as the long steps write them
// (unsynced), in milliseconds.
inline double BareStatsWrites(int steps)
{
    const QByteArray stats(4 * int(sizeof(TStatystyka)), '\0');
    const QByteArray koszta(2 * int(sizeof(TKoszta)), '\0');
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < steps; ++i) {
        WriteFileAtomic(TKuponManager::StatystykiPath(), stats, FileSync::Unsynced);
        WriteFileAtomic(TKuponManager::KosztaPath(), koszta, FileSync::Unsynced);
    }
    return t.nsecsElapsed() / 1e6;
}

// The same with a plain truncate-and-write of each file, for comparison.
inline double PlainStatsWrites(int steps)
{
    const QByteArray stats(4 * int(sizeof(TStatystyka)), '\0');
    const QByteArray koszta(2 * int(sizeof(TKoszta)), '\0');
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < steps; ++i) {
        WriteBytes(TKuponManager::StatystykiPath(), stats);
        WriteBytes(TKuponManager::KosztaPath(), koszta);
    }
    return t.nsecsElapsed() / 1e6;
}

// The current profile's coupon file rewritten once with its own bytes,
// unsynced, in milliseconds.
inline double BareKuponyWrite()
{
    QFile f(TKuponManager::KuponyPath());
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    f.close();
    QElapsedTimer t;
    t.start();
    WriteFileAtomic(TKuponManager::KuponyPath(), bytes, FileSync::Unsynced);
    return t.nsecsElapsed() / 1e6;
}

inline double TimeSync(const QStringList& files)
{
    QElapsedTimer t;
    t.start();
    SyncToDisk(files);
    return t.nsecsElapsed() / 1e6;
}
