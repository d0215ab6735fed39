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
#include "FileTree.h"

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

TEST_F(FolderCopy, BackupCopiesEverythingButHiddenFolders)
{
    const QString data = DataPath();
    Write(data + "profile.dat", QByteArray("Gracz\r\nGracz\r\n"));
    Write(data + "Gracz/kupony.dat", QByteArray(1640, '\x01') + QByteArray(3, '\0'));
    Write(data + "Gracz/.ukryty", "hidden file");
    Write(data + "..kropki", "dots file");
    Write(data + "...trzy/plik", "a folder starting with dots is hidden");
    Write(data + ".git/config", "hidden folder");
    Write(data + "Gracz/pusty/.keep", "");
    QFile::setPermissions(data + "Gracz/kupony.dat", QFileDevice::ReadOwner);

    ASSERT_TRUE(BackupFolder(Dest(), data, Report()));
    EXPECT_TRUE(calls.empty());

    auto expected = FileTree(data);
    // Folders starting with "." are hidden and stay out; hidden files go along.
    expected.remove(".git");
    expected.remove(".git/config");
    expected.remove("...trzy");
    expected.remove("...trzy/plik");
    EXPECT_EQ(FileTree(Dest()), expected);
    EXPECT_TRUE(QFileInfo::exists(Dest() + "..kropki"));
    EXPECT_TRUE(QFileInfo::exists(Dest() + "Gracz/.ukryty"));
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

TEST_F(FolderCopy, LinksAreCopiedAndRemovedAsLinksNeverFollowed)
{
    const QString data = DataPath();
    const QString outside = root + "poza/";
    Write(outside + "ofiara.txt", "must survive");
    Write(outside + "sub/gleboko.txt", "must survive too");
    Write(data + "Gracz/kupony.dat", "x");
    ASSERT_TRUE(QFile::link(outside, data + "Gracz/do_folderu"));
    ASSERT_TRUE(QFile::link(outside + "ofiara.txt", data + "do_pliku"));
    ASSERT_TRUE(QFile::link("nie/ma/takiego", data + "Gracz/wiszacy"));

    ASSERT_TRUE(BackupFolder(Dest(), data, Report()));
    EXPECT_EQ(LinkText(Dest() + "Gracz/do_folderu"), QFile::encodeName(outside));
    EXPECT_EQ(LinkText(Dest() + "do_pliku"), QFile::encodeName(outside + "ofiara.txt"));
    EXPECT_EQ(LinkText(Dest() + "Gracz/wiszacy"), QByteArray("nie/ma/takiego"));

    // Restoring copies the links as links again.
    const QString again = root + "znowu/";
    QDir().mkpath(again);
    RestoreFolder(Dest(), again);
    EXPECT_EQ(FileTree(again), FileTree(Dest()));

    ClearFolder(data);
    EXPECT_TRUE(FileTree(data).isEmpty());
    EXPECT_EQ(ReadFileBytes(outside + "ofiara.txt"), QByteArray("must survive"));
    EXPECT_EQ(ReadFileBytes(outside + "sub/gleboko.txt"), QByteArray("must survive too"));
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

TEST_F(FolderCopy, StrictCopyThrowsOnAFileItCannotCopy)
{
    const QString src = root + "zrodlo/";
    Write(src + "a.dat", "a");
    Write(src + "sub/duzy.dat", QByteArray(64 * 1024, 'k'));
    const QString dst = root + "cel/";
    QDir().mkpath(dst);
    {
        FileSizeLimit limit(4096);
        EXPECT_THROW(CopyFolderStrict(src, dst), EFileError);
    }
    // Without a limit the same tree copies whole.
    const QString dst2 = root + "cel2/";
    QDir().mkpath(dst2);
    CopyFolderStrict(src, dst2);
    EXPECT_EQ(FileTree(dst2), FileTree(src));
}

TEST_F(FolderCopy, UnreadableFileFailsTheStrictCopy)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const QString src = root + "zrodlo/";
    Write(src + "tajny.dat", "secret");
    QFile::setPermissions(src + "tajny.dat", QFileDevice::Permissions());
    const QString dst = root + "cel/";
    QDir().mkpath(dst);
    EXPECT_THROW(CopyFolderStrict(src, dst), EFileError);
}

TEST_F(FolderCopy, RestoreNeverOverwrites)
{
    const QString src = root + "kopia/";
    Write(src + "profile.dat", "from backup");
    Write(src + "Gracz/kupony.dat", "backup coupons");
    Write(src + ".ukryty/x", "hidden folder");
    const QString data = DataPath();
    Write(data + "profile.dat", "left behind");

    RestoreFolder(src, data);
    EXPECT_EQ(ReadFileBytes(data + "profile.dat"), QByteArray("left behind"));
    EXPECT_EQ(ReadFileBytes(data + "Gracz/kupony.dat"), QByteArray("backup coupons"));
    EXPECT_FALSE(QFileInfo::exists(data + ".ukryty"));
}

TEST_F(FolderCopy, ClearFolderKeepsTheFolderAndHiddenFolders)
{
    const QString data = DataPath();
    Write(data + "profile.dat", "p");
    Write(data + "..kropki", "a file starting with dots is ordinary");
    Write(data + ".git/config", "hidden");
    Write(data + "Gracz/sub/kupony.dat", "k");
    Write(data + "Gracz/.ukryty", "hidden file");

    ClearFolder(data);
    EXPECT_TRUE(QFileInfo(data).isDir());
    // Only the hidden folder is left, untouched.
    QMap<QString, QByteArray> left{{".git", "dir"}, {".git/config", "hidden"}};
    EXPECT_EQ(FileTree(data), left);
}

TEST_F(FolderCopy, ClearFolderThrowsWhenAFolderCannotBeRemoved)
{
    const QString data = DataPath();
    Write(data + "Gracz/.ukryty/x", "a hidden folder keeps Gracz alive");
    Write(data + "Gracz/kupony.dat", "k");
    EXPECT_THROW(ClearFolder(data), EFileError);
    EXPECT_FALSE(QFileInfo::exists(data + "Gracz/kupony.dat"));
    EXPECT_TRUE(QFileInfo::exists(data + "Gracz/.ukryty/x"));
}

TEST_F(FolderCopy, MoveMergesAndKeepsExisting)
{
    const QString src = root + "staging/";
    Write(src + "profile.dat", "new");
    Write(src + "Gracz/kupony.dat", "new coupons");
    Write(src + "Inny/a.dat", "a");
    ASSERT_TRUE(QFile::link("cel", src + "link"));
    const QString data = DataPath();
    Write(data + "Gracz/kupony.dat", "stuck");

    MoveFolderContents(src, data);
    EXPECT_EQ(ReadFileBytes(data + "profile.dat"), QByteArray("new"));
    EXPECT_EQ(ReadFileBytes(data + "Gracz/kupony.dat"), QByteArray("stuck"));
    EXPECT_EQ(ReadFileBytes(data + "Inny/a.dat"), QByteArray("a"));
    EXPECT_EQ(LinkText(data + "link"), QByteArray("cel"));
}

} // namespace

namespace {

TEST_F(FolderCopy, ClearFolderObstacleIsFoundBeforeDeleting)
{
    const QString data = DataPath();
    Write(data + ".git/config", "top-level hidden folders simply stay");
    Write(data + "Gracz/kupony.dat", "k");
    EXPECT_EQ(ClearFolderObstacle(data), QString());
    Write(data + "Gracz/sub/.ukryty/x", "blocks Gracz/sub and Gracz");
    const QString why = ClearFolderObstacle(data);
    EXPECT_TRUE(why.contains(QStringLiteral(".ukryty"))) << why.toStdString();
    EXPECT_THROW(ClearFolder(data), EFileError);
}

TEST_F(FolderCopy, UnlistableFolderIsAnObstacle)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root lists every folder";
    const QString data = DataPath();
    Write(data + "Gracz/kupony.dat", "k");
    Write(data + "Zamkniety/kupony.dat", "k");
    // Writable and enterable, but not listable: it would look empty and its
    // removal would fail half-way through the clearing.
    QFile::setPermissions(data + "Zamkniety", QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString why = ClearFolderObstacle(data);
    QFile::setPermissions(data + "Zamkniety",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(why.contains(QStringLiteral("Zamkniety"))) << why.toStdString();
}

} // namespace
