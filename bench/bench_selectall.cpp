// How long selecting every row of a 50,000-row list takes (Ctrl+A) while the
// selection handler asks for the number of selected rows at each report, as
// the coupon page does.

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <cstdio>

#include "ListView.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int count = 50000;
    TRowsModel model({"LP", "Data", "Bukmacher", "Stawka", "Nazwa"}, {});
    for (int i = 0; i < count; ++i)
        model.Append({QString::number(i + 1), "2024-03-01", "B", "1,00 zł", "N"});
    TListView view;
    view.setModel(&model);
    view.SetMultiSelect(true);
    view.resize(511, 178);
    view.show();
    long long reports = 0, sum = 0;
    view.OnSelectItem = [&](int, bool) {
        ++reports;
        sum += view.SelCount();
    };
    QElapsedTimer t;
    t.start();
    view.selectAll();
    const double ms = t.nsecsElapsed() / 1e6;
    std::printf("select all of %d rows: %lld reports, %d selected, %.1f ms\n", count, reports, view.SelCount(),
                ms);
    return sum > 0 ? 0 : 1;
}
