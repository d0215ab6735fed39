// Backup, the automatic-backup folder and the restore, clicked on the real
// main window over a data folder in a temporary folder.
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>

#include "AppGlobals.h"
#include "DodajKupon.h"
#include "Dialogs.h"
#include "EditorHost.h"
#include "FBrowse.h"
#include "FolderCopy.h"
#include "SysError.h"
#include "IniFile.h"
#include "KuponManagerU.h"
#include "Main.h"
#include "Update.h"
#include "UstawieniaPage.h"
#include "Win1250.h"

#include "DialogScript.h"
#include "FileLimit.h"
#include "FileTree.h"
#include "KuponBuilder.h"
#include "MainFixture.h"
#include "TmpfsMount.h"

namespace {

void Write(const QString& path, const QByteArray& bytes) { QVERIFY(WriteFileBytes(path, bytes)); }

TKupon Kupon(const QString& bukmacher)
{
    TKupon k = NewKupon(QDate(2026, 5, 1), bukmacher);
    k.Stawka = Currency::FromInt(10).raw;
    k.Kurs = Currency::FromInt(2).raw;
    k.Status = stNierozstrzygniety;
    AddMecz(k, QStringLiteral("A - B"), QString(), Currency::FromInt(2).raw, stNierozstrzygniety);
    return k;
}

const QString kRestoreCaption = QStringLiteral("Przywracanie bazy danych");

// Writes a folder tree given as a table ("dir" makes a folder).
void WriteTree(const QString& folder, const QMap<QString, QByteArray>& tree)
{
    for (auto it = tree.begin(); it != tree.end(); ++it) {
        if (it.value() == "dir")
            QVERIFY(QDir().mkpath(folder + it.key()));
        else
            Write(folder + it.key(), it.value());
    }
}

// The entries of a tree that are links.
QStringList Links(const QMap<QString, QByteArray>& tree)
{
    QStringList out;
    for (auto it = tree.begin(); it != tree.end(); ++it)
        if (it.value().startsWith("link:"))
            out << it.key();
    return out;
}

} // namespace

class BackupTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmMain> m_main;
    QList<Dlg::Call> m_calls;
    QList<QVariant> m_answers;
    QString m_root;

    TUstawieniaPage* page() { return m_main->pUstawienia; }
    QString Data() const { return AppPath + "Dane/"; }

    // Two profiles, Gracz current with one coupon and its own bookmakers.
    void Open()
    {
        m_main.reset();
        delete frmDodajKupon;
        frmDodajKupon = nullptr;
        UseTempAppPath(m_dir, "app/");
        m_root = m_dir->path() + "/";
        QDir().mkpath(m_root + "kopie");
        Write(Data() + "profile.dat", "Gracz\r\nGracz\r\nDrugi\r\n");
        Write(Data() + "Gracz/kupony.dat", KuponBytes({Kupon("Alfa")}));
        Write(Data() + "Gracz/bukmacherzy.dat", "Alfa\r\nBeta\r\n");
        Write(Data() + "Gracz/ustawienia.ini", "[Ustawienia]\r\nAutoUpdate=0\r\n");
        Write(Data() + "Drugi/kupony.dat", KuponBytes({Kupon("Gamma"), Kupon("Delta")}));
        QVERIFY(OpenMain(m_main, /*withEditor=*/true));
        m_main->btnUstawieniaClick();
        QVERIFY(page()->isVisible());
        m_calls.clear();
    }

    void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    QStringList Messages() const { return MessageTexts(m_calls); }

    // Answers the restore's picker, then both questions with Yes.
    void Restore(const QString& folder, QVariantList extra = {QVariant(Dlg::IDYES), QVariant(Dlg::IDYES)})
    {
        m_answers = QVariantList{folder} + extra;
        Click(page()->btnPrzywroc);
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        QCoreApplication::setApplicationName(QStringLiteral("Tessarvino 3.5"));
        SetTodayForTesting(QDate(2026, 5, 15));
        // A profile without settings checks for updates: never on the internet.
        TUpdate::SetServerForTesting(QStringLiteral("127.0.0.1:9"));
        TUpdate::SetTimeoutForTesting(500);
        Dlg::SetResponder(RecordAndAnswer(m_calls, m_answers));
    }
    void init()
    {
        m_calls.clear();
        m_answers.clear();
        Open();
    }
    void cleanup()
    {
        m_main.reset();
        delete frmDodajKupon;
        frmDodajKupon = nullptr;
    }
    void cleanupTestCase()
    {
        for (const Dlg::Call& c : m_calls)
            QVERIFY(c.kind != QStringLiteral("url"));
        QTRY_COMPARE(TUpdate::PendingCount(), 0);
        Dlg::ClearResponder();
    }

    void backupRestoresIntoAnIdenticalDataFolder()
    {
        const QMap<QString, QByteArray> before = DataTree(Data());
        m_answers = {m_root + "kopie"};
        Click(page()->btnKopia);
        const QString backup = m_root + "kopie/Tessarvino_2026_05_15/";
        QCOMPARE(m_calls.size(), 2);
        QCOMPARE(m_calls[0].kind, QStringLiteral("folder"));
        QCOMPARE(m_calls[0].text, QStringLiteral("Wybierz folder gdzie zostanie zapisana kopia."));
        QCOMPARE(m_calls[1].text, QStringLiteral("Kopia bazy danych została wykonana!"));
        QCOMPARE(m_calls[1].caption, QStringLiteral("Kopiowanie zakończone!"));
        QCOMPARE(m_calls[1].flags, int(Dlg::MB_ICONINFORMATION));
        QCOMPARE(FileTree(backup), before);

        // The player goes on: a new coupon, a lost profile folder.
        KuponManager->AddKupon(Kupon("Nowy"));
        QDir(Data() + "Drugi").removeRecursively();
        Write(Data() + "Trzeci/kupony.dat", "x");
        QCOMPARE(KuponManager->Model()->Count(), 2);

        m_calls.clear();
        Restore(backup);
        QCOMPARE(m_calls.size(), 4);
        QCOMPARE(m_calls[0].kind, QStringLiteral("folder"));
        // The picker opens at the folder chosen last, with the title set last.
        QCOMPARE(m_calls[0].value, m_root + "kopie");
        QCOMPARE(m_calls[0].text, QStringLiteral("Wybierz folder gdzie zostanie zapisana kopia."));
        QCOMPARE(m_calls[1].text, QStringLiteral("Czy na pewno chcesz przywrócić wybraną bazę danych?\r\r"
                                                 "Aktualna baza danych zostanie bezpowrotnie usunięta!"));
        QCOMPARE(m_calls[1].caption, kRestoreCaption);
        QCOMPARE(m_calls[1].flags, 0x134);
        QCOMPARE(m_calls[2].text, QStringLiteral("Czy jesteś w 100% pewien? :)\r\r"
                                                 "Aktualna baza danych zostanie bezpowrotnie usunięta!"));
        QCOMPARE(m_calls[2].flags, 0x134);
        QCOMPARE(m_calls[3].text, QStringLiteral("Kopia bazy danych przywrócona pomyślnie!"));
        QCOMPARE(m_calls[3].caption, QStringLiteral("Przywrócono"));
        QCOMPARE(m_calls[3].flags, int(Dlg::MB_ICONINFORMATION));

        QCOMPARE(DataTree(Data()), before);
        QCOMPARE(KuponManager->Model()->Count(), 1);
        QCOMPARE(KuponBukmacher(KuponManager->Model()->At(0)), QStringLiteral("Alfa"));
        QVERIFY(!page()->btnSave->isEnabled());
        // The editor offers the restored bookmakers, the first one selected.
        QCOMPARE(frmDodajKupon->cbBukmacher->count(), 2);
        QCOMPARE(frmDodajKupon->cbBukmacher->itemText(1), QStringLiteral("Beta"));
        QCOMPARE(frmDodajKupon->cbBukmacher->currentIndex(), 0);
        // Nothing of our own is left beside the data folder.
        QCOMPARE(QDir(AppPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"Dane"});
    }

    void restoreMakesTodayTheReferenceDay()
    {
        Write(m_root + "kopia/profile.dat", "Gracz\r\nGracz\r\n");
        Write(m_root + "kopia/Gracz/ustawienia.ini", "[Ustawienia]\r\nAutoUpdate=0\r\n");
        Write(m_root + "kopia/ustawienia.ini",
              "[Ustawienia]\r\nPath=" + m_root.toLatin1() + "kopie/\r\nDni=9\r\nAutoBackup=1\r\n"
              "[Backup]\r\nData=2020-01-01\r\n");
        Restore(m_root + "kopia");
        QCOMPARE(Messages().last(), QStringLiteral("Kopia bazy danych przywrócona pomyślnie!"));
        // No automatic backup ran, and the interval counts from today.
        QVERIFY(QDir(m_root + "kopie").isEmpty());
        QCOMPARE(DateTimeToDate(TIniFile(Data() + "ustawienia.ini").ReadDate("Backup", "Data", 0)),
                 QDate(2026, 5, 15));
        QCOMPARE(page()->edtPath->text(), m_root + "kopie/");
    }

    void twoBackupsOnOneDayOnlyAdd()
    {
        m_answers = {m_root + "kopie"};
        Click(page()->btnKopia);
        const QString backup = m_root + "kopie/Tessarvino_2026_05_15/";
        const QByteArray first = ReadFileBytes(backup + "Gracz/kupony.dat");
        KuponManager->AddKupon(Kupon("Nowy"));
        Write(Data() + "Gracz/nowy.dat", "new");
        m_answers = {m_root + "kopie"};
        Click(page()->btnKopia);
        QCOMPARE(Messages().last(), QStringLiteral("Kopia bazy danych została wykonana!"));
        QCOMPARE(ReadFileBytes(backup + "Gracz/kupony.dat"), first);
        QCOMPARE(ReadFileBytes(backup + "Gracz/nowy.dat"), QByteArray("new"));
    }

    void backupIntoTheDataFolderIsRefused()
    {
        m_answers = {Data() + "Gracz"};
        Click(page()->btnKopia);
        QCOMPARE(Messages().size(), 1);
        QVERIFY(Messages()[0].startsWith(QStringLiteral("Błąd podczas wykonywania kopii zapasowej bazy danych: ")));
        QVERIFY(!QFileInfo::exists(Data() + "Gracz/Tessarvino_2026_05_15"));
    }

    void cancelAtEachPickerDoesNothing()
    {
        const QMap<QString, QByteArray> before = FileTree(m_root);
        page()->btnSave->setEnabled(false);
        const QString path = page()->edtPath->text();
        for (QPushButton* b : {page()->btnKopia, page()->btnBrowse, page()->btnPrzywroc, page()->btnImport}) {
            m_calls.clear();
            m_answers = {QString()};
            Click(b);
            QCOMPARE(m_calls.size(), 1);
            QCOMPARE(m_calls[0].kind, QStringLiteral("folder"));
        }
        QCOMPARE(FileTree(m_root), before);
        QCOMPARE(page()->edtPath->text(), path);
        QVERIFY(!page()->btnSave->isEnabled());
        // A cancelled backup still leaves its title... until the import sets its own.
        QCOMPARE(m_main->FolderBrowse1->Title, QStringLiteral("Wybierz folder bazy danych programu Tessarvino 2.8"));
        QVERIFY(m_main->FolderBrowse1->Directory.isEmpty());
    }

    void browseSetsThePathAndMarksUnsaved()
    {
        page()->btnSave->setEnabled(false);
        m_answers = {m_root + "kopie"};
        Click(page()->btnBrowse);
        QCOMPARE(m_calls[0].text, QStringLiteral("Wybierz katalog"));
        QCOMPARE(page()->edtPath->text(), m_root + "kopie/");
        QVERIFY(page()->btnSave->isEnabled());
        // The same folder again changes nothing.
        page()->btnSave->setEnabled(false);
        m_answers = {m_root + "kopie/"};
        Click(page()->btnBrowse);
        QCOMPARE(page()->edtPath->text(), m_root + "kopie/");
        QVERIFY(!page()->btnSave->isEnabled());
    }

    void browseAfterABackupKeepsItsTitleAndFolder()
    {
        m_answers = {m_root + "kopie"};
        Click(page()->btnKopia);
        QCOMPARE(Messages().last(), QStringLiteral("Kopia bazy danych została wykonana!"));
        m_calls.clear();
        m_answers = {m_root};
        Click(page()->btnBrowse);
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].text, QStringLiteral("Wybierz folder gdzie zostanie zapisana kopia."));
        QCOMPARE(m_calls[0].value, m_root + "kopie");
        QCOMPARE(page()->edtPath->text(), m_root);
        // And the next use opens where this one chose.
        m_calls.clear();
        m_answers = {QString()};
        Click(page()->btnPrzywroc);
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(AddBackslash(m_calls[0].value), m_root);
    }

    void restoreWithoutProfileDatIsRefused()
    {
        const QMap<QString, QByteArray> before = DataTree(Data());
        Write(m_root + "kopia/Gracz/kupony.dat", "x");
        Restore(m_root + "kopia");
        QCOMPARE(m_calls.size(), 2);
        QCOMPARE(m_calls[1].text, QStringLiteral("Nie znaleziono pliku \"profile.dat\" we wskazanym folderze."));
        QCOMPARE(m_calls[1].caption, kRestoreCaption);
        QCOMPARE(m_calls[1].flags, int(Dlg::MB_ICONWARNING));
        QCOMPARE(DataTree(Data()), before);
    }

    void noAtEitherQuestionChangesNothing_data()
    {
        QTest::addColumn<QVariantList>("answers");
        QTest::addColumn<int>("questions");
        QTest::newRow("first") << QVariantList{Dlg::IDNO} << 1;
        QTest::newRow("second") << QVariantList{Dlg::IDYES, Dlg::IDNO} << 2;
    }
    void noAtEitherQuestionChangesNothing()
    {
        QFETCH(QVariantList, answers);
        QFETCH(int, questions);
        Write(m_root + "kopia/profile.dat", "Inny\r\nInny\r\n");
        const QMap<QString, QByteArray> before = DataTree(Data());
        Restore(m_root + "kopia", answers);
        QCOMPARE(m_calls.size(), 1 + questions);
        QCOMPARE(DataTree(Data()), before);
        QCOMPARE(CurrentProfile, QStringLiteral("Gracz"));
    }

    void sourceOverlappingTheDataFolderIsRefused_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("the data folder") << QString("Dane");
        QTest::newRow("inside it") << QString("Dane/Gracz/kopia");
        QTest::newRow("holding it") << QString("");
    }
    void sourceOverlappingTheDataFolderIsRefused()
    {
        QFETCH(QString, source);
        const QString folder = AppPath + source;
        Write(AddBackslash(folder) + "profile.dat", ReadFileBytes(Data() + "profile.dat"));
        const QMap<QString, QByteArray> before = FileTree(m_root);
        Restore(folder);
        QCOMPARE(m_calls.size(), 2);   // no question asked
        QCOMPARE(m_calls[1].caption, kRestoreCaption);
        QVERIFY(m_calls[1].text.startsWith(QStringLiteral("Nie można przywrócić bazy danych z tego folderu: ")));
        QCOMPARE(FileTree(m_root), before);
    }

    void unreadableBackupDeletesNothing()
    {
        Write(m_root + "kopia/profile.dat", "Gracz\r\nGracz\r\n");
        Write(m_root + "kopia/Gracz/kupony.dat", QByteArray(200 * 1640, '\0'));
        const QMap<QString, QByteArray> before = DataTree(Data());
        {
            FileSizeLimit limit(64 * 1024);
            Restore(m_root + "kopia");
        }
        QCOMPARE(Messages().size(), 3);
        QVERIFY(Messages()[2].startsWith(QStringLiteral("Nie można odczytać całej kopii bazy danych: ")));
        QCOMPARE(DataTree(Data()), before);
        QCOMPARE(KuponManager->Model()->Count(), 1);
        QCOMPARE(QDir(AppPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"Dane"});
    }

    void restoreThatCannotStageTheBackupSaysWhyInTheUsersLanguage()
    {
        Write(m_root + "kopia/profile.dat", "Inny\r\nInny\r\n");
        // The program's folder on a file system of its own, whose every
        // inode is then taken: Dane stays as it is, but no folder can be made
        // beside it.
        m_main.reset();
        const QMap<QString, QByteArray> data = DataTree(Data());
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        const QByteArray app = QFile::encodeName(AppPath);
        if (::mount("tmpfs", app.constData(), "tmpfs", 0, "size=1m,nr_inodes=64") != 0)
            QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs: ") + SystemErrorText(errno)));
        auto unmount = qScopeGuard([&] {
            m_main.reset();
            ::umount2(app.constData(), MNT_DETACH);
        });
        WriteTree(Data(), data);
        QVERIFY(OpenMain(m_main, /*withEditor=*/true));
        m_main->btnUstawieniaClick();
        for (int i = 0; ::mkdir(QFile::encodeName(AppPath + QString::number(i)).constData(), 0700) == 0; ++i) {
        }
        QCOMPARE(errno, ENOSPC);
        const QMap<QString, QByteArray> before = DataTree(Data());

        const std::string saved = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, "pl_PL.UTF-8"))
            QSKIP("no pl_PL.UTF-8 locale here (scripts/setup-deps generates it)");
        const QString full = SystemErrorText(ENOSPC);
        m_calls.clear();
        Restore(m_root + "kopia");
        std::setlocale(LC_ALL, saved.c_str());
        QCOMPARE(full, QStringLiteral("Brak miejsca na urządzeniu"));
        QCOMPARE(Messages().size(), 3);
        QCOMPARE(Messages()[2], QStringLiteral("Nie można przygotować przywracania: ") + full
                                    + QStringLiteral("\r\rAktualna baza danych nie została zmieniona."));
        QCOMPARE(m_calls.last().caption, kRestoreCaption);
        QCOMPARE(DataTree(Data()), before);
        QCOMPARE(KuponManager->Model()->Count(), 1);
    }

    void dataThatCannotBeMovedAsideIsNotTouched()
    {
        Write(m_root + "kopia/profile.dat", "Inny\r\nInny\r\n");
        Write(m_root + "kopia/Inny/kupony.dat", "");
        // A profile folder that is a mount point cannot be moved away: the
        // restore puts back what it moved and changes nothing.
        const QMap<QString, QByteArray> drugi = FileTree(Data() + "Drugi");
        TmpfsMount mount(Data() + "Drugi", "64k");
        if (!mount.mounted())
            QSKIP(qPrintable(mount.reason()));
        WriteTree(Data() + "Drugi/", drugi);
        const QMap<QString, QByteArray> before = DataTree(Data());
        Restore(m_root + "kopia");
        QCOMPARE(Messages().size(), 3);
        QVERIFY(Messages()[2].startsWith(QStringLiteral("Nie można przywrócić kopii bazy danych: ")));
        QVERIFY(Messages()[2].contains(QStringLiteral("Drugi")));
        QVERIFY(Messages()[2].endsWith(QStringLiteral("\r\rAktualna baza danych nie została zmieniona.")));
        QCOMPARE(m_calls.last().caption, kRestoreCaption);
        QCOMPARE(DataTree(Data()), before);
        QCOMPARE(CurrentProfile, QStringLiteral("Gracz"));
        QCOMPARE(KuponManager->Model()->Count(), 1);
        QCOMPARE(QDir(AppPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"Dane"});
    }

    void readOnlyFilesOnBothSides()
    {
        Write(m_root + "kopia/profile.dat", "Gracz\r\nGracz\r\n");
        Write(m_root + "kopia/Gracz/ustawienia.ini", "[Ustawienia]\r\nAutoUpdate=0\r\n");
        Write(m_root + "kopia/Gracz/kupony.dat", KuponBytes({Kupon("Z kopii"), Kupon("Drugi z kopii")}));
        QFile::setPermissions(m_root + "kopia/Gracz/kupony.dat", QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        QFile::setPermissions(Data() + "Gracz/kupony.dat", QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        Restore(m_root + "kopia");
        QCOMPARE(Messages().last(), QStringLiteral("Kopia bazy danych przywrócona pomyślnie!"));
        QCOMPARE(ReadFileBytes(Data() + "Gracz/kupony.dat"), ReadFileBytes(m_root + "kopia/Gracz/kupony.dat"));
        QCOMPARE(KuponManager->Model()->Count(), 2);
        QCOMPARE(KuponBukmacher(KuponManager->Model()->At(0)), QStringLiteral("Z kopii"));
    }

    void dotFoldersAreClearedAndRestoredLikeTheRest()
    {
        Write(m_root + "kopia/profile.dat", "Gracz\r\nGracz\r\n");
        Write(m_root + "kopia/Gracz/ustawienia.ini", "[Ustawienia]\r\nAutoUpdate=0\r\n");
        Write(m_root + "kopia/.w_kopii/x", "copied");
        Write(Data() + ".git/config", "old data, gone");
        Write(Data() + "Drugi/.cache/x", "old data, gone");
        Restore(m_root + "kopia");
        QCOMPARE(Messages().last(), QStringLiteral("Kopia bazy danych przywrócona pomyślnie!"));
        QVERIFY(!QFileInfo::exists(Data() + ".git"));
        QCOMPARE(ReadFileBytes(Data() + ".w_kopii/x"), QByteArray("copied"));
        QVERIFY(!QFileInfo::exists(Data() + "Drugi"));
    }

    void dotNamedProfileThroughBackupAndRestore()
    {
        // A profile ".Jan" from a hand-edited list, with a dot folder of its own.
        Write(Data() + "profile.dat", ".Jan\r\nGracz\r\nDrugi\r\n.Jan\r\n");
        Write(Data() + ".Jan/kupony.dat", KuponBytes({Kupon("Jan1"), Kupon("Jan2"), Kupon("Jan3")}));
        Write(Data() + ".Jan/ustawienia.ini", "[Ustawienia]\r\nAutoUpdate=0\r\n");
        Write(Data() + ".Jan/.notatki/a.txt", "notes");
        const QMap<QString, QByteArray> before = DataTree(Data());
        m_answers = {m_root + "kopie"};
        Click(page()->btnKopia);
        QCOMPARE(Messages().last(), QStringLiteral("Kopia bazy danych została wykonana!"));
        const QString backup = m_root + "kopie/Tessarvino_2026_05_15/";
        QCOMPARE(FileTree(backup), before);

        QVERIFY(QDir(Data() + ".Jan").removeRecursively());
        m_calls.clear();
        Restore(backup);
        QCOMPARE(Messages().last(), QStringLiteral("Kopia bazy danych przywrócona pomyślnie!"));
        QCOMPARE(DataTree(Data()), before);
        QCOMPARE(CurrentProfile, QStringLiteral(".Jan"));
        QCOMPARE(KuponManager->Model()->Count(), 3);

        // And deleting it clears its dot folder too.
        m_calls.clear();
        m_answers = {QVariant(Dlg::IDYES)};
        QTest::mouseClick(m_main->btnDelProfile, Qt::LeftButton);
        QCOMPARE(Messages(), QStringList{QStringLiteral("Czy na pewno chcesz usunąć profil \".Jan\"?")});
        QVERIFY(!QFileInfo::exists(Data() + ".Jan"));
        QCOMPARE(CurrentProfile, QStringLiteral("Gracz"));
    }

    void linksThroughBackupAndRestore()
    {
        // In the data: a profile's settings file and a whole profile folder
        // that are links to the player's home folder.
        const QString home = m_root + "domowy/";
        Write(home + "gracz.ini", "[Ustawienia]\r\nAutoUpdate=0\r\n");
        Write(home + "Drugi/kupony.dat", ReadFileBytes(Data() + "Drugi/kupony.dat"));
        Write(home + ".profile", "export PATH=/usr/bin\n");
        QVERIFY(QFile::remove(Data() + "Gracz/ustawienia.ini"));
        QVERIFY(QFile::link(home + "gracz.ini", Data() + "Gracz/ustawienia.ini"));
        QVERIFY(QDir(Data() + "Drugi").removeRecursively());
        QVERIFY(QFile::link(home + "Drugi", Data() + "Drugi"));
        QVERIFY(QFile::link(Data(), Data() + "Gracz/petla"));

        m_answers = {m_root + "kopie"};
        Click(page()->btnKopia);
        QCOMPARE(Messages(), QStringList{QStringLiteral("Kopia bazy danych została wykonana!")});
        const QString backup = m_root + "kopie/Tessarvino_2026_05_15/";
        const QMap<QString, QByteArray> copied = FileTree(backup);
        QCOMPARE(Links(copied), QStringList());
        QCOMPARE(copied.value("Gracz/ustawienia.ini"), ReadFileBytes(home + "gracz.ini"));
        QCOMPARE(copied.value("Drugi"), QByteArray("dir"));
        QCOMPARE(copied.value("Drugi/kupony.dat"), ReadFileBytes(home + "Drugi/kupony.dat"));
        QVERIFY(!copied.contains("Gracz/petla"));

        // A backup source whose global settings file and one folder lead
        // out to the home folder, and whose bookmakers lead to a file of its own.
        QVERIFY(QFile::remove(backup + "ustawienia.ini"));
        QVERIFY(QFile::link(home + ".profile", backup + "ustawienia.ini"));
        QVERIFY(QFile::link(home, backup + "Domowy"));
        Write(backup + "wspolne.dat", "Wspolny\r\n");
        QVERIFY(QFile::remove(backup + "Gracz/bukmacherzy.dat"));
        QVERIFY(QFile::link("../wspolne.dat", backup + "Gracz/bukmacherzy.dat"));
        const QMap<QString, QByteArray> homeBefore = FileTree(home);

        m_calls.clear();
        Restore(backup);
        QCOMPARE(Messages().size(), 3);
        QCOMPARE(Messages()[2], QStringLiteral("Kopia bazy danych przywrócona pomyślnie!\r\r"
                                               "Pominięto dowiązania prowadzące poza wskazany folder "
                                               "lub do nieistniejących plików:\rDomowy\rustawienia.ini"));
        QCOMPARE(m_calls.last().caption, QStringLiteral("Przywrócono"));
        // Nothing outside was written through a link, and no link is left.
        QCOMPARE(FileTree(home), homeBefore);
        const QMap<QString, QByteArray> restored = DataTree(Data());
        QCOMPARE(Links(restored), QStringList());
        QVERIFY(!restored.contains("Domowy"));
        QCOMPARE(restored.value("Gracz/bukmacherzy.dat"), QByteArray("Wspolny\r\n"));
        QCOMPARE(restored.value("Drugi/kupony.dat"), ReadFileBytes(home + "Drugi/kupony.dat"));
        QCOMPARE(restored.value("ustawienia.ini"), QByteArray("[Backup]\r\nData=2026-05-15\r\n"));
        QCOMPARE(frmDodajKupon->cbBukmacher->itemText(0), QStringLiteral("Wspolny"));
    }

    void restoreIntoASmallDataFileSystem_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("coupons");
        QTest::addColumn<bool>("fits");
        QTest::newRow("too small") << QStringLiteral("64k") << 60 << false;
        QTest::newRow("big enough") << QStringLiteral("1m") << 60 << true;
    }
    void restoreIntoASmallDataFileSystem()
    {
        QFETCH(QString, size);
        QFETCH(int, coupons);
        QFETCH(bool, fits);
        // The backup, on the file system of the program's folder.
        QList<TKupon> many;
        for (int i = 0; i < coupons; ++i)
            many.push_back(Kupon(QStringLiteral("Z kopii")));
        const QMap<QString, QByteArray> backup{
            {"profile.dat", "Gracz\r\nGracz\r\n"},
            {"ustawienia.ini", ReadFileBytes(Data() + "ustawienia.ini")},
            {"Gracz", "dir"},
            {"Gracz/kupony.dat", KuponBytes(many)},
            {"Gracz/ustawienia.ini", "[Ustawienia]\r\nAutoUpdate=0\r\n"},
            {"Gracz/bukmacherzy.dat", "Gamma\r\n"},
        };
        WriteTree(m_root + "kopia/", backup);
        // The data on a small file system of its own.
        const QMap<QString, QByteArray> old = DataTree(Data());
        TmpfsMount mount(Data(), size);
        if (!mount.mounted())
            QSKIP(qPrintable(mount.reason()));
        WriteTree(Data(), old);
        QCOMPARE(DataTree(Data()), old);

        Restore(m_root + "kopia");
        QCOMPARE(Messages().size(), 3);
        if (fits) {
            QCOMPARE(Messages()[2], QStringLiteral("Kopia bazy danych przywrócona pomyślnie!"));
            QCOMPARE(DataTree(Data()), backup);
            QCOMPARE(KuponManager->Model()->Count(), coupons);
            QCOMPARE(CurrentProfile, QStringLiteral("Gracz"));
        } else {
            QVERIFY(Messages()[2].startsWith(QStringLiteral("Nie można przywrócić kopii bazy danych: ")));
            QVERIFY(Messages()[2].contains(QString::fromLocal8Bit(std::strerror(ENOSPC))));
            QVERIFY(Messages()[2].endsWith(QStringLiteral("\r\rAktualna baza danych nie została zmieniona.")));
            QCOMPARE(m_calls.last().caption, kRestoreCaption);
            QCOMPARE(m_calls.last().flags, int(Dlg::MB_ICONWARNING));
            QCOMPARE(DataTree(Data()), old);
            QCOMPARE(KuponManager->Model()->Count(), 1);
        }
        QCOMPARE(QDir(AppPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"Dane"});
    }

    void failedBackupSaysSoAndClaimsNoSuccess()
    {
        // Gracz's coupons (1640 bytes) do not fit under the limit.
        {
            FileSizeLimit limit(1024);
            QVERIFY(limit.ok());
            m_answers = {m_root + "kopie"};
            Click(page()->btnKopia);
        }
        QCOMPARE(Messages().size(), 1);
        QVERIFY(Messages()[0].startsWith(QStringLiteral("Błąd podczas wykonywania kopii zapasowej bazy danych: ")));
        QVERIFY(Messages()[0].contains(QStringLiteral("kupony.dat")));
        QCOMPARE(m_calls.last().caption, QStringLiteral("Błąd!"));
        QCOMPARE(m_calls.last().flags, int(Dlg::MB_ICONINFORMATION));
    }

    void restoredProfileNamesNeverLeaveTheDataFolder()
    {
        // A hand-made profile list that names the data folder's parent.
        Write(m_root + "kopia/profile.dat", "..\r\n..\r\n");
        Restore(m_root + "kopia");
        QVERIFY(CurrentProfile != QStringLiteral(".."));
        QVERIFY(!CurrentProfile.isEmpty());
        QVERIFY(!CurrentProfile.contains('/'));
        QVERIFY(!QFileInfo::exists(AppPath + "kupony.dat"));
        QVERIFY(!QFileInfo::exists(AppPath + "ustawienia.ini"));
    }
};

QTEST_MAIN(BackupTest)
#include "test_main_backup.moc"
