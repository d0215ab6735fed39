// Folder walks of the backup, the restore and the profile deletion, on real
// folder trees in a temporary folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include "AppGlobals.h"
#include "DateTime.h"
#include "FolderCopy.h"
#include "IniFile.h"
#include "TestPrint.h"

#include "FileLimit.h"
#include "SafeFile.h"
#include "SysError.h"
#include "FileTree.h"
#include "TmpfsMount.h"
#include "Unprivileged.h"

#include <cerrno>
#include <clocale>
#include <cstring>

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(WriteFileBytes(path, bytes)) << path.toStdString();
}

class FolderCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        IgnoreFileSizeSignal();   // as the program's start-up does
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path() + QStringLiteral("/");
        AppPath = root + QStringLiteral("app/");
        QDir().mkpath(DataPath());
        QDir().mkpath(root + QStringLiteral("kopie"));
        SetTodayForTesting(QDate(2010, 5, 17));
    }
    void TearDown() override
    {
        SetTodayForTesting(QDate());
    }

    QString Dest() const
    {
        return root + QStringLiteral("kopie/") + BackupFolderName(Date()) + QStringLiteral("/");
    }

    QTemporaryDir tmp;
    QString root;
    // Collects what a backup hands to the player.
    TReport Report()
    {
        return [this](const QString& message) { calls.push_back(message); };
    }

    std::vector<QString> calls;
};

