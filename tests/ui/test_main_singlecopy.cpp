// One copy of the program per data folder: a second start beside a running
// copy says so and ends without touching a file; a lock left behind by a run
// that was killed does not keep the player out.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AppGlobals.h"
#include "Dialogs.h"
#include "Main.h"
#include "Update.h"
#include "UstawieniaPage.h"

#include "DialogScript.h"
#include "FileTree.h"
#include "KuponBuilder.h"
#include "MainFixture.h"

namespace {

// A child process that holds a lock on path until it is killed.
class LockingChild
{
public:
    explicit LockingChild(const QString& path)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            QLockFile lock(path);
            const char ok = lock.tryLock(0) ? 'y' : 'n';
            (void)!::write(ready[1], &ok, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char ok = 'n';
        if (m_pid > 0 && ::read(ready[0], &ok, 1) == 1)
            m_locked = ok == 'y';
        ::close(ready[0]);
    }
    ~LockingChild() { Kill(); }

    bool Locked() const { return m_locked; }

    // Ends the child the hard way: its lock file stays behind.
    void Kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0) {
        }
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_locked = false;
};

} // namespace

class SingleCopyTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmMain> m_main;
    QList<Dlg::Call> m_calls;

    QString Data() const { return AppPath + QStringLiteral("Dane/"); }
    QString LockPath() const { return Data() + QStringLiteral("tessarvino.lock"); }

    // A data folder as a first run leaves it, with one coupon.
    void PrepareData()
    {
        QVERIFY(OpenMain(m_main));
        KuponManager->AddKupon(NewKupon(QDate(2010, 6, 1), QStringLiteral("Bwin")));
        m_main.reset();
        QVERIFY(QFileInfo(Data() + "Gracz/kupony.dat").size() > 0);
        QVERIFY(!QFileInfo::exists(LockPath()));
        m_calls.clear();
    }

