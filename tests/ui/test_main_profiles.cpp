// Profiles and bookmaker lists on the real main window: "profile.dat", the
// profile folders, the switch, and "bukmacherzy.dat" with the three commands.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "AppGlobals.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "DodajKupon.h"
#include "EditorHost.h"
#include "EwCheckBox.h"
#include "ImgButton.h"
#include "KuponManagerU.h"
#include "Main.h"
#include "Update.h"
#include "UstawieniaPage.h"

#include "DialogScript.h"
#include "FileTree.h"
#include "MainFixture.h"

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes) { QVERIFY(WriteFileBytes(path, bytes)); }

} // namespace

class TestProfiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<TfrmMain> m_w;
    QList<Dlg::Call> m_calls;
    QList<int> m_answers;
    QStringList m_inputs;

    QString Root() const { return m_tmp->path() + QStringLiteral("/"); }
    QString Data() const { return Root() + QStringLiteral("Dane/"); }
    TUstawieniaPage* Page() const { return m_w->pUstawienia; }

    void Start()
    {
        QVERIFY(OpenMain(m_w));
    }

    QStringList Messages() const { return MessageTexts(m_calls); }

    void AddProfile(const QString& typed)
    {
        m_inputs << typed;
        QTest::mouseClick(m_w->btnAddProfile, Qt::LeftButton);
    }

    // The user picks an entry of the profile list with the keyboard.
    void ChooseProfile(int index)
    {
        QComboBox* cb = m_w->cbProfil;
        cb->setFocus();
        if (index == 0)
            QTest::keyClick(cb, Qt::Key_Home);   // straight there, no switch on the way
        while (cb->currentIndex() != index)
            QTest::keyClick(cb, index > cb->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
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
        Dlg::SetResponder(RecordYesNoAndInputs(m_calls, m_answers, m_inputs));
    }

    void cleanup()
    {
        delete frmDodajKupon;
        frmDodajKupon = nullptr;
        m_w.reset();
        Dlg::ClearResponder();
        SetTodayForTesting(QDate());
        m_tmp.reset();
    }

    void firstStartMakesGraczWithoutWritingTheList()
    {
        Start();
        QCOMPARE(ComboItems(m_w->cbProfil), QStringList{QStringLiteral("Gracz")});
        QCOMPARE(m_w->cbProfil->currentIndex(), 0);
        QCOMPARE(CurrentProfile, QStringLiteral("Gracz"));
        QVERIFY(QFileInfo(Data() + "Gracz").isDir());
        QVERIFY(!QFile::exists(Data() + "profile.dat"));
    }

    void addedNamesAreCleaned_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("spaces between") << "Moj profil 2" << "Moj_profil_2";
        QTest::newRow("Polish letters") << "Żółć" << "____";
        QTest::newRow("Polish and ASCII") << "Łukasz" << "_ukasz";
        QTest::newRow("spaces only") << "   " << "___";
        QTest::newRow("dots") << ".." << "__";
        QTest::newRow("slash") << "a/b" << "a_b";
    }

    void addedNamesAreCleaned()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        Start();
        AddProfile(typed);
        QCOMPARE(m_calls.first().caption, QStringLiteral("Nowy profil"));
        QCOMPARE(m_calls.first().text, QStringLiteral("Nazwa nowego profilu:"));
        QCOMPARE(ComboItems(m_w->cbProfil), (QStringList{QStringLiteral("Gracz"), name}));
        QCOMPARE(m_w->cbProfil->currentText(), name);
        QCOMPARE(CurrentProfile, name);
        QVERIFY(QFileInfo(Data() + name).isDir());
        QCOMPARE(ReadFileBytes(Data() + "profile.dat"), (name + "\r\nGracz\r\n" + name + "\r\n").toLatin1());
        // The switch loaded the new profile: its starting settings exist.
        QCOMPARE(ReadFileBytes(Data() + name + "/ustawienia.ini"),
                 QByteArray("[Statystyki]\r\nMiesiacStatystyk=2010-05-01\r\n[Ustawienia]\r\nTypPodatku=1\r\n"));
        QVERIFY(!Page()->btnSave->isEnabled());
        QCOMPARE(Messages(), QStringList());
        QStringList dirs = QDir(Data()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        dirs.sort();
        QStringList expected{QStringLiteral("Gracz"), name};
        expected.sort();
        QCOMPARE(dirs, expected);
    }

    void namesTakenIgnoringAsciiCaseAreRefused()
    {
        Start();
        AddProfile(QStringLiteral("gracz"));
        QCOMPARE(Messages(), QStringList{QStringLiteral("Profil o podanej nazwie już istnieje!")});
        QCOMPARE(m_calls.last().caption, QStringLiteral("Informacja"));
        QCOMPARE(ComboItems(m_w->cbProfil), QStringList{QStringLiteral("Gracz")});
        QVERIFY(!QFile::exists(Data() + "profile.dat"));
        // Two names that clean to the same text.
        AddProfile(QStringLiteral("Ala ma"));
        AddProfile(QStringLiteral("ala-MA"));
        QCOMPARE(ComboItems(m_w->cbProfil), (QStringList{QStringLiteral("Gracz"), QStringLiteral("Ala_ma")}));
        QCOMPARE(Messages().size(), 2);
        // Cancel changes nothing.
        m_calls.clear();
        AddProfile(QString());
        QCOMPARE(ComboItems(m_w->cbProfil).size(), 2);
        QCOMPARE(Messages(), QStringList());
    }

    void deletingTheCurrentProfileMovesToTheFirst()
    {
        Start();
        AddProfile(QStringLiteral("Drugi"));
        AddProfile(QStringLiteral("Trzeci"));
        WriteBytes(Data() + "Trzeci/kupony.dat", QByteArray(1640, '\0'));
        QDir().mkpath(Data() + "Trzeci/pod/folder");
        WriteBytes(Data() + "Trzeci/pod/folder/plik.txt", "x");
        // Something outside the data folder that a link inside the profile points at.
        QDir().mkpath(Root() + "Obce");
        WriteBytes(Root() + "Obce/wazne.txt", "nie ruszac");
        QVERIFY(QFile::link(Root() + "Obce", Data() + "Trzeci/link"));
        m_answers << Dlg::IDYES;
        QTest::mouseClick(m_w->btnDelProfile, Qt::LeftButton);
        QCOMPARE(Messages(), QStringList{QStringLiteral("Czy na pewno chcesz usunąć profil \"Trzeci\"?")});
        QCOMPARE(m_calls.last().caption, QStringLiteral("Usuwanie"));
        QCOMPARE(m_calls.last().flags, 0x124);
        QVERIFY(!QFileInfo::exists(Data() + "Trzeci"));
        QCOMPARE(ReadFileBytes(Root() + "Obce/wazne.txt"), QByteArray("nie ruszac"));
        QCOMPARE(ComboItems(m_w->cbProfil), (QStringList{QStringLiteral("Gracz"), QStringLiteral("Drugi")}));
        QCOMPARE(m_w->cbProfil->currentIndex(), 0);
        QCOMPARE(CurrentProfile, QStringLiteral("Gracz"));
        QCOMPARE(ReadFileBytes(Data() + "profile.dat"), QByteArray("Gracz\r\nGracz\r\nDrugi\r\n"));

        // No keeps everything.
        ChooseProfile(1);
        QCOMPARE(CurrentProfile, QStringLiteral("Drugi"));
        QCOMPARE(ReadFileBytes(Data() + "profile.dat"), QByteArray("Drugi\r\nGracz\r\nDrugi\r\n"));
        m_answers << Dlg::IDNO;
        QTest::mouseClick(m_w->btnDelProfile, Qt::LeftButton);
        QVERIFY(QFileInfo(Data() + "Drugi").isDir());
        QCOMPARE(ComboItems(m_w->cbProfil).size(), 2);

        // The last profile cannot go.
        m_answers << Dlg::IDYES;
        QTest::mouseClick(m_w->btnDelProfile, Qt::LeftButton);
        QCOMPARE(ComboItems(m_w->cbProfil), QStringList{QStringLiteral("Gracz")});
        m_calls.clear();
        QTest::mouseClick(m_w->btnDelProfile, Qt::LeftButton);
        QCOMPARE(Messages(), QStringList{QStringLiteral(
            "Nie można usunąć ostatniego profilu, w programie musi być przynajmniej jeden gracz.")});
        QCOMPARE(m_calls.last().caption, QStringLiteral("Blokada"));
        QVERIFY(QFileInfo(Data() + "Gracz").isDir());
    }

    // Dot names are ordinary names: such a profile, and a dot folder inside a
    // profile, are deleted like any other.
    void deletingClearsDotFoldersToo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("dot profile") << QStringLiteral(".Jan");
        QTest::newRow("plain profile") << QStringLiteral("Jan");
    }
    void deletingClearsDotFoldersToo()
    {
        QFETCH(QString, name);
        WriteBytes(Data() + "profile.dat", (name + "\r\nGracz\r\n" + name + "\r\n").toLatin1());
        WriteBytes(Data() + name + "/kupony.dat", QByteArray(1640, '\0'));
        WriteBytes(Data() + name + "/.cache/sub/x", "x");
        WriteBytes(Data() + name + "/.ukryty", "y");
        QDir().mkpath(Data() + "Gracz");
        Start();
        QCOMPARE(CurrentProfile, name);
        m_answers << Dlg::IDYES;
        QTest::mouseClick(m_w->btnDelProfile, Qt::LeftButton);
        QCOMPARE(Messages(), QStringList{QStringLiteral("Czy na pewno chcesz usunąć profil \"%1\"?").arg(name)});
        QVERIFY(!QFileInfo::exists(Data() + name));
        QCOMPARE(ComboItems(m_w->cbProfil), QStringList{QStringLiteral("Gracz")});
        QCOMPARE(CurrentProfile, QStringLiteral("Gracz"));
        QCOMPARE(ReadFileBytes(Data() + "profile.dat"), QByteArray("Gracz\r\nGracz\r\n"));
    }

    void deletingAProfileWhoseFolderIsGoneKeepsIt()
    {
        Start();
        AddProfile(QStringLiteral("Drugi"));
        const QByteArray list = ReadFileBytes(Data() + "profile.dat");
        QVERIFY(QDir(Data() + "Drugi").removeRecursively());
        m_answers << Dlg::IDYES;
        QTest::mouseClick(m_w->btnDelProfile, Qt::LeftButton);
        QCOMPARE(m_calls.last().flags & 0xF0, int(Dlg::MB_ICONSTOP));
        QCOMPARE(ComboItems(m_w->cbProfil), (QStringList{QStringLiteral("Gracz"), QStringLiteral("Drugi")}));
        QCOMPARE(CurrentProfile, QStringLiteral("Drugi"));
        QCOMPARE(ReadFileBytes(Data() + "profile.dat"), list);
    }

    void aProfileFolderThatIsALinkIsRemovedAsALink()
    {
        QDir().mkpath(Root() + "Obce");
        WriteBytes(Root() + "Obce/wazne.txt", "nie ruszac");
        QDir().mkpath(Data());
        QVERIFY(QFile::link(Root() + "Obce", Data() + "Link"));
        WriteBytes(Data() + "profile.dat", "Link\r\nGracz\r\nLink\r\n");
        Start();
        QCOMPARE(CurrentProfile, QStringLiteral("Link"));
        m_answers << Dlg::IDYES;
        QTest::mouseClick(m_w->btnDelProfile, Qt::LeftButton);
        QVERIFY(!QFileInfo(Data() + "Link").isSymLink());
        QVERIFY(!QFileInfo::exists(Data() + "Link"));
        QCOMPARE(ReadFileBytes(Root() + "Obce/wazne.txt"), QByteArray("nie ruszac"));
        QCOMPARE(ComboItems(m_w->cbProfil), QStringList{QStringLiteral("Gracz")});
        QCOMPARE(ReadFileBytes(Data() + "profile.dat"), QByteArray("Gracz\r\nGracz\r\n"));
    }

    void profileListFromTheFile()
    {
        WriteBytes(Data() + "profile.dat", "drugi\nGracz\nDrugi");
        QDir().mkpath(Data() + "Drugi");
        WriteBytes(Data() + "Drugi/ustawienia.ini", "[Ustawienia]\r\nPodatek=19\r\nTypPodatku=0\r\n");
        Start();
        QCOMPARE(ComboItems(m_w->cbProfil), (QStringList{QStringLiteral("Gracz"), QStringLiteral("Drugi")}));
        QCOMPARE(m_w->cbProfil->currentIndex(), 1);
        QCOMPARE(CurrentProfile, QStringLiteral("Drugi"));
        QCOMPARE(Page()->edtPodatek->text(), QStringLiteral("19"));
        QCOMPARE(m_w->FTypPodatku, uint8_t(0));
        QVERIFY(!Page()->btnSave->isEnabled());
        // Reading writes nothing.
        QCOMPARE(ReadFileBytes(Data() + "profile.dat"), QByteArray("drugi\nGracz\nDrugi"));
    }

    void unusableProfileFilesNeverTouchTheDataFolder_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("current");
        QTest::newRow("empty") << QByteArray() << QStringList{"Gracz"} << "Gracz";
        QTest::newRow("empty first line") << QByteArray("\r\n") << QStringList{"Gracz"} << "Gracz";
        QTest::newRow("dot dot") << QByteArray("..\r\n..\r\n") << QStringList{"Gracz"} << "Gracz";
        QTest::newRow("slash") << QByteArray("a/b\r\na/b\r\n") << QStringList{"Gracz"} << "Gracz";
        QTest::newRow("some usable") << QByteArray("..\r\n..\r\nDrugi\r\n") << QStringList{"Drugi"} << "Drugi";
    }

    void unusableProfileFilesNeverTouchTheDataFolder()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, entries);
        QFETCH(QString, current);
        WriteBytes(Data() + "profile.dat", file);
        WriteBytes(Data() + "ustawienia.ini", "[Backup]\r\nData=2010-05-17\r\n");
        WriteBytes(Root() + "a/b/ustawienia.ini", "obcy");
        QDir().mkpath(Data() + "Drugi");
        Start();
        QCOMPARE(ComboItems(m_w->cbProfil), entries);
        QCOMPARE(CurrentProfile, current);
        QCOMPARE(m_w->cbProfil->currentText(), current);
        QVERIFY(QFileInfo(Data() + current).isDir());
        // The global file was not taken for a profile's file.
        QCOMPARE(ReadFileBytes(Data() + "ustawienia.ini"), QByteArray("[Backup]\r\nData=2010-05-17\r\n"));
        QCOMPARE(ReadFileBytes(Root() + "a/b/ustawienia.ini"), QByteArray("obcy"));
        // Adding and deleting a profile then leaves the data folder whole.
        AddProfile(QStringLiteral("Nowy"));
        m_answers << Dlg::IDYES;
        QTest::mouseClick(m_w->btnDelProfile, Qt::LeftButton);
        QVERIFY(QFile::exists(Data() + "ustawienia.ini"));
        QVERIFY(QFile::exists(Data() + "profile.dat"));
        QCOMPARE(ReadFileBytes(Data() + "profile.dat"),
                 (current + "\r\n" + entries.join("\r\n") + "\r\n").toLatin1());
    }

    void everyLoadWithAutoUpdateOnStartsOneCheck()
    {
        QTRY_COMPARE(TUpdate::PendingCount(), 0);
        const int before = TUpdate::FinishedCount();
        Start();   // a new profile: AutoUpdate is on
        QTRY_COMPARE(TUpdate::PendingCount(), 0);
        QCOMPARE(TUpdate::FinishedCount(), before + 1);
        AddProfile(QStringLiteral("Drugi"));
        AddProfile(QStringLiteral("Trzeci"));
        QTRY_COMPARE(TUpdate::PendingCount(), 0);
        QCOMPARE(TUpdate::FinishedCount(), before + 3);
        // Switched off in Gracz's file: choosing Gracz starts none.
        WriteBytes(Data() + "Gracz/ustawienia.ini", "[Ustawienia]\r\nAutoUpdate=0\r\n");
        ChooseProfile(0);
        QVERIFY(!Page()->cbAktualizacja->Checked());
        QTRY_COMPARE(TUpdate::PendingCount(), 0);
        QCOMPARE(TUpdate::FinishedCount(), before + 3);
    }

    void anUnreadableProfileListIsReportedAndGraczUsed()
    {
        QDir().mkpath(Data() + "profile.dat");   // a folder in the file's place
        WriteBytes(Data() + "ustawienia.ini", "[Backup]\r\nData=2010-05-17\r\n");
        Start();
        QCOMPARE(Messages().size(), 1);
        QVERIFY(Messages().first().startsWith(QStringLiteral("Błąd podczas odczytu profili: ")));
        QCOMPARE(m_calls.first().caption, QStringLiteral("Błąd"));
        QCOMPARE(ComboItems(m_w->cbProfil), QStringList{QStringLiteral("Gracz")});
        QCOMPARE(CurrentProfile, QStringLiteral("Gracz"));
        QCOMPARE(ReadFileBytes(Data() + "ustawienia.ini"), QByteArray("[Backup]\r\nData=2010-05-17\r\n"));
        QVERIFY(QFile::exists(Data() + "Gracz/ustawienia.ini"));
    }

    void switchReloadsTheProfilesSettings()
    {
        Start();
        AddProfile(QStringLiteral("Drugi"));
        WriteBytes(Data() + "Gracz/ustawienia.ini",
                   "[Statystyki]\r\nMiesiacStatystyk=2010-05-01\r\n"
                   "[Ustawienia]\r\nTypPodatku=0\r\nAutoUpdate=0\r\nDomyslnyPodatek=1\r\nPodatek=12,5\r\n");
        WriteBytes(Data() + "Gracz/bukmacherzy.dat", "Jeden\nDwa");
        // An unsaved edit and a global backup value edited on the page.
        Page()->edtPodatek->setText(QStringLiteral("77"));
        QVERIFY(Page()->btnSave->isEnabled());
        Page()->edtPath->setText(QStringLiteral("/cos/"));
        ChooseProfile(0);
        QCOMPARE(CurrentProfile, QStringLiteral("Gracz"));
        QCOMPARE(Page()->edtPodatek->text(), QStringLiteral("12,5"));
        QVERIFY(Page()->cbPodatek->Checked());
        QVERIFY(!Page()->cbAktualizacja->Checked());
        QCOMPARE(m_w->FTypPodatku, uint8_t(0));
        QCOMPARE(Page()->cbTypPodatku->currentIndex(), 0);
        QCOMPARE(ComboItems(Page()->cbBukmacherzy), (QStringList{QStringLiteral("Jeden"), QStringLiteral("Dwa")}));
        QCOMPARE(Page()->edtPath->text(), QStringLiteral("/cos/"));   // global values stay
        QVERIFY(!Page()->btnSave->isEnabled());
        QCOMPARE(ReadFileBytes(Data() + "profile.dat"), QByteArray("Gracz\r\nGracz\r\nDrugi\r\n"));
        QCOMPARE(Messages(), QStringList());
    }

    // ---- bookmakers ----------------------------------------------------------------

    void bookmakerCommandsWriteTheWholeList()
    {
        Start();
        const QString file = Data() + "Gracz/bukmacherzy.dat";
        // Cancel and an empty name change nothing.
        m_inputs << QString();
        QTest::mouseClick(Page()->btnAddBuk, Qt::LeftButton);
        QCOMPARE(m_calls.last().caption, QStringLiteral("Dodawanie bukmachera"));
        QCOMPARE(m_calls.last().text, QStringLiteral("Wprowadź nazwę bukmachera:"));
        QVERIFY(!QFile::exists(file));
        // A name with spaces around it is kept as typed, also twice.
        m_inputs << QStringLiteral(" Fortuna ") << QStringLiteral("bwin");
        QTest::mouseClick(Page()->btnAddBuk, Qt::LeftButton);
        QTest::mouseClick(Page()->btnAddBuk, Qt::LeftButton);
        QCOMPARE(Page()->cbBukmacherzy->count(), 18);
        QCOMPARE(Page()->cbBukmacherzy->currentIndex(), 0);
        QVERIFY(ReadFileBytes(file).endsWith("Toto Mix\r\n Fortuna \r\nbwin\r\n"));
        // The third entry goes.
        Page()->cbBukmacherzy->setCurrentIndex(2);
        QTest::mouseClick(Page()->btnDelBuk, Qt::LeftButton);
        QCOMPARE(Page()->cbBukmacherzy->itemText(2), QStringLiteral("BetClic"));
        QCOMPARE(Page()->cbBukmacherzy->currentIndex(), 0);
        QVERIFY(ReadFileBytes(file).startsWith("Bet-at-home\r\nbwin\r\nBetClic\r\n"));
        // The defaults come back without a question.
        QTest::mouseClick(Page()->btnPrzywrocBuk, Qt::LeftButton);
        const QByteArray defaults = ReadFileBytes(file);
        QCOMPARE(defaults.count("\r\n"), 16);
        QVERIFY(defaults.startsWith("Bet-at-home\r\n"));
        QVERIFY(defaults.endsWith("\r\nToto Mix\r\n"));
        QCOMPARE(Messages(), QStringList());
        QVERIFY(!Page()->btnSave->isEnabled());
    }

    void theEditorGetsTheListAfterEveryChange()
    {
        Start();
        CreateDodajKupon();
        QVERIFY(frmDodajKupon);
        QComboBox* editor = frmDodajKupon->cbBukmacher;
        QCOMPARE(ComboItems(editor), ComboItems(Page()->cbBukmacherzy));
        m_inputs << QStringLiteral("Nowy");
        QTest::mouseClick(Page()->btnAddBuk, Qt::LeftButton);
        QCOMPARE(ComboItems(editor).last(), QStringLiteral("Nowy"));
        QCOMPARE(editor->currentIndex(), 0);
        Page()->cbBukmacherzy->setCurrentIndex(0);
        QTest::mouseClick(Page()->btnDelBuk, Qt::LeftButton);
        QCOMPARE(ComboItems(editor), ComboItems(Page()->cbBukmacherzy));
        QCOMPARE(editor->currentText(), QStringLiteral("bwin"));
        // A switch gives the editor the other profile's list.
        WriteBytes(Data() + "Drugi/bukmacherzy.dat", "X\r\nY\r\n");
        AddProfile(QStringLiteral("Drugi"));
        QCOMPARE(ComboItems(editor), (QStringList{QStringLiteral("X"), QStringLiteral("Y")}));
        QCOMPARE(editor->currentIndex(), 0);
        QTest::mouseClick(Page()->btnPrzywrocBuk, Qt::LeftButton);
        QCOMPARE(editor->count(), 16);
    }

    void theLastBookmakerStays()
    {
        WriteBytes(Data() + "Gracz/bukmacherzy.dat", "Jedyny");   // no final break
        Start();
        QCOMPARE(ComboItems(Page()->cbBukmacherzy), QStringList{QStringLiteral("Jedyny")});
        QTest::mouseClick(Page()->btnDelBuk, Qt::LeftButton);
        QCOMPARE(Messages(), QStringList{QStringLiteral(
            "Nie możesz usunąć ostatniego bukmachera. Musi pozostać minimum jeden.")});
        QCOMPARE(m_calls.last().caption, QStringLiteral("Blokada"));
        QCOMPARE(ReadFileBytes(Data() + "Gracz/bukmacherzy.dat"), QByteArray("Jedyny"));
        QCOMPARE(Page()->cbBukmacherzy->count(), 1);
    }

    void aFailedWriteKeepsTheOldFileAndTheChange()
    {
        WriteBytes(Data() + "Gracz/bukmacherzy.dat", "A\r\nB\r\n");
        Start();
        // The profile's folder is gone: the write fails and is reported.
        QVERIFY(QDir(Data() + "Gracz").removeRecursively());
        m_inputs << QStringLiteral("C");
        QTest::mouseClick(Page()->btnAddBuk, Qt::LeftButton);
        QCOMPARE(m_calls.last().flags & 0xF0, int(Dlg::MB_ICONSTOP));
        QCOMPARE(ComboItems(Page()->cbBukmacherzy),
                 (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    }
};

QTEST_MAIN(TestProfiles)
#include "test_main_profiles.moc"
