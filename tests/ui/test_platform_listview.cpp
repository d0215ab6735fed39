// The report list: 20-pixel rows, status colours, selection reports.
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QtTest>

#include "ListView.h"

class ListViewTest : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        TListView view;
        TRowsModel model{{"LP", "A", "B"}, {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter}};
        std::vector<std::pair<int, bool>> reports;
        std::vector<int> statuses{0, 1, 2, 3, 1};

        explicit Fixture(bool multi)
        {
            for (int i = 0; i < 5; ++i)
                model.Append({QString::number(i + 1), QString("a%1").arg(i), QString("b%1").arg(i)});
            view.setModel(&model);
            view.SetColumnWidths({40, 80, 110});
            view.SetMultiSelect(multi);
            view.SetStatusOf([this](int row) { return statuses[row]; });
            view.OnSelectItem = [this](int row, bool sel) { reports.emplace_back(row, sel); };
            view.resize(300, 200);
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
        }

        QPoint RowCenter(int row) const
        {
            return view.visualRect(model.index(row, 1)).center();
        }
    };

private slots:
    void rowsAreTwentyPixelsHigh()
    {
        Fixture f(false);
        QCOMPARE(f.view.visualRect(f.model.index(0, 0)).height(), 20);
        QCOMPARE(f.view.visualRect(f.model.index(1, 0)).top(), 20);
    }

    void clickReportsTheLoserBeforeTheGainer()
    {
        Fixture f(true);
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, f.RowCenter(1));
        QCOMPARE(f.reports, (std::vector<std::pair<int, bool>>{{1, true}}));
        f.reports.clear();
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, f.RowCenter(3));
        QCOMPARE(f.reports, (std::vector<std::pair<int, bool>>{{1, false}, {3, true}}));
        QCOMPARE(f.view.SelCount(), 1);
        QCOMPARE(f.view.FirstSelected(), 3);
    }

    void ctrlAndShiftClicksExtendTheSelection()
    {
        Fixture f(true);
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, f.RowCenter(3));
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::ControlModifier, f.RowCenter(1));
        QCOMPARE(f.view.SelCount(), 2);
        QCOMPARE(f.view.FirstSelected(), 1);   // first in list order, not the last clicked
        f.reports.clear();
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::ControlModifier, f.RowCenter(3));
        QCOMPARE(f.reports, (std::vector<std::pair<int, bool>>{{3, false}}));
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, f.RowCenter(1));
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::ShiftModifier, f.RowCenter(3));
        QCOMPARE(f.view.SelCount(), 3);
        QVERIFY(f.view.IsSelected(1) && f.view.IsSelected(2) && f.view.IsSelected(3));
    }

    // The count of selected rows after gestures that leave overlapping or split
    // ranges behind: Shift ranges over a Ctrl selection, Ctrl toggles inside a
    // range, select all.
    void selCountCountsEveryRowOnce_data()
    {
        QTest::addColumn<QString>("gestures");   // row and modifier: "3", "c1" Ctrl, "s4" Shift, "a" all
        QTest::addColumn<int>("count");
        QTest::newRow("plain") << "3" << 1;
        QTest::newRow("ctrl two") << "3 c1" << 2;
        QTest::newRow("ctrl toggle off") << "3 c1 c3" << 1;
        QTest::newRow("shift range") << "1 s3" << 3;
        QTest::newRow("ctrl then ctrl-shift range") << "0 c2 cs4" << 4;
        QTest::newRow("ctrl out of a range") << "0 s4 c2" << 4;
        QTest::newRow("ctrl out and back") << "0 s4 c2 c2" << 5;
        QTest::newRow("all then ctrl out") << "a c0 c4" << 3;
        QTest::newRow("two blocks after a toggle") << "0 c1 c3 c4 c2 c2" << 4;
    }
    void selCountCountsEveryRowOnce()
    {
        QFETCH(QString, gestures);
        QFETCH(int, count);
        Fixture f(true);
        for (const QString& g : gestures.split(' ')) {
            if (g == "a") {
                f.view.setFocus();
                QTest::keyClick(&f.view, Qt::Key_A, Qt::ControlModifier);
                continue;
            }
            Qt::KeyboardModifiers mods;
            if (g.contains('c'))
                mods |= Qt::ControlModifier;
            if (g.contains('s'))
                mods |= Qt::ShiftModifier;
            const int row = QString(g.back()).toInt();
            QTest::mouseClick(f.view.viewport(), Qt::LeftButton, mods, f.RowCenter(row));
        }
        int selected = 0;
        for (int r = 0; r < f.model.Count(); ++r)
            selected += f.view.IsSelected(r) ? 1 : 0;
        QCOMPARE(selected, count);
        QCOMPARE(f.view.SelCount(), count);
        // the same rows as disjoint blocks of neighbours, top to bottom
        std::vector<std::pair<int, int>> blocks;
        for (int r = 0; r < f.model.Count(); ++r) {
            if (!f.view.IsSelected(r))
                continue;
            if (!blocks.empty() && blocks.back().second == r - 1)
                blocks.back().second = r;
            else
                blocks.emplace_back(r, r);
        }
        QVERIFY(f.view.SelectedBlocks() == blocks);
    }

    void singleSelectListKeepsOneRow()
    {
        Fixture f(false);
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, f.RowCenter(0));
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::ControlModifier, f.RowCenter(2));
        QCOMPARE(f.view.SelCount(), 1);
        QCOMPARE(f.view.FirstSelected(), 2);
    }

    void deselectRowReportsBeforeTheRowGoes()
    {
        Fixture f(true);
        f.view.SelectRow(2);
        f.reports.clear();
        f.view.DeselectRow(2);
        QCOMPARE(f.reports, (std::vector<std::pair<int, bool>>{{2, false}}));
    }

    void rowsAreFilledWithTheirStatusColour()
    {
        Fixture f(true);
        QPalette pal = f.view.palette();
        pal.setColor(QPalette::Base, QColor(255, 251, 240));
        f.view.setPalette(pal);
        f.view.SelectRow(4);
        const QImage img = f.view.viewport()->grab().toImage();
        auto pixel = [&](int row) { return QColor(img.pixel(250, row * 20 + 10)); };
        QCOMPARE(pixel(0), QColor(159, 242, 172));
        QCOMPARE(pixel(1), QColor(166, 202, 240));
        QCOMPARE(pixel(2), QColor(255, 204, 187));
        QCOMPARE(pixel(3), QColor(255, 251, 240));   // any other status: the list's own colour
        QCOMPARE(pixel(4), QColor(0, 74, 111));      // selected, whatever its status
        // Grid lines at the right edge of every column, over the fill.
        const QColor grid = f.view.palette().color(QPalette::Mid);
        for (int x : {39, 119, 229})
            QCOMPARE(img.pixel(x, 10), grid.rgb());
        QCOMPARE(QColor(img.pixel(38, 10)), QColor(159, 242, 172));
    }

    // A Ctrl click that takes a row out of the selection keeps that row current;
    // its repaint must still reach the fill past the last column.
    void deselectionRepaintsTheWholeRowWidth()
    {
        struct PaintSpy : QObject
        {
            QRegion painted;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    painted += static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } spy;
        Fixture f(true);
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, f.RowCenter(3));
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::ControlModifier, f.RowCenter(1));
        QCoreApplication::processEvents();
        const QPoint rowEnd(f.view.viewport()->width() - 3, f.RowCenter(1).y());
        QVERIFY(rowEnd.x() > 230);   // past the last column
        f.view.viewport()->installEventFilter(&spy);
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::ControlModifier, f.RowCenter(1));
        QVERIFY(!f.view.IsSelected(1));
        QTRY_VERIFY(!spy.painted.isEmpty());
        QVERIFY(spy.painted.contains(rowEnd));
        f.view.viewport()->removeEventFilter(&spy);
    }

    void doubleClickOnTheEmptyAreaFires()
    {
        Fixture f(false);
        int fired = 0;
        f.view.OnDblClick = [&] { ++fired; };
        QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, {}, QPoint(100, 180));
        QCOMPARE(fired, 1);
    }

    void updatesNest()
    {
        Fixture f(false);
        f.view.BeginUpdate();
        f.view.BeginUpdate();
        f.view.EndUpdate();
        QVERIFY(!f.view.updatesEnabled());
        f.view.EndUpdate();
        QVERIFY(f.view.updatesEnabled());
    }
};

QTEST_MAIN(ListViewTest)
#include "test_platform_listview.moc"
