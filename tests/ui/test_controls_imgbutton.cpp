#include "ImgButton.h"
#include "Resources.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include "MouseEvents.h"

namespace {

QPixmap Solid(const QColor& c)
{
    QPixmap pm(40, 30);
    pm.fill(c);
    return pm;
}

QColor Shown(const TImgButton& b)
{
    if (b.Picture().isNull())
        return QColor();
    return b.Picture().toImage().pixelColor(5, 5);
}

const QColor kNormal(Qt::blue), kOver(Qt::green), kDown(Qt::red), kDisable(Qt::gray);

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Drops the leaving events of the widget it filters.
class LeaveDropper : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Leave; }
};

void Enter(QWidget* w)
{
    QEnterEvent e(QPointF(5, 5), w->mapTo(w->window(), QPointF(5, 5)), w->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(w, &e);
}

void Leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint pos = QPoint(5, 5))
{
    SendMouse(w, type, button, pos);
}

// The pointer as the window system moves it: events go to the window, and Qt
// itself picks the receiver, keeps the mouse on a held control and sends the
// entering and leaving.
struct Pointer
{
    QWindow* window;
    QPoint at;
    void MoveTo(QPoint p)
    {
        at = p;
        QTest::mouseMove(window, at);
    }
    void Press(Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(window, b, {}, at); }
    void Release(Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(window, b, {}, at); }
};

} // namespace

class TestImgButton : public QObject
{
    Q_OBJECT

    QWidget* window = nullptr;
    TImgButton* btn = nullptr;
    PaintCounter paints;

private slots:
    void init()
    {
        window = new QWidget;
        window->resize(200, 100);
        btn = new TImgButton(window);
        btn->setGeometry(10, 10, 40, 30);
        btn->SetOverButton(Solid(kOver));
        btn->SetDownButton(Solid(kDown));
        btn->SetNormalButton(Solid(kNormal));
        btn->SetDisableButton(Solid(kDisable));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        btn->installEventFilter(&paints);
        paints.count = 0;
    }

    void cleanup()
    {
        delete window;
        window = nullptr;
    }

    void startsWithNormalLook()
    {
        QVERIFY(btn->Enabled());
        QCOMPARE(Shown(*btn), kNormal);
    }

