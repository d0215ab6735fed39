#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "IniFile.h"
#include "SafeFile.h"
#include "TestPrint.h"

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

INSTANTIATE_TEST_SUITE_P(BothModes, SafeFileTest,
                         ::testing::Values(FileSync::Synced, FileSync::Unsynced));

} // namespace
