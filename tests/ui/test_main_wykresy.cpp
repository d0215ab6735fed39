// The charts page: which chart is refilled when, and what it shows.
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineSeries>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>

#include "AppGlobals.h"
#include "Dialogs.h"
#include "ImgButton.h"
#include "Main.h"
#include "Update.h"
#include "WykresyPage.h"

#include "DialogScript.h"
#include "KuponBuilder.h"
#include "MainFixture.h"

namespace {

TKupon MakeKupon(const QDate& day, TStatus status, int trafione, int nietrafione)
{
    TKupon k = EmptyKupon();
    k.DataKuponu = DateToDateTime(day) + 0.75;
    k.Status = status;
    k.MeczeTrafione = trafione;
    k.MeczeNietrafione = nietrafione;
    k.Stawka = Currency::FromInt(10).raw;
    k.Kurs = Currency::FromRaw(25000).raw;
    k.Podatek = Currency::FromInt(10).raw;
    k.IloscMeczy = trafione + nietrafione;
    return k;
}

QList<qreal> Values(QBarSet* set)
{
    QList<qreal> v;
    for (int i = 0; i < set->count(); ++i)
        v << set->at(i);
    return v;
}

QList<qreal> Values(QLineSeries* s)
{
    QList<qreal> v;
    for (const QPointF& p : s->points())
        v << p.y();
    return v;
}

QCategoryAxis* ValueAxis(QChartView* view)
{
    return qobject_cast<QCategoryAxis*>(view->chart()->axes(Qt::Vertical).value(0));
}

// The labels of the value axis with the values they stand at.
QStringList AxisLabels(QChartView* view)
{
    QStringList labels;
    if (QCategoryAxis* y = ValueAxis(view))
        labels = y->categoriesLabels();
    return labels;
}

QList<qreal> Month(int m, qreal value)
{
    QList<qreal> v(12, 0.0);
    v[m - 1] = value;
    return v;
}

}  // namespace

class WykresyTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmMain> m_main;
    QList<Dlg::Call> m_calls;

    TWykresyPage* page() { return m_main->pWykresy; }
    void Click(QWidget* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5)); }
    void Add(const TKupon& k) { KuponManager->Model()->InsertTop(k); }

