#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "FileLimit.h"
#include "IniFile.h"
#include "SafeFile.h"
#include "SysError.h"
#include "Unprivileged.h"
#include "TestPrint.h"

namespace {

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

mode_t ModeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

class IniFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.path() + QStringLiteral("/ustawienia.ini");
    }
    void Put(const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Contents() const { return ::Contents(path); }
};

TDateTime D(int y, int m, int d) { return DateToDateTime(QDate(y, m, d)); }

TEST_F(IniFileTest, FirstWriteCreatesTheFileWithItsSection)
{
    TIniFile ini(path);
    ini.WriteDate(QStringLiteral("Backup"), QStringLiteral("Data"), D(2010, 5, 11));
    EXPECT_EQ(Contents(), QByteArray("[Backup]\r\nData=2010-05-11\r\n"));
    ini.WriteInteger(QStringLiteral("Ustawienia"), QStringLiteral("TypPodatku"), 1);
    EXPECT_EQ(Contents(), QByteArray("[Backup]\r\nData=2010-05-11\r\n[Ustawienia]\r\nTypPodatku=1\r\n"));
}

TEST_F(IniFileTest, WritesChangeOnlyTheirOwnLines)
{
    // Comments, blank lines, an LF-only line, a byte Windows-1250 leaves
    // undefined and a last line without a break must all survive.
    Put(QByteArray("; moje ustawienia \x81\r\n"
                   "[Ustawienia]\r\n"
                   "Path=D:\\Kopie\\\r\n"
                   "Data=nie ruszac\r\n"
                   "\r\n"
                   "Dni = 9\n"
                   "; koniec\r\n"
                   "\r\n"
                   "[Backup]\r\n"
                   "Data=2010-05-01"));
    TIniFile ini(path);
    ini.WriteString(QStringLiteral("USTAWIENIA"), QStringLiteral("path"), QStringLiteral("E:\\Zapas ł\\"));
    ini.WriteBool(QStringLiteral("Ustawienia"), QStringLiteral("AutoBackup"), true);
    ini.WriteInteger(QStringLiteral("ustawienia"), QStringLiteral("DNI"), 14);
    ini.WriteDate(QStringLiteral("backup"), QStringLiteral("DATA"), D(2010, 5, 11));
    ini.WriteInteger(QStringLiteral("Nowa"), QStringLiteral("Klucz"), -5);
    ini.WriteString(QStringLiteral("Backup"), QStringLiteral("Inny"), QString());
    EXPECT_EQ(Contents(), QByteArray("; moje ustawienia \x81\r\n"
                                     "[Ustawienia]\r\n"
                                     "Path=E:\\Zapas \xB3\\\r\n"
                                     "Data=nie ruszac\r\n"
                                     "\r\n"
                                     "Dni=14\n"
                                     "AutoBackup=1\r\n"
                                     "; koniec\r\n"
                                     "\r\n"
                                     "[Backup]\r\n"
                                     "Data=2010-05-11\r\n"
                                     "Inny=\r\n"
                                     "[Nowa]\r\n"
                                     "Klucz=-5\r\n"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Ustawienia"), QStringLiteral("Path"), QString()),
              QStringLiteral("E:\\Zapas ł\\"));
}

TEST_F(IniFileTest, NewKeyGoesToItsSectionsEndEvenWhenEmpty)
{
    Put("[A]\r\n[B]\r\nk=1\r\n");
    TIniFile ini(path);
    ini.WriteString(QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("2"));
    ini.WriteString(QStringLiteral("B"), QStringLiteral("y"), QStringLiteral("3"));
    EXPECT_EQ(Contents(), QByteArray("[A]\r\nx=2\r\n[B]\r\nk=1\r\ny=3\r\n"));
}

TEST_F(IniFileTest, ReadingMatchesNamesWithoutCaseAndCreatesNothing)
{
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Ustawienia"), QStringLiteral("Path"), QStringLiteral("def")),
              QStringLiteral("def"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Ustawienia"), QStringLiteral("Dni"), 9), 9);
    EXPECT_FALSE(QFile::exists(path));

    Put("[ustawienia]\r\nPATH = C:\\x \r\nPodatek=12,50\r\nQuoted=\"a b\"\r\n;Dni=5\r\n"
        "[Inne]\r\nDni=7\r\n[USTAWIENIA]\r\nDni=8\r\n");
    EXPECT_EQ(ini.ReadString(QStringLiteral("Ustawienia"), QStringLiteral("path"), QString()), QStringLiteral("C:\\x"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Ustawienia"), QStringLiteral("Podatek"), QString()), QStringLiteral("12,50"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Ustawienia"), QStringLiteral("Quoted"), QString()), QStringLiteral("a b"));
    // Neither a comment nor another section's key; the first of two like-named sections counts.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Ustawienia"), QStringLiteral("Dni"), 9), 9);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Brak"), QStringLiteral("Path"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST_F(IniFileTest, ReadsIntegersBooleansAndDatesWithTheirDefaults)
{
    Put("[S]\r\n"
        "dec=12\r\nneg=-7\r\nplus=+3\r\nhex=0x1F\r\nHEX=0XfF\r\nall=0xFFFFFFFF\r\nsp= 42 \r\n"
        "text=abc\r\nmixed=12abc\r\nempty=\r\npascal=$10\r\nbare=0x\r\nbig=99999999999\r\n"
        "twice=0x0x10\r\nfrac=1,5\r\n"
        "b2=2\r\nb0=0\r\n"
        "d1=2010-05-17\r\nd2=2010-5-7\r\nd3=zła data\r\nd4=\r\n");
    TIniFile ini(path);
    const struct { const char* key; int value; } ints[] = {
        {"dec", 12}, {"neg", -7}, {"plus", 3}, {"hex", 31}, {"Hex", 31}, {"all", -1}, {"sp", 42},
        {"text", -99}, {"mixed", -99}, {"empty", -99}, {"pascal", -99}, {"bare", -99}, {"big", -99},
        {"twice", -99}, {"frac", -99}, {"missing", -99},
    };
    // "Hex" finds the first of the two keys whose names differ only in case.
    for (const auto& c : ints)
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QString::fromUtf8(c.key), -99), c.value) << c.key;

    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("b2"), false));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("b0"), true));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("missing"), true));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("missing"), false));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("text"), true));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("text"), false));

    const TDateTime def = D(2000, 1, 1);
    EXPECT_EQ(ini.ReadDate(QStringLiteral("S"), QStringLiteral("d1"), def), D(2010, 5, 17));
    EXPECT_EQ(ini.ReadDate(QStringLiteral("S"), QStringLiteral("d2"), def), D(2010, 5, 7));
    EXPECT_EQ(ini.ReadDate(QStringLiteral("S"), QStringLiteral("d3"), def), def);
    EXPECT_EQ(ini.ReadDate(QStringLiteral("S"), QStringLiteral("d4"), def), def);
    EXPECT_EQ(ini.ReadDate(QStringLiteral("S"), QStringLiteral("missing"), def), def);
}

