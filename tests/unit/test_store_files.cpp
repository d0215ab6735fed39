// The store's files under faults of the system: a size limit, a disk that
// fills part-way, and the long steps that sync once at their end.

#include <QByteArray>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SysError.h"
#include "test_store_host.h"

#include "FileTree.h"
#include "KuponBuilder.h"

namespace {

const QString kSaveKupony = QString::fromUtf8("Błąd podcza zapisu listy kuponów: ");

QByteArray ManyKupony(int n)
{
    QList<TKupon> kupony;
    for (int i = 0; i < n; ++i) {
        TKupon k = NewKupon(QDate(2024, 3, 10), QStringLiteral("Buk %1").arg(i));
        k.Stawka = 100000;
        k.Kurs = 20000;
        k.Status = stNierozstrzygniety;
        kupony << k;
    }
    return KuponBytes(kupony);
}

class StoreFiles : public StoreTest
{
};

// The program's start-up ignores SIGXFSZ; here it starts from the default,
// as a process does: adding a coupon under a limit below the file's size
// fails with the reason, and the program goes on with the file whole.
TEST_F(StoreFiles, ASizeLimitFailsTheSaveAndTheProgramGoesOn)
{
    const QByteArray old = ManyKupony(400);   // 656,000 bytes
    ASSERT_TRUE(WriteFile("kupony.dat", old));
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        IgnoreFileSizeSignal();
        TKuponManager store(&host);
        host.errors.clear();
        {
            FileSizeLimit limit(500 * 1024);
            store.AddKupon(EmptyKupon());
        }
        const bool told = host.errors == std::vector<QString>{kSaveKupony + SystemErrorText(EFBIG)};
        ::_exit(told && store.Model()->Count() == 401 ? 0 : 3);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: not the expected message or list";
    EXPECT_EQ(ReadFile("kupony.dat"), old);
}

// A small file system mounted for the test: the coupon file fits once, not
// twice, so its replacement runs out of room part-way.
struct FullCase
{
    const char* locale;
    const char* reason;
};

void PrintTo(const FullCase& c, std::ostream* os) { *os << c.locale; }

class StoreDiskFull : public StoreTest, public ::testing::WithParamInterface<FullCase>
{
protected:
    void TearDown() override
    {
        if (!mounted.isEmpty())
            ::umount2(QFile::encodeName(mounted).constData(), MNT_DETACH);
        StoreTest::TearDown();
    }
    QString mounted;
};

TEST_P(StoreDiskFull, TheMessageNamesTheReasonInTheUsersLanguage)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    const QString app = dir.path() + QStringLiteral("/maly/");
    ASSERT_TRUE(QDir().mkpath(app));
    if (::mount("tmpfs", QFile::encodeName(app).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs: " << SystemErrorText(errno).toStdString();
    mounted = app;
    AppPath = app;
    ASSERT_TRUE(QDir().mkpath(ProfilePath()));
    const QByteArray old = ManyKupony(400);
    ASSERT_TRUE(WriteFile("kupony.dat", old));
    TKuponManager store(&host);
    ASSERT_TRUE(host.errors.empty());

    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, GetParam().locale))
        GTEST_SKIP() << "no " << GetParam().locale << " locale here (scripts/setup-deps generates it)";
    store.AddKupon(EmptyKupon());
    std::setlocale(LC_ALL, saved.c_str());

    EXPECT_EQ(host.errors, std::vector<QString>{kSaveKupony + QString::fromUtf8(GetParam().reason)});
    EXPECT_EQ(ReadFile("kupony.dat"), old);
    EXPECT_EQ(QDir(ProfilePath()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"koszta.dat", "kupony.dat", "statystyki.dat"}));
}

INSTANTIATE_TEST_SUITE_P(Locales, StoreDiskFull,
                         ::testing::Values(FullCase{"C.UTF-8", "No space left on device"},
                                           FullCase{"pl_PL.UTF-8", "Brak miejsca na urządzeniu"}),
                         [](const auto& info) { return info.param.locale[0] == 'C' ? "C" : "Polish"; });

// A long step saves unsynced and forces every file it wrote to the disk once
// at its end; the check shows as a failure for a file that went meanwhile.
TEST_F(StoreFiles, ALongStepSyncsWhatItWroteOnceAtItsEnd)
{
    TKuponManager store(&host);
    store.SetFileSync(FileSync::Unsynced);
    store.AddKupon(EmptyKupon());
    store.AddKupon(EmptyKupon());
    store.SetFileSync(FileSync::Synced);
    ASSERT_TRUE(host.errors.empty());
    ASSERT_TRUE(QFile::remove(ProfilePath() + "koszta.dat"));
    store.SyncToDisk();
    EXPECT_EQ(host.errors, std::vector<QString>{QString::fromUtf8("Błąd podczas zapisu kosztów: ")
                                                + SystemErrorText(ENOENT)});
    // Once synced, nothing is left to sync.
    host.errors.clear();
    store.SyncToDisk();
    EXPECT_TRUE(host.errors.empty());

    // A user action's saves reach the disk at once: nothing waits for a sync.
    store.AddKupon(EmptyKupon());
    ASSERT_TRUE(QFile::remove(ProfilePath() + "statystyki.dat"));
    store.SyncToDisk();
    EXPECT_TRUE(host.errors.empty());
}

// A coupon file that could not be read is not replaced by the next change;
// once it reads, saving works again.
TEST_F(StoreFiles, AnUnreadCouponFileIsNotReplaced)
{
    ASSERT_TRUE(QDir().mkpath(ProfilePath() + "kupony.dat"));   // unreadable as a file
    TKuponManager store(&host);
    ASSERT_EQ(host.errors, std::vector<QString>{QString::fromUtf8("Błąd podcza odczytu listy kuponów: ")
                                                + SystemErrorText(EISDIR)});
    ASSERT_TRUE(QDir(ProfilePath() + "kupony.dat").removeRecursively());
    const QByteArray old = ManyKupony(3);
    ASSERT_TRUE(WriteFile("kupony.dat", old));
    host.errors.clear();
    store.AddKupon(EmptyKupon());
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], kSaveKupony + QString::fromUtf8("Plik %1 nie został odczytany, więc nie zostanie nadpisany")
                                                .arg(TKuponManager::KuponyPath()));
    EXPECT_EQ(ReadFile("kupony.dat"), old);

    host.errors.clear();
    store.LoadKupony();
    store.AddKupon(EmptyKupon());
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(ReadFile("kupony.dat").size(), 4 * 1640);
}

} // namespace
