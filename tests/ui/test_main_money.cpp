// Amounts at the edge of the money range on the real main window: a stored
// coupon whose payout does not fit, and an import whose odds do not.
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
#include "UstawieniaPage.h"

#include "DialogScript.h"
#include "FileTree.h"
#include "KuponBuilder.h"
#include "MainFixture.h"

class MoneyRangeTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmMain> m_main;
    QList<Dlg::Call> m_calls;
    QList<QVariant> m_answers;

    void Open(const QList<TKupon>& kupony)
    {
        m_main.reset();
        UseTempAppPath(m_dir, "app/");
        QVERIFY(WriteFileBytes(AppPath + "Dane/Gracz/kupony.dat", KuponBytes(kupony)));
        QVERIFY(WriteFileBytes(AppPath + "Dane/Gracz/ustawienia.ini", QuietSettings(0)));
        QVERIFY(OpenMain(m_main));
        m_calls.clear();
    }

private slots:
    void initTestCase()
    {
        TUpdate::SetServerForTesting(QStringLiteral("127.0.0.1:9"));
        TUpdate::SetTimeoutForTesting(500);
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
    void cleanupTestCase() { Dlg::ClearResponder(); }

    // A corrupt or extreme record: 2^62 ten-thousandths at odds 3 wins 3 x 2^62,
    // which the coupon page shows wrapped, as the statistics sum it.
    void payoutBeyondTheRangeShowsWrapped()
    {
        constexpr int64_t k62 = int64_t(1) << 62;
        TKupon k = NewKupon(Today(), QStringLiteral("A"));
        k.Stawka = k62;
        k.Kurs = Currency::FromInt(3).raw;
        k.Status = stTrafiony;
        AddMecz(k, QStringLiteral("Mecz"), QStringLiteral("1"), k.Kurs, stTrafiony);
        Open({k});
        TKuponyPage* page = m_main->pKupony;
        const QPoint row = page->lvKupony->visualRect(page->lvKupony->model()->index(0, 1)).center();
        QTest::mouseClick(page->lvKupony->viewport(), Qt::LeftButton, {}, row);
        QCOMPARE(page->lblKurs->text(), QStringLiteral("3,00"));
        QCOMPARE(page->lblMozliwaWygrana->text(), CurrToCurrencyStr(Currency::FromRaw(-k62)));
        QCOMPARE(page->lblMozliwyZysk->text(), CurrToCurrencyStr(Currency::FromRaw(INT64_MIN)));
        QVERIFY(m_calls.isEmpty());
    }

    // Seven matches at odds 185: the file is named in its message, and the
    // coupon is stored with the product of the six that fit.
    void importOddsBeyondTheRangeReportsTheFile()
    {
        Open({});
        const QString old = m_dir->path() + "/Tessarvino 2.8";
        QByteArray file = "2010-05-17\r\n10\r\n0\r\nx\r\nFortuna\x81\r\n";
        for (int i = 1; i <= 7; ++i)
            file += "Mecz " + QByteArray::number(i) + "\r\n1\r\n\r\nZaliczony\r\n185\r\n";
        file += "Zaliczony\r\n";
        QVERIFY(WriteFileBytes(old + "/Kupony/Kupon_1.dat", file));
        QVERIFY(WriteFileBytes(old + "/Kupony/Kupon_2.dat",
                               "2010-05-18\r\n5\r\n0\r\nx\r\nSTS\r\nA\r\n1\r\n\r\nZaliczony\r\n2\r\nZaliczony\r\n"));
        m_main->btnUstawieniaClick();
        m_calls.clear();
        m_answers = {old, int(Dlg::IDYES)};
        QTest::mouseClick(m_main->pUstawienia->btnImport, Qt::LeftButton);

        const QStringList messages = MessageTexts(m_calls);
        QCOMPARE(messages.size(), 3);   // the question, the one file, the end
        QCOMPARE(messages[1], QStringLiteral("Błąd podczas odczytywania kuponu: Kupon_1.dat: kurs \"185\" "
                                             "daje kurs kuponu spoza zakresu (wiersz 40)."));
        QCOMPARE(messages[2], QStringLiteral("Zaimportowano poprawnie kupony."));

        QFile f(AppPath + "Dane/Gracz/kupony.dat");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(bytes.size(), qsizetype(2 * sizeof(TKupon)));
        TKupon first, second;
        std::memcpy(&second, bytes.constData(), sizeof second);
        std::memcpy(&first, bytes.constData() + sizeof first, sizeof first);
        QCOMPARE(first.Kurs, Currency::FromInt(40089475140625).raw);   // 185^6
        QCOMPARE(first.IloscMeczy, 7);
        QCOMPARE(first.Mecze[6].Kurs, int64_t(0));
        QCOMPARE(first.MeczeTrafione, 6);
        // The bookmaker's undefined byte reaches the record as it was.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(first.Bukmacher) + 1, first.Bukmacher[0]),
                 QByteArray("Fortuna\x81"));
        QCOMPARE(second.Kurs, Currency::FromInt(2).raw);
        QCOMPARE(KuponManager->Koszta.Wydane, Currency::FromInt(15).raw);
    }
};

QTEST_MAIN(MoneyRangeTest)
#include "test_main_money.moc"
