// The data files under faults, through the real main window: a file the
// program may not read or write, files that are links to outside files, a
// file-size limit and a disk that fills part-way. After each user action
// every file holds either its old bytes or exactly what the program holds,
// and the player is told why a save failed.
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AppGlobals.h"
#include "DodajKupon.h"
#include "Dialogs.h"
#include "EditorHost.h"
#include "KuponManagerU.h"
#include "KuponyPage.h"
#include "ListView.h"
#include "Main.h"
#include "SafeFile.h"
#include "SysError.h"
#include "Update.h"
#include "ImgButton.h"
#include "UstawieniaPage.h"

#include "DialogScript.h"
#include "FileLimit.h"
#include "FileTree.h"
#include "KuponBuilder.h"
#include "MainFixture.h"
#include "Unprivileged.h"

namespace {

enum Fault { Mode000, Mode0444, Links, SizeLimit, DiskFull };
enum Action { Add, Edit, Delete, Bookmaker };

constexpr int kKupony = 400;   // 656,000 bytes
const QStringList kProfileFiles = {"kupony.dat", "statystyki.dat", "koszta.dat", "bukmacherzy.dat",
                                   "ustawienia.ini"};

QStringList Touched(Action a)
{
    if (a == Bookmaker)
        return {"bukmacherzy.dat"};
    return {"kupony.dat", "statystyki.dat", "koszta.dat"};
}

mode_t ModeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

void ChownTree(const QString& root, uid_t uid, gid_t gid)
{
    if (::lchown(QFile::encodeName(root).constData(), uid, gid) != 0)
        return;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        (void)::lchown(QFile::encodeName(it.next()).constData(), uid, gid);
}

template <class T>
QByteArray Raw(const T& value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

// What one run leaves to compare: the message texts, and what the program
// holds for each file it wrote.
struct Outcome
{
    QStringList messages;
    QMap<QString, QByteArray> held;
};

} // namespace

class MainFilesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<TfrmMain> m_main;
    QList<Dlg::Call> m_calls;
    QList<int> m_yesNo;
    QStringList m_inputs;
    QString m_mounted;

    QString Root() const { return m_tmp->path() + QStringLiteral("/"); }
    QString Profile() const { return AppPath + QStringLiteral("Dane/Gracz/"); }
    QString Outside() const { return Root() + QStringLiteral("poza/"); }

    // Dane with one profile of kKupony coupons and all its files; with Links
    // every profile file is a link to a file outside Dane.
    void Build(Fault fault, bool& ok)
    {
        ok = false;
        AppPath = Root() + QStringLiteral("app/");
        QVERIFY(QDir().mkpath(AppPath));
        if (fault == DiskFull) {
            if (::geteuid() != 0)
                QSKIP("mounting a small file system needs root");
            if (::mount("tmpfs", QFile::encodeName(AppPath).constData(), "tmpfs", 0, "size=1m") != 0)
                QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs: ") + SystemErrorText(errno)));
            m_mounted = AppPath;
        }
        QList<TKupon> kupony;
        for (int i = 0; i < kKupony; ++i) {
            TKupon k = NewKupon(Today(), QStringLiteral("Buk %1").arg(i));
            k.Stawka = Currency::FromInt(10).raw;
            k.Kurs = Currency::FromInt(2).raw;
            k.Status = stNierozstrzygniety;
            AddMecz(k, QStringLiteral("Mecz %1").arg(i), QStringLiteral("1"), k.Kurs, stNierozstrzygniety);
            kupony << k;
        }
        QByteArray stats(48, '\0');
        stats[8] = char(kKupony);
        stats[9] = char(kKupony >> 8);
        const QMap<QString, QByteArray> files = {
            {"kupony.dat", KuponBytes(kupony)},
            {"statystyki.dat", stats},
            {"koszta.dat", QByteArray(160, '\0')},
            {"bukmacherzy.dat", QByteArray("Alfa\r\nBeta\r\n")},
            {"ustawienia.ini", QuietSettings(0)},
        };
        for (auto it = files.begin(); it != files.end(); ++it) {
            if (fault == Links) {
                QVERIFY(WriteFileBytes(Outside() + it.key(), it.value()));
                QVERIFY(QDir().mkpath(Profile()));
                // One relative link, the others absolute.
                const QString target = it.key() == QLatin1String("kupony.dat")
                                           ? QStringLiteral("../../../poza/") + it.key()
                                           : Outside() + it.key();
                QVERIFY(::symlink(QFile::encodeName(target).constData(),
                                  QFile::encodeName(Profile() + it.key()).constData()) == 0);
            } else {
                QVERIFY(WriteFileBytes(Profile() + it.key(), it.value()));
            }
        }
        QVERIFY(WriteFileBytes(AppPath + "Dane/profile.dat", "Gracz\r\nGracz\r\n"));
        QVERIFY(WriteFileBytes(AppPath + "Dane/ustawienia.ini",
                               "[Backup]\r\nData=" + Today().toString("yyyy-MM-dd").toLatin1() + "\r\n"));
        ok = true;
    }

