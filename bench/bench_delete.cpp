// How long deleting coupons from a 50,000-coupon list takes on the coupon page
// of the real main window: all rows selected (Ctrl+A), and every tenth row;
// next to the bare file writes the deletion must do: both statistics files
// replaced once per deleted coupon, the coupon file once, then one sync.
// Usage: bench_delete [count]   (default 50000)

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "BenchFiles.h"
#include "Dialogs.h"
#include "KuponyPage.h"
#include "ListView.h"
#include "Main.h"
#include "Update.h"

namespace {

// One run: a fresh profile with `count` coupons, `every`-th row selected
// (1 = Ctrl+A), then the click on "Usuń".
void Run(int count, int every)
{
    QTemporaryDir dir;
    AppPath = dir.path() + "/";
    WriteProfile(count, 60);

    auto main = std::make_unique<TfrmMain>();
    main->show();
    QApplication::processEvents();
    TKuponyPage* page = main->pKupony;
    TListView* lv = page->lvKupony;

    QElapsedTimer t;
    t.start();
    if (every == 1) {
        lv->selectAll();
    } else {
        QItemSelection sel;
        for (int r = 0; r < count; r += every)
            sel.select(lv->model()->index(r, 0), lv->model()->index(r, lv->model()->columnCount() - 1));
        lv->selectionModel()->select(sel, QItemSelectionModel::Select);
    }
    const double selectMs = t.nsecsElapsed() / 1e6;
    const int selected = lv->SelCount();

    // The click, the events that follow it, and its files forced to the disk;
    // the bare writes it must do just before and just after it, the better
    // of the two kept, so that the load of a shared machine falls on both.
    const QByteArray kept(qsizetype(count - selected) * qsizetype(sizeof(TKupon)), '\x11');
    auto bareWrites = [&] {
        return Measure([&] {
            BareStatsWrites(selected);
            BareKuponyWrite(kept);
            SyncToDisk(BareFiles());
        });
    };
    const Times bareBefore = bareWrites();
    double delMs = 0;
    const Times step = Measure([&] {
        QElapsedTimer d;
        d.start();
        page->btnDelClick();
        delMs = d.nsecsElapsed() / 1e6;
        QApplication::processEvents();
        SyncToDisk(DataFiles());
    });
    const Times bare = Best(bareBefore, bareWrites());

    std::printf("%d coupons, %d selected: select %.1f ms, btnDelClick %.1f ms; "
                "left %d rows, %lld bytes, Wydane %lld\n",
                count, selected, selectMs, delMs, lv->RowCount(),
                static_cast<long long>(QFileInfo(AppPath + "Dane/Gracz/kupony.dat").size()),
                static_cast<long long>(KuponManager->Koszta.Wydane));
    PrintTimes("deletion, the events after it, one sync", step);
    PrintTimes(qPrintable(QStringLiteral("bare: %1 x both statistics files, the coupon file, one sync")
                              .arg(selected)),
               bare);
    PrintRatio(step, bare);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 50000;
    TUpdate::SetServerForTesting(QStringLiteral("127.0.0.1:9"));
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    Dlg::SetResponder([](const Dlg::Call& c) {
        std::fprintf(stderr, "dialog: %s\n", qPrintable(c.text));
        return QVariant();
    });
    Run(count, 1);
    Run(count, 10);
    return 0;
}