private slots:
    void initTestCase()
    {
        // A new profile checks for updates: keep that check on this machine.
        TUpdate::SetServerForTesting(QStringLiteral("127.0.0.1:9"));
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        Dlg::SetResponder(RecordAndAnswerAlways(m_calls, QVariant(int(Dlg::IDNO))));
    }
    void init()
    {
        SetTodayForTesting(QDate(2010, 6, 15));
        UseTempAppPath(m_dir);
        QVERIFY(OpenMain(m_main));
        m_calls.clear();
    }
    void cleanup()
    {
        m_main.reset();
        SetTodayForTesting(QDate());
    }

    void startState()
    {
        TWykresyPage* p = page();
        QCOMPARE(p->geometry(), QRect(130, 171, 640, 404));
        QVERIFY(!p->isVisible());
        QCOMPARE(p->cbRokKupony->count(), 11);
        QCOMPARE(p->cbRokKupony->currentText(), QStringLiteral("2010"));
        QVERIFY(!p->pWykKupony->isHidden());
        QVERIFY(p->pWykMecze->isHidden() && p->pWykZyski->isHidden() && p->pWykTrafnosc->isHidden());
        QCOMPARE(p->TrafioneK->count(), 0);
        QCOMPARE(p->Zyski->count(), 0);
        QCOMPARE(p->Chart1->chart()->title(), QStringLiteral("Wykres postawionych kuponów"));
        QCOMPARE(p->TrafnoscK->name(), QStringLiteral("Trafność kuponów"));
        QCOMPARE(p->NietrafioneM->color(), QColor(255, 74, 74));
        QCOMPARE(p->Straty->pen().color(), QColor(255, 0, 0));
        QCOMPARE(p->Chart1->chart()->legend()->alignment(), Qt::AlignBottom);
        // The value axes: a currency suffix on the profits, "%" on the hit rates.
        QCategoryAxis* y3 = ValueAxis(p->Chart3);
        QCategoryAxis* y4 = ValueAxis(p->Chart4);
        QVERIFY(y3 && y4);
        QVERIFY(!y3->categoriesLabels().isEmpty() && !y4->categoriesLabels().isEmpty());
        for (const QString& l : y3->categoriesLabels())
            QVERIFY2(l.endsWith(QStringLiteral(" zł")), qPrintable(l));
        for (const QString& l : y4->categoriesLabels())
            QVERIFY2(l.endsWith(QStringLiteral("%")), qPrintable(l));
    }

    void valueAxesGroupThousandsAsAmountsDo()
    {
        // A month with 1 800 zł of profit and 2 500 zł of losses; 1 500 coupons won.
        TKupon won = MakeKupon(QDate(2010, 3, 1), stTrafiony, 1500, 0);
        won.Stawka = Currency::FromInt(1000).raw;
        won.Kurs = Currency::FromInt(3).raw;
        won.Podatek = Currency::FromInt(10).raw;   // tax on the profit: 2 000 less 10 %
        Add(won);
        TKupon lost = MakeKupon(QDate(2010, 3, 2), stNietrafiony, 0, 0);
        lost.Stawka = Currency::FromInt(2500).raw;
        Add(lost);
        TKupon free = MakeKupon(QDate(2010, 4, 1), stTrafiony, 0, 0);
        free.Stawka = 0;   // won, but worth nothing on the profit chart
        for (int i = 0; i < 1500; ++i)
            Add(free);
        m_main->FTypPodatku = 0;
        Click(m_main->btnWykresy);
        Click(m_main->btnWykZyski);
        QCOMPARE(Values(page()->Zyski)[2], 1800.0);

        const QString g = QLocale().groupSeparator();
        const QString grouped = QStringLiteral("1") + g + QStringLiteral("000 zł");
        const QStringList profit = AxisLabels(page()->Chart3);
        QVERIFY2(profit.contains(grouped), qPrintable(profit.join(" | ")));
        QVERIFY2(profit.contains(QStringLiteral("0 zł")), qPrintable(profit.join(" | ")));
        // Every label reads as an amount of the program does, without its two decimals.
        const QRegularExpression amount(QStringLiteral("^-?\\d{1,3}(%1\\d{3})*(,\\d{1,3})? zł$").arg(g));
        for (const QString& l : profit)
            QVERIFY2(amount.match(l).hasMatch(), qPrintable(l));
        // The count charts group as well; the hit rates are whole percentages.
        Click(m_main->btnWykKupony);
        const QStringList counts = AxisLabels(page()->Chart1);
        QVERIFY2(counts.contains(QStringLiteral("1") + g + QStringLiteral("000")), qPrintable(counts.join(" | ")));
        Click(m_main->btnWykTrafnosc);
        QCOMPARE(AxisLabels(page()->Chart4),
                 QStringList({"0%", "20%", "40%", "60%", "80%", "100%"}));
        QCOMPARE(ValueAxis(page()->Chart4)->endValue(QStringLiteral("100%")), 100.0);

        // Axis labels and titles as legible as the statistics page's 12-pixel texts.
        for (QChartView* v : {page()->Chart1, page()->Chart2, page()->Chart3, page()->Chart4}) {
            QVERIFY(v->chart()->titleFont().pixelSize() >= 12);
            for (QAbstractAxis* a : v->chart()->axes())
                QVERIFY2(a->labelsFont().pixelSize() >= 12, qPrintable(v->objectName()));
        }
    }

    void openingFillsOnlyTheActiveChart()
    {
        Add(MakeKupon(QDate(2010, 3, 1), stTrafiony, 2, 0));
        Click(m_main->btnWykresy);
        QVERIFY(page()->isVisible());
        QCOMPARE(Values(page()->TrafioneK), Month(3, 1));
        QCOMPARE(Values(page()->NietrafioneK), Month(3, 0));
        QCOMPARE(page()->TrafioneM->count(), 0);
        QCOMPARE(page()->Zyski->count(), 0);
        QCOMPARE(page()->TrafnoscK->count(), 0);
        QCOMPARE(m_calls.size(), 0);
    }

    void tabButtonFillsAndShowsItsChart()
    {
        Add(MakeKupon(QDate(2010, 5, 2), stNietrafiony, 1, 2));
        Add(MakeKupon(QDate(2010, 5, 9), stTrafiony, 3, 0));
        m_main->FTypPodatku = 0;   // tax on the profit
        Click(m_main->btnWykresy);
        struct Row { TImgButton* button; QWidget* sub; };
        const Row rows[] = {{m_main->btnWykKupony, page()->pWykKupony},
                            {m_main->btnWykMecze, page()->pWykMecze},
                            {m_main->btnWykZyski, page()->pWykZyski},
                            {m_main->btnWykTrafnosc, page()->pWykTrafnosc}};
        for (int n : {1, 2, 3, 0}) {
            Click(rows[n].button);
            for (int i = 0; i < 4; ++i) {
                QCOMPARE(rows[i].sub->isVisible(), i == n);
                QCOMPARE(rows[i].button->Enabled(), i != n);
            }
        }
        QCOMPARE(Values(page()->TrafioneM), Month(5, 4));
        QCOMPARE(Values(page()->NietrafioneM), Month(5, 2));
        QCOMPARE(Values(page()->Zyski), Month(5, 13.5));
        QCOMPARE(Values(page()->Straty), Month(5, 10));
        QCOMPARE(Values(page()->TrafnoscK), Month(5, 50));
        QCOMPARE(Values(page()->TrafnoscM), Month(5, double(4.0L / 6.0L * 100.0L)));
        QCOMPARE(page()->Zyski->count(), 12);
    }

    void profitFollowsTheTaxType()
    {
        Add(MakeKupon(QDate(2010, 2, 1), stTrafiony, 1, 0));
        Click(m_main->btnWykresy);
        m_main->FTypPodatku = 0;
        Click(m_main->btnWykZyski);
        QCOMPARE(Values(page()->Zyski), Month(2, 13.5));
        // The type in force at the fill counts: a year chosen again refills under the new one.
        m_main->FTypPodatku = 1;
        QTest::keyClick(page()->cbRokZyski, Qt::Key_Up);
        QTest::keyClick(page()->cbRokZyski, Qt::Key_Down);
        QCOMPARE(page()->cbRokZyski->currentText(), QStringLiteral("2010"));
        QCOMPARE(Values(page()->Zyski), Month(2, 12.5));
    }

    void choosingAYearRefillsOnlyThatChart()
    {
        Add(MakeKupon(QDate(2009, 7, 1), stTrafiony, 1, 1));
        Add(MakeKupon(QDate(2010, 7, 1), stNietrafiony, 0, 1));
        Click(m_main->btnWykresy);
        for (TImgButton* b : {m_main->btnWykMecze, m_main->btnWykZyski, m_main->btnWykTrafnosc,
                              m_main->btnWykKupony})
            Click(b);
        // A new coupon that no chart shows yet.
        Add(MakeKupon(QDate(2009, 7, 2), stNietrafiony, 0, 5));
        const QList<qreal> kupony = Values(page()->TrafioneK), zyski = Values(page()->Zyski),
                           trafnosc = Values(page()->TrafnoscM);
        // The user picks 2009 in the matches' year box (hidden chart: the box keeps working).
        page()->cbRokMecze->setFocus();
        QTest::keyClick(page()->cbRokMecze, Qt::Key_Up);
        QCOMPARE(page()->cbRokMecze->currentText(), QStringLiteral("2009"));
        QCOMPARE(Values(page()->TrafioneM), Month(7, 1));
        QCOMPARE(Values(page()->NietrafioneM), Month(7, 6));
        auto* x = qobject_cast<QBarCategoryAxis*>(page()->Chart2->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(x);
        QCOMPARE(x->categories().first(), QStringLiteral("1.2009"));
        QCOMPARE(x->categories().last(), QStringLiteral("12.2009"));
        QCOMPARE(Values(page()->TrafioneK), kupony);
        QCOMPARE(Values(page()->Zyski), zyski);
        QCOMPARE(Values(page()->TrafnoscM), trafnosc);
        QCOMPARE(page()->cbRokKupony->currentText(), QStringLiteral("2010"));
        QVERIFY(page()->pWykKupony->isVisible());
    }

    void activeChartsOwnButtonDoesNothing()
    {
        Click(m_main->btnWykresy);
        QCOMPARE(Values(page()->TrafioneK), QList<qreal>(12, 0.0));
        Add(MakeKupon(QDate(2010, 1, 1), stTrafiony, 1, 0));
        Click(m_main->btnWykKupony);
        QCOMPARE(Values(page()->TrafioneK), QList<qreal>(12, 0.0));
        QVERIFY(page()->pWykKupony->isVisible());
        // Opening the page again refills it.
        Click(m_main->btnKupony);
        Click(m_main->btnWykresy);
        QCOMPARE(Values(page()->TrafioneK), Month(1, 1));
    }

    void refreshShownRefillsTheActiveChartOnly()
    {
        Click(m_main->btnWykresy);
        Click(m_main->btnWykTrafnosc);
        Add(MakeKupon(QDate(2010, 12, 31), stTrafiony, 1, 1));
        page()->RefreshShown();
        QCOMPARE(Values(page()->TrafnoscK), Month(12, 100));
        QCOMPARE(Values(page()->TrafnoscM), Month(12, 50));
        QCOMPARE(Values(page()->TrafioneK), QList<qreal>(12, 0.0));   // filled once, before the coupon
    }

    void yearBoxWithoutYearShowsTheFailureAndKeepsTheChart()
    {
        Add(MakeKupon(QDate(2010, 4, 4), stTrafiony, 2, 1));
        Click(m_main->btnWykresy);
        Click(m_main->btnWykMecze);
        const QList<qreal> before = Values(page()->TrafioneM);
        page()->cbRokMecze->clear();
        page()->cbRokZyski->clear();
        Click(m_main->btnWykKupony);
        Click(m_main->btnWykMecze);   // the matches chart is refilled: fails
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].text, QStringLiteral("'-01-01' is not a valid date"));
        QCOMPARE(m_calls[0].flags, Dlg::MB_OK | Dlg::MB_ICONSTOP);
        QCOMPARE(Values(page()->TrafioneM), before);
        // The button's handler stopped before switching.
        QVERIFY(page()->pWykKupony->isVisible());
        QVERIFY(!m_main->btnWykKupony->Enabled());
        Click(m_main->btnWykZyski);
        QCOMPARE(m_calls.size(), 2);
        QCOMPARE(page()->Zyski->count(), 0);
        QVERIFY(page()->pWykKupony->isVisible());
    }
    void profileSwitchWhileTheChartsAreOpenRefillsTheActiveChart()
    {
        // Two profiles on disk, each with one coupon of its own.
        m_main.reset();
        const QString data = AppPath + QStringLiteral("Dane/");
        auto write = [](const QString& path, const QByteArray& bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        for (const char* name : {"Gracz", "Drugi"})
            QVERIFY(QDir().mkpath(data + name));
        write(data + "profile.dat", "Gracz\r\nGracz\r\nDrugi\r\n");
        write(data + "Gracz/ustawienia.ini", QuietSettings(0));
        write(data + "Drugi/ustawienia.ini", QuietSettings(0));
        write(data + "Gracz/kupony.dat", KuponBytes({MakeKupon(QDate(2010, 3, 1), stTrafiony, 2, 0)}));
        write(data + "Drugi/kupony.dat", KuponBytes({MakeKupon(QDate(2010, 8, 1), stNietrafiony, 1, 3)}));
        QVERIFY(OpenMain(m_main));
        m_calls.clear();

        Click(m_main->btnWykresy);
        Click(m_main->btnWykMecze);
        QCOMPARE(Values(page()->TrafioneM), Month(3, 2));
        const QList<qreal> kupony = Values(page()->TrafioneK);
        // The user picks the second profile.
        m_main->cbProfil->setFocus();
        QTest::keyClick(m_main->cbProfil, Qt::Key_Down);
        QCOMPARE(CurrentProfile, QStringLiteral("Drugi"));
        QCOMPARE(Values(page()->TrafioneM), Month(8, 1));
        QCOMPARE(Values(page()->NietrafioneM), Month(8, 3));
        QVERIFY(page()->pWykMecze->isVisible());
        QCOMPARE(Values(page()->TrafioneK), kupony);   // only the active chart
        QCOMPARE(MessageTexts(m_calls), QStringList());

        // With the charts page closed, a switch refills nothing.
        Click(m_main->btnKupony);
        m_main->cbProfil->setFocus();
        QTest::keyClick(m_main->cbProfil, Qt::Key_Up);
        QCOMPARE(CurrentProfile, QStringLiteral("Gracz"));
        QCOMPARE(Values(page()->TrafioneM), Month(8, 1));
    }
};

QTEST_MAIN(WykresyTest)
#include "test_main_wykresy.moc"