TEST(FolderNames, AddBackslashAndSanitize)
{
    EXPECT_EQ(AddBackslash(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(AddBackslash(QStringLiteral("/media/Kopie")), QStringLiteral("/media/Kopie/"));
    EXPECT_EQ(AddBackslash(QStringLiteral("/media/Kopie/")), QStringLiteral("/media/Kopie/"));

    const struct { const char* in; const char* out; } cases[] = {
        {"2010-05-17", "2010_05_17"},
        {"Moj profil 2", "Moj_profil_2"},
        {"AZaz09", "AZaz09"},
        {"a.b/c\\d", "a_b_c_d"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SanitizeName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // Polish letters are not ASCII: as many underscores, same length.
    EXPECT_EQ(SanitizeName(QStringLiteral("ąęłŻ")), QStringLiteral("____"));

    SetTodayForTesting(QDate(2010, 5, 17));
    EXPECT_EQ(BackupFolderName(Date()), QStringLiteral("Tessarvino_2010_05_17"));
    SetTodayForTesting(QDate());
}


TEST_F(FolderCopy, EmptyDataGivesEmptyBackupFolder)
{
    ASSERT_TRUE(BackupFolder(Dest(), DataPath(), Report()));
    EXPECT_TRUE(QFileInfo(Dest()).isDir());
    EXPECT_TRUE(FileTree(Dest()).isEmpty());
}

TEST_F(FolderCopy, SecondBackupOnTheSameDayOnlyAdds)
{
    const QString data = DataPath();
    Write(data + "profile.dat", "first");
    Write(data + "Gracz/kupony.dat", "first coupons");
    ASSERT_TRUE(BackupFolder(Dest(), data, Report()));

    Write(data + "profile.dat", "second");
    Write(data + "Gracz/kupony.dat", "second coupons");
    Write(data + "Gracz/nowy.dat", "new");
    ASSERT_TRUE(BackupFolder(Dest(), data, Report()));
    EXPECT_TRUE(calls.empty());

    EXPECT_EQ(ReadFileBytes(Dest() + "profile.dat"), QByteArray("first"));
    EXPECT_EQ(ReadFileBytes(Dest() + "Gracz/kupony.dat"), QByteArray("first coupons"));
    EXPECT_EQ(ReadFileBytes(Dest() + "Gracz/nowy.dat"), QByteArray("new"));
}


TEST_F(FolderCopy, BackupIntoTheDataFolderIsRefused)
{
    const QString data = DataPath();
    Write(data + "Gracz/kupony.dat", "x");
    // Straight inside, below a profile, the data folder itself, and through a
    // link that leads into it.
    ASSERT_TRUE(QFile::link(data + "Gracz", root + "skrot"));
    const QStringList parents = {data, data + "Gracz/", root + "skrot/"};
    for (const QString& parent : parents) {
        calls.clear();
        const QString dest = parent + BackupFolderName(Date()) + "/";
        EXPECT_FALSE(BackupFolder(dest, data, Report())) << parent.toStdString();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_TRUE(calls[0].startsWith(
            QStringLiteral("Błąd podczas wykonywania kopii zapasowej bazy danych: ")));
        EXPECT_FALSE(QFileInfo::exists(dest));
    }
    EXPECT_FALSE(BackupFolder(data, data, Report()));
}

TEST_F(FolderCopy, PathInside)
{
    const QString data = DataPath();
    EXPECT_TRUE(PathInside(data, data));
    EXPECT_TRUE(PathInside(data + "a/b/", data));
    EXPECT_TRUE(PathInside(data, AppPath));
    EXPECT_TRUE(PathInside(data, "/"));
    EXPECT_FALSE(PathInside(AppPath, data));
    EXPECT_FALSE(PathInside(AppPath + "Dane2/", data));
    EXPECT_FALSE(PathInside(root + "kopie/", data));
}

TEST_F(FolderCopy, FailedCopiesAreReportedNotCalledComplete)
{
    const QString data = DataPath();
    Write(data + "maly.dat", "small");
    Write(data + "Gracz/duzy.dat", QByteArray(64 * 1024, 'k'));
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(BackupFolder(Dest(), data, Report()));
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].startsWith(QStringLiteral("Błąd podczas wykonywania kopii zapasowej bazy danych: ")));
    EXPECT_TRUE(calls[0].contains(QStringLiteral("duzy.dat")));
    EXPECT_EQ(ReadFileBytes(Dest() + "maly.dat"), QByteArray("small"));
}

TEST_F(FolderCopy, BackupIntoAMissingParentIsReported)
{
    Write(DataPath() + "profile.dat", "p");
    EXPECT_FALSE(BackupFolder(root + "nie_ma/" + BackupFolderName(Date()) + "/", DataPath(), Report()));
    EXPECT_FALSE(calls.empty());
    EXPECT_FALSE(QFileInfo::exists(root + "nie_ma"));
}

// A failed backup tells the player why, in the system's words.
TEST_F(FolderCopy, FailedBackupNamesTheReason)
{
    const QString data = DataPath();
    Write(data + "Gracz/duzy.dat", QByteArray(64 * 1024, 'k'));
    struct Case
    {
        const char* name;
        QString dest;
        rlim_t limit;
        int err;
    };
    const Case cases[] = {
        {"a file too large", root + "kopie/a/", 4096, EFBIG},
        {"no folder to make it in", root + "nie_ma/b/", RLIM_INFINITY, ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        {
            FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.ok());
            EXPECT_FALSE(BackupFolder(c.dest, data, Report()));
        }
        ASSERT_FALSE(calls.empty());
        EXPECT_TRUE(calls.back().contains(SystemErrorText(c.err))) << calls.back().toStdString();
    }
}

TEST_F(FolderCopy, BackupCopiesEveryFileAndFolderWhateverItsName)
{
    const QString data = DataPath();
    Write(data + "profile.dat", QByteArray("Gracz\r\n.Jan\r\nGracz\r\n.Jan\r\n"));
    Write(data + "Gracz/kupony.dat", QByteArray(1640, '\x01') + QByteArray(3, '\0'));
    Write(data + "Gracz/.ukryty", "dot file");
    Write(data + "..kropki", "dots file");
    Write(data + "...trzy/plik", "a folder starting with dots");
    Write(data + ".Jan/kupony.dat", "a profile with a dot name");
    Write(data + ".Jan/.cache/x", "a dot folder inside it");
    Write(data + "Gracz/pusty/.keep", "");
    QFile::setPermissions(data + "Gracz/kupony.dat", QFileDevice::ReadOwner);

    ASSERT_TRUE(BackupFolder(Dest(), data, Report()));
    EXPECT_TRUE(calls.empty());
    // Linux has no hidden attribute: everything goes along.
    EXPECT_EQ(FileTree(Dest()), FileTree(data));
    EXPECT_FALSE(QFileInfo(Dest() + "Gracz/kupony.dat").permissions() & QFileDevice::WriteOwner);
}

TEST_F(FolderCopy, BackupCopiesLinksAsWhatThePlayerSees)
{
    const QString data = DataPath();
    const QString outside = root + "poza/";
    Write(outside + "ustawienia.ini", "[Ustawienia]\r\nAutoUpdate=0\r\n");
    Write(outside + "Jan/kupony.dat", "Jan's coupons");
    Write(outside + "Jan/sub/gleboko.txt", "deep");
    Write(data + "profile.dat", "Gracz\r\nGracz\r\nJan\r\n");
    Write(data + "Gracz/kupony.dat", "coupons");
    ASSERT_TRUE(QFile::link(outside + "ustawienia.ini", data + "Gracz/ustawienia.ini"));
    ASSERT_TRUE(QFile::link(outside + "Jan", data + "Jan"));
    ASSERT_TRUE(QFile::link("nie/ma/takiego", data + "Gracz/wiszacy"));
    // Loops: back to the data folder, to a profile of its own, and from the
    // outside folder back to itself.
    ASSERT_TRUE(QFile::link(data, data + "Gracz/petla"));
    ASSERT_TRUE(QFile::link(data + "Gracz", data + "Gracz2"));
    ASSERT_TRUE(QFile::link(outside + "Jan", outside + "Jan/sub/wstecz"));
    const auto outsideBefore = FileTree(outside);

    ASSERT_TRUE(BackupFolder(Dest(), data, Report()));
    EXPECT_TRUE(calls.empty());
    const QMap<QString, QByteArray> expected{
        {"profile.dat", "Gracz\r\nGracz\r\nJan\r\n"},
        {"Gracz", "dir"},
        {"Gracz/kupony.dat", "coupons"},
        {"Gracz/ustawienia.ini", "[Ustawienia]\r\nAutoUpdate=0\r\n"},
        {"Jan", "dir"},
        {"Jan/kupony.dat", "Jan's coupons"},
        {"Jan/sub", "dir"},
        {"Jan/sub/gleboko.txt", "deep"},
    };
    EXPECT_EQ(FileTree(Dest()), expected);
    EXPECT_EQ(FileTree(outside), outsideBefore);
}

TEST_F(FolderCopy, BackupOfADataFolderThatIsALink)
{
    const QString real = root + "prawdziwe_dane/";
    Write(real + "profile.dat", "p");
    Write(real + "Gracz/kupony.dat", "k");
    QDir(DataPath()).removeRecursively();
    ASSERT_TRUE(QFile::link(real, QDir::cleanPath(DataPath())));
    ASSERT_TRUE(BackupFolder(Dest(), DataPath(), Report()));
    EXPECT_EQ(FileTree(Dest()), FileTree(real));
}

TEST_F(FolderCopy, ClearFolderRemovesLinksNeverTheirTargets)
{
    const QString data = DataPath();
    const QString outside = root + "poza/";
    Write(outside + "ofiara.txt", "must survive");
    Write(outside + "sub/gleboko.txt", "must survive too");
    Write(data + "Gracz/kupony.dat", "x");
    ASSERT_TRUE(QFile::link(outside, data + "Gracz/do_folderu"));
    ASSERT_TRUE(QFile::link(outside + "ofiara.txt", data + "do_pliku"));
    ASSERT_TRUE(QFile::link("nie/ma/takiego", data + "Gracz/wiszacy"));
    const auto outsideBefore = FileTree(outside);

    ClearFolder(data);
    EXPECT_TRUE(QFileInfo(data).isDir());
    EXPECT_TRUE(FileTree(data).isEmpty());
    EXPECT_EQ(FileTree(outside), outsideBefore);
}

TEST_F(FolderCopy, RestoreBringsOnlyPlainFilesFromInsideTheChosenFolder)
{
    const QString src = root + "kopia/";
    const QString outside = root + "domowy/";
    Write(outside + ".bashrc", "export A=1\n");
    Write(outside + "Obcy/kupony.dat", "not from the backup");
    Write(src + "profile.dat", "Gracz\r\nGracz\r\n");
    Write(src + "Gracz/kupony.dat", "coupons");
    Write(src + "wspolne/bukmacherzy.dat", "Alfa\r\n");
    ASSERT_TRUE(QFile::link(outside + ".bashrc", src + "ustawienia.ini"));
    ASSERT_TRUE(QFile::link(outside + "Obcy", src + "Obcy"));
    ASSERT_TRUE(QFile::link("../../domowy/.bashrc", src + "Gracz/wzgledny"));
    ASSERT_TRUE(QFile::link("nie/ma", src + "Gracz/wiszacy"));
    // Inside the chosen folder: a file link brings the file's bytes, a
    // folder link adds nothing that is not there already.
    ASSERT_TRUE(QFile::link(src + "wspolne/bukmacherzy.dat", src + "Gracz/bukmacherzy.dat"));
    ASSERT_TRUE(QFile::link("../wspolne", src + "Gracz/wspolne"));
    ASSERT_TRUE(QFile::link(src, src + "Gracz/petla"));
    const auto outsideBefore = FileTree(outside);

    const QString dst = root + "cel/";
    QDir().mkpath(dst);
    QStringList leftOut = RestoreFolder(src, dst);
    leftOut.sort();
    EXPECT_EQ(leftOut, (QStringList{"Gracz/wiszacy", "Gracz/wzgledny", "Obcy", "ustawienia.ini"}));
    const QMap<QString, QByteArray> expected{
        {"profile.dat", "Gracz\r\nGracz\r\n"},
        {"Gracz", "dir"},
        {"Gracz/kupony.dat", "coupons"},
        {"Gracz/bukmacherzy.dat", "Alfa\r\n"},
        {"wspolne", "dir"},
        {"wspolne/bukmacherzy.dat", "Alfa\r\n"},
    };
    EXPECT_EQ(FileTree(dst), expected);
    EXPECT_EQ(FileTree(outside), outsideBefore);
}

TEST_F(FolderCopy, RestoreFromAChosenFolderThatIsALink)
{
    const QString real = root + "prawdziwa/";
    Write(real + "profile.dat", "p");
    Write(real + "Gracz/kupony.dat", "k");
    ASSERT_TRUE(QFile::link(real + "Gracz/kupony.dat", real + "wewnatrz"));
    ASSERT_TRUE(QFile::link(real, root + "skrot"));
    const QString dst = root + "cel/";
    QDir().mkpath(dst);
    // Inside is judged from the folder the link leads to.
    EXPECT_EQ(RestoreFolder(root + "skrot/", dst), QStringList());
    EXPECT_EQ(ReadFileBytes(dst + "wewnatrz"), QByteArray("k"));
    EXPECT_FALSE(QFileInfo(dst + "wewnatrz").isSymLink());
}

TEST_F(FolderCopy, RestoreCopyThrowsOnAFileItCannotCopy)
{
    const QString src = root + "zrodlo/";
    Write(src + "a.dat", "a");
    Write(src + "sub/duzy.dat", QByteArray(64 * 1024, 'k'));
    const QString dst = root + "cel/";
    QDir().mkpath(dst);
    {
        FileSizeLimit limit(4096);
        EXPECT_THROW(RestoreFolder(src, dst), EFileError);
    }
    // What failed half-way is not left behind as a short file.
    EXPECT_FALSE(QFileInfo::exists(dst + "sub/duzy.dat"));
    // Without a limit the same tree copies whole.
    const QString dst2 = root + "cel2/";
    QDir().mkpath(dst2);
    RestoreFolder(src, dst2);
    EXPECT_EQ(FileTree(dst2), FileTree(src));
}

// Lets the plain user of RunUnprivileged into the test's folders.
void OpenForEveryone(const QStringList& folders)
{
    for (const QString& p : folders)
        QFile::setPermissions(p, QFileDevice::Permissions(0x7777));
}

TEST_F(FolderCopy, UnreadableFileFailsTheRestoreCopy)
{
    const QString src = root + "zrodlo/";
    Write(src + "tajny.dat", "secret");
    const QString dst = root + "cel/";
    QDir().mkpath(dst);
    OpenForEveryone({tmp.path(), src, dst});
    QFile::setPermissions(src + "tajny.dat", QFileDevice::Permissions());
    const UnprivilegedRun run = RunUnprivileged([&] {
        try {
            RestoreFolder(src, dst);
        } catch (const EFileError& e) {
            return e.Message().contains("tajny.dat") ? 0 : 2;
        }
        return 1;
    });
    if (!run.ran)
        GTEST_SKIP() << run.skipReason.toStdString();
    EXPECT_EQ(run.exitCode, 0);
}

TEST_F(FolderCopy, RestoreNeverOverwrites)
{
    const QString src = root + "kopia/";
    Write(src + "profile.dat", "from backup");
    Write(src + "Gracz/kupony.dat", "backup coupons");
    Write(src + ".kropka/x", "dot folder");
    const QString data = DataPath();
    Write(data + "profile.dat", "left behind");

    EXPECT_EQ(RestoreFolder(src, data), QStringList());
    EXPECT_EQ(ReadFileBytes(data + "profile.dat"), QByteArray("left behind"));
    EXPECT_EQ(ReadFileBytes(data + "Gracz/kupony.dat"), QByteArray("backup coupons"));
    EXPECT_EQ(ReadFileBytes(data + ".kropka/x"), QByteArray("dot folder"));
}

TEST_F(FolderCopy, ClearFolderEmptiesEverythingButTheFolderItself)
{
    const QString data = DataPath();
    Write(data + "profile.dat", "p");
    Write(data + "..kropki", "a file starting with dots");
    Write(data + ".git/config", "a dot folder");
    Write(data + ".Jan/.cache/x", "a dot profile with a dot folder");
    Write(data + "Gracz/sub/kupony.dat", "k");
    Write(data + "Gracz/.ukryty", "dot file");
    QFile::setPermissions(data + "Gracz/sub/kupony.dat", QFileDevice::ReadOwner);

    ClearFolder(data);
    EXPECT_TRUE(QFileInfo(data).isDir());
    EXPECT_EQ(FileTree(data), (QMap<QString, QByteArray>()));
}

TEST_F(FolderCopy, ClearFolderThrowsWhenAFolderCannotBeRemoved)
{
    const QString data = DataPath();
    Write(data + "Gracz/zamkniety/x", "a folder the player may not change keeps Gracz alive");
    Write(data + "Gracz/kupony.dat", "k");
    OpenForEveryone({tmp.path(), root + "app", data, data + "Gracz"});
    QFile::setPermissions(data + "Gracz/zamkniety", QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                        | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const UnprivilegedRun run = RunUnprivileged([&] {
        try {
            ClearFolder(data);
        } catch (const EFileError&) {
            return 0;
        }
        return 1;
    });
    if (!run.ran)
        GTEST_SKIP() << run.skipReason.toStdString();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(data + "Gracz/kupony.dat"));
    EXPECT_TRUE(QFileInfo::exists(data + "Gracz/zamkniety/x"));
}

// Old data and a restored tree, as tables.
const QMap<QString, QByteArray> kOld{
    {"profile.dat", "Stary\r\nStary\r\n"},
    {"ustawienia.ini", "[Backup]\r\nData=2010-05-01\r\n"},
    {"Stary", "dir"},
    {"Stary/kupony.dat", QByteArray(3 * 1640, '\x05')},
    {".Ukryty", "dir"},
    {".Ukryty/x", "dot"},
};

QMap<QString, QByteArray> NewTree(int kuponyBytes)
{
    return {
        {"profile.dat", "Nowy\r\nNowy\r\n"},
        {"Nowy", "dir"},
        {"Nowy/kupony.dat", QByteArray(kuponyBytes, '\x07')},
        {"Nowy/pusty", "dir"},
        {".Jan", "dir"},
        {".Jan/bukmacherzy.dat", "Alfa\r\n"},
    };
}

void WriteTree(const QString& folder, const QMap<QString, QByteArray>& tree)
{
    for (auto it = tree.begin(); it != tree.end(); ++it) {
        if (it.value() == "dir")
            QDir().mkpath(folder + it.key());
        else
            Write(folder + it.key(), it.value());
    }
}

TEST_F(FolderCopy, ReplaceOnTheSameFileSystem)
{
    const QString data = DataPath();
    const QString staging = root + "app/Dane_przywracanie/";
    WriteTree(data, kOld);
    WriteTree(staging, NewTree(1640));
    const TReplaceResult r = ReplaceFolderContents(staging, data);
    EXPECT_EQ(r.error, QString());
    EXPECT_EQ(r.leftover, QString());
    EXPECT_EQ(FileTree(data), NewTree(1640));
}

TEST_F(FolderCopy, ReplaceAcrossFileSystems)
{
    // Dane on a small file system of its own, staging beside it on another.
    const struct { const char* size; int kuponyBytes; bool fits; } cases[] = {
        {"1m", 200 * 1640, true},
        {"64k", 200 * 1640, false},
        {"64k", 56 * 1024, false},   // fits alone, not beside the old data
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.size) + " " + std::to_string(c.kuponyBytes));
        const QString data = DataPath();
        TmpfsMount mount(data, QString::fromLatin1(c.size));
        if (!mount.mounted())
            GTEST_SKIP() << mount.reason().toStdString();
        const QString staging = root + "app/Dane_przywracanie/";
        QDir(staging).removeRecursively();
        WriteTree(data, kOld);
        WriteTree(staging, NewTree(c.kuponyBytes));

        const TReplaceResult r = ReplaceFolderContents(staging, data);
        EXPECT_EQ(r.leftover, QString());
        if (c.fits) {
            EXPECT_EQ(r.error, QString());
            EXPECT_EQ(FileTree(data), NewTree(c.kuponyBytes));
        } else {
            EXPECT_TRUE(r.oldKept);
            EXPECT_TRUE(r.error.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << r.error.toStdString();
            EXPECT_EQ(FileTree(data), kOld);
        }
    }
}

TEST_F(FolderCopy, ReplaceThatCannotMoveTheOldDataAsideChangesNothing)
{
    const QString data = DataPath();
    WriteTree(data, kOld);
    // A folder of the data that is a mount point cannot be moved.
    TmpfsMount mount(data + "Zamontowany", "64k");
    if (!mount.mounted())
        GTEST_SKIP() << mount.reason().toStdString();
    Write(data + "Zamontowany/plik", "on its own file system");
    const auto before = FileTree(data);
    const QString staging = root + "app/Dane_przywracanie/";
    WriteTree(staging, NewTree(1640));

    const TReplaceResult r = ReplaceFolderContents(staging, data);
    EXPECT_TRUE(r.error.contains("Zamontowany")) << r.error.toStdString();
    EXPECT_TRUE(r.oldKept);
    EXPECT_EQ(r.leftover, QString());
    EXPECT_EQ(FileTree(data), before);
}

// The folder the old data goes aside into cannot be made: the reason is the
// system's, in the user's language, not Qt's English text.
TEST_F(FolderCopy, ReplaceThatCannotSetTheOldDataAsideSaysWhyInTheUsersLanguage)
{
    const QString data = DataPath();
    Write(data + "profile.dat", "stare");
    const QString staging = root + "nowe/";
    Write(staging + "profile.dat", "nowe");
    OpenForEveryone({tmp.path(), root + "app", staging});
    QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                    | QFileDevice::ExeOther);
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "pl_PL.UTF-8"))
        GTEST_SKIP() << "no pl_PL.UTF-8 locale here (scripts/setup-deps generates it)";
    const QString denied = SystemErrorText(EACCES);
    const UnprivilegedRun run = RunUnprivileged([&] {
        const TReplaceResult r = ReplaceFolderContents(staging, data);
        if (!r.oldKept || !r.error.endsWith(QStringLiteral(": ") + denied))
            return 1;
        return ReadFileBytes(data + "profile.dat") == "stare" ? 0 : 2;
    });
    std::setlocale(LC_ALL, saved.c_str());
    QFile::setPermissions(data, QFileDevice::Permissions(0x7777));
    if (!run.ran)
        GTEST_SKIP() << run.skipReason.toStdString();
    EXPECT_EQ(denied, QStringLiteral("Brak dostępu"));
    EXPECT_EQ(run.exitCode, 0);
}

