// The coupons page with the real main window: selection, statuses, results,
// deletion and the row colours.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

#include "AppGlobals.h"
#include "Dialogs.h"
#include "KuponManagerU.h"
#include "KuponyPage.h"
#include "ListView.h"
#include "Main.h"
#include "Update.h"
#include "Picture.h"
#include "Win1250.h"

#include "DialogScript.h"
#include "FileTree.h"
#include "KuponBuilder.h"
#include "MainFixture.h"
#include "StatystykiPage.h"

namespace {

TKupon MakeKupon(const QString& bukmacher, const QString& stawka, const QString& kurs,
                 const QString& podatek, TStatus status, const QList<TStatus>& mecze = {})
{
    TKupon k = NewKupon(Today(), bukmacher);
    Currency c;
    TryStrToCurr(stawka, c);
    k.Stawka = c.raw;
    TryStrToCurr(kurs, c);
    k.Kurs = c.raw;
    TryStrToCurr(podatek, c);
    k.Podatek = c.raw;
    k.Status = status;
    for (int i = 0; i < mecze.size(); ++i)
        AddMecz(k, QStringLiteral("Mecz %1").arg(i + 1), QStringLiteral("1"), Currency::FromInt(2).raw, mecze[i]);
    return k;
}

} // namespace

class KuponyPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmMain> m_main;
    QList<Dlg::Call> m_calls;
    QList<QVariant> m_answers;

    TKuponyPage* page() { return m_main->pKupony; }

    // A main window over a profile "Gracz" holding these coupons, newest first.
    void Open(const QList<TKupon>& kupony, int typPodatku = 0)
    {
        m_main.reset();
        UseTempAppPath(m_dir);
        QVERIFY(WriteFileBytes(AppPath + "Dane/Gracz/kupony.dat", KuponBytes(kupony)));
        QVERIFY(WriteFileBytes(AppPath + "Dane/Gracz/ustawienia.ini", QuietSettings(typPodatku)));
        QVERIFY(OpenMain(m_main));
    }

    QPoint KuponRow(int row)
    {
        return page()->lvKupony->visualRect(page()->lvKupony->model()->index(row, 1)).center();
    }
    QPoint MeczRow(int row)
    {
        return page()->lvMecze->visualRect(page()->lvMecze->model()->index(row, 1)).center();
    }
    void ClickKupon(int row, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(page()->lvKupony->viewport(), Qt::LeftButton, mods, KuponRow(row));
    }
    void ClickMecz(int row)
    {
        QTest::mouseClick(page()->lvMecze->viewport(), Qt::LeftButton, {}, MeczRow(row));
    }
    // Picks an entry of a status box as a user does: open it, move, Enter.
    void Pick(QComboBox* cb, int index)
    {
        cb->setFocus();
        const int steps = index - cb->currentIndex();
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(cb, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }

private slots:
    void initTestCase()
    {
        // A new profile checks for updates: keep that check on this machine.
        TUpdate::SetServerForTesting(QStringLiteral("127.0.0.1:9"));
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        SetTodayForTesting(QDate(2026, 5, 15));
        Dlg::SetResponder(RecordAndAnswer(m_calls, m_answers));
    }
    void init()
    {
        m_calls.clear();
        m_answers.clear();
    }
    void cleanup() { m_main.reset(); }

    void startState()
    {
        Open({MakeKupon("A", "10", "2.5", "10", stTrafiony, {stTrafiony})});
        QVERIFY(page()->btnAdd->isEnabled());
        QVERIFY(!page()->btnDel->isEnabled());
        QVERIFY(!page()->btnEdit->isEnabled());
        QVERIFY(!page()->btnDuplikat->isEnabled());
        QVERIFY(!page()->btnWynik->isEnabled());
        QVERIFY(!page()->cbKStatus->isEnabled());
        QVERIFY(!page()->cbMStatus->isEnabled());
        QCOMPARE(page()->cbKStatus->currentText(), QStringLiteral("Nierozstrzygnięty"));
        QCOMPARE(page()->lblKurs->text(), QStringLiteral("0,00"));
        QCOMPARE(page()->lblMozliwyZysk->text(), QStringLiteral("0,00 zł"));
        QCOMPARE(page()->lblMozliwaWygrana->text(), QStringLiteral("0,00 zł"));
        QCOMPARE(page()->lvKupony->RowCount(), 1);
    }

    void selectingACouponShowsIt_data()
    {
        QTest::addColumn<QString>("stawka");
        QTest::addColumn<QString>("kurs");
        QTest::addColumn<QString>("podatek");
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("lblKurs");
        QTest::addColumn<QString>("wygrana");
        QTest::addColumn<QString>("zysk");
        QTest::newRow("profit tax") << "10" << "2,5" << "10" << 0 << "2,50" << "25,00 zł" << "13,50 zł";
        QTest::newRow("winnings tax") << "10" << "2,5" << "10" << 1 << "2,50" << "25,00 zł" << "12,50 zł";
        QTest::newRow("odds 3.1939") << "10" << "3,1939" << "0" << 0 << "3,19" << "31,94 zł" << "21,94 zł";
        QTest::newRow("win 4.5627") << "3" << "1,5209" << "0" << 0 << "1,52" << "4,56 zł" << "1,56 zł";
    }
    void selectingACouponShowsIt()
    {
        QFETCH(QString, stawka);
        QFETCH(QString, kurs);
        QFETCH(QString, podatek);
        QFETCH(int, typ);
        QFETCH(QString, lblKurs);
        QFETCH(QString, wygrana);
        QFETCH(QString, zysk);
        Open({MakeKupon("A", stawka, kurs, podatek, stNietrafiony, {stTrafiony, stNietrafiony})}, typ);
        ClickKupon(0);
        QCOMPARE(page()->lblKurs->text(), lblKurs);
        QCOMPARE(page()->lblMozliwaWygrana->text(), wygrana);
        QCOMPARE(page()->lblMozliwyZysk->text(), zysk);
        QCOMPARE(page()->cbKStatus->currentIndex(), 2);
        QVERIFY(page()->btnDel->isEnabled() && page()->btnEdit->isEnabled()
                && page()->btnDuplikat->isEnabled() && page()->cbKStatus->isEnabled());
        QCOMPARE(page()->MeczeModel()->Count(), 2);
        QCOMPARE(page()->MeczeModel()->Cell(1, 1), QStringLiteral("Mecz 2"));
        QCOMPARE(page()->MeczeModel()->Cell(1, 4), QStringLiteral("2,00"));
    }

    // The three values start where they are laid out and grow with their text,
    // within the page.
    void valueLabelsFitTheirText()
    {
        Open({MakeKupon("A", "12345678901,23", "1", "0", stTrafiony, {stTrafiony}),
              MakeKupon("B", "1", "1,5", "0", stTrafiony, {stTrafiony})});
        const QList<QPair<QLabel*, QPoint>> values{{page()->lblKurs, {526, 240}},
                                                   {page()->lblMozliwaWygrana, {526, 285}},
                                                   {page()->lblMozliwyZysk, {526, 331}}};
        for (int row : {-1, 0, 1}) {
            if (row >= 0)
                ClickKupon(row);
            for (const auto& [l, at] : values) {
                QCOMPARE(l->pos(), at);
                QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
                QVERIFY2(l->height() >= l->sizeHint().height(), qPrintable(l->text()));
                QVERIFY2(l->geometry().right() < page()->width(), qPrintable(l->text()));
            }
        }
        ClickKupon(0);
        Currency win;
        QVERIFY(TryStrToCurr(QStringLiteral("12345678901,23"), win));
        QCOMPARE(page()->lblMozliwaWygrana->text(), CurrToCurrencyStr(win));
        QVERIFY(page()->lblMozliwaWygrana->width() > 108);
    }

    // Amounts too wide for the room beside the lists are shown whole in a
    // smaller type, inside the page; the next short amount is back in the
    // page's own type.
    void longValuesStayWholeInsideThePage_data()
    {
        QTest::addColumn<qint64>("stawka");
        QTest::addColumn<qint64>("kurs");
        QTest::addColumn<QString>("wygrana");
        QTest::newRow("typed stake") << qint64(1234567890123450000) << qint64(18000)
                                     << "222 222 220 222 221,00 zł";
        QTest::newRow("lowest stake") << qint64(INT64_MIN) << qint64(10000) << "-922 337 203 685 477,58 zł";
        QTest::newRow("highest odds") << qint64(10000) << qint64(INT64_MAX) << "922 337 203 685 477,58 zł";
    }
    void longValuesStayWholeInsideThePage()
    {
        QFETCH(qint64, stawka);
        QFETCH(qint64, kurs);
        QFETCH(QString, wygrana);
        TKupon big = MakeKupon("A", "1", "1", "0", stNierozstrzygniety, {stNierozstrzygniety});
        big.Stawka = stawka;
        big.Kurs = kurs;
        Open({big, MakeKupon("B", "1", "1,5", "0", stTrafiony, {stTrafiony})});
        const QFont pageFont = page()->lblKurs->font();
        ClickKupon(0);
        QCOMPARE(page()->lblMozliwaWygrana->text().replace(QChar(0xA0), ' '), wygrana);
        for (QLabel* l : {page()->lblKurs, page()->lblMozliwaWygrana, page()->lblMozliwyZysk}) {
            const QString what = l->objectName() + " " + l->text();
            QVERIFY2(l->geometry().right() < page()->width(), qPrintable(what));
            QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text()), qPrintable(what));
            QVERIFY2(QFontInfo(l->font()).pixelSize() >= 8, qPrintable(what));
            QVERIFY2(l->font().bold(), qPrintable(what));
        }
        ClickKupon(1);
        for (QLabel* l : {page()->lblKurs, page()->lblMozliwaWygrana, page()->lblMozliwyZysk})
            QCOMPARE(l->font(), pageFont);
    }

    void twoSelectedCouponsOfferOnlyDeletion()
    {
        Open({MakeKupon("A", "1", "2", "0", stTrafiony, {stTrafiony}),
              MakeKupon("B", "2", "2", "0", stTrafiony, {stTrafiony, stTrafiony})});
        ClickKupon(1);
        ClickKupon(0, Qt::ControlModifier);
        QVERIFY(page()->btnDel->isEnabled());
        QVERIFY(!page()->btnEdit->isEnabled());
        QVERIFY(!page()->btnDuplikat->isEnabled());
        QVERIFY(!page()->cbKStatus->isEnabled());
        QCOMPARE(page()->MeczeModel()->Count(), 1);   // the upper coupon
        // Taking one out again leaves one coupon, shown as after its selection.
        ClickKupon(0, Qt::ControlModifier);
        QVERIFY(page()->btnEdit->isEnabled());
        QVERIFY(page()->btnDel->isEnabled());
        QCOMPARE(page()->MeczeModel()->Count(), 2);
    }

    void matchStatusChangeMovesOneMatch()
    {
        Open({MakeKupon("A", "10", "2", "0", stNierozstrzygniety, {stNierozstrzygniety, stTrafiony})});
        ClickKupon(0);
        ClickMecz(0);
        QVERIFY(page()->cbMStatus->isEnabled());
        QCOMPARE(page()->cbMStatus->currentIndex(), 1);
        const TStatystyka before = KuponManager->StatMecze;
        Pick(page()->cbMStatus, 0);
        const TKupon& k = KuponManager->Model()->At(0);
        QCOMPARE(k.Mecze[0].Status, TStatus(stTrafiony));
        QCOMPARE(k.MeczeTrafione, 2);
        QCOMPARE(k.MeczeNierozstrzygniete, 0);
        QCOMPARE(k.Status, TStatus(stNierozstrzygniety));
        QCOMPARE(KuponManager->StatMecze.Trafione, before.Trafione + 1);
        QCOMPARE(KuponManager->StatMecze.Nierozstrzygniete, before.Nierozstrzygniete - 1);
        QFile f(AppPath + "Dane/Gracz/kupony.dat");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(bytes.size(), 1640);
        QCOMPARE(quint8(bytes[200 + 112]), quint8(stTrafiony));
    }

    void couponStatusChangeRebooksTheCoupon()
    {
        Open({MakeKupon("A", "10", "2", "0", stNierozstrzygniety, {stNierozstrzygniety})});
        ClickKupon(0);
        const TKoszta before = KuponManager->Koszta;
        const TStatystyka counts = KuponManager->StatKupony;
        Pick(page()->cbKStatus, 2);
        QCOMPARE(KuponManager->Model()->At(0).Status, TStatus(stNietrafiony));
        QCOMPARE(KuponManager->StatKupony.Nietrafione, counts.Nietrafione + 1);
        QCOMPARE(KuponManager->StatKupony.Nierozstrzygniete, counts.Nierozstrzygniete - 1);
        QCOMPARE(KuponManager->Koszta.Straty, before.Straty + Currency::FromInt(10).raw);
    }

    void matchResults_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("tooLong");
        QTest::newRow("ten characters") << QVariant(QStringLiteral("1234567890")) << "1234567890" << false;
        QTest::newRow("eleven characters") << QVariant(QStringLiteral("12345678901")) << "" << true;
        QTest::newRow("empty") << QVariant(QString()) << "" << false;
        QTest::newRow("cancel") << QVariant() << "" << false;
        QTest::newRow("spaces kept") << QVariant(QStringLiteral(" 2:1 ")) << " 2:1 " << false;
        // The list shows the stored text, not the typed one.
        QTest::newRow("outside the code page") << QVariant(QStringLiteral("2→1")) << "2?1" << false;
        QTest::newRow("beyond the basic plane") << QVariant(QStringLiteral("1\U0001F600\U0001F600:0")) << "1??:0" << false;
    }
    void matchResults()
    {
        QFETCH(QVariant, answer);
        QFETCH(QString, stored);
        QFETCH(bool, tooLong);
        Open({MakeKupon("A", "10", "2", "0", stNierozstrzygniety, {stNierozstrzygniety})});
        ClickKupon(0);
        // A double click on the match opens the same question as the button.
        m_answers << answer;
        ClickMecz(0);
        QVERIFY(page()->btnWynik->isEnabled());
        QTest::mouseDClick(page()->lvMecze->viewport(), Qt::LeftButton, {}, MeczRow(0));
        QVERIFY(!m_calls.isEmpty());
        QCOMPARE(m_calls.first().kind, QStringLiteral("input"));
        QCOMPARE(m_calls.first().caption, QStringLiteral("Wynik meczu"));
        QCOMPARE(m_calls.first().text, QStringLiteral("Wprowadź wynik meczu:"));
        QCOMPARE(m_calls.first().value, QString());
        QCOMPARE(MeczWynik(KuponManager->Model()->At(0).Mecze[0]), stored);
        QCOMPARE(page()->MeczeModel()->Cell(0, 3), stored);
        // Selected anew, the coupon shows the same.
        ClickKupon(0, Qt::ControlModifier);
        ClickKupon(0);
        QCOMPARE(page()->MeczeModel()->Cell(0, 3), stored);
        if (tooLong) {
            QCOMPARE(m_calls.size(), 2);
            QCOMPARE(m_calls[1].text, QStringLiteral("Zbyt długi wynik!"));
            QCOMPARE(m_calls[1].caption, QStringLiteral("Informacja"));
            QCOMPARE(m_calls[1].flags, int(Dlg::MB_ICONINFORMATION));
        } else {
            QCOMPARE(m_calls.size(), 1);
        }
    }

    void deletingThreeOfFive()
    {
        QList<TKupon> five;
        for (int i = 0; i < 5; ++i)
            five << MakeKupon(QString("B%1").arg(i), QString::number(i + 1), "2", "0", stNietrafiony);
        Open(five);
        ClickKupon(0);
        ClickKupon(2, Qt::ControlModifier);
        ClickKupon(4, Qt::ControlModifier);
        const int lostBefore = KuponManager->StatKupony.Nietrafione;
        QTest::mouseClick(page()->btnDel, Qt::LeftButton);
        QCOMPARE(page()->lvKupony->RowCount(), 2);
        QCOMPARE(KuponBukmacher(KuponManager->Model()->At(0)), QStringLiteral("B1"));
        QCOMPARE(KuponBukmacher(KuponManager->Model()->At(1)), QStringLiteral("B3"));
        QCOMPARE(KuponManager->Model()->data(KuponManager->Model()->index(1, 0)).toString(), QStringLiteral("2"));
        QCOMPARE(KuponManager->StatKupony.Nietrafione, lostBefore - 3);
        QFile f(AppPath + "Dane/Gracz/kupony.dat");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.size(), qint64(2 * 1640));
        QCOMPARE(page()->lvKupony->SelCount(), 0);
        QVERIFY(!page()->btnDel->isEnabled());
        QVERIFY(!page()->btnEdit->isEnabled());
        QVERIFY(!page()->cbKStatus->isEnabled());
        QCOMPARE(page()->MeczeModel()->Count(), 0);
    }

    // Deleting selected rows: each coupon comes out of the statistics by itself,
    // in list order, as RemoveKuponStats with its record gives it; the coupon
    // file keeps the other rows; the page ends with nothing selected.
    void deletingSelectedRows_data()
    {
        QTest::addColumn<QString>("gestures");   // "3" click, "c1" Ctrl click, "a" Ctrl+A
        QTest::addColumn<QList<int>>("deleted");
        QTest::newRow("rows apart and neighbours") << "0 c2 c3 c5" << QList<int>{0, 2, 3, 5};
        QTest::newRow("the last two") << "6 c5" << QList<int>{5, 6};
        QTest::newRow("one row") << "4" << QList<int>{4};
        QTest::newRow("all by Ctrl+A") << "a" << QList<int>{0, 1, 2, 3, 4, 5, 6};
    }
    void deletingSelectedRows()
    {
        QFETCH(QString, gestures);
        QFETCH(QList<int>, deleted);
        QList<TKupon> seven = {
            MakeKupon("A", "10", "2,5", "10", stTrafiony, {stTrafiony, stTrafiony}),
            MakeKupon("B", "4", "3", "0", stNietrafiony, {stNietrafiony, stTrafiony}),
            MakeKupon("C", "0,5", "1,0001", "0", stTrafiony, {stTrafiony}),   // a win ending in half a unit
            MakeKupon("D", "20", "1,9", "12", stNierozstrzygniety, {stNierozstrzygniety}),
            MakeKupon("E", "7,25", "4,1", "0", stTrafiony),
            MakeKupon("F", "3", "1,5209", "10", stNietrafiony, {stNietrafiony}),
            MakeKupon("G", "1", "2", "0", stNierozstrzygniety),
        };
        seven[1].DataKuponu = DateToDateTime(QDate(2026, 4, 20));   // before the statistics month
        seven[4].DataKuponu = DateToDateTime(QDate(2026, 4, 30));
        Open(seven, 1);
        TKuponyModel* model = KuponManager->Model();
        for (int r = model->Count() - 1; r >= 0; --r)
            KuponManager->AddKuponStats(model->At(r));

        struct Blocks
        {
            TStatystyka sk, sm, skm, smm;
            TKoszta k, km;
        };
        auto take = [] {
            return Blocks{KuponManager->StatKupony, KuponManager->StatMecze, KuponManager->StatKuponyMiesiac,
                          KuponManager->StatMeczeMiesiac, KuponManager->Koszta, KuponManager->KosztaMiesiac};
        };
        auto put = [](const Blocks& b) {
            KuponManager->StatKupony = b.sk;
            KuponManager->StatMecze = b.sm;
            KuponManager->StatKuponyMiesiac = b.skm;
            KuponManager->StatMeczeMiesiac = b.smm;
            KuponManager->Koszta = b.k;
            KuponManager->KosztaMiesiac = b.km;
        };
        // What removing the coupons one after another, top to bottom, gives.
        const Blocks before = take();
        QByteArray keptBytes;
        int lastStatus = -1;
        for (int r = 0; r < model->Count(); ++r) {
            const TKupon& k = model->At(r);
            if (deleted.contains(r)) {
                KuponManager->RemoveKuponStats(k);
                lastStatus = k.Status;
            } else {
                keptBytes.append(reinterpret_cast<const char*>(&k), sizeof(TKupon));
            }
        }
        const Blocks expected = take();
        put(before);
        KuponManager->SaveStats();
        QVERIFY(std::memcmp(&expected.k, &before.k, sizeof(TKoszta)) != 0);
        for (const TKupon& k : seven)
            QVERIFY(k.Stawka > 0 && k.Kurs > 10000);

        for (const QString& g : gestures.split(' ')) {
            if (g == "a") {
                page()->lvKupony->setFocus();
                QTest::keyClick(page()->lvKupony, Qt::Key_A, Qt::ControlModifier);
            } else {
                ClickKupon(QString(g.back()).toInt(), g.startsWith('c') ? Qt::ControlModifier : Qt::NoModifier);
            }
        }
        QCOMPARE(page()->lvKupony->SelCount(), int(deleted.size()));
        QTest::mouseClick(page()->btnDel, Qt::LeftButton);

        // the statistics, in memory, in both files and on the statistics page
        const Blocks after = take();
        QVERIFY(std::memcmp(&after.sk, &expected.sk, sizeof(TStatystyka)) == 0);
        QVERIFY(std::memcmp(&after.sm, &expected.sm, sizeof(TStatystyka)) == 0);
        QVERIFY(std::memcmp(&after.skm, &expected.skm, sizeof(TStatystyka)) == 0);
        QVERIFY(std::memcmp(&after.smm, &expected.smm, sizeof(TStatystyka)) == 0);
        QVERIFY(std::memcmp(&after.k, &expected.k, sizeof(TKoszta)) == 0);
        QVERIFY(std::memcmp(&after.km, &expected.km, sizeof(TKoszta)) == 0);
        QByteArray stats, koszta;
        for (const TStatystyka* b : {&after.sk, &after.sm, &after.skm, &after.smm})
            stats.append(reinterpret_cast<const char*>(b), sizeof(TStatystyka));
        for (const TKoszta* b : {&after.k, &after.km})
            koszta.append(reinterpret_cast<const char*>(b), sizeof(TKoszta));
        QCOMPARE(ReadFileBytes(AppPath + "Dane/Gracz/statystyki.dat"), stats);
        QCOMPARE(ReadFileBytes(AppPath + "Dane/Gracz/koszta.dat"), koszta);
        QTRY_COMPARE(m_main->pStatystyki->Label("lblWydane")->text(), CurrToCurrencyStr(CurrOf(expected.k.Wydane)));
        QTRY_COMPARE(m_main->pStatystyki->Label("lblWygranaM")->text(), CurrToCurrencyStr(CurrOf(expected.km.Wygrana)));

        // the coupon file and the list: the other rows, in order, numbered from 1
        QCOMPARE(ReadFileBytes(AppPath + "Dane/Gracz/kupony.dat"), keptBytes);
        QCOMPARE(model->Count(), 7 - int(deleted.size()));
        for (int r = 0; r < model->Count(); ++r)
            QCOMPARE(model->data(model->index(r, 0)).toString(), QString::number(r + 1));

        // the page: nothing selected, no coupon shown, only adding offered
        QCOMPARE(page()->lvKupony->SelCount(), 0);
        QVERIFY(!page()->btnDel->isEnabled());
        QVERIFY(!page()->btnEdit->isEnabled());
        QVERIFY(!page()->btnDuplikat->isEnabled());
        QVERIFY(!page()->cbKStatus->isEnabled());
        QCOMPARE(page()->cbKStatus->currentIndex(), lastStatus);   // as the last coupon selected left it
        QCOMPARE(page()->MeczeModel()->Count(), 0);
        QCOMPARE(page()->lblKurs->text(), QStringLiteral("0,00"));
        QCOMPARE(page()->lblMozliwyZysk->text(), QStringLiteral("0,00 zł"));
        QCOMPARE(page()->lblMozliwaWygrana->text(), QStringLiteral("0,00 zł"));
        QVERIFY(m_calls.isEmpty());

        // and the list still reports what the user does next
        if (model->Count() > 0) {
            ClickKupon(0);
            QVERIFY(page()->btnDel->isEnabled());
            QCOMPARE(page()->MeczeModel()->Count(), UsedMecze(model->At(0)));
        }
    }

    void doubleClickWithoutACouponDoesNothing()
    {
        Open({MakeKupon("A", "10", "2", "0", stTrafiony)});
        QTest::mouseDClick(page()->lvKupony->viewport(), Qt::LeftButton, {}, QPoint(200, 150));
        QVERIFY(!m_main->Maska->isVisible());
        QVERIFY(m_calls.isEmpty());
    }

    void rowsShowTheirStatusColours()
    {
        TKupon odd = MakeKupon("D", "1", "2", "0", stTrafiony);
        odd.Status = 3;
        Open({MakeKupon("A", "1", "2", "0", stTrafiony), MakeKupon("B", "1", "2", "0", stNierozstrzygniety),
              MakeKupon("C", "1", "2", "0", stNietrafiony), odd, MakeKupon("E", "1", "2", "0", stTrafiony)});
        ClickKupon(4);
        const QImage img = page()->lvKupony->viewport()->grab().toImage();
        auto pixel = [&](int row) { return QColor(img.pixel(480, KuponRow(row).y())); };
        QCOMPARE(pixel(0), QColor(159, 242, 172));
        QCOMPARE(pixel(1), QColor(166, 202, 240));
        QCOMPARE(pixel(2), QColor(255, 204, 187));
        QCOMPARE(pixel(3), QColor(255, 251, 240));
        QCOMPARE(pixel(4), QColor(0, 74, 111));
    }
};

QTEST_MAIN(KuponyPageTest)
#include "test_main_kupony.moc"
