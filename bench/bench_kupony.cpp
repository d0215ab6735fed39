// How long loading and adding a coupon take with 50,000 coupons, next to
// plainly reading and writing the same bytes. Prints the times and the ratios.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "AppGlobals.h"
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

// The best of a few runs, in milliseconds.
double Best(int runs, const std::function<void()>& f)
{
    double best = 1e300;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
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

    const int runs = 5;
    const double plainRead = Best(runs, [&] {
        QFile f(ProfilePath() + "kupony.dat");
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray b = f.readAll();
            if (b.size() != bytes.size())
                std::fprintf(stderr, "short read\n");
        }
    });
    const double load = Best(runs, [&] { store.LoadKupony(); });
    const double plainWrite = Best(runs, [&] {
        QFile f(ProfilePath() + "plain.dat");
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            std::fprintf(stderr, "write failed\n");
    });
    const double add = Best(runs, [&] { store.AddKupon(SampleKupon(count, 2000)); });

    std::printf("LoadKupony        %8.1f ms   plain read  %8.1f ms   ratio %.2f\n", load, plainRead,
                load / plainRead);
    std::printf("AddKupon (1)      %8.1f ms   plain write %8.1f ms   ratio %.2f\n", add, plainWrite,
                add / plainWrite);
    const bool ok = load / plainRead <= 3 && add / plainWrite <= 3;
    std::printf("%s\n", ok ? "both ratios at most 3" : "a ratio is above 3");
    return 0;
}