TEST_F(FolderCopy, DotFoldersAreNoObstacle)
{
    const QString data = DataPath();
    Write(data + ".git/config", "dot folders are cleared like the rest");
    Write(data + "Gracz/sub/.ukryty/x", "also below a profile");
    Write(data + "Gracz/kupony.dat", "k");
    EXPECT_EQ(ClearFolderObstacle(data), QString());
    ClearFolder(data);
    EXPECT_TRUE(FileTree(data).isEmpty());
}

TEST_F(FolderCopy, FoldersThatCannotBeEmptiedAreObstacles)
{
    // Writable and enterable but not listable (it would look empty and its
    // removal fail half-way), or not writable (its files cannot go).
    const struct { const char* name; QFileDevice::Permissions mode; } cases[] = {
        {"Nieczytelny", QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::WriteOther
                            | QFileDevice::ExeOther},
        {"Tylko_do_odczytu", QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                 | QFileDevice::ExeOther},
    };
    const QString data = DataPath();
    Write(data + "Gracz/kupony.dat", "k");
    OpenForEveryone({tmp.path(), root + "app", data, data + "Gracz"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = data + "Gracz/" + c.name;
        Write(folder + "/kupony.dat", "k");
        QFile::setPermissions(folder, c.mode);
        const UnprivilegedRun run = RunUnprivileged([&] {
            return ClearFolderObstacle(data).contains(QString::fromLatin1(c.name)) ? 0 : 1;
        });
        QFile::setPermissions(folder, QFileDevice::Permissions(0x7777));
        QDir(folder).removeRecursively();
        if (!run.ran)
            GTEST_SKIP() << run.skipReason.toStdString();
        EXPECT_EQ(run.exitCode, 0);
    }
    EXPECT_EQ(ClearFolderObstacle(data), QString());
}

} // namespace
