#include "EwCheckBox.h"
#include "Resources.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include "MouseEvents.h"

namespace {

void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint pos = QPoint(5, 9))
{
    SendMouse(w, type, button, pos);
}

} // namespace

class TestEwCheckBox : public QObject
{
    Q_OBJECT

    QWidget* window = nullptr;
    QLineEdit* other = nullptr;
    TEwCheckBox* box = nullptr;

private slots:
    void initTestCase() { InitSkinResources(); }

    void init()
    {
        window = new QWidget;
        window->resize(300, 120);
        other = new QLineEdit(window);
        other->setGeometry(10, 80, 100, 20);
        box = new TEwCheckBox(window);
        box->setGeometry(10, 10, 180, 19);
        box->SetCaption(QStringLiteral("Automatyczna &kopia"));
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        other->setFocus();
        QVERIFY(other->hasFocus());
    }

    void cleanup()
    {
        delete window;
        window = nullptr;
    }

    void defaults()
    {
        TEwCheckBox fresh;
        QCOMPARE(fresh.size(), QSize(97, 19));
        QVERIFY(!fresh.Checked());
    }

    void leftPressTogglesAndReleaseInsideClicks()
    {
        QSignalSpy clicks(box, &TEwCheckBox::OnClick);
        QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 9));
        QVERIFY(box->Checked());
        QVERIFY(box->hasFocus());
        QCOMPARE(clicks.count(), 0);
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(5, 9));
        QCOMPARE(clicks.count(), 1);
        QVERIFY(box->Checked());

        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 9));
        QVERIFY(!box->Checked());
        QCOMPARE(clicks.count(), 2);
    }

    void releaseOutsideTogglesWithoutClick()
    {
        QSignalSpy clicks(box, &TEwCheckBox::OnClick);
        QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 9));
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(5, 60));
        QVERIFY(box->Checked());
        QCOMPARE(clicks.count(), 0);
    }

    void rightAndMiddlePressesDoNothing_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void rightAndMiddlePressesDoNothing()
    {
        QFETCH(Qt::MouseButton, button);
        QSignalSpy clicks(box, &TEwCheckBox::OnClick);
        QTest::mouseClick(box, button, {}, QPoint(5, 9));
        QVERIFY(!box->Checked());
        QCOMPARE(clicks.count(), 0);
        QVERIFY(other->hasFocus());
        QVERIFY(!box->hasFocus());
    }

    void doubleClickTogglesTwiceAndClicksTwice()
    {
        QSignalSpy clicks(box, &TEwCheckBox::OnClick);
        Mouse(box, QEvent::MouseButtonPress, Qt::LeftButton);
        Mouse(box, QEvent::MouseButtonRelease, Qt::LeftButton);
        Mouse(box, QEvent::MouseButtonDblClick, Qt::LeftButton);
        QCOMPARE(clicks.count(), 2);
        Mouse(box, QEvent::MouseButtonRelease, Qt::LeftButton);
        QCOMPARE(clicks.count(), 2);
        QVERIFY(!box->Checked());
    }

    void enterClicksWithoutToggleAndSpaceDoesNothing()
    {
        box->setFocus();
        QSignalSpy clicks(box, &TEwCheckBox::OnClick);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(clicks.count(), 1);
        QVERIFY(!box->Checked());
        QTest::keyClick(box, Qt::Key_Enter);
        QCOMPARE(clicks.count(), 2);
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(clicks.count(), 2);
        QVERIFY(!box->Checked());
    }

    void acceleratorClicksBeforeTheToggle()
    {
        QList<bool> seen;
        connect(box, &TEwCheckBox::OnClick, box, [&] { seen << box->Checked(); });
        QTest::keyClick(other, Qt::Key_K, Qt::AltModifier);
        QCOMPARE(seen, QList<bool>{false});
        QVERIFY(box->Checked());
        QVERIFY(box->hasFocus());
    }

    void acceleratorOfAnotherLetterDoesNothing()
    {
        QSignalSpy clicks(box, &TEwCheckBox::OnClick);
        QTest::keyClick(other, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(clicks.count(), 0);
        QVERIFY(!box->Checked());
    }

    void setCheckedFiresNothing()
    {
        QSignalSpy clicks(box, &TEwCheckBox::OnClick);
        box->SetChecked(true);
        QVERIFY(box->Checked());
        box->SetChecked(true);
        box->SetChecked(false);
        QCOMPARE(clicks.count(), 0);
        QVERIFY(!box->hasFocus());
    }

    void disabledBoxIgnoresPointerNotifications()
    {
        box->setEnabled(false);
        QSignalSpy enters(box, &TEwCheckBox::OnMouseEnter);
        QEnterEvent e(QPointF(5, 5), QPointF(15, 15), box->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(box, &e);
        QCOMPARE(enters.count(), 0);
        box->setEnabled(true);
        QApplication::sendEvent(box, &e);
        QCOMPARE(enters.count(), 1);
    }

    void transparentBoxShowsTheParentsBackground()
    {
        QPalette pal = window->palette();
        pal.setColor(QPalette::Window, QColor(30, 120, 60));
        window->setPalette(pal);
        window->setAutoFillBackground(true);
        box->SetCaption(QString());
        box->SetFlat(true);
        box->SetColor(QColor(200, 0, 0));

        auto shot = [&] { return window->grab(box->geometry()).toImage(); };
        QImage img = shot();
        QCOMPARE(img.pixelColor(120, 9), QColor(200, 0, 0));   // own fill

        box->SetTransparent(true);
        img = shot();
        QCOMPARE(img.pixelColor(120, 9), QColor(30, 120, 60)); // parent beneath
        // The picture sits at columns 2..17, rows 1..16; its magenta key is left out.
        QCOMPARE(img.pixelColor(2, 1), QColor(30, 120, 60));
        QCOMPARE(img.pixelColor(2 + 2, 1 + 2), QColor(128, 128, 128)); // flat outline
        QCOMPARE(img.pixelColor(2 + 7, 1 + 7), QColor(Qt::white));     // white inside

        box->SetChecked(true);
        QApplication::processEvents();
        img = shot();
        QCOMPARE(img.pixelColor(2 + 6, 1 + 9), QColor(Qt::black));     // the tick
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                QVERIFY(img.pixelColor(x, y) != QColor(255, 0, 255));
    }

    void leftJustifiedBoxStandsAtTheRightEdge()
    {
        box->resize(97, 19);
        box->SetCaption(QString());
        box->SetColor(QColor(200, 0, 0));
        box->SetFlat(true);
        box->SetAlignment(TEwCustomCheck::taLeftJustify);
        const QImage img = window->grab(box->geometry()).toImage();
        QCOMPARE(img.pixelColor(79 + 2, 1 + 2), QColor(128, 128, 128));
        QCOMPARE(img.pixelColor(2 + 2, 1 + 2), QColor(200, 0, 0));
    }

    // A disabled checked box shows a disabled outline instead of its symbol; with
    // flat and round both on that outline is the square one.
    void disabledCheckedFlatRoundShowsTheSquareOutline()
    {
        box->resize(97, 19);
        box->SetCaption(QString());
        box->SetColor(QColor(200, 0, 0));
        box->SetFlat(true);
        box->SetRound(true);
        box->setEnabled(false);
        const QImage square(QStringLiteral(":/skin/check/DISABLED.png"));
        const QImage round(QStringLiteral(":/skin/check/DISABLEDFLATROUND.png"));
        const QColor key(255, 0, 255);
        QPoint only(-1, -1);
        for (int y = 0; y < 16 && only.x() < 0; ++y)
            for (int x = 0; x < 16 && only.x() < 0; ++x)
                if (square.pixelColor(x, y) != key && round.pixelColor(x, y) == key)
                    only = QPoint(x, y);
        QVERIFY(only.x() >= 0);
        const QPoint at = only + QPoint(2, 1);
        auto shot = [&] { return window->grab(box->geometry()).toImage(); };
        QCOMPARE(shot().pixelColor(at), QColor(200, 0, 0));
        box->SetChecked(true);
        QCOMPARE(shot().pixelColor(at), square.pixelColor(only));
        // No tick on a disabled box.
        box->SetRound(false);
        box->SetFlat(false);
        const QImage tick(QStringLiteral(":/skin/check/IMCHECK.png"));
        const QImage img = shot();
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (tick.pixelColor(x, y) != key && square.pixelColor(x, y) == key)
                    QCOMPARE(img.pixelColor(x + 2, y + 1), QColor(200, 0, 0));
    }

    // The focus frame's outline runs from column X - 1 to X + TW - A + 3 and from
    // row Y - 1 to Y + TH: not one pixel further, where Qt's own outline ends.
    void focusRectangleFramesTheCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("style");
        QTest::newRow("settings' tax box") << QStringLiteral("Domyślny podatek:") << 136
                                           << int(TEwCustomCheck::taRightJustify) << int(TEwCustomCheck::bmNone);
        QTest::newRow("editor's tax box") << QStringLiteral("Odliczaj podatek:") << 122
                                          << int(TEwCustomCheck::taRightJustify) << int(TEwCustomCheck::bmNone);
        QTest::newRow("accelerator") << QStringLiteral("Automatyczna &kopia") << 180
                                     << int(TEwCustomCheck::taRightJustify) << int(TEwCustomCheck::bmNone);
        QTest::newRow("box at the right") << QStringLiteral("Kopia") << 97
                                          << int(TEwCustomCheck::taLeftJustify) << int(TEwCustomCheck::bmNone);
        QTest::newRow("lowered frame") << QStringLiteral("Kopia") << 97
                                       << int(TEwCustomCheck::taRightJustify) << int(TEwCustomCheck::bmLowered);
    }

    void focusRectangleFramesTheCaption()
    {
        QFETCH(QString, caption);
        QFETCH(int, width);
        QFETCH(int, alignment);
        QFETCH(int, style);
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        f.setPixelSize(12);
        box->setFont(f);
        QPalette pal = box->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        box->setPalette(pal);
        box->resize(width, 19);
        box->SetCaption(caption);
        box->SetFlat(true);
        box->SetColor(Qt::white);
        box->SetAlignment(TEwCustomCheck::TLeft(alignment));
        box->SetStyle(TEwCustomCheck::TMargine(style));
        box->setFocus();
        QVERIFY(box->hasFocus());

        const QFontMetrics fm(f);
        const int edge = style == TEwCustomCheck::bmNone ? 0 : 1;
        const int tw = fm.horizontalAdvance(caption);
        const int th = fm.height();
        const int a = caption.contains(QLatin1Char('&')) ? fm.horizontalAdvance(QLatin1Char('&')) : 0;
        const int x = edge + (alignment == TEwCustomCheck::taRightJustify ? 22 : 2);
        const int y = edge + (19 - 2 * edge - th) / 2;
        const int left = x - 1, top = y - 1, right = x + tw - a + 3, bottom = y + th;

        const QImage img = box->grab().toImage();
        auto dots = [&](int x0, int y0, int x1, int y1) {
            int n = 0;
            for (int yy = y0; yy <= y1; ++yy)
                for (int xx = x0; xx <= x1; ++xx)
                    if (xx >= 0 && yy >= 0 && xx < img.width() && yy < img.height()
                        && qGray(img.pixel(xx, yy)) < 128)
                        ++n;
            return n;
        };
        QVERIFY(dots(left, top, left, bottom) > 0);
        QVERIFY(dots(left, top, right, top) > 0);
        QVERIFY(dots(left, bottom, right, bottom) > 0);
        QCOMPARE(dots(left, bottom + 1, right + 1, bottom + 1), 0);
        // The tax boxes' captions reach so far that the right edge lies just
        // past the box and is cut off.
        if (right < width) {
            QVERIFY(dots(right, top, right, bottom) > 0);
            QCOMPARE(dots(right + 1, top, right + 1, bottom + 1), 0);
        }

        box->clearFocus();
        QVERIFY(!box->hasFocus());
        const QImage unfocused = box->grab().toImage();
        for (int xx = left; xx <= right && xx < width; ++xx)
            QVERIFY(qGray(unfocused.pixel(xx, bottom)) >= 128);
    }

    void checkBitmapsAreKeyedAt16x16()
    {
        for (const char* n : {"BLANK", "BLANKFLAT", "BLANKROUND", "BLANKFLATROUND", "DISABLED", "DISABLEDFLAT",
                              "DISABLEDFLATROUND", "DISABLEDROUND", "IMCHECK", "IMCROSS", "IMROUND"}) {
            const QImage img(QStringLiteral(":/skin/check/") + QLatin1String(n) + QStringLiteral(".png"));
            QVERIFY2(!img.isNull(), n);
            QCOMPARE(img.size(), QSize(16, 16));
            QVERIFY(!img.hasAlphaChannel());
            QCOMPARE(img.pixelColor(0, 15), QColor(255, 0, 255));
        }
    }
};

QTEST_MAIN(TestEwCheckBox)
#include "test_controls_ewcheckbox.moc"
