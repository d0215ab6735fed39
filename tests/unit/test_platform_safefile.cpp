#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "FileLimit.h"
#include "FileTree.h"
#include "IniFile.h"
#include "SafeFile.h"
#include "SysError.h"
#include "TestPrint.h"

void PrintTo(FileSync s, std::ostream* os) { *os << (s == FileSync::Synced ? "Synced" : "Unsynced"); }

namespace {

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every case holds for the synced writer and for the store's unsynced one.
class SafeFileTest : public ::testing::TestWithParam<FileSync>
{
protected:
    FileSync sync() const { return GetParam(); }
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.path() + QStringLiteral("/") + name; }
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
};

TEST_P(SafeFileTest, WritesAndReplacesWholeFiles)
{
    ASSERT_TRUE(dir.isValid());
    const QString path = Path(QStringLiteral("kupony.dat"));
    WriteFileAtomic(path, QByteArray("first version", 13), sync());
    EXPECT_EQ(Contents(path), QByteArray("first version"));
    WriteFileAtomic(path, QByteArray("2nd"), sync());
    EXPECT_EQ(Contents(path), QByteArray("2nd"));
    WriteFileAtomic(path, QByteArray(), sync());
    EXPECT_EQ(Contents(path), QByteArray());
    const QByteArray binary("\0\x01\xFF\r\n\0", 6);
    WriteFileAtomic(path, binary, sync());
    EXPECT_EQ(ReadWholeFile(path), binary);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("kupony.dat")});
}

TEST_P(SafeFileTest, AFailingWriterLeavesTheOldFileWhole)
{
    const QString path = Path(QStringLiteral("statystyki.dat"));
    WriteFileAtomic(path, QByteArray("old contents"), sync());

    EXPECT_THROW(WriteFileAtomic(path, [](QIODevice& device) {
                     device.write("partial new");
                     return false;
                 }, sync()),
                 EFileError);
    EXPECT_EQ(Contents(path), QByteArray("old contents"));

    // A writer that throws half way leaves it too.
    EXPECT_THROW(WriteFileAtomic(path, [](QIODevice& device) -> bool {
                     device.write("partial");
                     throw EFileError(QStringLiteral("disk gone"));
                 }, sync()),
                 EFileError);
    EXPECT_EQ(Contents(path), QByteArray("old contents"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("statystyki.dat")});   // no temporary left
}

TEST_P(SafeFileTest, AReplacedFileKeepsItsPermissions)
{
    const QString path = Path(QStringLiteral("koszta.dat"));
    WriteFileAtomic(path, QByteArray("old"), sync());
    const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, perms));
    WriteFileAtomic(path, QByteArray("new"), sync());
    EXPECT_EQ(Contents(path), QByteArray("new"));
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), perms);
}

