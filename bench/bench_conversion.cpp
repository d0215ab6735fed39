// How long a change of the tax type takes on the settings page of the real
// main window, next to the bare file writes the conversion must do: both
// statistics files replaced once per coupon and pass, then one sync of them.
// Usage: bench_conversion [count]   (default 20000)

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>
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
    // the events that follow it; then the files forced to the disk.
    QElapsedTimer t;
    t.start();
    page->cbTypPodatku->setCurrentIndex(1);
    page->cbTypPodatkuChange();
    QApplication::processEvents();
    const double stepMs = t.nsecsElapsed() / 1e6;
    const double stepSyncMs = TimeSync(DataFiles());
    if (main->FTypPodatku != 1 || dialogs < 2) {
        std::fprintf(stderr, "the conversion did not run\n");
        return 1;
    }

    const int writes = 2 * count;
    const double bareMs = BareStatsWrites(writes);
    const double bareSyncMs = TimeSync(DataFiles());
    const double plainMs = PlainStatsWrites(writes);

    const double step = stepMs + stepSyncMs;
    const double bare = bareMs + bareSyncMs;
    std::printf("tax-type conversion of %d coupons: %.1f ms (+ sync %.1f ms)\n", count, stepMs, stepSyncMs);
    std::printf("  bare writes: %d replacements of both statistics files %.1f ms (%.3f ms each, + sync %.1f ms);"
                " plain truncating writes %.1f ms\n",
                writes, bareMs, bareMs / writes, bareSyncMs, plainMs);
    std::printf("  ratio %.2f (%s)\n", step / bare, step / bare <= 1.5 ? "at most 1.5" : "above 1.5");
    return 0;
}
