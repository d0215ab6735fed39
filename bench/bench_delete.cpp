// How long deleting coupons from a 50,000-coupon list takes on the coupon page
// of the real main window: all rows selected (Ctrl+A), and every tenth row.
// Usage: bench_delete [count]   (default 50000)

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QItemSelectionModel>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "AppGlobals.h"
#include "Dialogs.h"
#include "KuponManagerU.h"
#include "SampleKupony.h"
#include "KuponyPage.h"
#include "ListView.h"
#include "Main.h"
#include "Update.h"
#include "Win1250.h"

namespace {

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// One run: a fresh profile with `count` coupons, `every`-th row selected
// (1 = Ctrl+A), then the click on "Usuń".
void Run(int count, int every)
{
    QTemporaryDir dir;
    AppPath = dir.path() + "/";
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * qsizetype(sizeof(TKupon)));
    for (int i = 0; i < count; ++i) {
        const TKupon k = SampleKupon(i, 60);
        bytes.append(reinterpret_cast<const char*>(&k), sizeof k);
    }
    const QByteArray ini = QStringLiteral("[Ustawienia]\r\nAutoUpdate=0\r\nTypPodatku=0\r\n[Statystyki]\r\n"
                                          "MiesiacStatystyk=%1\r\n")
                               .arg(Today().toString("yyyy-MM-01"))
                               .toLatin1();
    if (!WriteBytes(AppPath + "Dane/Gracz/kupony.dat", bytes)
        || !WriteBytes(AppPath + "Dane/Gracz/ustawienia.ini", ini)) {
        std::fprintf(stderr, "cannot write the data folder\n");
        std::exit(1);
    }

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

    t.restart();
    page->btnDelClick();
    const double delMs = t.nsecsElapsed() / 1e6;
    t.restart();
    QApplication::processEvents();
    const double paintMs = t.nsecsElapsed() / 1e6;

    std::printf("%d coupons, %d selected: select %.1f ms, btnDelClick %.1f ms, next events %.1f ms; "
                "left %d rows, %lld bytes, Wydane %lld\n",
                count, selected, selectMs, delMs, paintMs, lv->RowCount(),
                static_cast<long long>(QFileInfo(AppPath + "Dane/Gracz/kupony.dat").size()),
                static_cast<long long>(KuponManager->Koszta.Wydane));
    std::fflush(stdout);

    // The floor under the click: writing both statistics files once per
    // deleted coupon, and the same with the statistics page refreshed each time.
    t.restart();
    KuponManager->BeginStatsBatch();
    for (int i = 0; i < selected; ++i)
        KuponManager->SaveStats();
    KuponManager->EndStatsBatch();
    const double filesMs = t.nsecsElapsed() / 1e6;
    t.restart();
    const int shows = std::min(selected, 5000);
    for (int i = 0; i < shows; ++i)
        KuponManager->ShowStats();
    const double showMs = t.nsecsElapsed() / 1e6;
    std::printf("  %d saves of the two statistics files: %.1f ms; ShowStats %.3f ms each\n", selected, filesMs,
                showMs / std::max(shows, 1));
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