    void stateTable()
    {
        QSignalSpy clicks(btn, &TImgButton::OnClick);
        Enter(btn);
        QCOMPARE(Shown(*btn), kOver);
        QTest::mousePress(btn, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(Shown(*btn), kDown);
        QCOMPARE(clicks.count(), 0);
        QTest::mouseRelease(btn, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(Shown(*btn), kOver);
        QCOMPARE(clicks.count(), 1);
        Leave(btn);
        QCOMPARE(Shown(*btn), kNormal);

        // Leaving while the button is held also shows the resting look.
        Enter(btn);
        QTest::mousePress(btn, Qt::LeftButton, {}, QPoint(5, 5));
        Leave(btn);
        QCOMPARE(Shown(*btn), kNormal);
        QTest::mouseRelease(btn, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicks.count(), 2);
    }

    void releaseOutsideStillClicksAndShowsOverLook()
    {
        QSignalSpy clicks(btn, &TImgButton::OnClick);
        QTest::mousePress(btn, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(btn, QPoint(150, 80));
        QTest::mouseRelease(btn, Qt::LeftButton, {}, QPoint(150, 80));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(Shown(*btn), kOver);
    }

    // A window hidden under the pointer (a dialog closed by its own close
    // button) takes the pointer off its buttons: shown again, with the
    // pointer elsewhere, the button is at rest.
    void hiddenUnderThePointerShowsTheRestingLookAgain_data()
    {
        QTest::addColumn<bool>("byClick");
        QTest::newRow("closed by its click") << true;
        QTest::newRow("hidden while hovered") << false;
    }
    void hiddenUnderThePointerShowsTheRestingLookAgain()
    {
        QFETCH(bool, byClick);
        // X11 reports no leaving for a window unmapped under the pointer;
        // some platforms do. Hide as X11 does, so the test holds on all.
        LeaveDropper dropLeaves;
        auto hide = [&] {
            btn->installEventFilter(&dropLeaves);
            window->hide();
            QCoreApplication::processEvents();
            btn->removeEventFilter(&dropLeaves);
        };
        connect(btn, &TImgButton::OnClick, window, hide);
        Pointer pointer{window->windowHandle(), QPoint(150, 80)};
        pointer.MoveTo(QPoint(150, 80));
        pointer.MoveTo(QPoint(20, 20));
        QCOMPARE(Shown(*btn), kOver);
        if (byClick) {
            pointer.Press();
            pointer.Release();
        } else {
            hide();
        }
        QVERIFY(!window->isVisible());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(Shown(*btn), kNormal);
    }

    // Each step moves the pointer (in, out, away: over the button, beside it,
    // elsewhere in the window) or presses or releases the left button, then
    // names the look shown: N normal, O hovered, D pressed.
    void pointerMovedByTheWindowSystem_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("clicks");
        QTest::newRow("click") << "in:O press:D release:O out:N" << 1;
        QTest::newRow("held off, released outside")
            << "in:O press:D out:N release:O away:O in:O out:N" << 1;
        QTest::newRow("held off and back") << "in:O press:D out:N in:O release:O out:N" << 1;
        QTest::newRow("held off, back, off again")
            << "in:O press:D out:N in:O out:N away:N release:O in:O out:N" << 1;
        QTest::newRow("two clicks") << "in:O press:D release:O press:D out:N release:O in:O out:N" << 2;
    }

    void pointerMovedByTheWindowSystem()
    {
        QFETCH(QString, steps);
        QFETCH(int, clicks);
        QSignalSpy clicked(btn, &TImgButton::OnClick);
        Pointer ptr{window->windowHandle(), QPoint(150, 80)};
        ptr.MoveTo(ptr.at);
        QCOMPARE(Shown(*btn), kNormal);
        const QMap<QString, QColor> looks{{"N", kNormal}, {"O", kOver}, {"D", kDown}};
        for (const QString& step : steps.split(QLatin1Char(' '))) {
            const QString action = step.section(QLatin1Char(':'), 0, 0);
            if (action == QLatin1String("in"))
                ptr.MoveTo(QPoint(25, 20));
            else if (action == QLatin1String("out"))
                ptr.MoveTo(QPoint(60, 20));
            else if (action == QLatin1String("away"))
                ptr.MoveTo(QPoint(150, 80));
            else if (action == QLatin1String("press"))
                ptr.Press();
            else
                ptr.Release();
            QVERIFY2(Shown(*btn) == looks.value(step.section(QLatin1Char(':'), 1)), qPrintable(step));
        }
        QCOMPARE(clicked.count(), clicks);
    }

    void everyMouseButtonClicks_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void everyMouseButtonClicks()
    {
        QFETCH(Qt::MouseButton, button);
        QSignalSpy clicks(btn, &TImgButton::OnClick);
        QTest::mousePress(btn, button, {}, QPoint(5, 5));
        QCOMPARE(Shown(*btn), kDown);
        QTest::mouseRelease(btn, button, {}, QPoint(5, 5));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(Shown(*btn), kOver);
    }

    void doubleClickClicksTwice()
    {
        QSignalSpy clicks(btn, &TImgButton::OnClick);
        Mouse(btn, QEvent::MouseButtonPress, Qt::LeftButton);
        Mouse(btn, QEvent::MouseButtonRelease, Qt::LeftButton);
        Mouse(btn, QEvent::MouseButtonDblClick, Qt::LeftButton);
        QCOMPARE(Shown(*btn), kDown);
        Mouse(btn, QEvent::MouseButtonRelease, Qt::LeftButton);
        QCOMPARE(clicks.count(), 2);
    }

    void disabledButtonIgnoresClicksButRepaints()
    {
        btn->SetEnabled(false);
        QCOMPARE(Shown(*btn), kDisable);
        QSignalSpy clicks(btn, &TImgButton::OnClick);
        QSignalSpy downs(btn, &TImgButton::OnMouseDown);
        QSignalSpy ups(btn, &TImgButton::OnMouseUp);
        paints.count = 0;

        Enter(btn);
        QCOMPARE(Shown(*btn), kDisable);
        QCOMPARE(paints.count, 1);
        QTest::mousePress(btn, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(Shown(*btn), kDisable);
        QCOMPARE(paints.count, 2);
        QTest::mouseRelease(btn, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(Shown(*btn), kDisable);
        QCOMPARE(paints.count, 3);
        Leave(btn);
        QCOMPARE(Shown(*btn), kDisable);
        QCOMPARE(paints.count, 4);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(downs.count(), 1);
        QCOMPARE(ups.count(), 1);

        btn->SetEnabled(true);
        QCOMPARE(Shown(*btn), kNormal);
    }

    // OnMouseDown sees the pressed look; OnMouseUp comes after OnClick.
    void mouseEventsFollowTheLookChange()
    {
        QStringList seen;
        connect(btn, &TImgButton::OnMouseDown, btn,
                [&] { seen << (Shown(*btn) == kDown ? "down:pressed" : "down:other"); });
        connect(btn, &TImgButton::OnClick, btn, [&] { seen << "click"; });
        connect(btn, &TImgButton::OnMouseUp, btn,
                [&] { seen << (Shown(*btn) == kOver ? "up:over" : "up:other"); });
        QTest::mouseClick(btn, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(seen, (QStringList{"down:pressed", "click", "up:over"}));
    }

    void handlerThatDisablesTheButtonLeavesTheDisabledLook()
    {
        connect(btn, &TImgButton::OnClick, btn, [this] { btn->SetEnabled(false); });
        QTest::mouseClick(btn, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!btn->Enabled());
        QCOMPARE(Shown(*btn), kDisable);
    }

    void setEnabledWithSameValueDoesNothing()
    {
        QApplication::processEvents();
        paints.count = 0;
        Enter(btn);
        QCOMPARE(Shown(*btn), kOver);
        const int afterEnter = paints.count;
        btn->SetEnabled(true);
        QApplication::processEvents();
        QCOMPARE(paints.count, afterEnter);
        QCOMPARE(Shown(*btn), kOver);

        // A real change repaints before the call returns.
        btn->SetEnabled(false);
        QCOMPARE(paints.count, afterEnter + 1);
        btn->SetEnabled(false);
        QApplication::processEvents();
        QCOMPARE(paints.count, afterEnter + 1);
    }

    void settingLooksShowsTheCurrentStateLook()
    {
        btn->SetNormalButton(Solid(Qt::yellow));
        QCOMPARE(Shown(*btn), QColor(Qt::yellow));
        btn->SetDisableButton(Solid(Qt::cyan));
        QCOMPARE(Shown(*btn), QColor(Qt::yellow));
        btn->SetOverButton(Solid(Qt::magenta));
        QCOMPARE(Shown(*btn), QColor(Qt::yellow));
    }

    void missingSkinLeavesEmptyLooks()
    {
        btn->LoadSkin(QStringLiteral("no_such_picture"));
        QVERIFY(btn->Picture().isNull());
        QTest::mouseClick(btn, Qt::LeftButton, {}, QPoint(5, 5));
        btn->SetEnabled(false);
        QVERIFY(btn->Picture().isNull());
    }

    void skinHoldsEveryLookAtItsSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("hasDisabled");
        for (const char* n : {"side_kupony", "side_statystyki", "side_wykresy", "side_ustawienia"})
            QTest::newRow(n) << QString::fromLatin1(n) << QSize(97, 82) << true;
        for (const char* n : {"tab_koszta", "tab_statkupony", "tab_wykkupony", "tab_wykmecze",
                              "tab_wykzyski", "tab_wyktrafnosc"})
            QTest::newRow(n) << QString::fromLatin1(n) << QSize(145, 33) << true;
        QTest::newRow("close") << QStringLiteral("close") << QSize(13, 15) << false;
        QTest::newRow("editor_close") << QStringLiteral("editor_close") << QSize(13, 15) << false;
        QTest::newRow("minimize") << QStringLiteral("minimize") << QSize(20, 13) << false;
    }

    void skinHoldsEveryLookAtItsSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(bool, hasDisabled);
        InitSkinResources();
        for (const char* look : {"_normal", "_over", "_down", "_disabled"}) {
            const QPixmap pm(QStringLiteral(":/skin/") + name + QLatin1String(look) + QStringLiteral(".png"));
            if (!hasDisabled && QLatin1String(look) == QLatin1String("_disabled")) {
                QVERIFY(pm.isNull());
                continue;
            }
            QVERIFY2(!pm.isNull(), qPrintable(name + QLatin1String(look)));
            QCOMPARE(pm.size(), size);
            QVERIFY(pm.hasAlphaChannel());
        }
        // A press shows no change; hovering does.
        const QString base = QStringLiteral(":/skin/") + name;
        const QImage normal = QImage(base + QStringLiteral("_normal.png")).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(QImage(base + QStringLiteral("_down.png")).convertToFormat(QImage::Format_ARGB32), normal);
        QVERIFY(QImage(base + QStringLiteral("_over.png")).convertToFormat(QImage::Format_ARGB32) != normal);
        btn->LoadSkin(name);
        QCOMPARE(btn->Picture().size(), size);
        QTest::mousePress(btn, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(btn->Picture().toImage().convertToFormat(QImage::Format_ARGB32), normal);
        QTest::mouseRelease(btn, Qt::LeftButton, {}, QPoint(5, 5));
    }

    void drawsTheShownPicture()
    {
        const QImage shot = window->grab(btn->geometry()).toImage();
        QCOMPARE(shot.pixelColor(20, 15), kNormal);
        btn->SetEnabled(false);
        QCOMPARE(window->grab(btn->geometry()).toImage().pixelColor(20, 15), kDisable);
    }
};

QTEST_MAIN(TestImgButton)
#include "test_controls_imgbutton.moc"
