// How long a change of the tax type takes on the settings page of the real
// main window, next to the bare file writes the conversion must do: both
// statistics files replaced once per coupon and pass, one sync of them, and
// the two settings files saved.
// Usage: bench_conversion [count [rounds]]   (default 20000 coupons, 2 rounds)

#include <QApplication>
#include <QComboBox>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "BenchFiles.h"
#include "Dialogs.h"
#include "Main.h"
#include "UstawieniaPage.h"
#include "Update.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2;
    TUpdate::SetServerForTesting(QStringLiteral("127.0.0.1:9"));
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    int dialogs = 0;
    Dlg::SetResponder([&dialogs](const Dlg::Call& c) {
        if (c.caption != QStringLiteral("Informacja"))
            std::fprintf(stderr, "dialog: %s\n", qPrintable(c.text));
        ++dialogs;
        return QVariant();
    });

    QTemporaryDir dir;
    AppPath = dir.path() + "/";
    WriteProfile(count, 60);

    auto main = std::make_unique<TfrmMain>();
    main->show();
    main->btnUstawieniaClick();
    QApplication::processEvents();
    TUstawieniaPage* page = main->pUstawienia;

    // The conversion as the user starts it, up to its closing message, and
    // the events that follow it, then its files forced to the disk; in turns
    // with the bare writes it must do, so that the load of a shared machine
    // falls on both alike. Each round flips the tax type.
    const int writes = 2 * count;
    const QByteArray profileIni(200, 'u'), globalIni(120, 'g');
    Times step{1e300, 1e300}, bare{1e300, 1e300};
    for (int round = 0; round < rounds; ++round) {
        const Times b = Measure([&] {
            BareStatsWrites(writes);
            SyncToDisk(BareFiles());
            // the settings saved at the end: the profile's file and the global one
            WriteFileAtomic(ProfilePath() + "bare_ustawienia.ini", profileIni);
            WriteFileAtomic(AppPath + "Dane/bare_ustawienia.ini", globalIni);
        });
        const int to = 1 - main->FTypPodatku;
        const int before = dialogs;
        const Times s = Measure([&] {
            page->cbTypPodatku->setCurrentIndex(to);
            page->cbTypPodatkuChange();
            QApplication::processEvents();
            SyncToDisk(DataFiles());
        });
        if (main->FTypPodatku != to || dialogs < before + 2) {
            std::fprintf(stderr, "the conversion did not run\n");
            return 1;
        }
        std::printf("round %d: conversion %.1f ms (%.1f cpu), bare writes %.1f ms (%.1f cpu)\n", round + 1, s.wall,
                    s.cpu, b.wall, b.cpu);
        step = Best(step, s);
        bare = Best(bare, b);
    }
    const Times plain = Measure([&] { PlainStatsWrites(writes); });

    std::printf("tax-type conversion of %d coupons, best of %d rounds:\n", count, rounds);
    PrintTimes("conversion, then one sync", step);
    PrintTimes(qPrintable(QStringLiteral("bare: %1 x both statistics files, one sync, settings").arg(writes)),
               bare);
    std::printf("  (%.3f ms per replacement of both statistics files; plain truncating writes instead: %.1f ms)\n",
                bare.wall / writes, plain.wall);
    PrintRatio(step, bare);

    // What a step adds to its writes, each on its own.
    constexpr int n = 20000;
    const Times shows = Measure([&] {
        for (int i = 0; i < n; ++i)
            KuponManager->ShowStats();
    });
    const Times events = Measure([&] {
        for (int i = 0; i < n; ++i)
            QApplication::processEvents();
    });
    std::printf("  per step: statistics texts %.1f us, event processing %.1f us\n", shows.cpu * 1e3 / n,
                events.cpu * 1e3 / n);
    return 0;
}
