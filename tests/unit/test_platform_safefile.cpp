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

class SafeFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.path() + QStringLiteral("/") + name; }
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
};

TEST_F(SafeFileTest, WritesAndReplacesWholeFiles)
{
    ASSERT_TRUE(dir.isValid());
    const QString path = Path(QStringLiteral("kupony.dat"));
    WriteFileAtomic(path, QByteArray("first version", 13));
    EXPECT_EQ(Contents(path), QByteArray("first version"));
    WriteFileAtomic(path, QByteArray("2nd"));
    EXPECT_EQ(Contents(path), QByteArray("2nd"));
    WriteFileAtomic(path, QByteArray());
    EXPECT_EQ(Contents(path), QByteArray());
    const QByteArray binary("\0\x01\xFF\r\n\0", 6);
    WriteFileAtomic(path, binary);
    EXPECT_EQ(ReadWholeFile(path), binary);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("kupony.dat")});
}

TEST_F(SafeFileTest, AFailingWriterLeavesTheOldFileWhole)
{
    const QString path = Path(QStringLiteral("statystyki.dat"));
    WriteFileAtomic(path, QByteArray("old contents"));

    EXPECT_THROW(WriteFileAtomic(path, [](QIODevice& device) {
                     device.write("partial new");
                     return false;
                 }),
                 EFileError);
    EXPECT_EQ(Contents(path), QByteArray("old contents"));

    // A writer that throws half way leaves it too.
    EXPECT_THROW(WriteFileAtomic(path, [](QIODevice& device) -> bool {
                     device.write("partial");
                     throw EFileError(QStringLiteral("disk gone"));
                 }),
                 EFileError);
    EXPECT_EQ(Contents(path), QByteArray("old contents"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("statystyki.dat")});   // no temporary left
}

TEST_F(SafeFileTest, AMissingFolderIsReportedWithAReason)
{
    const QString path = Path(QStringLiteral("brak/kupony.dat"));
    try {
        WriteFileAtomic(path, QByteArray("x"));
        FAIL() << "no error";
    } catch (const EFileError& e) {
        EXPECT_FALSE(e.Message().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_THROW(ReadWholeFile(path), EFileError);
}

} // namespace
