// Start-up of the main window: the first start in an empty folder, the lists
// FormCreate fills, the chrome's places, and closing without any question.
#include <QBarSet>
#include <QComboBox>
#include <QLineSeries>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>
#include <QtTest>
#include <cerrno>
#include <cstring>

#include "AppGlobals.h"
#include "DodajKupon.h"
#include "Dialogs.h"
#include "EwCheckBox.h"
#include "FBrowse.h"
#include "ImgButton.h"
#include "KuponyPage.h"
#include "ListView.h"
#include "Main.h"
#include "Picture.h"
#include "Resources.h"
#include "Update.h"
#include "UstawieniaPage.h"
#include "Version.h"
#include "WykresyPage.h"

#include "DialogScript.h"
#include "FileTree.h"
#include "KuponBuilder.h"
#include "MainFixture.h"
#include "Unprivileged.h"

class StartupTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmMain> m_main;
    QList<Dlg::Call> m_calls;

    QString Data() const { return AppPath + QStringLiteral("Dane/"); }
    QList<QComboBox*> YearBoxes() const
    {
        TWykresyPage* p = m_main->pWykresy;
        return {p->cbRokKupony, p->cbRokMecze, p->cbRokZyski, p->cbRokTrafnosc};
    }

private slots:
    void initTestCase()
    {
        TUpdate::SetServerForTesting(QStringLiteral("127.0.0.1:9"));
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        Dlg::SetResponder(RecordAndAnswerAlways(m_calls, QVariant(int(Dlg::IDNO))));
    }
    void init()
    {
        m_calls.clear();
        SetTodayForTesting(QDate(2010, 6, 15));
        UseTempAppPath(m_dir, QStringLiteral("app/"));
    }
    void cleanup()
    {
        m_main.reset();
        SetTodayForTesting(QDate());
    }

    void firstStartInAnEmptyFolder()
    {
        QVERIFY(QDir().mkpath(AppPath));
        QVERIFY(OpenMain(m_main));
        QVERIFY(QFileInfo(Data()).isDir());
        QVERIFY(QFileInfo(Data() + "Gracz").isDir());
        QCOMPARE(CurrentProfile, QStringLiteral("Gracz"));
        QCOMPARE(ReadFileBytes(Data() + "ustawienia.ini"), QByteArray("[Backup]\r\nData=2010-06-15\r\n"));
        QCOMPARE(ReadFileBytes(Data() + "Gracz/ustawienia.ini"),
                 QByteArray("[Statystyki]\r\nMiesiacStatystyk=2010-06-01\r\n"
                            "[Ustawienia]\r\nTypPodatku=1\r\n"));
        QCOMPARE(int(m_main->FTypPodatku), 1);
        QCOMPARE(m_main->pKupony->lvKupony->model()->rowCount(), 0);
        QVERIFY(!m_main->pUstawienia->btnSave->isEnabled());
        QCOMPARE(MessageTexts(m_calls), QStringList());
    }

    void backupIntervalListShowsTenUntilTheSettingsSayOtherwise()
    {
        QVERIFY(OpenMain(m_main));
        QComboBox* cbDni = m_main->pUstawienia->cbDni;
        QCOMPARE(cbDni->count(), 100);
        QCOMPARE(cbDni->itemText(0), QStringLiteral("1"));
        QCOMPARE(cbDni->itemText(99), QStringLiteral("100"));
        QCOMPARE(cbDni->currentText(), QStringLiteral("10"));
        m_main.reset();
        QFile f(Data() + "ustawienia.ini");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Ustawienia]\r\nDni=4\r\n[Backup]\r\nData=2010-06-15\r\n");
        f.close();
        QVERIFY(OpenMain(m_main));
        QCOMPARE(m_main->pUstawienia->cbDni->count(), 100);
        QCOMPARE(m_main->pUstawienia->cbDni->currentText(), QStringLiteral("5"));
        QVERIFY(!m_main->pUstawienia->btnSave->isEnabled());
    }

    void yearLists_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("years");
        QTest::newRow("2010") << QDate(2010, 6, 15)
                              << QStringList{"2000", "2001", "2002", "2003", "2004", "2005",
                                             "2006", "2007", "2008", "2009", "2010"};
        QTest::newRow("1 January 2000") << QDate(2000, 1, 1) << QStringList{"2000"};
        QTest::newRow("clock before 2000") << QDate(1999, 12, 31) << QStringList();
    }
    void yearLists()
    {
        QFETCH(QDate, today);
        QFETCH(QStringList, years);
        SetTodayForTesting(today);
        QVERIFY(OpenMain(m_main));
        for (QComboBox* cb : YearBoxes()) {
            QCOMPARE(ComboItems(cb), years);
            QCOMPARE(cb->currentIndex(), int(years.size()) - 1);
            QCOMPARE(cb->currentText(), years.isEmpty() ? QString() : years.last());
        }
    }

    void chartWithoutAYearShowsTheDefaultFailureBox()
    {
        SetTodayForTesting(QDate(1999, 12, 31));
        QVERIFY(OpenMain(m_main));
        KuponManager->Model()->InsertTop(NewKupon(QDate(1999, 5, 5), QStringLiteral("Bwin")));
        m_calls.clear();
        QTest::mouseClick(m_main->btnWykresy, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(m_main->pWykresy->isVisible());
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].text, QStringLiteral("'-01-01' is not a valid date"));
        QCOMPARE(m_calls[0].caption, QCoreApplication::applicationName());
        QCOMPARE(m_calls[0].flags, Dlg::MB_OK | Dlg::MB_ICONSTOP);
        QCOMPARE(m_main->pWykresy->TrafioneK->count(), 0);
    }

    void chartWithoutAYearAndNoCouponsShowsTwelveZeroPoints()
    {
        SetTodayForTesting(QDate(1999, 12, 31));
        QVERIFY(OpenMain(m_main));
        m_calls.clear();
        QTest::mouseClick(m_main->btnWykresy, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(m_main->btnWykZyski, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(m_calls.size(), 0);
        QCOMPARE(m_main->pWykresy->TrafioneK->count(), 12);
        QCOMPARE(m_main->pWykresy->Zyski->count(), 12);
        QVERIFY(m_main->pWykresy->pWykZyski->isVisible());
    }

    void moneyLabelsShowZeroAtStart()
    {
        QVERIFY(OpenMain(m_main));
        QCOMPARE(m_main->pKupony->lblMozliwyZysk->text(), CurrToCurrencyStr(Currency()));
        QCOMPARE(m_main->pKupony->lblMozliwaWygrana->text(), CurrToCurrencyStr(Currency()));
        QVERIFY(m_main->pKupony->lblMozliwyZysk->text().startsWith(QStringLiteral("0,00")));
    }

    void chromeStandsAtItsPlaces()
    {
        QVERIFY(OpenMain(m_main));
        TfrmMain* w = m_main.get();
        QCOMPARE(w->windowTitle(), QStringLiteral("Tessarvino 3.5"));
        QCOMPARE(w->size(), QSize(800, 610));
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
        struct Row { QWidget* c; QRect place; };
        const Row rows[] = {
            {w->Maska, QRect(0, 0, 800, 610)},          {w->MainDesign, QRect(0, 0, 800, 610)},
            {w->btnKupony, QRect(1, 145, 97, 82)},      {w->btnStatystyki, QRect(1, 252, 97, 82)},
            {w->btnWykresy, QRect(1, 359, 97, 82)},     {w->btnUstawienia, QRect(1, 466, 97, 82)},
            {w->btnClose, QRect(783, 2, 13, 15)},       {w->btnMinimize, QRect(758, 5, 20, 13)},
            {w->Image1, QRect(315, 579, 271, 28)},      {w->cbProfil, QRect(657, 26, 136, 21)},
            {w->btnDelProfile, QRect(656, 51, 66, 21)}, {w->btnAddProfile, QRect(728, 51, 66, 21)},
            {w->pKupony, QRect(130, 129, 640, 439)},    {w->pUstawienia, QRect(130, 129, 640, 439)},
            {w->pWykresy, QRect(130, 171, 640, 404)},   {w->btnKoszta, QRect(144, 150, 145, 33)},
            {w->btnStatKupony, QRect(306, 150, 145, 33)},
            {w->btnWykKupony, QRect(138, 137, 145, 33)}, {w->btnWykMecze, QRect(300, 137, 145, 33)},
            {w->btnWykZyski, QRect(462, 137, 145, 33)}, {w->btnWykTrafnosc, QRect(624, 137, 145, 33)},
        };
        for (const Row& r : rows)
            QCOMPARE(r.c->geometry(), r.place);
        QCOMPARE(w->Label33->pos(), QPoint(616, 29));
        QCOMPARE(w->Label33->text(), QStringLiteral("Profil:"));
        QCOMPARE(w->btnDelProfile->text(), QStringLiteral("Usuń"));
        QCOMPARE(w->btnAddProfile->text(), QStringLiteral("Dodaj"));
        QVERIFY(!w->cbProfil->isEditable());
        QCOMPARE(w->FolderBrowse1->Title, QStringLiteral("Wybierz katalog"));
        // Start state: the coupons page, the mask hidden, the other pages' tabs hidden.
        QVERIFY(w->Maska->isHidden());
        QVERIFY(w->MainDesign->isVisible());
        QVERIFY(w->pKupony->isVisible());
        QVERIFY(!w->btnKupony->Enabled());
        QVERIFY(w->btnStatystyki->Enabled() && w->btnWykresy->Enabled() && w->btnUstawienia->Enabled());
        for (TImgButton* b : {w->btnKoszta, w->btnStatKupony, w->btnWykKupony, w->btnWykMecze,
                              w->btnWykZyski, w->btnWykTrafnosc})
            QVERIFY(b->isHidden());
        QVERIFY(!w->btnKoszta->Enabled() && w->btnStatKupony->Enabled());
        QVERIFY(!w->btnWykKupony->Enabled() && w->btnWykMecze->Enabled());
        for (QWidget* p : {static_cast<QWidget*>(w->pKupony), static_cast<QWidget*>(w->pWykresy),
                           static_cast<QWidget*>(w->pUstawienia)}) {
            QVERIFY(p->autoFillBackground());
            QCOMPARE(p->palette().color(QPalette::Window), QColor(187, 187, 187));
        }
    }

    // The window list, the taskbar and Alt+Tab show the main window: it carries
    // the program's name with its version and the icon; the editor as well.
    void everyWindowCarriesTheTitleAndTheIcon()
    {
        QVERIFY(OpenMain(m_main, true));
        QVERIFY(frmDodajKupon);
        QWidget* windows[] = {m_main.get(), frmDodajKupon};
        const QImage expected(QStringLiteral(":/icon/tessarvino_32.png"));
        QVERIFY(!expected.isNull());
        for (QWidget* w : windows) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Tessarvino 3.5"));
            const QIcon icon = w->windowIcon();
            QVERIFY2(!icon.isNull(), qPrintable(w->objectName()));
            for (int size : {16, 32, 48, 256})
                QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                         qPrintable(QStringLiteral("%1: %2").arg(w->objectName()).arg(size)));
            QCOMPARE(icon.pixmap(QSize(32, 32)).toImage().convertToFormat(expected.format()), expected);
        }
        QCOMPARE(m_main->windowHandle()->title(), QStringLiteral("Tessarvino 3.5"));
        // No visible top-level window goes by another name.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                QCOMPARE(w->windowTitle(), QStringLiteral("Tessarvino 3.5"));
    }

    void webLinkOpensTheSiteRoot()
    {
        QVERIFY(OpenMain(m_main));
        m_calls.clear();
        QTest::mouseClick(m_main->Image1, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].kind, QStringLiteral("url"));
        const QUrl url(m_calls[0].text);
        QCOMPARE(url.scheme(), QStringLiteral("http"));
        QCOMPARE(url.host(), QStringLiteral(TESSARVINO_WEB_HOST));
        QVERIFY(url.path().isEmpty() || url.path() == QStringLiteral("/"));
        QVERIFY(!url.hasQuery());
    }

    // When the data folder cannot be made, the player gets one box that names
    // the folder and the reason, and the program does not go on to fail at
    // every file.
    void dataFolderThatCannotBeMadeGivesOneClearMessage_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<int>("reason");
        QTest::newRow("Dane is a file") << QStringLiteral("file") << int(ENOTDIR);
        QTest::newRow("Dane links to nothing") << QStringLiteral("dangling link") << int(ENOENT);
        QTest::newRow("the program folder is a file") << QStringLiteral("file above") << int(ENOTDIR);
    }
    void dataFolderThatCannotBeMadeGivesOneClearMessage()
    {
        QFETCH(QString, obstacle);
        QFETCH(int, reason);
        if (obstacle == QLatin1String("file above")) {
            QVERIFY(WriteFileBytes(m_dir->path() + "/app", "not a folder"));
        } else {
            QVERIFY(QDir().mkpath(AppPath));
            if (obstacle == QLatin1String("file"))
                QVERIFY(WriteFileBytes(AppPath + "Dane", "not a folder"));
            else
                QVERIFY(QFile::link(AppPath + "gone", AppPath + "Dane"));
        }
        const auto before = FileTree(m_dir->path());
        m_main = std::make_unique<TfrmMain>();
        QVERIFY(!m_main->Started());
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].text, QStringLiteral("Nie można utworzyć folderu danych \"%1Dane\": %2")
                                      .arg(AppPath, QString::fromLocal8Bit(std::strerror(reason))));
        QCOMPARE(m_calls[0].caption, QStringLiteral("Błąd"));
        QCOMPARE(m_calls[0].flags, Dlg::MB_OK | Dlg::MB_ICONSTOP);
        m_main.reset();
        QCOMPARE(FileTree(m_dir->path()), before);
        QCOMPARE(m_calls.size(), 1);
    }

    // Folders the player may not write to: the reason is the system's, and
    // nothing is made or changed.
    void dataFolderWithoutWriteAccess_data()
    {
        QTest::addColumn<bool>("daneExists");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("program folder read-only") << false << QStringLiteral("Nie można utworzyć folderu danych");
        QTest::newRow("data folder read-only") << true << QStringLiteral("Nie można zablokować folderu danych");
    }
    void dataFolderWithoutWriteAccess()
    {
        QFETCH(bool, daneExists);
        QFETCH(QString, prefix);
        const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::ReadOther | QFileDevice::ExeOther;
        const QFileDevice::Permissions open = readOnly | QFileDevice::WriteOwner;
        QVERIFY(QDir().mkpath(Data()));
        QVERIFY(WriteFileBytes(Data() + "profile.dat", "Gracz\r\nGracz\r\n"));
        if (!daneExists)
            QVERIFY(QDir(Data()).removeRecursively());
        const QString locked = daneExists ? Data() : AppPath;
        QVERIFY(QFile::setPermissions(m_dir->path(), open));
        QVERIFY(QFile::setPermissions(AppPath, daneExists ? open : readOnly));
        if (daneExists)
            QVERIFY(QFile::setPermissions(Data(), readOnly));
        const auto before = FileTree(AppPath);
        const QString expected = QStringLiteral("%1 \"%2Dane\": %3")
                                     .arg(prefix, AppPath, QString::fromLocal8Bit(std::strerror(EACCES)));
        const UnprivilegedRun run = RunUnprivileged([&]() {
            m_calls.clear();
            bool started = true;
            {
                TfrmMain w;
                started = w.Started();
            }
            if (started)
                return 2;
            if (m_calls.size() != 1)
                return 3;
            if (m_calls[0].text != expected || m_calls[0].flags != (Dlg::MB_OK | Dlg::MB_ICONSTOP))
                return 4;
            return 0;
        });
        QFile::setPermissions(locked, open);
        if (!run.ran)
            QSKIP(qPrintable(run.skipReason));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(FileTree(AppPath), before);
    }

    void closingWithUnsavedSettingsAsksNothingAndSavesNothing()
    {
        QVERIFY(OpenMain(m_main));
        const QByteArray global = ReadFileBytes(Data() + "ustawienia.ini");
        const QByteArray profile = ReadFileBytes(Data() + "Gracz/ustawienia.ini");
        QTest::mouseClick(m_main->btnUstawienia, Qt::LeftButton, {}, QPoint(5, 5));
        TEwCheckBox* cbKopia = m_main->pUstawienia->cbKopia;
        QTest::mouseClick(cbKopia, Qt::LeftButton, {}, QPoint(5, cbKopia->height() / 2));
        QVERIFY(m_main->pUstawienia->btnSave->isEnabled());
        m_calls.clear();
        QTest::mouseClick(m_main->btnClose, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(!m_main->isVisible());
        m_main.reset();
        QCOMPARE(m_calls.size(), 0);
        QCOMPARE(ReadFileBytes(Data() + "ustawienia.ini"), global);
        QCOMPARE(ReadFileBytes(Data() + "Gracz/ustawienia.ini"), profile);
        QVERIFY(KuponManager == nullptr);
    }
};

QTEST_MAIN(StartupTest)
#include "test_main_startup.moc"