TEST_P(SafeFileTest, AMissingFolderIsReportedWithAReason)
{
    const QString path = Path(QStringLiteral("brak/kupony.dat"));
    try {
        WriteFileAtomic(path, QByteArray("x"), sync());
        FAIL() << "no error";
    } catch (const EFileError& e) {
        EXPECT_FALSE(e.Message().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_THROW(ReadWholeFile(path), EFileError);
}

// The last bytes fail to reach the file (a 4-byte size limit on a small ini
// file): the save fails with the reason and the old file stays whole.
TEST_P(SafeFileTest, AWriteThatFailsAtItsEndKeepsTheOldFile)
{
    IgnoreFileSizeSignal();
    const QString path = Path(QStringLiteral("ustawienia.ini"));
    WriteFileAtomic(path, QByteArray("[S]\r\n"), sync());
    try {
        FileSizeLimit limit(4);
        ASSERT_TRUE(limit.ok());
        WriteFileAtomic(path, QByteArray("[S]\r\nk=1\r\n"), sync());
        ADD_FAILURE() << "no error";
    } catch (const EFileError& e) {
        EXPECT_EQ(e.Message(), SystemErrorText(EFBIG));
    }
    EXPECT_EQ(Contents(path), QByteArray("[S]\r\n"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("ustawienia.ini")});
}

// A data file that is a link: the file it points to is replaced, the link
// stays as it was.
struct LinkCase
{
    const char* name;
    // Links made in the data folder, in order: name -> target (a target
    // starting with "@" lies in the outside folder).
    std::vector<std::pair<const char*, const char*>> links;
    const char* target;   // the file in the outside folder that gets the bytes
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class SafeFileLinkTest : public ::testing::TestWithParam<std::tuple<LinkCase, FileSync>>
{
};

TEST_P(SafeFileLinkTest, SavesTheTargetAndKeepsTheLink)
{
    const LinkCase c = std::get<0>(GetParam());
    const FileSync sync = std::get<1>(GetParam());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString data = dir.path() + QStringLiteral("/Dane/");
    const QString outside = dir.path() + QStringLiteral("/poza/");
    ASSERT_TRUE(QDir().mkpath(data) && QDir().mkpath(outside));
    ASSERT_TRUE(WriteFileBytes(outside + QStringLiteral("stary.dat"), "old"));
    for (const auto& [name, target] : c.links) {
        const QString t = target[0] == '@' ? outside + QString::fromLatin1(target + 1) : QString::fromLatin1(target);
        ASSERT_EQ(::symlink(QFile::encodeName(t).constData(), QFile::encodeName(data + name).constData()), 0);
    }
    const QMap<QString, QByteArray> links = FileTree(data);

    WriteFileAtomic(data + QStringLiteral("kupony.dat"), QByteArray("new bytes"), sync);
    EXPECT_EQ(FileTree(data), links);   // the links as they were, nothing added
    EXPECT_EQ(ReadFileBytes(outside + QString::fromLatin1(c.target)), QByteArray("new bytes"));
    EXPECT_EQ(ReadWholeFile(data + QStringLiteral("kupony.dat")), QByteArray("new bytes"));
    QStringList expected{QString::fromLatin1(c.target)};
    if (expected.first() != QLatin1String("stary.dat"))
        expected << QStringLiteral("stary.dat");
    expected.sort();
    EXPECT_EQ(QDir(outside).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    EXPECT_NO_THROW(SyncFileToDisk(data + QStringLiteral("kupony.dat")));
}

INSTANTIATE_TEST_SUITE_P(
    Links, SafeFileLinkTest,
    ::testing::Combine(
        ::testing::Values(LinkCase{"Absolute", {{"kupony.dat", "@stary.dat"}}, "stary.dat"},
                          LinkCase{"Relative", {{"kupony.dat", "../poza/stary.dat"}}, "stary.dat"},
                          LinkCase{"Chain", {{"posredni", "@stary.dat"}, {"kupony.dat", "posredni"}}, "stary.dat"},
                          LinkCase{"ToNothingYet", {{"kupony.dat", "@nowy.dat"}}, "nowy.dat"}),
        ::testing::Values(FileSync::Synced, FileSync::Unsynced)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name)
               + (std::get<1>(info.param) == FileSync::Synced ? "Synced" : "Unsynced");
    });

// A file whose read failed is not replaced until a later read gets through.
TEST(SafeFileGuard, AFileThatFailedToLoadIsNotOverwritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder where a file is expected: the read fails, the save must not
    // be attempted as if nothing had been there.
    const QString path = dir.path() + QStringLiteral("/kupony.dat");
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_TRUE(WriteFileBytes(path + QStringLiteral("/w_srodku"), "x"));
    try {
        ReadWholeFile(path);
        ADD_FAILURE() << "read a folder";
    } catch (const EFileError& e) {
        EXPECT_EQ(e.Message(), SystemErrorText(EISDIR));
    }
    EXPECT_TRUE(ReadFailedFor(path));
    EXPECT_TRUE(ReadFailedFor(dir.path() + QStringLiteral("/./kupony.dat")));   // the same file
    try {
        WriteFileAtomic(path, QByteArray("little"));
        ADD_FAILURE() << "saved over a file that was not read";
    } catch (const EFileError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Plik %1 nie został odczytany, więc nie zostanie nadpisany").arg(path));
    }
    ASSERT_TRUE(QDir(path).removeRecursively());
    ASSERT_TRUE(WriteFileBytes(path, "whole old file"));
    EXPECT_THROW(WriteFileAtomic(path, QByteArray("little")), EFileError);   // still not read
    EXPECT_EQ(ReadFileBytes(path), QByteArray("whole old file"));

    EXPECT_EQ(ReadWholeFile(path), QByteArray("whole old file"));
    EXPECT_FALSE(ReadFailedFor(path));
    WriteFileAtomic(path, QByteArray("new"));
    EXPECT_EQ(ReadFileBytes(path), QByteArray("new"));
}

TEST(SafeFileGuard, AReadLeftUnfinishedStillCountsAsNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/kupony.dat");
    ASSERT_TRUE(WriteFileBytes(path, QByteArray(5000, 'k')));
    {
        TFileReader reader(path);
        ASSERT_TRUE(reader.Open());
        char buf[100];
        EXPECT_EQ(reader.Read(buf, sizeof buf), 100);
    }
    EXPECT_TRUE(ReadFailedFor(path));
    EXPECT_THROW(WriteFileAtomic(path, QByteArray("x")), EFileError);
    // Found missing later (another profile of the same name): nothing to lose.
    ASSERT_TRUE(QFile::remove(path));
    QByteArray bytes("stale");
    EXPECT_FALSE(ReadFileIfExists(path, bytes));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_FALSE(ReadFailedFor(path));
    EXPECT_NO_THROW(WriteFileAtomic(path, QByteArray("x")));
}

// The reasons are the C library's, in the user's language.
TEST(SafeFileReasons, ComeInTheUsersLanguage)
{
    QTemporaryDir dir;
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "pl_PL.UTF-8"))
        GTEST_SKIP() << "no pl_PL.UTF-8 locale here (scripts/setup-deps generates it)";
    const QString noSpace = SystemErrorText(ENOSPC);
    QString isDir, missing;
    try {
        ReadWholeFile(dir.path());
    } catch (const EFileError& e) {
        isDir = e.Message();
    }
    try {
        WriteFileAtomic(dir.path() + QStringLiteral("/brak/kupony.dat"), QByteArray("x"));
    } catch (const EFileError& e) {
        missing = e.Message();
    }
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(noSpace, QStringLiteral("Brak miejsca na urządzeniu"));
    EXPECT_EQ(isDir, QStringLiteral("Jest katalogiem"));
    EXPECT_EQ(missing, QStringLiteral("Nie ma takiego pliku ani katalogu"));
    EXPECT_EQ(SystemErrorText(ENOSPC), QStringLiteral("No space left on device"));   // back to C
}

// Runs body in a child with SIGXFSZ at its default; the child's wait status.
int InChildWithDefaultSignal(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        int code = 1;
        try {
            code = body();
        } catch (...) {
            code = 2;
        }
        ::_exit(code);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return status;
}

TEST(SafeFileSizeLimit, AFileTooLargeIsAFailedSaveNotTheEnd)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/kupony.dat");
    ASSERT_TRUE(WriteFileBytes(path, QByteArray(3000, 'o')));
    auto save = [&] {
        FileSizeLimit limit(2048);
        try {
            WriteFileAtomic(path, QByteArray(3280, 'n'));
        } catch (const EFileError& e) {
            return e.Message() == SystemErrorText(EFBIG) ? 0 : 3;
        }
        return 4;
    };
    // Without the start-up's step the limit ends the process...
    const int killed = InChildWithDefaultSignal(save);
    ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGXFSZ) << "status " << killed;
    for (const QString& left : QDir(dir.path()).entryList({QStringLiteral("kupony.dat.*")}, QDir::Files))
        QFile::remove(dir.path() + QStringLiteral("/") + left);   // the killed one's temporary file
    // ...with it the save fails and the program goes on.
    const int status = InChildWithDefaultSignal([&] {
        IgnoreFileSizeSignal();
        return save();
    });
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: another message, 4: no error";
    EXPECT_EQ(ReadFileBytes(path), QByteArray(3000, 'o'));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kupony.dat")});
}

TEST(SafeFileSync, SyncingAMissingFileNamesTheReason)
{
    QTemporaryDir dir;
    try {
        SyncFileToDisk(dir.path() + QStringLiteral("/brak.dat"));
        ADD_FAILURE() << "no error";
    } catch (const EFileError& e) {
        EXPECT_EQ(e.Message(), SystemErrorText(ENOENT));
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, SafeFileTest,
                         ::testing::Values(FileSync::Synced, FileSync::Unsynced));

} // namespace
