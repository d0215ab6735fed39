// Pure helpers of the settings files, the profile list and the bookmaker list.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BookmakerList.h"
#include "ProfileList.h"
#include "SettingsRules.h"
#include "TestPrint.h"

// ---- bookmakers ----------------------------------------------------------------

TEST(Bukmacherzy, LineBreaksOfEveryKindGiveTheSameEntries)
{
    const QStringList expected{QStringLiteral("bwin"), QStringLiteral("Bet365"), QStringLiteral("Toto Mix")};
    const char* files[] = {
        "bwin\r\nBet365\r\nToto Mix\r\n",   // as the program writes it
        "bwin\nBet365\nToto Mix\n",         // another editor's LF
        "bwin\nBet365\nToto Mix",           // no final break
        "bwin\rBet365\r\nToto Mix",         // lone CR
    };
    for (const char* f : files)
        EXPECT_EQ(ParseBukmacherzy(QByteArray(f)), expected) << f;
}

TEST(Bukmacherzy, EmptyLinesAreEntriesAndNulEndsTheText)
{
    EXPECT_EQ(ParseBukmacherzy(QByteArray("a\r\n\r\n b \r\n")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral(" b ")}));
    EXPECT_EQ(ParseBukmacherzy(QByteArray("a\r\nb", 4) + QByteArray("\0c\r\n", 4)),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(ParseBukmacherzy(QByteArray()).isEmpty());
    EXPECT_EQ(ParseBukmacherzy(QByteArray("\r\n")), QStringList{QString()});
}

TEST(Bukmacherzy, TextIsWindows1250)
{
    // "Zakłady" with ł = 0xB3 in Windows-1250
    const QByteArray bytes("Zak\xb3" "ady\r\n");
    const QStringList read = ParseBukmacherzy(bytes);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.first(), QStringLiteral("Zakłady"));
    EXPECT_EQ(BuildBukmacherzy(read), bytes);
}

TEST(Bukmacherzy, DefaultsWrittenAsSixteenCrLfLines)
{
    const QStringList d = DefaultBukmacherzy();
    ASSERT_EQ(d.size(), 16);
    const QByteArray file = BuildBukmacherzy(d);
    EXPECT_TRUE(file.startsWith("Bet-at-home\r\nbwin\r\nBet365\r\n"));
    EXPECT_TRUE(file.endsWith("mybet\r\nsts\r\nToto Mix\r\n"));
    EXPECT_EQ(file.count("\r\n"), 16);
    EXPECT_EQ(ParseBukmacherzy(file), d);
    EXPECT_EQ(BuildBukmacherzy({}), QByteArray());
}

// ---- profile.dat ---------------------------------------------------------------

TEST(ProfileDat, CurrentStandsFirstAndAgainInTheList)
{
    const QByteArray bytes = BuildProfileDat(QStringLiteral("Drugi"),
                                             {QStringLiteral("Gracz"), QStringLiteral("Drugi")});
    EXPECT_EQ(bytes, QByteArray("Drugi\r\nGracz\r\nDrugi\r\n"));
    const TProfileList read = ParseProfileDat(bytes);
    EXPECT_EQ(read.current, QStringLiteral("Drugi"));
    EXPECT_EQ(read.entries, (QStringList{QStringLiteral("Gracz"), QStringLiteral("Drugi")}));
    const TProfileList lf = ParseProfileDat(QByteArray("Drugi\nGracz\nDrugi"));
    EXPECT_EQ(lf.current, read.current);
    EXPECT_EQ(lf.entries, read.entries);
}

TEST(ProfileNames, OnlyNamesThatStayInsideTheDataFolder)
{
    EXPECT_TRUE(IsSafeProfileName(QStringLiteral("Gracz")));
    EXPECT_TRUE(IsSafeProfileName(QStringLiteral("...")));
    EXPECT_TRUE(IsSafeProfileName(QStringLiteral(".ukryty")));
    EXPECT_TRUE(IsSafeProfileName(QStringLiteral("Łukasz")));
    EXPECT_FALSE(IsSafeProfileName(QString()));
    EXPECT_FALSE(IsSafeProfileName(QStringLiteral(".")));
    EXPECT_FALSE(IsSafeProfileName(QStringLiteral("..")));
    EXPECT_FALSE(IsSafeProfileName(QStringLiteral("a/b")));
    EXPECT_FALSE(IsSafeProfileName(QStringLiteral("/")));
    EXPECT_FALSE(IsSafeProfileName(QStringLiteral("../Dane")));
}

TEST(ProfileNames, CaseIsComparedInAsciiOnly)
{
    const QStringList list{QStringLiteral("Gracz"), QStringLiteral("Łukasz")};
    EXPECT_EQ(FindProfileIgnoringCase(list, QStringLiteral("gracz")), 0);
    EXPECT_EQ(FindProfileIgnoringCase(list, QStringLiteral("GRACZ")), 0);
    EXPECT_EQ(FindProfileIgnoringCase(list, QStringLiteral("łukasz")), -1);   // Ł is not ASCII
    EXPECT_EQ(FindProfileIgnoringCase(list, QStringLiteral("ŁUKASZ")), 1);
    EXPECT_EQ(AsciiLower(QStringLiteral("AbŁ_Z9")), QStringLiteral("abŁ_z9"));
}

struct SafeCase
{
    const char* file;
    const char* current;
    QStringList entries;
    int selected;
};

