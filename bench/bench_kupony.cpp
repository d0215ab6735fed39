// How long loading and adding a coupon take with 50,000 coupons, next to
// plainly reading and writing the same bytes, each as the store writes it
// (unsynced) and forced to the disk (file, then folder), as a user's action
// saves; the plain writes are of the coupon file and both statistics files.
// Prints the times and the ratios.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "AppGlobals.h"
#include "BenchFiles.h"
#include "KuponManagerU.h"
#include "SampleKupony.h"
#include "Win1250.h"

namespace {

struct QuietHost : IKuponHost
{
    void LoadProfileSettings(TDateTime& miesiac) override { miesiac = Date() - Today().day() + 1; }
    void SaveProfileSettings(TDateTime) override {}
    uint8_t TypPodatku() const override { return 1; }
    void ShowStats(const TStatsTexts&) override {}
    int SelectedKuponRow() const override { return -1; }
    void ShowMeczeRows(const TKupon&) override {}
    void RefreshSelected(int) override {}
    void ReportError(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
};

// Runs a and b in turns, so that the load of a shared machine falls on both
// alike, and keeps the best time of each, in milliseconds.
std::pair<double, double> BestOfTurns(int runs, const std::function<void()>& a, const std::function<void()>& b)
{
    double bestA = 1e300, bestB = 1e300;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        a();
        bestA = std::min(bestA, t.nsecsElapsed() / 1e6);
        t.restart();
        b();
        bestB = std::min(bestB, t.nsecsElapsed() / 1e6);
    }
    return {bestA, bestB};
}

} // namespace

int main()
{
    constexpr int count = 50000;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    AppPath = dir.path() + "/";
    CurrentProfile = QStringLiteral("Bench");
    QDir().mkpath(ProfilePath());

    QByteArray bytes;
    bytes.reserve(qsizetype(count) * qsizetype(sizeof(TKupon)));
    for (int i = 0; i < count; ++i) {
        const TKupon k = SampleKupon(i, 2000);
        bytes.append(reinterpret_cast<const char*>(&k), sizeof k);
    }
    {
        QFile f(ProfilePath() + "kupony.dat");
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 1;
    }
    std::printf("kupony.dat: %d coupons, %.1f MB\n", count, bytes.size() / 1e6);

    QuietHost host;
    TKuponManager store(&host);
    if (store.Model()->Count() != count) {
        std::fprintf(stderr, "loaded %d coupons\n", store.Model()->Count());
        return 1;
    }

    const int runs = 9;
    const auto [plainRead, load] = BestOfTurns(
        runs,
        [&] {
            QFile f(ProfilePath() + "kupony.dat");
            if (f.open(QIODevice::ReadOnly)) {
                const QByteArray b = f.readAll();
                if (b.size() < bytes.size())
                    std::fprintf(stderr, "short read\n");
            }
        },
        [&] { store.LoadKupony(); });
    // The same bytes as the store writes: the coupon file, grown by one record
    // a turn as the store's is, and both statistics files.
    const QString plainPath = ProfilePath() + "plain.dat";
    const QStringList plainFiles = {plainPath, BareStatystykiPath(), BareKosztaPath()};
    const QByteArray stats(4 * int(sizeof(TStatystyka)), '\0');
    const QByteArray koszta(2 * int(sizeof(TKoszta)), '\0');
    auto plainWrite = [&](bool sync) {
        const QByteArray all = QByteArray(reinterpret_cast<const char*>(&store.Model()->At(0)), sizeof(TKupon)) + bytes;
        return Measure([&] {
            QFile f(plainPath);
            if (!f.open(QIODevice::WriteOnly) || f.write(all) != all.size())
                std::fprintf(stderr, "write failed\n");
            f.close();
            WriteBytes(BareStatystykiPath(), stats);
            WriteBytes(BareKosztaPath(), koszta);
            if (sync)
                SyncToDisk(plainFiles);
        }, false).wall;
    };
    auto addKupon = [&](int r, bool sync) {
        return Measure([&] {
            store.AddKupon(SampleKupon(count + r, 2000));
            if (sync)
                SyncToDisk(DataFiles());
        }, false).wall;
    };
    double plainW = 1e300, add = 1e300, plainWSync = 1e300, addSync = 1e300;
    // Unsynced first, so that no sync of the other kind settles the disk
    // for them.
    for (int r = 0; r < runs; ++r) {
        plainW = std::min(plainW, plainWrite(false));
        add = std::min(add, addKupon(r, false));
    }
    for (int r = 0; r < runs; ++r) {
        plainWSync = std::min(plainWSync, plainWrite(true));
        addSync = std::min(addSync, addKupon(runs + r, true));
    }

    std::printf("LoadKupony          %8.1f ms   plain read         %8.1f ms   ratio %.2f\n", load, plainRead,
                load / plainRead);
    std::printf("AddKupon (1)        %8.1f ms   plain write        %8.1f ms   ratio %.2f\n", add, plainW,
                add / plainW);
    std::printf("AddKupon (1) synced %8.1f ms   plain write synced %8.1f ms   ratio %.2f\n", addSync, plainWSync,
                addSync / plainWSync);
    const bool ok = load / plainRead <= 3 && add / plainW <= 1.5 && addSync / plainWSync <= 1.5;
    std::printf("%s\n", ok ? "load at most 3, adding at most 1.5" : "a ratio is above its bar");
    return 0;
}
