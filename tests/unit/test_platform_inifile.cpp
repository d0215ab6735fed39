#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

#include "IniFile.h"
#include "TestPrint.h"

namespace {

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
    QByteArray Contents() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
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

TEST_F(IniFileTest, AWriteThatCannotBeDoneNamesTheFile)
{
    const QString missing = dir.path() + QStringLiteral("/Dane/Gracz/ustawienia.ini");
    TIniFile ini(missing);
    try {
        ini.WriteDate(QStringLiteral("Statystyki"), QStringLiteral("MiesiacStatystyk"), D(2010, 5, 1));
        FAIL() << "no error";
    } catch (const EFileError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to write to ") + missing);
    }
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(IniFileTest, AReadOnlyFolderKeepsTheOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    Put("[S]\r\nk=1\r\n");
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    TIniFile ini(path);
    try {
        ini.WriteInteger(QStringLiteral("S"), QStringLiteral("k"), 2);
        ADD_FAILURE() << "no error";
    } catch (const EFileError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to write to ") + path);
    }
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(Contents(), QByteArray("[S]\r\nk=1\r\n"));
}

TEST_F(IniFileTest, AnUnreadableFileIsNotReplaced)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    Put("[S]\r\nk=1\r\nother=keep\r\n");
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    TIniFile ini(path);
    EXPECT_THROW(ini.WriteInteger(QStringLiteral("S"), QStringLiteral("k"), 2), EFileError);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(Contents(), QByteArray("[S]\r\nk=1\r\nother=keep\r\n"));
}

} // namespace