TEST(ProfileDat, UnusableFilesFallBackToAProfileThatCanBeAFolder)
{
    const SafeCase cases[] = {
        {"", "Gracz", {}, -1},                                      // empty file
        {"\r\n", "Gracz", {}, -1},                                  // empty first line, no entries
        {"Drugi\r\n", "Drugi", {}, -1},                             // no entries: the named one alone
        {"..\r\n..\r\n", "Gracz", {}, -1},                          // nothing that can be a folder
        {"a/b\r\na/b\r\n.\r\n", "Gracz", {}, -1},
        {"\r\nGracz\r\nDrugi\r\n", "Gracz", {"Gracz", "Drugi"}, 0}, // empty current: the first entry
        {"..\r\n..\r\nDrugi\r\n", "Drugi", {"Drugi"}, 0},           // unsafe entries left out
        {"gracz\r\nGracz\r\n", "Gracz", {"Gracz"}, 0},              // case: the list's spelling
        {"Inny\r\nGracz\r\nDrugi\r\n", "Inny", {"Gracz", "Drugi"}, -1}, // unlisted current stays
        {"Drugi\r\nGracz\r\n\r\nDrugi\r\n", "Drugi", {"Gracz", "Drugi"}, 1},
    };
    for (const SafeCase& c : cases) {
        int selected = 42;
        const TProfileList safe = MakeProfileListSafe(ParseProfileDat(QByteArray(c.file)), selected);
        EXPECT_EQ(safe.current, QString::fromLatin1(c.current)) << c.file;
        EXPECT_EQ(safe.entries, c.entries) << c.file;
        EXPECT_EQ(selected, c.selected) << c.file;
    }
}

// ---- the automatic backup ------------------------------------------------------------

TEST(AutoBackup, DueOneFullIntervalAfterTheReferenceDay)
{
    const QDate ref(2010, 5, 1);
    EXPECT_FALSE(AutoBackupDue(QDate(2010, 5, 10), ref, 9));   // entry "10", day 10
    EXPECT_TRUE(AutoBackupDue(QDate(2010, 5, 11), ref, 9));    // day 11
    EXPECT_TRUE(AutoBackupDue(QDate(2011, 1, 1), ref, 9));
    EXPECT_FALSE(AutoBackupDue(QDate(2010, 5, 1), ref, 0));
    EXPECT_TRUE(AutoBackupDue(QDate(2010, 5, 2), ref, 0));     // entry "1": every day
    // A reference day in the future puts the backup off until it plus the interval.
    EXPECT_FALSE(AutoBackupDue(QDate(2010, 5, 11), QDate(2010, 6, 1), 9));
    EXPECT_TRUE(AutoBackupDue(QDate(2010, 6, 11), QDate(2010, 6, 1), 9));
}

TEST(AutoBackup, FolderMustBeGivenExistAndLieOutsideTheData)
{
    QTemporaryDir tmp;
    const QString root = tmp.path() + QStringLiteral("/");
    QDir().mkpath(root + QStringLiteral("Dane/Gracz"));
    QDir().mkpath(root + QStringLiteral("Kopie"));
    const QString data = root + QStringLiteral("Dane/");
    EXPECT_FALSE(AutoBackupFolderProblem(QString(), data).isEmpty());
    EXPECT_FALSE(AutoBackupFolderProblem(root + QStringLiteral("Brak/"), data).isEmpty());
    EXPECT_FALSE(AutoBackupFolderProblem(data, data).isEmpty());
    EXPECT_FALSE(AutoBackupFolderProblem(data + QStringLiteral("Gracz/"), data).isEmpty());
    EXPECT_TRUE(AutoBackupFolderProblem(root + QStringLiteral("Kopie/"), data).isEmpty());
    // A sibling whose name merely begins like the data folder is fine.
    QDir().mkpath(root + QStringLiteral("Dane2"));
    EXPECT_TRUE(AutoBackupFolderProblem(root + QStringLiteral("Dane2/"), data).isEmpty());
}

TEST(AutoBackup, FolderNamesWithControlCharactersAreRefused)
{
    QTemporaryDir tmp;
    const QString root = tmp.path() + QStringLiteral("/");
    const QString data = root + QStringLiteral("Dane/");
    QDir().mkpath(data);
    const struct { const char* name; bool control; } cases[] = {
        {"Kopie", false},
        {"Kopie z dnia", false},
        {"Kopie\nPath=x", true},
        {"Kopie\r", true},
        {"Ko\tpie", true},
        {"Kopie\x7f", true},
    };
    for (const auto& c : cases) {
        const QString folder = root + QString::fromLatin1(c.name) + QStringLiteral("/");
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_EQ(HasControlCharacters(folder), c.control) << c.name;
        EXPECT_EQ(AutoBackupFolderProblem(folder, data).isEmpty(), !c.control) << c.name;
    }
    EXPECT_TRUE(HasControlCharacters(QStringLiteral("a\u0085b")));   // C1 next line
    EXPECT_FALSE(HasControlCharacters(QStringLiteral("Żółć/ąę")));
}

TEST(AutoBackup, IntervalIndexIsClamped)
{
    EXPECT_EQ(ClampDniIndex(-5), 0);
    EXPECT_EQ(ClampDniIndex(150), 99);
    EXPECT_EQ(ClampDniIndex(9), 9);
}