    void ClickKupon(int row)
    {
        TListView* lv = m_main->pKupony->lvKupony;
        QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualRect(lv->model()->index(row, 1)).center());
    }

    // Clicks a coupon-page button; the editor's session runs while it is shown.
    void RunEditor(QPushButton* button, const std::function<void()>& session)
    {
        QTimer::singleShot(0, this, [&] {
            session();
            if (frmDodajKupon->isVisible())
                frmDodajKupon->btnCloseClick();
        });
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void Act(Action action)
    {
        TKuponyPage* page = m_main->pKupony;
        TfrmDodajKupon* ed = frmDodajKupon;
        switch (action) {
        case Add:
            RunEditor(page->btnAdd, [&] {
                QTest::keyClicks(ed->edtMecz, "Nowy");
                QTest::keyClicks(ed->edtKurs, "3");
                QTest::keyClick(ed->edtKurs, Qt::Key_Return);
                QTest::keyClicks(ed->edtStawka, "5");
                QTest::keyClick(ed->edtStawka, Qt::Key_Return);
            });
            break;
        case Edit:
            ClickKupon(0);
            RunEditor(page->btnEdit, [&] {
                ed->edtStawka->clear();
                QTest::keyClicks(ed->edtStawka, "7,5");
                QTest::mouseClick(ed->btnAction, Qt::LeftButton);
            });
            break;
        case Delete:
            ClickKupon(0);
            QTest::mouseClick(page->btnDel, Qt::LeftButton);
            break;
        case Bookmaker:
            QTest::mouseClick(m_main->btnUstawienia, Qt::LeftButton);
            m_inputs = QStringList{QStringLiteral("Nowy bukmacher")};
            QTest::mouseClick(m_main->pUstawienia->btnAddBuk, Qt::LeftButton);
            break;
        }
    }

    // Starts the program, does the action and notes what it holds.
    Outcome Run(Fault fault, Action action)
    {
        Outcome out;
        m_calls.clear();
        if (!OpenMain(m_main, /*withEditor=*/true))
            return out;
        {
            std::unique_ptr<FileSizeLimit> limit;
            if (fault == SizeLimit)
                limit = std::make_unique<FileSizeLimit>(500 * 1024);
            Act(action);
        }
        out.messages = MessageTexts(m_calls);
        const TKuponyModel* model = KuponManager->Model();
        QByteArray kupony;
        for (int i = 0; i < model->Count(); ++i)
            kupony += Raw(model->At(i));
        out.held["kupony.dat"] = kupony;
        out.held["statystyki.dat"] = Raw(KuponManager->StatKupony) + Raw(KuponManager->StatMecze)
                                     + Raw(KuponManager->StatKuponyMiesiac) + Raw(KuponManager->StatMeczeMiesiac);
        out.held["koszta.dat"] = Raw(KuponManager->Koszta) + Raw(KuponManager->KosztaMiesiac);
        out.held["bukmacherzy.dat"] = JoinTextLines(m_main->pUstawienia->Bukmacherzy());
        return out;
    }

private slots:
    void initTestCase()
    {
        TUpdate::SetServerForTesting(QStringLiteral("127.0.0.1:9"));
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        SetTodayForTesting(QDate(2026, 5, 15));
        Dlg::SetResponder(RecordYesNoAndInputs(m_calls, m_yesNo, m_inputs));
        // The program's start-up ignores it; nothing else here does.
        std::signal(SIGXFSZ, SIG_DFL);
    }
    void init()
    {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
    }
    void cleanup()
    {
        delete frmDodajKupon;
        frmDodajKupon = nullptr;
        m_main.reset();
        if (!m_mounted.isEmpty())
            ::umount2(QFile::encodeName(m_mounted).constData(), MNT_DETACH);
        m_mounted.clear();
        m_tmp.reset();
    }

    void faults_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("action");
        // The file whose save must fail ("" when every save succeeds), and
        // the messages the player gets, %1 standing for that file's path.
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("messages");

        const QString notRead = QStringLiteral("Plik %1 nie został odczytany, więc nie zostanie nadpisany");
        const QString saveKupony = QStringLiteral("Błąd podcza zapisu listy kuponów: ");
        const QString denied = SystemErrorText(EACCES);
        const QString kupony = QStringLiteral("kupony.dat");
        const QString buk = QStringLiteral("bukmacherzy.dat");

        QTest::newRow("000 kupony.dat, add")
            << int(Mode000) << int(Add) << kupony
            << QStringList{QStringLiteral("Błąd podcza odczytu listy kuponów: ") + denied, saveKupony + notRead};
        QTest::newRow("000 bukmacherzy.dat, new bookmaker")
            << int(Mode000) << int(Bookmaker) << buk
            << QStringList{QStringLiteral("Błąd podczas odczytu ustawień: ") + denied, notRead};
        for (const auto& [name, action] : {std::pair{"add", Add}, {"edit", Edit}, {"delete", Delete}})
            QTest::newRow(qPrintable(QStringLiteral("0444 kupony.dat, ") + name))
                << int(Mode0444) << int(action) << kupony << QStringList{saveKupony + denied};
        QTest::newRow("0444 bukmacherzy.dat, new bookmaker")
            << int(Mode0444) << int(Bookmaker) << buk << QStringList{denied};
        for (const auto& [name, action] :
             {std::pair{"add", Add}, {"edit", Edit}, {"delete", Delete}, {"new bookmaker", Bookmaker}})
            QTest::newRow(qPrintable(QStringLiteral("links, ") + name))
                << int(Links) << int(action) << QString() << QStringList{};
        const QString tooLarge = saveKupony + SystemErrorText(EFBIG);
        QTest::newRow("size limit, add") << int(SizeLimit) << int(Add) << kupony << QStringList{tooLarge};
        QTest::newRow("size limit, delete") << int(SizeLimit) << int(Delete) << kupony << QStringList{tooLarge};
        QTest::newRow("size limit, new bookmaker")
            << int(SizeLimit) << int(Bookmaker) << QString() << QStringList{};
        const QString full = saveKupony + SystemErrorText(ENOSPC);
        QTest::newRow("disk full, add") << int(DiskFull) << int(Add) << kupony << QStringList{full};
        QTest::newRow("disk full, edit") << int(DiskFull) << int(Edit) << kupony << QStringList{full};
    }

    void faults()
    {
        QFETCH(int, fault);
        QFETCH(int, action);
        QFETCH(QString, failing);
        QFETCH(QStringList, messages);
        const Fault f = Fault(fault);
        const Action a = Action(action);

        bool built = false;
        Build(f, built);
        if (!built)
            return;
        QMap<QString, QByteArray> old;
        for (const QString& name : kProfileFiles)
            old[name] = ReadFileBytes(Profile() + name);
        const QMap<QString, QByteArray> oldTree = DataTree(AppPath + "Dane");

        const bool modeCase = f == Mode000 || f == Mode0444;
        const mode_t faultMode = f == Mode000 ? 0000 : 0444;
        Outcome out;
        if (modeCase) {
            // Root ignores modes: the program runs as a plain user, who owns
            // the files, and leaves what it saw in a report file.
            const QString report = Root() + QStringLiteral("report");
            if (::geteuid() == 0)
                ChownTree(Root(), kUnprivilegedUid, kUnprivilegedGid);
            QVERIFY(::chmod(QFile::encodeName(Profile() + failing).constData(), faultMode) == 0);
            const UnprivilegedRun run = RunUnprivileged([&] {
                const Outcome o = Run(f, a);
                QFile file(report);
                if (!file.open(QIODevice::WriteOnly))
                    return 3;
                QDataStream ds(&file);
                ds << o.messages << o.held;
                return 0;
            });
            if (!run.ran)
                QSKIP(qPrintable(run.skipReason));
            QCOMPARE(run.exitCode, 0);
            QFile file(report);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QDataStream ds(&file);
            ds >> out.messages >> out.held;
            QCOMPARE(ModeOf(Profile() + failing), faultMode);
            QVERIFY(::chmod(QFile::encodeName(Profile() + failing).constData(), 0600) == 0);
        } else {
            out = Run(f, a);
        }

        QStringList expected;
        for (const QString& m : messages)
            expected << (m.contains(QLatin1String("%1")) ? m.arg(Profile() + failing) : m);
        QCOMPARE(out.messages, expected);

        for (const QString& name : kProfileFiles) {
            const QByteArray now = ReadFileBytes(Profile() + name);
            if (Touched(a).contains(name) && name != failing)
                QVERIFY2(now == out.held.value(name), qPrintable(name + " does not hold what the program holds"));
            else
                QVERIFY2(now == old.value(name), qPrintable(name + " lost its old bytes"));
        }
        if (!failing.isEmpty())
            QVERIFY2(out.held.value(failing) != old.value(failing), "the action changed nothing to save");

        // Links stay links to the same files; nothing else appears or goes.
        const QMap<QString, QByteArray> tree = DataTree(AppPath + "Dane");
        QCOMPARE(tree.keys(), oldTree.keys());
        if (f == Links) {
            for (const QString& name : kProfileFiles)
                QCOMPARE(tree.value("Gracz/" + name), oldTree.value("Gracz/" + name));
            QCOMPARE(QDir(Outside()).entryList(QDir::Files | QDir::Hidden).size(), kProfileFiles.size());
        }
    }
};

QTEST_MAIN(MainFilesTest)
#include "test_main_files.moc"
