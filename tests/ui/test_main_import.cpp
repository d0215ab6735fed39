// The import of the earlier version's coupons, clicked on the real main window.
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "AppGlobals.h"
#include "Dialogs.h"
#include "FBrowse.h"
#include "KuponManagerU.h"
#include "Main.h"
#include "Update.h"
#include "UstawieniaPage.h"
#include "Win1250.h"

#include "DialogScript.h"
#include "FileTree.h"
#include "KuponBuilder.h"
#include "MainFixture.h"

namespace {

void Write(const QString& path, const QByteArray& bytes) { QVERIFY(WriteFileBytes(path, bytes)); }

// An earlier-version coupon file in Windows-1250 with CR LF.
QByteArray OldFile(const QByteArray& bukmacher, int mecze = 1, const QByteArray& tax = "0")
{
    QByteArray out = "2010-05-17\r\n10\r\n" + tax + "\r\nx\r\n" + bukmacher + "\r\n";
    for (int i = 1; i <= mecze; ++i)
        out += "Mecz " + QByteArray::number(i) + "\r\n1\r\n\r\nZaliczony\r\n2\r\n";
    return out + "Zaliczony\r\n";
}

const QString kQuestion = QStringLiteral(
    "W przypadku progresji czy też ciągu Fibonacciego zostanie dodany do kosztów tylko ostatni poziom "
    "systemu (ostatni postawiony kupon).\r\rStatystyki zostaną przeliczone od nowa. W wersji 2.8 "
    "występowały błędy w obliczeniach. Nowe statystyki mogą się różnić, ponieważ zostaną poprawione."
    "\r\rImport może potrwać kilka minut.\rCzy chcesz kontynuować?");

} // namespace

class ImportTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmMain> m_main;
    QList<Dlg::Call> m_calls;
    QList<QVariant> m_answers;
    QString m_old;   // the earlier version's data folder

    TUstawieniaPage* page() { return m_main->pUstawienia; }

    QStringList Bukmacherzy() const
    {
        QStringList out;
        for (int i = 0; i < KuponManager->Model()->Count(); ++i)
            out << KuponBukmacher(KuponManager->Model()->At(i));
        return out;
    }
    QStringList Messages() const { return MessageTexts(m_calls); }
    void Import(QVariantList answers = {})
    {
        m_answers = QVariantList{m_old} + (answers.isEmpty() ? QVariantList{Dlg::IDYES} : answers);
        QTest::mouseClick(page()->btnImport, Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        SetTodayForTesting(QDate(2026, 5, 15));
        // A profile without settings checks for updates: never on the internet.
        TUpdate::SetServerForTesting(QStringLiteral("127.0.0.1:9"));
        TUpdate::SetTimeoutForTesting(500);
        Dlg::SetResponder(RecordAndAnswer(m_calls, m_answers));
    }
    void init()
    {
        m_main.reset();
        UseTempAppPath(m_dir, "app/");
        m_old = m_dir->path() + "/Tessarvino 2.8";
        QDir().mkpath(m_old + "/Kupony");
        TKupon k = NewKupon(QDate(2026, 5, 1), QStringLiteral("Wcześniejszy"));
        k.Kurs = Currency::FromInt(1).raw;
        Write(AppPath + "Dane/Gracz/kupony.dat", KuponBytes({k}));
        Write(AppPath + "Dane/Gracz/ustawienia.ini", "[Ustawienia]\r\nAutoUpdate=0\r\n");
        QVERIFY(OpenMain(m_main));
        m_main->btnUstawieniaClick();
        m_calls.clear();
        m_answers.clear();
    }
    void cleanup() { m_main.reset(); }
    void cleanupTestCase() { Dlg::ClearResponder(); }

    void importsUpToTheFirstGap()
    {
        Write(m_old + "/Kupony/Kupon_1.dat", OldFile("Jeden"));
        Write(m_old + "/Kupony/Kupon_2.dat", OldFile("Dw\xF3" "ch"));   // "Dwóch" in Windows-1250
        Write(m_old + "/Kupony/Kupon_4.dat", OldFile("Cztery"));
        Import();
        QCOMPARE(m_calls.size(), 3);
        QCOMPARE(m_calls[0].kind, QStringLiteral("folder"));
        QCOMPARE(m_calls[0].text, QStringLiteral("Wybierz folder bazy danych programu Tessarvino 2.8"));
        QCOMPARE(m_calls[1].text, kQuestion);
        QCOMPARE(m_calls[1].caption, QStringLiteral("Informacja"));
        QCOMPARE(m_calls[1].flags, 0x24);
        QCOMPARE(m_calls[2].text, QStringLiteral("Zaimportowano poprawnie kupony."));
        QCOMPARE(m_calls[2].caption, QStringLiteral("Koniec"));
        QCOMPARE(m_calls[2].flags, 0x40);
        QCOMPARE(Bukmacherzy(), (QStringList{"Dwóch", "Jeden", "Wcześniejszy"}));
        QCOMPARE(m_main->FolderBrowse1->Title, QStringLiteral("Wybierz folder bazy danych programu Tessarvino 2.8"));
        // Stored at once: the coupon file holds all three.
        QCOMPARE(QFileInfo(AppPath + "Dane/Gracz/kupony.dat").size(), qint64(3 * sizeof(TKupon)));
    }

    void missingFirstFileImportsNothing()
    {
        Write(m_old + "/Kupony/Kupon_2.dat", OldFile("Dwa"));
        Import();
        QCOMPARE(Messages().size(), 2);
        QCOMPARE(Messages()[1], QStringLiteral("Brak pliku \"Kupon_1.dat\" w folderze \"Kupony\" we wskazanej ścieżce."));
        QCOMPARE(m_calls.last().caption, QStringLiteral("Błąd"));
        QCOMPARE(m_calls.last().flags, 0x40);
        QCOMPARE(Bukmacherzy(), QStringList{"Wcześniejszy"});
    }

    void noAtTheQuestionImportsNothing()
    {
        Write(m_old + "/Kupony/Kupon_1.dat", OldFile("Jeden"));
        Import({Dlg::IDNO});
        QCOMPARE(Messages().size(), 1);
        QCOMPARE(Bukmacherzy(), QStringList{"Wcześniejszy"});
    }

    void brokenFilesAreReportedAndStillAdded()
    {
        Write(m_old + "/Kupony/Kupon_1.dat", OldFile("Jeden", 1, "tak"));
        Write(m_old + "/Kupony/Kupon_2.dat", OldFile("Trzynascie", 13));
        Import();
        const QStringList msgs = Messages();
        QCOMPARE(msgs.size(), 4);
        QVERIFY(msgs[1].startsWith(QStringLiteral("Błąd podczas odczytywania kuponu: ")));
        QVERIFY(msgs[2].startsWith(QStringLiteral("Błąd podczas odczytywania kuponu: ")));
        QVERIFY(msgs[2].contains(QStringLiteral("13")));
        QCOMPARE(msgs[3], QStringLiteral("Zaimportowano poprawnie kupony."));
        // The broken one is added with what was read: no bookmaker, no matches.
        QCOMPARE(Bukmacherzy(), (QStringList{"Trzynascie", "", "Wcześniejszy"}));
        QCOMPARE(KuponManager->Model()->At(0).IloscMeczy, 12);
        QCOMPARE(KuponManager->Model()->At(1).IloscMeczy, 0);
        QCOMPARE(KuponManager->Model()->At(1).Kurs, int64_t(10000));
    }
};

QTEST_MAIN(ImportTest)
#include "test_main_import.moc"
