// The settings page on the real main window: the two settings files after the
// page's own operations, the unsaved-settings flag, the default-tax field, the
// automatic backup at start and the tax-type conversion.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>
#include <cstring>
#include <memory>

#include "AppGlobals.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "EwCheckBox.h"
#include "ImgButton.h"
#include "KuponManagerU.h"
#include "KuponyPage.h"
#include "ListView.h"
#include "Main.h"
#include "StatystykiPage.h"
#include "Update.h"
#include "UstawieniaPage.h"
#include "Win1250.h"

#include "DialogScript.h"
#include "FileTree.h"
#include "KuponBuilder.h"
#include "MainFixture.h"

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes) { QVERIFY(WriteFileBytes(path, bytes)); }

TKupon MakeKupon(int64_t stawka, int64_t kurs, TStatus status)
{
    TKupon k = NewKupon(QDate(2010, 5, 10), QStringLiteral("bwin"));
    k.Stawka = stawka;
    k.Podatek = 10 * 10000;
    k.Status = status;
    k.Kurs = kurs;
    AddMecz(k, QStringLiteral("A - B"), QStringLiteral("1"), kurs, status);
    return k;
}

} // namespace

class TestUstawienia : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<TfrmMain> m_w;
    QList<Dlg::Call> m_calls;
    QList<int> m_answers;     // Yes/No answers, in order; IDNO when none left
    QStringList m_inputs;     // input box answers, in order; "" when none left
    std::function<void(const Dlg::Call&)> m_onCall;

    QString Root() const { return m_tmp->path() + QStringLiteral("/"); }
    QString Data() const { return Root() + QStringLiteral("Dane/"); }
    TUstawieniaPage* Page() const { return m_w->pUstawienia; }

    void Start()
    {
        QVERIFY(OpenMain(m_w));
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
    }

    QStringList Messages() const { return MessageTexts(m_calls); }

    void ShowSettings()
    {
        QTest::mouseClick(m_w->btnUstawienia, Qt::LeftButton);
        QVERIFY(Page()->isVisible());
    }

    // The user picks an entry of the tax-type list with the keyboard.
    void PickTypPodatku(int index)
    {
        QComboBox* cb = Page()->cbTypPodatku;
        cb->setFocus();
        QTest::keyClick(cb, index > cb->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(cb->currentIndex(), index);
    }

private slots:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        UseTempAppPath(m_tmp);
        QVERIFY(m_tmp->isValid());
        CurrentProfile.clear();
        SetTodayForTesting(QDate(2010, 5, 17));
        TUpdate::SetServerForTesting(QStringLiteral("127.0.0.1:1"));
        m_calls.clear();
        m_answers.clear();
        m_inputs.clear();
        m_onCall = nullptr;
        Dlg::SetResponder(RecordYesNoAndInputs(m_calls, m_answers, m_inputs, &m_onCall));
    }

    void cleanup()
    {
        m_w.reset();
        Dlg::ClearResponder();
        SetTodayForTesting(QDate());
        m_tmp.reset();
    }

    void firstStartWritesOnlyTheStartingKeys()
    {
        Start();
        QCOMPARE(ReadFileBytes(Data() + "ustawienia.ini"), QByteArray("[Backup]\r\nData=2010-05-17\r\n"));
        QCOMPARE(ReadFileBytes(Data() + "Gracz/ustawienia.ini"),
                 QByteArray("[Statystyki]\r\nMiesiacStatystyk=2010-05-01\r\n"
                            "[Ustawienia]\r\nTypPodatku=1\r\n"));
        QVERIFY(!QFile::exists(Data() + "profile.dat"));
        QVERIFY(!QFile::exists(Data() + "Gracz/bukmacherzy.dat"));
        QVERIFY(!Page()->btnSave->isEnabled());
        QCOMPARE(Page()->cbTypPodatku->currentIndex(), 1);
        QCOMPARE(m_w->FTypPodatku, uint8_t(1));
        QVERIFY(Page()->cbAktualizacja->Checked());
        QVERIFY(!Page()->cbPodatek->Checked());
        QVERIFY(!Page()->cbKopia->Checked());
        QCOMPARE(Page()->edtPodatek->text(), QStringLiteral("0"));
        QCOMPARE(Page()->cbDni->currentText(), QStringLiteral("10"));
        QCOMPARE(Page()->cbBukmacherzy->count(), 16);
        QCOMPARE(Page()->cbBukmacherzy->currentText(), QStringLiteral("Bet-at-home"));
        QVERIFY(Messages().isEmpty());
    }

    void aProfileFileWithoutTheTypeTaxesTheProfit()
    {
        const QByteArray ini = "[Statystyki]\r\nMiesiacStatystyk=2010-05-01\r\n";
        WriteBytes(Data() + "Gracz/ustawienia.ini", ini);
        Start();
        QCOMPARE(m_w->FTypPodatku, uint8_t(0));
        QCOMPARE(Page()->cbTypPodatku->currentIndex(), 0);
        QCOMPARE(KuponManager->Miesiac, DateToDateTime(QDate(2010, 5, 1)));
        QCOMPARE(ReadFileBytes(Data() + "Gracz/ustawienia.ini"), ini);   // loading writes nothing
        QVERIFY(Messages().isEmpty());   // and converts nothing
    }

    void saveWritesEveryKeyAfterTheStartingOnes()
    {
        Start();
        ShowSettings();
        QTest::mouseClick(Page()->cbPodatek, Qt::LeftButton);
        QVERIFY(Page()->cbPodatek->Checked());
        QVERIFY(Page()->btnSave->isEnabled());
        Page()->edtPodatek->setFocus();
        Page()->edtPodatek->selectAll();
        QTest::keyClicks(Page()->edtPodatek, QStringLiteral("12,50"));
        QTest::mouseClick(Page()->btnSave, Qt::LeftButton);
        QVERIFY(!Page()->btnSave->isEnabled());
        // The key written first at creation keeps its place; the rest follow.
        QCOMPARE(ReadFileBytes(Data() + "Gracz/ustawienia.ini"),
                 QByteArray("[Statystyki]\r\nMiesiacStatystyk=2010-05-01\r\n"
                            "[Ustawienia]\r\nTypPodatku=1\r\nAutoUpdate=1\r\nDomyslnyPodatek=1\r\n"
                            "Podatek=12,50\r\n"));
        QCOMPARE(ReadFileBytes(Data() + "ustawienia.ini"),
                 QByteArray("[Backup]\r\nData=2010-05-17\r\n"
                            "[Ustawienia]\r\nPath=\r\nDni=9\r\nAutoBackup=0\r\n"));
        QVERIFY(Messages().isEmpty());

        // A reload shows what was saved and counts as saved.
        m_w.reset();
        Start();
        QVERIFY(Page()->cbPodatek->Checked());
        QCOMPARE(Page()->edtPodatek->text(), QStringLiteral("12,50"));
        QVERIFY(!Page()->btnSave->isEnabled());
    }

    void saveRefusedWhileTheBackupFolderIsMissing()
    {
        Start();
        ShowSettings();
        const QByteArray before = ReadFileBytes(Data() + "ustawienia.ini");
        const QByteArray profileBefore = ReadFileBytes(Data() + "Gracz/ustawienia.ini");
        QTest::mouseClick(Page()->cbKopia, Qt::LeftButton);
        QVERIFY(Page()->cbKopia->Checked());
        QTest::mouseClick(Page()->btnSave, Qt::LeftButton);
        QCOMPARE(Messages(), QStringList{QStringLiteral(
            "Podany folder do kopii danych nie istnieje!\rUstawienia nie zostały zapisane.")});
        QCOMPARE(m_calls.last().caption, QStringLiteral("Błąd"));
        QCOMPARE(m_calls.last().flags, int(Dlg::MB_ICONINFORMATION));
        QVERIFY(Page()->btnSave->isEnabled());
        QCOMPARE(ReadFileBytes(Data() + "ustawienia.ini"), before);
        QCOMPARE(ReadFileBytes(Data() + "Gracz/ustawienia.ini"), profileBefore);

        // With an existing folder the same save goes through.
        QDir().mkpath(Root() + "Kopie");
        Page()->edtPath->setText(Root() + "Kopie/");
        QTest::mouseClick(Page()->btnSave, Qt::LeftButton);
        QVERIFY(!Page()->btnSave->isEnabled());
        QVERIFY(ReadFileBytes(Data() + "ustawienia.ini").contains("AutoBackup=1\r\n"));
    }

    // A folder name with a line break would split its settings line in two:
    // refused whether or not the automatic backup is on.
    void saveRefusesAFolderWithControlCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("autoBackup");
        QTest::newRow("line break, backup on") << QStringLiteral("Kopie\n[Ustawienia]\nPath=") << true;
        QTest::newRow("line break, backup off") << QStringLiteral("Kopie\nDni=0") << false;
        QTest::newRow("carriage return") << QStringLiteral("Kopie\r") << true;
        QTest::newRow("tab") << QStringLiteral("Ko\tpie") << true;
    }
    void saveRefusesAFolderWithControlCharacters()
    {
        QFETCH(QString, name);
        QFETCH(bool, autoBackup);
        const QString folder = Root() + name + QStringLiteral("/");
        QVERIFY(QDir().mkpath(folder));
        Start();
        ShowSettings();
        const QByteArray before = ReadFileBytes(Data() + "ustawienia.ini");
        const QByteArray profileBefore = ReadFileBytes(Data() + "Gracz/ustawienia.ini");
        if (autoBackup)
            QTest::mouseClick(Page()->cbKopia, Qt::LeftButton);
        QCOMPARE(Page()->cbKopia->Checked(), autoBackup);
        Page()->edtPath->setText(folder);
        QTest::mouseClick(Page()->btnSave, Qt::LeftButton);
        QCOMPARE(Messages(), QStringList{QStringLiteral(
            "Nazwa folderu do kopii danych zawiera niedozwolone znaki sterujące (np. znak nowego wiersza)!"
            "\rUstawienia nie zostały zapisane.")});
        QCOMPARE(m_calls.last().caption, QStringLiteral("Błąd"));
        QCOMPARE(m_calls.last().flags, int(Dlg::MB_ICONINFORMATION));
        QVERIFY(Page()->btnSave->isEnabled());
        QCOMPARE(ReadFileBytes(Data() + "ustawienia.ini"), before);
        QCOMPARE(ReadFileBytes(Data() + "Gracz/ustawienia.ini"), profileBefore);

        // A plain folder name goes through.
        QDir().mkpath(Root() + "Kopie");
        Page()->edtPath->setText(Root() + "Kopie/");
        QTest::mouseClick(Page()->btnSave, Qt::LeftButton);
        QVERIFY(!Page()->btnSave->isEnabled());
        QVERIFY(ReadFileBytes(Data() + "ustawienia.ini").contains("Path=" + (Root() + "Kopie/").toUtf8() + "\r\n"));
    }

    // A backup folder with a long path is kept whole: loaded, used and saved.
    void aLongBackupFolderIsNotCut()
    {
        const QString folder = Root() + QString(60, QLatin1Char('k')) + QStringLiteral("/")
            + QString(40, QLatin1Char('p')) + QStringLiteral("/");
        QVERIFY(folder.size() > 100);
        QVERIFY(QDir().mkpath(folder));
        WriteBytes(Data() + "ustawienia.ini",
                   "[Ustawienia]\r\nPath=" + folder.toUtf8() + "\r\nDni=0\r\nAutoBackup=1\r\n"
                   "[Backup]\r\nData=2010-05-01\r\n");
        Start();
        QCOMPARE(Page()->edtPath->text(), folder);
        QVERIFY(QFileInfo(folder + "Tessarvino_2010_05_17").isDir());
        ShowSettings();
        QTest::mouseClick(Page()->cbAktualizacja, Qt::LeftButton);
        m_calls.clear();
        QTest::mouseClick(Page()->btnSave, Qt::LeftButton);
        QVERIFY(Messages().isEmpty());
        QVERIFY(ReadFileBytes(Data() + "ustawienia.ini").contains("Path=" + folder.toUtf8() + "\r\n"));
    }

    void saveWithAutoBackupOffIgnoresTheFolder()
    {
        WriteBytes(Data() + "ustawienia.ini",
                   "[Ustawienia]\r\nPath=/nie/ma/takiego/\r\nDni=4\r\nAutoBackup=0\r\n"
                   "[Backup]\r\nData=2010-05-01\r\n");
        Start();
        QCOMPARE(Page()->edtPath->text(), QStringLiteral("/nie/ma/takiego/"));
        QCOMPARE(Page()->cbDni->currentText(), QStringLiteral("5"));
        ShowSettings();
        QTest::mouseClick(Page()->cbAktualizacja, Qt::LeftButton);
        QTest::mouseClick(Page()->btnSave, Qt::LeftButton);
        QVERIFY(Messages().isEmpty());
        QVERIFY(!Page()->btnSave->isEnabled());
        QCOMPARE(ReadFileBytes(Data() + "ustawienia.ini"),
                 QByteArray("[Ustawienia]\r\nPath=/nie/ma/takiego/\r\nDni=4\r\nAutoBackup=0\r\n"
                            "[Backup]\r\nData=2010-05-01\r\n"));
        QVERIFY(ReadFileBytes(Data() + "Gracz/ustawienia.ini").contains("AutoUpdate=0\r\n"));
    }

    void clickingACheckBoxTwiceStillMarksUnsaved()
    {
        Start();
        ShowSettings();
        QTest::mouseClick(Page()->cbKopia, Qt::LeftButton);
        QTest::mouseClick(Page()->cbKopia, Qt::LeftButton);
        QVERIFY(!Page()->cbKopia->Checked());
        QVERIFY(Page()->btnSave->isEnabled());
    }

    void leavingThePageWithNoDropsTheMarkAndKeepsTheValues()
    {
        Start();
        ShowSettings();
        const QByteArray before = ReadFileBytes(Data() + "Gracz/ustawienia.ini");
        QTest::mouseClick(Page()->cbPodatek, Qt::LeftButton);
        m_answers << Dlg::IDNO;
        QTest::mouseClick(m_w->btnKupony, Qt::LeftButton);
        QCOMPARE(m_calls.size(), 1);
        QVERIFY(!Page()->btnSave->isEnabled());
        QVERIFY(Page()->cbPodatek->Checked());
        QCOMPARE(ReadFileBytes(Data() + "Gracz/ustawienia.ini"), before);

        // Yes saves.
        ShowSettings();
        QTest::mouseClick(Page()->cbAktualizacja, Qt::LeftButton);
        m_answers << Dlg::IDYES;
        QTest::mouseClick(m_w->btnKupony, Qt::LeftButton);
        QVERIFY(!Page()->btnSave->isEnabled());
        const QByteArray after = ReadFileBytes(Data() + "Gracz/ustawienia.ini");
        QVERIFY(after.contains("AutoUpdate=0\r\nDomyslnyPodatek=1\r\n"));
    }

    void defaultTaxTakesDigitsAndTheDecimalComma()
    {
        Start();
        ShowSettings();
        QLineEdit* e = Page()->edtPodatek;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("1a2-.,5x"));
        QCOMPARE(e->text(), QStringLiteral("12,5"));
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text(), QStringLiteral("12,"));
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(e->text(), QStringLiteral("12,"));
        QVERIFY(TUstawieniaPage::edtPodatekKeyPress(QStringLiteral("7")));
        QVERIFY(!TUstawieniaPage::edtPodatekKeyPress(QStringLiteral("\r")));
        QVERIFY(!TUstawieniaPage::edtPodatekKeyPress(QStringLiteral(".")));
        QVERIFY(TUstawieniaPage::edtPodatekKeyPress(QString(QChar(8))));
    }

    void defaultTaxThatDoesNotConvertBecomesZero()
    {
        Start();
        ShowSettings();
        QLineEdit* e = Page()->edtPodatek;
        // Leaving the field empty: the message, then "0".
        e->setFocus();
        e->clear();
        Page()->btnSave->setEnabled(false);
        Page()->cbTypPodatku->setFocus();
        QCOMPARE(Messages(), QStringList{QStringLiteral("Błędny format podatku. Prawidłowy wygląda tak: 12,50")});
        QCOMPARE(e->text(), QStringLiteral("0"));
        QVERIFY(Page()->btnSave->isEnabled());
        // A text that converts stays as typed.
        m_calls.clear();
        e->setFocus();
        e->setText(QStringLiteral("150"));
        Page()->cbTypPodatku->setFocus();
        QVERIFY(Messages().isEmpty());
        QCOMPARE(e->text(), QStringLiteral("150"));
        e->setFocus();
        e->setText(QStringLiteral("12,5,1"));
        Page()->cbTypPodatku->setFocus();
        QCOMPARE(Messages().size(), 1);
        QCOMPARE(e->text(), QStringLiteral("0"));
    }

    void resetOfTheRecordsAsksFirst()
    {
        Start();
        ShowSettings();
        KuponManager->Koszta.MaxWygrana = 5 * 10000;
        KuponManager->KosztaMiesiac.MaxZysk = 3 * 10000;
        KuponManager->Koszta.Wydane = 7 * 10000;
        m_answers << Dlg::IDNO;
        QTest::mouseClick(Page()->btnResetRekordow, Qt::LeftButton);
        QCOMPARE(Messages(), QStringList{QStringLiteral("Czy na pewno chcesz zrestartować rekordy?")});
        QCOMPARE(m_calls.last().flags, 0x24);
        QCOMPARE(KuponManager->Koszta.MaxWygrana, int64_t(5 * 10000));
        m_answers << Dlg::IDYES;
        QTest::mouseClick(Page()->btnResetRekordow, Qt::LeftButton);
        QCOMPARE(Messages().last(), QStringLiteral("Rekordy zostały zrestartowane!"));
        QCOMPARE(KuponManager->Koszta.MaxWygrana, int64_t(0));
        QCOMPARE(KuponManager->KosztaMiesiac.MaxZysk, int64_t(0));
        QCOMPARE(KuponManager->Koszta.Wydane, int64_t(7 * 10000));
    }

    void homePageButtonOpensTheSupportPage()
    {
        Start();
        ShowSettings();
        QTest::mouseClick(Page()->btnDotacja, Qt::LeftButton);
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls.first().kind, QStringLiteral("url"));
        QVERIFY(m_calls.first().text.startsWith(QStringLiteral("http://")));
        QVERIFY(m_calls.first().text.endsWith(QStringLiteral("/podstrona.php?id=33")));
    }

    // Every control of the page at its place with its text, and Tab walks them
    // in the page's order (the disabled save button is skipped).
    void controlsStandWhereThePageSays()
    {
        Start();
        ShowSettings();
        struct Row { const char* name; QRect place; const char* text; };
        const Row rows[] = {
            {"cbAktualizacja", {30, 72, 280, 19}, "Sprawdzaj automatycznie najnowszą wersję"},
            {"cbPodatek", {30, 98, 136, 19}, "Domyślny podatek:"},
            {"edtPodatek", {168, 98, 43, 19}, nullptr},
            {"cbKopia", {30, 124, 187, 19}, "Automatyczna kopia bazy co"},
            {"cbDni", {218, 123, 57, 21}, nullptr},
            {"edtPath", {35, 171, 188, 19}, nullptr},
            {"btnBrowse", {231, 170, 75, 21}, "Wybierz"},
            {"btnResetRekordow", {36, 201, 271, 25}, "Wyczyść rekordy (statystyki -> koszta)"},
            {"btnKopia", {36, 237, 271, 25}, "Wykonaj kopię bazy danych"},
            {"btnPrzywroc", {36, 273, 271, 25}, "Przywróć kopię bazy danych"},
            {"btnImport", {36, 309, 271, 25}, "Importuj kupony z wersji 2.8"},
            {"btnDotacja", {36, 399, 271, 25}, "Strona domowa"},
            {"btnSave", {345, 401, 280, 22}, "Zapisz ustawienia"},
            {"btnDelBuk", {381, 114, 88, 21}, "Usuń"},
            {"btnAddBuk", {505, 114, 88, 21}, "Dodaj"},
            {"cbBukmacherzy", {382, 89, 211, 21}, nullptr},
            {"btnPrzywrocBuk", {381, 141, 212, 21}, "Przywróć domyślną listę bukmacherów"},
            {"cbTypPodatku", {382, 191, 211, 21}, nullptr},
        };
        QStringList order;
        for (const Row& r : rows) {
            QWidget* w = Page()->findChild<QWidget*>(QString::fromLatin1(r.name));
            QVERIFY2(w, r.name);
            QCOMPARE(w->geometry(), r.place);
            if (auto* b = qobject_cast<QPushButton*>(w))
                QCOMPARE(b->text(), QString::fromUtf8(r.text));
            if (auto* c = qobject_cast<TEwCheckBox*>(w))
                QCOMPARE(c->Caption(), QString::fromUtf8(r.text));
            if (w != Page()->btnSave)
                order << QString::fromLatin1(r.name);
        }
        QCOMPARE(Page()->pos(), QPoint(130, 129));
        QCOMPARE(Page()->size(), QSize(640, 439));
        QCOMPARE(Page()->edtPodatek->maxLength(), 50);
        QVERIFY(Page()->edtPath->isReadOnly());
        QCOMPARE(Page()->cbTypPodatku->itemText(0), QStringLiteral("Podatek od zysku"));
        QCOMPARE(Page()->cbTypPodatku->itemText(1), QStringLiteral("Podatek od wygranej"));
        const struct { const char* name; QPoint at; const char* text; } labels[] = {
            {"Label44", {215, 101}, "%"},
            {"Label46", {282, 127}, "dni"},
            {"Label48", {35, 152}, "Folder do wykonywania kopii:"},
            {"Label50", {35, 377}, "Podoba Ci się program?  Wspomóż autora:"},
            {"Label55", {382, 72}, "Lista bukmacherów:"},
            {"Label63", {382, 174}, "Sposób naliczania podatku:"},
            {"Label64", {384, 216}, "Zysk = wygrana - stawka"},
        };
        for (const auto& l : labels) {
            auto* label = Page()->findChild<QLabel*>(QString::fromLatin1(l.name));
            QVERIFY2(label, l.name);
            QCOMPARE(label->pos(), l.at);
            QCOMPARE(label->text(), QString::fromUtf8(l.text));
            QVERIFY2(label->width() >= label->sizeHint().width(), l.name);   // not cut
        }
        Page()->cbAktualizacja->setFocus(Qt::TabFocusReason);
        QStringList walked;
        for (int i = 0; i < order.size(); ++i) {
            QWidget* f = QApplication::focusWidget();
            QVERIFY(f);
            walked << f->objectName();
            QTest::keyClick(f, Qt::Key_Tab);
        }
        QCOMPARE(walked, order);
        QVERIFY(m_calls.isEmpty());
    }

    // Leaving the emptied default tax with the Tab key brings the message.
    void defaultTaxLeftEmptyByTabBecomesZero()
    {
        Start();
        ShowSettings();
        QLineEdit* e = Page()->edtPodatek;
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text(), QString());
        QTest::keyClick(e, Qt::Key_Tab);
        QCOMPARE(Messages(), QStringList{QStringLiteral("Błędny format podatku. Prawidłowy wygląda tak: 12,50")});
        QCOMPARE(m_calls.last().caption, QStringLiteral("Błąd"));
        QCOMPARE(m_calls.last().flags, int(Dlg::MB_ICONINFORMATION));
        QCOMPARE(e->text(), QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Page()->cbKopia));
    }

    // ---- the automatic backup at start --------------------------------------

    void automaticBackup_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("data");      // value of Backup/Data, "<none>" for no key
        QTest::addColumn<bool>("backup");
        QTest::addColumn<QString>("dataAfter");
        QTest::newRow("day 10") << QDate(2010, 5, 10) << "2010-05-01" << false << "2010-05-01";
        QTest::newRow("day 11") << QDate(2010, 5, 11) << "2010-05-01" << true << "2010-05-11";
        QTest::newRow("empty") << QDate(2010, 5, 11) << "" << false << "";
        QTest::newRow("not a date") << QDate(2010, 5, 11) << "wczoraj" << false << "wczoraj";
        QTest::newRow("future") << QDate(2010, 5, 11) << "2010-06-01" << false << "2010-06-01";
        QTest::newRow("future passed") << QDate(2010, 6, 11) << "2010-06-01" << true << "2010-06-11";
        QTest::newRow("missing") << QDate(2010, 5, 11) << "<none>" << false << "2010-05-11";
    }

    void automaticBackup()
    {
        QFETCH(QDate, today);
        QFETCH(QString, data);
        QFETCH(bool, backup);
        QFETCH(QString, dataAfter);
        SetTodayForTesting(today);
        QDir().mkpath(Root() + "Kopie");
        WriteBytes(Data() + "Gracz/kupony.dat", QByteArray(16, 'k'));
        QByteArray ini = "[Ustawienia]\r\nPath=" + (Root() + "Kopie/").toUtf8()
            + "\r\nDni=9\r\nAutoBackup=1\r\n";
        if (data != QLatin1String("<none>"))
            ini += "[Backup]\r\nData=" + data.toUtf8() + "\r\n";
        WriteBytes(Data() + "ustawienia.ini", ini);
        Start();
        const QString folder = Root() + "Kopie/Tessarvino_" + today.toString("yyyy_MM_dd") + "/";
        QCOMPARE(QFileInfo(folder).isDir(), backup);
        if (backup) {
            QCOMPARE(ReadFileBytes(folder + "Gracz/kupony.dat"), QByteArray(16, 'k'));
            QCOMPARE(Messages(), QStringList{QStringLiteral("Automatyczna kopia bazy danych została wykonana!")});
            QCOMPARE(m_calls.first().caption, QStringLiteral("Kopiowanie zakończone!"));
        } else {
            QVERIFY(Messages().isEmpty());
        }
        QByteArray expected = ini;
        if (data == QLatin1String("<none>"))
            expected += "[Backup]\r\nData=" + dataAfter.toUtf8() + "\r\n";
        else
            expected.replace("Data=" + data.toUtf8() + "\r\n", "Data=" + dataAfter.toUtf8() + "\r\n");
        QCOMPARE(ReadFileBytes(Data() + "ustawienia.ini"), expected);
    }

    void automaticBackupOffLeavesAnOldDay()
    {
        const QByteArray ini = "[Ustawienia]\r\nPath=\r\nDni=0\r\nAutoBackup=0\r\n[Backup]\r\nData=2001-01-01\r\n";
        WriteBytes(Data() + "ustawienia.ini", ini);
        Start();
        QCOMPARE(ReadFileBytes(Data() + "ustawienia.ini"), ini);
        QVERIFY(Messages().isEmpty());
    }

    void automaticBackupWithoutItsFolderTellsWhyAndKeepsTheDay()
    {
        const QByteArray cases[] = {
            "[Ustawienia]\r\nPath=\r\nDni=9\r\nAutoBackup=1\r\n[Backup]\r\nData=2010-05-01\r\n",
            "[Ustawienia]\r\nPath=" + (Root() + "Brak/").toUtf8()
                + "\r\nDni=9\r\nAutoBackup=1\r\n[Backup]\r\nData=2010-05-01\r\n",
            "[Ustawienia]\r\nPath=" + (Root() + "Dane/").toUtf8()
                + "\r\nDni=9\r\nAutoBackup=1\r\n[Backup]\r\nData=2010-05-01\r\n",
            // A folder that exists, but whose name holds a control character.
            "[Ustawienia]\r\nPath=" + (Root() + "Ko\tpie/").toUtf8()
                + "\r\nDni=9\r\nAutoBackup=1\r\n[Backup]\r\nData=2010-05-01\r\n",
        };
        QVERIFY(QDir().mkpath(Root() + "Ko\tpie"));
        for (const QByteArray& ini : cases) {
            m_w.reset();
            m_calls.clear();
            WriteBytes(Data() + "ustawienia.ini", ini);
            Start();
            QCOMPARE(ReadFileBytes(Data() + "ustawienia.ini"), ini);
            QCOMPARE(Messages().size(), 1);
            QVERIFY(Messages().first().startsWith(QStringLiteral("Automatyczna kopia bazy danych nie została wykonana")));
            QVERIFY(!QFileInfo::exists(Root() + "Tessarvino_2010_05_17"));
            QVERIFY(!QFileInfo::exists(Data() + "Tessarvino_2010_05_17"));
            QVERIFY(!QFileInfo::exists(Root() + "Ko\tpie/Tessarvino_2010_05_17"));
        }
    }

    // ---- the tax-type conversion ---------------------------------------------

    void pickingTheTypeInForceDoesNothing()
    {
        Start();
        ShowSettings();
        Page()->cbTypPodatku->setFocus();
        QTest::keyClick(Page()->cbTypPodatku, Qt::Key_Down);   // already the last entry
        QCOMPARE(Page()->cbTypPodatku->currentIndex(), 1);
        QVERIFY(m_calls.isEmpty());
        QVERIFY(!Page()->btnSave->isEnabled());
    }

    void conversionWithNoCouponsSwitchesAndSaves()
    {
        Start();
        ShowSettings();
        QTest::mouseClick(Page()->cbPodatek, Qt::LeftButton);   // a pending edit is saved too
        PickTypPodatku(0);
        QCOMPARE(Messages(),
                 (QStringList{QStringLiteral("Uwaga: statystyki zostaną teraz przekonwertowane, może to chwilę "
                                             "potrwać.\r\nO zakończeniu zostaniesz powiadomiony komunikatem."),
                              QStringLiteral("Zakończono konwersję. Nowy podatek został uwzględniony w statystykach.")}));
        QCOMPARE(m_w->FTypPodatku, uint8_t(0));
        QVERIFY(!Page()->btnSave->isEnabled());
        QCOMPARE(ReadFileBytes(Data() + "Gracz/ustawienia.ini"),
                 QByteArray("[Statystyki]\r\nMiesiacStatystyk=2010-05-01\r\n"
                            "[Ustawienia]\r\nTypPodatku=0\r\nAutoUpdate=1\r\nDomyslnyPodatek=1\r\n"
                            "Podatek=0\r\n"));
    }

    void conversionWithTheBackupFolderMissingStillStoresTheType()
    {
        Start();
        ShowSettings();
        QTest::mouseClick(Page()->cbKopia, Qt::LeftButton);
        QTest::mouseClick(Page()->cbPodatek, Qt::LeftButton);
        const QByteArray globalBefore = ReadFileBytes(Data() + "ustawienia.ini");
        PickTypPodatku(0);
        const QStringList m = Messages();
        QCOMPARE(m.size(), 3);
        QVERIFY(m[0].startsWith(QStringLiteral("Uwaga: statystyki")));
        QCOMPARE(m[1], QStringLiteral("Podany folder do kopii danych nie istnieje!\rUstawienia nie zostały zapisane."));
        QVERIFY(m[2].startsWith(QStringLiteral("Zakończono konwersję.")));
        QVERIFY(Page()->btnSave->isEnabled());
        QCOMPARE(m_w->FTypPodatku, uint8_t(0));
        // The statistics follow type 0 now, and so does the profile's file;
        // the other edits wait for a save.
        QCOMPARE(ReadFileBytes(Data() + "Gracz/ustawienia.ini"),
                 QByteArray("[Statystyki]\r\nMiesiacStatystyk=2010-05-01\r\n"
                            "[Ustawienia]\r\nTypPodatku=0\r\n"));
        QCOMPARE(ReadFileBytes(Data() + "ustawienia.ini"), globalBefore);
        m_w.reset();
        Start();
        QCOMPARE(m_w->FTypPodatku, uint8_t(0));
        QCOMPARE(Page()->cbTypPodatku->currentIndex(), 0);
    }

    void conversionMovesTheProfitsAndRefreshesTheSelectedCoupon()
    {
        Start();
        // Won coupon: stake 10, odds 2.5, tax 10 %.
        KuponManager->AddKupon(MakeKupon(10 * 10000, 25000, stTrafiony));
        KuponManager->AddKupon(MakeKupon(4 * 10000, 20000, stNietrafiony));
        const int64_t zyskBefore = KuponManager->Koszta.Zysk;
        TListView* list = m_w->pKupony->lvKupony;
        list->SelectRow(1);   // the won coupon (the newest stands first)
        const QString labelBefore = m_w->pKupony->lblMozliwyZysk->text();
        ShowSettings();
        PickTypPodatku(0);
        QCOMPARE(m_w->FTypPodatku, uint8_t(0));
        // Tax on the winnings: 25 - 2.5 - 10 = 12.50; on the profit: 15 - 1.5 = 13.50.
        QCOMPARE(KuponManager->Koszta.Zysk - zyskBefore, int64_t(10000));
        QVERIFY(m_w->pKupony->lblMozliwyZysk->text() != labelBefore);
        QVERIFY(m_w->pKupony->lblMozliwyZysk->text().startsWith(QStringLiteral("13,50")));
        QCOMPARE(Messages().size(), 2);
    }

    // Each coupon is taken out and put back, both files written every time;
    // the statistics page follows at most once a frame and ends on the new figures.
    void conversionRefreshesTheStatisticsOnceAFrame()
    {
        Start();
        constexpr int n = 150;
        for (int i = 0; i < n; ++i)
            KuponManager->AddKupon(MakeKupon(10 * 10000, 25000, stTrafiony));   // 12,50 profit each
        QLabel* zysk = m_w->pStatystyki->Label("lblZysk");
        QVERIFY(zysk);
        QTRY_COMPARE(zysk->text(), CurrToCurrencyStr(CurrOf(int64_t(n) * 125000)));
        ShowSettings();

        QStringList shown;   // every text the label took during the conversion
        QTimer sampler;
        sampler.setInterval(0);
        connect(&sampler, &QTimer::timeout, [&] {
            if (shown.isEmpty() || shown.back() != zysk->text())
                shown << zysk->text();
        });
        sampler.start();
        QElapsedTimer t;
        t.start();
        PickTypPodatku(0);
        const qint64 ms = t.elapsed();
        sampler.stop();

        QCOMPARE(Messages().size(), 2);
        const QByteArray koszta = ReadFileBytes(Data() + "Gracz/koszta.dat");
        QCOMPARE(koszta.size(), 160);
        int64_t filed = 0;
        std::memcpy(&filed, koszta.constData() + 16, sizeof filed);   // Zysk
        QCOMPARE(filed, int64_t(n) * 135000);
        QVERIFY2(shown.size() <= ms / TfrmMain::kFrameMs + 3,
                 qPrintable(QStringLiteral("%1 texts in %2 ms").arg(shown.size()).arg(ms)));
        QTRY_COMPARE(zysk->text(), CurrToCurrencyStr(CurrOf(int64_t(n) * 135000)));
    }

    void conversionWithSeveralSelectedLeavesTheCouponLabels()
    {
        Start();
        KuponManager->AddKupon(MakeKupon(10 * 10000, 25000, stTrafiony));
        KuponManager->AddKupon(MakeKupon(10 * 10000, 25000, stTrafiony));
        TListView* list = m_w->pKupony->lvKupony;
        list->SelectRow(1);
        const QString labelBefore = m_w->pKupony->lblMozliwyZysk->text();
        const QModelIndex other = list->model()->index(0, 0);
        list->selectionModel()->select(other, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(list->SelCount(), 2);
        ShowSettings();
        PickTypPodatku(0);
        QCOMPARE(m_w->FTypPodatku, uint8_t(0));
        QCOMPARE(m_w->pKupony->lblMozliwyZysk->text(), labelBefore);
        QCOMPARE(Messages().size(), 2);
    }

    void conversionHoldsOffTheUsersInput()
    {
        Start();
        for (int i = 0; i < 3; ++i)
            KuponManager->AddKupon(MakeKupon(10 * 10000, 25000, stTrafiony));
        ShowSettings();
        // A click on "Dodaj" of the profile area arrives while the conversion
        // processes pending events: it must not open the input box.
        const auto postClick = [this] {
            QPushButton* b = m_w->btnAddProfile;
            const QPoint at = b->rect().center();
            QCoreApplication::postEvent(b, new QMouseEvent(QEvent::MouseButtonPress, at, b->mapToGlobal(at),
                                                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(b, new QMouseEvent(QEvent::MouseButtonRelease, at, b->mapToGlobal(at),
                                                           Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        };
        // Outside a conversion such a click opens the input box.
        postClick();
        QTRY_COMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls.first().kind, QStringLiteral("input"));
        m_calls.clear();
        m_onCall = [&](const Dlg::Call& c) {
            if (c.text.startsWith(QStringLiteral("Uwaga: statystyki")))
                postClick();
        };
        PickTypPodatku(0);
        for (const Dlg::Call& c : m_calls)
            QVERIFY2(c.kind != QLatin1String("input"), "a handler ran during the conversion");
        QCOMPARE(Messages().size(), 2);
        // Afterwards the same click works again.
        m_onCall = nullptr;
        QTest::mouseClick(m_w->btnAddProfile, Qt::LeftButton);
        QCOMPARE(m_calls.last().kind, QStringLiteral("input"));
    }
};

QTEST_MAIN(TestUstawienia)
#include "test_main_ustawienia.moc"
