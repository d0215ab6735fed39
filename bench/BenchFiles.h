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
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

#include "AppGlobals.h"
#include "KuponManagerU.h"
#include "SafeFile.h"
#include "SampleKupony.h"

// Wall-clock and processor time of one piece of work, in milliseconds. On a
// machine shared with others the wall clock waits for their disk work too;
// the processor time counts only ours.
struct Times
{
    double wall = 0;
    double cpu = 0;
};

inline double CpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Lets the disk catch up with everything written before, so that a
// measurement does not pay for the writing of the one before it.
inline void Settle()
{
    ::sync();
}

// Times one piece of work, by default started on a settled disk.
inline Times Measure(const std::function<void()>& work, bool settle = true)
{
    if (settle)
        Settle();
    const double cpu = CpuMs();
    QElapsedTimer t;
    t.start();
    work();
    return {t.nsecsElapsed() / 1e6, CpuMs() - cpu};
}

inline Times Best(const Times& a, const Times& b)
{
    return {std::min(a.wall, b.wall), std::min(a.cpu, b.cpu)};
}

inline Times operator+(const Times& a, const Times& b)
{
    return {a.wall + b.wall, a.cpu + b.cpu};
}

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

// Files beside the profile's own, of the same sizes, for the bare writes.
inline QString BareStatystykiPath() { return ProfilePath() + QStringLiteral("bare_statystyki.dat"); }
inline QString BareKosztaPath() { return ProfilePath() + QStringLiteral("bare_koszta.dat"); }
inline QString BareKuponyPath() { return ProfilePath() + QStringLiteral("bare_kupony.dat"); }
inline QStringList BareFiles() { return {BareStatystykiPath(), BareKosztaPath(), BareKuponyPath()}; }

// `steps` replacements of both statistics files as the long steps write them
// (unsynced).
inline void BareStatsWrites(int steps)
{
    const QByteArray stats(4 * int(sizeof(TStatystyka)), '\0');
    const QByteArray koszta(2 * int(sizeof(TKoszta)), '\0');
    for (int i = 0; i < steps; ++i) {
        WriteFileAtomic(BareStatystykiPath(), stats, FileSync::Unsynced);
        WriteFileAtomic(BareKosztaPath(), koszta, FileSync::Unsynced);
    }
}

// One replacement of a coupon file with these bytes (unsynced).
inline void BareKuponyWrite(const QByteArray& bytes)
{
    WriteFileAtomic(BareKuponyPath(), bytes, FileSync::Unsynced);
}

// The same with a plain truncate-and-write of each file, for comparison.
inline void PlainStatsWrites(int steps)
{
    const QByteArray stats(4 * int(sizeof(TStatystyka)), '\0');
    const QByteArray koszta(2 * int(sizeof(TKoszta)), '\0');
    for (int i = 0; i < steps; ++i) {
        WriteBytes(BareStatystykiPath(), stats);
        WriteBytes(BareKosztaPath(), koszta);
    }
}

inline double TimeSync(const QStringList& files)
{
    QElapsedTimer t;
    t.start();
    SyncToDisk(files);
    return t.nsecsElapsed() / 1e6;
}

inline void PrintTimes(const char* what, const Times& t)
{
    std::printf("  %-58s %9.1f ms wall %9.1f ms cpu\n", what, t.wall, t.cpu);
}

inline void PrintRatio(const Times& step, const Times& bare)
{
    const double wall = step.wall / bare.wall, cpu = step.cpu / bare.cpu;
    std::printf("  ratio %.2f wall (%s), %.2f cpu (%s)\n", wall, wall <= 1.5 ? "at most 1.5" : "above 1.5", cpu,
                cpu <= 1.5 ? "at most 1.5" : "above 1.5");
}