TEST_F(IniFileTest, AWriteThatCannotBeDoneNamesTheFileAndTheReason)
{
    const QString missing = dir.path() + QStringLiteral("/Dane/Gracz/ustawienia.ini");
    TIniFile ini(missing);
    try {
        ini.WriteDate(QStringLiteral("Statystyki"), QStringLiteral("MiesiacStatystyk"), D(2010, 5, 1));
        FAIL() << "no error";
    } catch (const EFileError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to write to ") + missing + QStringLiteral(": ")
                                   + SystemErrorText(ENOENT));
    }
    EXPECT_FALSE(QFile::exists(missing));
}

// Each case runs as a plain user (root ignores modes): the write must fail
// with the file's name and the system's reason, and leave the old file as
// it was, bytes and mode.
struct IniDenied
{
    const char* name;
    mode_t fileMode;
    mode_t folderMode;
    int err;
};

class IniDeniedTest : public ::testing::TestWithParam<IniDenied>
{
};

TEST_P(IniDeniedTest, TheOldFileKeepsItsBytesAndMode)
{
    const IniDenied c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + QStringLiteral("/ustawienia.ini");
    const QByteArray old("[S]\r\nk=1\r\nother=keep\r\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.fileMode), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), c.folderMode), 0);
    const UnprivilegedRun run = RunUnprivileged([&] {
        TIniFile ini(path);
        try {
            ini.WriteInteger(QStringLiteral("S"), QStringLiteral("k"), 2);
        } catch (const EFileError& e) {
            const QString want = QStringLiteral("Unable to write to ") + path + QStringLiteral(": ")
                                 + SystemErrorText(c.err);
            return e.Message() == want ? 0 : 2;
        }
        return 1;
    });
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    if (!run.ran)
        GTEST_SKIP() << run.skipReason.toStdString();
    EXPECT_EQ(run.exitCode, 0) << "1: no error, 2: another message";
    EXPECT_EQ(ModeOf(path), c.fileMode);
    ::chmod(QFile::encodeName(path).constData(), 0600);
    EXPECT_EQ(Contents(path), old);
}

INSTANTIATE_TEST_SUITE_P(Modes, IniDeniedTest,
                         ::testing::Values(IniDenied{"ReadOnlyFolder", 0666, 0555, EACCES},
                                           IniDenied{"UnreadableFile", 0222, 0777, EACCES},
                                           IniDenied{"ReadOnlyFile", 0444, 0777, EACCES},
                                           IniDenied{"NoAccessAtAll", 0000, 0777, EACCES}),
                         [](const ::testing::TestParamInfo<IniDenied>& info) { return std::string(info.param.name); });

// A settings file that is a link (to a file kept elsewhere): the write goes
// to that file, the link stays.
TEST_F(IniFileTest, AWriteThroughALinkKeepsTheLink)
{
    const QString elsewhere = dir.path() + QStringLiteral("/gdzie_indziej.ini");
    {
        QFile f(elsewhere);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Ustawienia]\r\nPath=/kopie/\r\n");
    }
    ASSERT_EQ(::symlink("gdzie_indziej.ini", QFile::encodeName(path).constData()), 0);
    TIniFile ini(path);
    ini.WriteInteger(QStringLiteral("Ustawienia"), QStringLiteral("Dni"), 4);
    EXPECT_EQ(QFile::symLinkTarget(path), elsewhere);
    EXPECT_EQ(::Contents(elsewhere), QByteArray("[Ustawienia]\r\nPath=/kopie/\r\nDni=4\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              (QStringList{"gdzie_indziej.ini", "ustawienia.ini"}));
}

// A line break in a value would end the key's line there and start a line
// of its own; the write is refused and the file stays as it was.
TEST_F(IniFileTest, AValueWithALineBreakIsRefused)
{
    Put("[Ustawienia]\r\nPath=/kopie/\r\nDni=9\r\n");
    TIniFile ini(path);
    for (const QString& value : {QStringLiteral("/a\r\n[Backup]\r\nData=2000-01-01"),
                                 QStringLiteral("/a\nDni=1"), QStringLiteral("/a\r")}) {
        try {
            ini.WriteString(QStringLiteral("Ustawienia"), QStringLiteral("Path"), value);
            ADD_FAILURE() << "no error for " << value.toStdString();
        } catch (const EFileError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Unable to write to ") + path + QStringLiteral(": ")));
        }
    }
    EXPECT_THROW(ini.WriteString(QStringLiteral("Usta\nwienia"), QStringLiteral("Path"), QStringLiteral("x")),
                 EFileError);
    EXPECT_THROW(ini.WriteString(QStringLiteral("Ustawienia"), QStringLiteral("Pa\rth"), QStringLiteral("x")),
                 EFileError);
    EXPECT_EQ(Contents(), QByteArray("[Ustawienia]\r\nPath=/kopie/\r\nDni=9\r\n"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Backup"), QStringLiteral("Data"), QStringLiteral("-")), QStringLiteral("-"));
}

// The file's last bytes fail to reach it (a 4-byte size limit): the write
// fails with the reason and the old file stays whole.
TEST_F(IniFileTest, AWriteCutShortKeepsTheOldFile)
{
    IgnoreFileSizeSignal();
    const QByteArray old("[S]\r\n");
    Put(old);
    TIniFile ini(path);
    {
        FileSizeLimit limit(4);
        ASSERT_TRUE(limit.ok());
        try {
            ini.WriteInteger(QStringLiteral("S"), QStringLiteral("k"), 2);
            ADD_FAILURE() << "no error";
        } catch (const EFileError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Unable to write to ") + path + QStringLiteral(": ")
                                       + SystemErrorText(EFBIG));
        }
    }
    EXPECT_EQ(Contents(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ustawienia.ini")});
}

} // namespace
