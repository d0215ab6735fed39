// The windows' one label and one button.
#include <QPushButton>
#include <QtTest>

#include "Widgets.h"

class PlatformWidgetsTest : public QObject
{
    Q_OBJECT

    static QFont Bold()
    {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(12);
        f.setBold(true);
        return f;
    }

private slots:
    // Placed by where it starts, a label follows its text both ways.
    void labelFollowsItsText()
    {
        QWidget page;
        page.resize(640, 400);
        TLabel* l = MakeLabel(&page, QStringLiteral("0,00 zł"), 526, 240, Bold(), QColor(0, 128, 192),
                              QStringLiteral("lblKurs"));
        QCOMPARE(l->objectName(), QStringLiteral("lblKurs"));
        QCOMPARE(l->palette().color(QPalette::WindowText), QColor(0, 128, 192));
        QCOMPARE(l->font().pixelSize(), 12);
        const int shortWidth = l->width();
        QVERIFY(shortWidth >= l->sizeHint().width());
        l->setText(QStringLiteral("12 345 678 901,23 zł"));
        QCOMPARE(l->pos(), QPoint(526, 240));
        QVERIFY(l->width() > shortWidth);
        QVERIFY(l->width() >= l->sizeHint().width());
        QVERIFY(l->height() >= l->sizeHint().height());
        l->setText(QStringLiteral("1"));
        QVERIFY(l->width() < shortWidth);
        QCOMPARE(l->pos(), QPoint(526, 240));
        // A larger font, a larger label.
        const int smallWidth = l->width();
        QFont big = Bold();
        big.setPixelSize(30);
        l->setFont(big);
        QVERIFY(l->width() > smallWidth);
        QVERIFY(l->width() >= l->sizeHint().width());
    }

    // A label given a box keeps it whatever its text.
    void labelInABoxKeepsTheBox()
    {
        QWidget page;
        TLabel* l = MakeLabel(&page, QStringLiteral("Wygrana:"), QRect(10, 34, 190, 16), Bold(), Qt::black,
                              Qt::AlignRight);
        QCOMPARE(l->geometry(), QRect(10, 34, 190, 16));
        QCOMPARE(l->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        l->setText(QStringLiteral("x"));
        QCOMPARE(l->geometry(), QRect(10, 34, 190, 16));
        l->SetAutoSize(true);
        QCOMPARE(l->size(), l->sizeHint());
    }

    void button()
    {
        QWidget page;
        QPushButton* b = MakeButton(&page, QStringLiteral("btnAdd"), QStringLiteral("Dodaj"), 523, 24, 117, 28);
        QCOMPARE(b->parentWidget(), &page);
        QCOMPARE(b->objectName(), QStringLiteral("btnAdd"));
        QCOMPARE(b->text(), QStringLiteral("Dodaj"));
        QCOMPARE(b->geometry(), QRect(523, 24, 117, 28));
    }
};

QTEST_MAIN(PlatformWidgetsTest)
#include "test_platform_widgets.moc"