private slots:
    void initTestCase()
    {
        TUpdate::SetServerForTesting(QStringLiteral("127.0.0.1:9"));
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        Dlg::SetResponder(RecordAndAnswerAlways(m_calls, QVariant(int(Dlg::IDOK))));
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

    void runningCopyHoldsTheLockUntilItCloses()
    {
        QVERIFY(OpenMain(m_main));
        QVERIFY(m_main->Started());
        QVERIFY(QFileInfo::exists(LockPath()));
        QLockFile other(LockPath());
        other.setStaleLockTime(0);
        QVERIFY(!other.tryLock(0));
        QCOMPARE(other.error(), QLockFile::LockFailedError);
        m_main.reset();
        QVERIFY(!QFileInfo::exists(LockPath()));
        QVERIFY(other.tryLock(0));
    }

    void secondCopyEndsAndTouchesNothing_data()
    {
        QTest::addColumn<bool>("otherProcess");
        QTest::addColumn<int>("lockAgeSeconds");
        QTest::newRow("copy in this process") << false << 0;
        QTest::newRow("copy in another process") << true << 0;
        // A copy that has run for an hour is still running.
        QTest::newRow("copy running for an hour") << true << 3600;
    }
    void secondCopyEndsAndTouchesNothing()
    {
        QFETCH(bool, otherProcess);
        QFETCH(int, lockAgeSeconds);
        PrepareData();
        std::unique_ptr<QLockFile> ours;
        std::unique_ptr<LockingChild> child;
        if (otherProcess) {
            child = std::make_unique<LockingChild>(LockPath());
            QVERIFY(child->Locked());
        } else {
            ours = std::make_unique<QLockFile>(LockPath());
            QVERIFY(ours->tryLock(0));
        }
        if (lockAgeSeconds > 0) {
            QFile lock(LockPath());
            QVERIFY(lock.open(QIODevice::ReadWrite));
            QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-lockAgeSeconds),
                                     QFileDevice::FileModificationTime));
        }
        const auto before = FileTree(AppPath);

        m_main = std::make_unique<TfrmMain>();
        QVERIFY(!m_main->Started());
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].kind, QStringLiteral("message"));
        QCOMPARE(m_calls[0].text,
                 QStringLiteral("Tessarvino jest już uruchomiony i pracuje na folderze danych \"%1Dane\".\n"
                                "Naraz może go używać tylko jedna kopia programu.")
                     .arg(AppPath));
        QCOMPARE(m_calls[0].caption, QStringLiteral("Tessarvino 3.5"));
        QCOMPARE(m_calls[0].flags, Dlg::MB_OK | Dlg::MB_ICONINFORMATION);
        m_main.reset();
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(FileTree(AppPath), before);
    }

    void lockLeftByAKilledRunIsTakenOver()
    {
        PrepareData();
        const QByteArray kupony = ReadFileBytes(Data() + "Gracz/kupony.dat");
        {
            LockingChild child(LockPath());
            QVERIFY(child.Locked());
            child.Kill();
        }
        QVERIFY(QFileInfo::exists(LockPath()));

        QVERIFY(OpenMain(m_main));
        QVERIFY(m_main->Started());
        QCOMPARE(m_calls.size(), 0);
        QCOMPARE(KuponManager->Model()->rowCount(), 1);
        QCOMPARE(ReadFileBytes(Data() + "Gracz/kupony.dat"), kupony);
        // The lock is this run's now.
        QCOMPARE(ReadFileBytes(LockPath()).split('\n').value(0),
                 QByteArray::number(QCoreApplication::applicationPid()));
    }
    // A crash can leave a lock file that names no owner (the power went
    // before its contents reached the disk): no run holds it, so it keeps
    // nobody out. One just made may still be being written by a copy that
    // is starting: that one is respected.
    void lockNamingNoOwnerIsTakenOver_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("starts");
        QTest::newRow("empty") << QByteArray() << 60 << true;
        QTest::newRow("cut short") << QByteArray("4") << 60 << true;
        QTest::newRow("not a lock file") << QByteArray("\0\0\0\0", 4) << 3600 << true;
        QTest::newRow("empty, just made") << QByteArray() << 0 << false;
    }
    void lockNamingNoOwnerIsTakenOver()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, ageSeconds);
        QFETCH(bool, starts);
        PrepareData();
        const QByteArray kupony = ReadFileBytes(Data() + "Gracz/kupony.dat");
        QVERIFY(WriteFileBytes(LockPath(), contents));
        {
            QFile lock(LockPath());
            QVERIFY(lock.open(QIODevice::ReadWrite));
            QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                     QFileDevice::FileModificationTime));
        }

        m_main = std::make_unique<TfrmMain>();
        QCOMPARE(m_main->Started(), starts);
        QCOMPARE(ReadFileBytes(Data() + "Gracz/kupony.dat"), kupony);
        if (!starts) {
            QCOMPARE(m_calls.size(), 1);
            QVERIFY(m_calls[0].text.startsWith(QStringLiteral("Tessarvino jest już uruchomiony")));
            QCOMPARE(ReadFileBytes(LockPath()), contents);
            return;
        }
        QCOMPARE(m_calls.size(), 0);
        QCOMPARE(KuponManager->Model()->rowCount(), 1);
        QCOMPARE(ReadFileBytes(LockPath()).split('\n').value(0),
                 QByteArray::number(QCoreApplication::applicationPid()));
    }
    // A restore empties the data folder, this run's lock file with it, and
    // brings in the lock file that lay in the backup. The folder stays this
    // run's all the same.
    void restoreKeepsTheFolderClaimed()
    {
        PrepareData();
        const QString backup = m_dir->path() + QStringLiteral("/kopia/");
        const auto data = FileTree(Data());
        for (auto it = data.cbegin(); it != data.cend(); ++it)
            if (it.value() != "dir")
                QVERIFY(WriteFileBytes(backup + it.key(), it.value()));
        QVERIFY(WriteFileBytes(backup + "profile.dat", "Gracz\r\nGracz\r\n"));
        {
            LockingChild child(backup + QStringLiteral("tessarvino.lock"));
            QVERIFY(child.Locked());
            child.Kill();
        }
        QVERIFY(QFileInfo::exists(backup + QStringLiteral("tessarvino.lock")));

        QVERIFY(OpenMain(m_main));
        m_main->btnUstawieniaClick();
        QList<QVariant> answers{backup, int(Dlg::IDYES), int(Dlg::IDYES)};
        Dlg::SetResponder(RecordAndAnswer(m_calls, answers, QVariant(int(Dlg::IDOK))));
        QTest::mouseClick(m_main->pUstawienia->btnPrzywroc, Qt::LeftButton);
        Dlg::SetResponder(RecordAndAnswerAlways(m_calls, QVariant(int(Dlg::IDOK))));
        QCOMPARE(MessageTexts(m_calls).value(2), QStringLiteral("Kopia bazy danych przywrócona pomyślnie!"));
        QCOMPARE(KuponManager->Model()->rowCount(), 1);

        QCOMPARE(ReadFileBytes(LockPath()).split('\n').value(0),
                 QByteArray::number(QCoreApplication::applicationPid()));
        QLockFile other(LockPath());
        QVERIFY(!other.tryLock(0));
        QCOMPARE(other.error(), QLockFile::LockFailedError);
        m_main.reset();
        QVERIFY(!QFileInfo::exists(LockPath()));
    }
};

QTEST_MAIN(SingleCopyTest)
#include "test_main_singlecopy.moc"
