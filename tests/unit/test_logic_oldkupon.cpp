// Reading the coupon files of the earlier version 2.8, from their bytes.

#include <gtest/gtest.h>

#include <QByteArrayList>
#include <QLocale>
#include <QTemporaryDir>
#include <QFile>

#include <cstring>

#include "DateTime.h"
#include "OldKupon.h"
#include "KuponManagerU.h"
#include "OldKuponLines.h"
#include "TestPrint.h"
#include "Win1250.h"

namespace {

// The raw bytes of a text field: length byte, then the characters.
QByteArray FieldBytes(const uint8_t* field)
{
    return QByteArray(reinterpret_cast<const char*>(field) + 1, field[0]);
}

bool AllZero(const void* p, size_t n)
{
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i] != 0)
            return false;
    return true;
}

class OldKupon : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    // Parses into a record with guard bytes around it.
    QString Parse(const QByteArray& bytes)
    {
        std::memset(&guarded, 0xAB, sizeof guarded);
        return ParseOldKupon(bytes, guarded.k);
    }
    bool GuardsWhole() const
    {
        for (uint8_t b : guarded.before)
            if (b != 0xAB) return false;
        for (uint8_t b : guarded.after)
            if (b != 0xAB) return false;
        return true;
    }

    struct
    {
        uint8_t before[64];
        TKupon k;
        uint8_t after[2048];
    } guarded;
    TKupon& k = guarded.k;
};

TEST_F(OldKupon, FullCouponCrLfAndLfGiveTheSameRecord)
{
    QByteArrayList lines = Head("1", " \t Bet-at-home  ");
    lines += Match("Polska - Niemcy", "Zaliczony", "1,111");
    lines += Match("Legia - Wis\xB3" "a", "Niezaliczony", "1,111", "X2", "");
    lines += "Zaliczony";

    EXPECT_EQ(Parse(Join(lines)), QString());
    EXPECT_TRUE(GuardsWhole());
    EXPECT_EQ(DateTimeToDate(k.DataKuponu), QDate(2010, 5, 17));
    EXPECT_EQ(k.Stawka, 125000);
    EXPECT_EQ(k.Podatek, 100000);
    EXPECT_EQ(FieldBytes(k.Bukmacher), QByteArray("Bet-at-home"));
    EXPECT_EQ(k.Nazwa[0], 0);
    EXPECT_EQ(k.IloscMeczy, 2);
    EXPECT_EQ(k.Kurs, 12343);   // 1.234321 rounded once per match
    EXPECT_EQ(k.MeczeTrafione, 1);
    EXPECT_EQ(k.MeczeNietrafione, 1);
    EXPECT_EQ(k.MeczeNierozstrzygniete, 0);
    EXPECT_EQ(k.Status, stTrafiony);
    EXPECT_EQ(FieldBytes(k.Mecze[0].Mecz), QByteArray("Polska - Niemcy"));
    EXPECT_EQ(FieldBytes(k.Mecze[0].Typ), QByteArray("1"));
    EXPECT_EQ(FieldBytes(k.Mecze[0].Wynik), QByteArray("2:1"));
    EXPECT_EQ(k.Mecze[0].Kurs, 11110);
    EXPECT_EQ(k.Mecze[0].Status, stTrafiony);
    // Windows-1250 bytes are kept as they are.
    EXPECT_EQ(FieldBytes(k.Mecze[1].Mecz), QByteArray("Legia - Wis\xB3" "a"));
    EXPECT_EQ(FieldBytes(k.Mecze[1].Typ), QByteArray("X2"));
    EXPECT_EQ(k.Mecze[1].Wynik[0], 0);
    EXPECT_EQ(k.Mecze[1].Status, stNietrafiony);
    EXPECT_TRUE(AllZero(&k.Mecze[2], sizeof(TMecz) * 10));
    EXPECT_TRUE(AllZero(k.pad1, sizeof k.pad1));
    EXPECT_TRUE(AllZero(k.Bukmacher + 1 + 11, 50 - 11));

    TKupon crlf = k;
    EXPECT_EQ(Parse(Join(lines, "\n")), QString());
    EXPECT_EQ(std::memcmp(&crlf, &k, sizeof k), 0);
    // No final line break: the same again.
    QByteArray noFinal = Join(lines);
    noFinal.chop(2);
    EXPECT_EQ(Parse(noFinal), QString());
    EXPECT_EQ(std::memcmp(&crlf, &k, sizeof k), 0);
}

TEST_F(OldKupon, SixLinesGiveACouponWithoutMatches)
{
    QByteArrayList lines = Head();
    lines += "Niezaliczony";
    EXPECT_EQ(Parse(Join(lines)), QString());
    EXPECT_EQ(k.IloscMeczy, 0);
    EXPECT_EQ(k.Kurs, 10000);
    EXPECT_EQ(k.MeczeTrafione + k.MeczeNietrafione + k.MeczeNierozstrzygniete, 0);
    EXPECT_EQ(k.Status, stNietrafiony);
    EXPECT_EQ(k.Podatek, 0);
    EXPECT_TRUE(AllZero(k.Mecze, sizeof k.Mecze));
}

TEST_F(OldKupon, StatusWordsAreComparedExactly)
{
    const struct { QByteArray word; TStatus status; } cases[] = {
        {"Zaliczony", stTrafiony},
        {"Niezaliczony", stNietrafiony},
        {"zaliczony", stNierozstrzygniety},
        {"Zaliczony ", stNierozstrzygniety},
        {" Niezaliczony", stNierozstrzygniety},
        {"NIEZALICZONY", stNierozstrzygniety},
        {"Nierozstrzygniety", stNierozstrzygniety},
        {"", stNierozstrzygniety},
    };
    for (const auto& c : cases) {
        QByteArrayList lines = Head();
        lines += Match("A - B", c.word, "1,5");
        lines += c.word;
        EXPECT_EQ(Parse(Join(lines)), QString()) << c.word.constData();
        EXPECT_EQ(k.Status, c.status) << c.word.constData();
        EXPECT_EQ(k.Mecze[0].Status, c.status) << c.word.constData();
        EXPECT_EQ(k.MeczeTrafione, c.status == stTrafiony ? 1 : 0);
        EXPECT_EQ(k.MeczeNietrafione, c.status == stNietrafiony ? 1 : 0);
        EXPECT_EQ(k.MeczeNierozstrzygniete, c.status == stNierozstrzygniety ? 1 : 0);
    }
}

TEST_F(OldKupon, TaxFlag)
{
    const struct { QByteArray flag; int64_t podatek; } cases[] = {
        {"1", 100000}, {"-1", 100000}, {"true", 100000}, {"TRUE", 100000}, {"True", 100000},
        {"2,5", 100000}, {"0", 0}, {"FALSE", 0}, {"false", 0},
    };
    for (const auto& c : cases) {
        QByteArrayList lines = Head(c.flag);
        lines += Match("A - B", "Zaliczony", "2");
        lines += "Zaliczony";
        EXPECT_EQ(Parse(Join(lines)), QString()) << c.flag.constData();
        EXPECT_EQ(k.Podatek, c.podatek) << c.flag.constData();
        EXPECT_EQ(k.IloscMeczy, 1);
    }
}

TEST_F(OldKupon, AWordAsTaxFlagStopsAfterDateAndStake)
{
    QByteArrayList lines = Head("tak");
    lines += Match("A - B", "Zaliczony", "2");
    lines += "Zaliczony";
    const QString problem = Parse(Join(lines));
    EXPECT_FALSE(problem.isEmpty());
    EXPECT_TRUE(problem.contains(QStringLiteral("tak")));
    EXPECT_TRUE(problem.contains(QStringLiteral("(wiersz 3)"))) << problem.toStdString();
    EXPECT_EQ(DateTimeToDate(k.DataKuponu), QDate(2010, 5, 17));
    EXPECT_EQ(k.Stawka, 125000);
    EXPECT_EQ(k.Podatek, 0);
    EXPECT_EQ(k.Bukmacher[0], 0);
    EXPECT_EQ(k.IloscMeczy, 0);
    EXPECT_EQ(k.Kurs, 10000);
    EXPECT_EQ(k.Status, 0);
}

TEST_F(OldKupon, OddsAreRoundedOncePerMatch)
{
    QByteArrayList lines = Head();
    for (int i = 0; i < 3; ++i)
        lines += Match("A - B", "Zaliczony", "1,5");
    lines += "Zaliczony";
    EXPECT_EQ(Parse(Join(lines)), QString());
    EXPECT_EQ(k.Kurs, 33750);
}

TEST_F(OldKupon, EmptyLineAfterTheStatusLineBecomesABrokenMatch)
{
    QByteArrayList lines = Head();
    lines += Match("A - B", "Zaliczony", "2");
    lines += "Zaliczony";
    lines += "";
    const QString problem = Parse(Join(lines));
    EXPECT_FALSE(problem.isEmpty());
    EXPECT_EQ(k.IloscMeczy, 2);
    EXPECT_EQ(FieldBytes(k.Mecze[1].Mecz), QByteArray("Zaliczony"));
    EXPECT_EQ(k.Mecze[1].Kurs, 0);
    EXPECT_EQ(k.Kurs, 20000);
    EXPECT_EQ(k.MeczeTrafione, 1);
    EXPECT_EQ(k.MeczeNierozstrzygniete + k.MeczeNietrafione, 0);
    EXPECT_EQ(k.Status, 0);
}

TEST_F(OldKupon, AFileEndingInsideAMatchFailsAtItsOdds)
{
    QByteArrayList lines = Head();
    lines += QByteArrayList{"A - B", "1"};
    const QString problem = Parse(Join(lines));
    EXPECT_FALSE(problem.isEmpty());
    // Lines past the end read empty; the odds would be line 10.
    EXPECT_TRUE(problem.contains(QStringLiteral("(wiersz 10)"))) << problem.toStdString();
    EXPECT_EQ(k.IloscMeczy, 1);
    EXPECT_EQ(k.Kurs, 10000);
}

TEST_F(OldKupon, ThirteenMatchesKeepTheFirstTwelve)
{
    QByteArrayList lines = Head();
    for (int i = 1; i <= 13; ++i)
        lines += Match("Mecz " + QByteArray::number(i), "Zaliczony", "2");
    lines += "Niezaliczony";
    const QString problem = Parse(Join(lines));
    EXPECT_TRUE(GuardsWhole());
    EXPECT_TRUE(problem.contains(QStringLiteral("13"))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("12"))) << problem.toStdString();
    EXPECT_EQ(k.IloscMeczy, 12);
    EXPECT_EQ(FieldBytes(k.Mecze[11].Mecz), QByteArray("Mecz 12"));
    EXPECT_EQ(k.Kurs, 4096LL * 10000);
    EXPECT_EQ(k.MeczeTrafione, 12);
    EXPECT_EQ(k.Status, stNietrafiony);
}

TEST_F(OldKupon, TextsAreCutToTheirCapacities)
{
    const QByteArray longText(100, 'x');
    QByteArrayList lines = Head("0", "  " + QByteArray(60, 'b') + "  ");
    lines += Match(" " + longText, "Zaliczony", "2", QByteArray(15, 't'), QByteArray(12, 'w'));
    lines += "Zaliczony";
    EXPECT_EQ(Parse(Join(lines)), QString());
    EXPECT_EQ(FieldBytes(k.Bukmacher), QByteArray(50, 'b'));
    // Only the bookmaker is trimmed.
    EXPECT_EQ(FieldBytes(k.Mecze[0].Mecz), (" " + longText).left(80));
    EXPECT_EQ(FieldBytes(k.Mecze[0].Typ), QByteArray(10, 't'));
    EXPECT_EQ(FieldBytes(k.Mecze[0].Wynik), QByteArray(10, 'w'));
}

TEST_F(OldKupon, BadDateOrStakeStopsAtOnce)
{
    QByteArrayList lines = Head();
    lines[0] = "17.05.2010";
    lines += "Zaliczony";
    // The message names the line that failed.
    EXPECT_TRUE(Parse(Join(lines)).contains(QStringLiteral("(wiersz 1)")));
    EXPECT_EQ(k.DataKuponu, 0);
    EXPECT_EQ(k.Kurs, 10000);

    lines = Head();
    lines[1] = "dużo";
    lines += "Zaliczony";
    EXPECT_TRUE(Parse(Join(lines)).contains(QStringLiteral("(wiersz 2)")));
    EXPECT_EQ(DateTimeToDate(k.DataKuponu), QDate(2010, 5, 17));
    EXPECT_EQ(k.Stawka, 0);
    EXPECT_EQ(k.Bukmacher[0], 0);
}

TEST_F(OldKupon, EveryByteOfTheTextsIsKept)
{
    // The upper half of the code page, undefined bytes included, in the
    // description (cut to 80); the five undefined bytes alone elsewhere.
    QByteArray high;
    for (int b = 0x80; b < 0x100; ++b)
        high += static_cast<char>(b);
    const QByteArray undefined("\x81\x83\x88\x90\x98");
    QByteArrayList lines = Head("0", " a" + undefined + "b ");
    lines += Match(high, "Zaliczony", "2", undefined.left(3), undefined.right(2) + "1:0");
    lines += "Zaliczony";
    EXPECT_EQ(Parse(Join(lines)), QString());
    EXPECT_EQ(FieldBytes(k.Bukmacher), "a" + undefined + "b");
    EXPECT_EQ(FieldBytes(k.Mecze[0].Mecz), high.left(80));
    EXPECT_EQ(FieldBytes(k.Mecze[0].Typ), undefined.left(3));
    EXPECT_EQ(FieldBytes(k.Mecze[0].Wynik), undefined.right(2) + "1:0");
}

TEST_F(OldKupon, NumbersAtAndPastTheRange)
{
    const struct
    {
        QByteArrayList odds;   // one match each
        QByteArray stawka;
        bool ok;
        int64_t stawkaRaw, kursRaw;
        int meczeCounted;      // matches with a status counted
    } cases[] = {
        {{"922337203685477,5807"}, "123456789012345", true, 1234567890123450000, INT64_MAX, 1},
        {{"922337203685477,5808"}, "1", false, 10000, 10000, 0},
        {{"1"}, "922337203685477,5807", true, INT64_MAX, 10000, 1},
        {{"1"}, "922337203685477,5808", false, 0, 10000, 0},
        // Seven matches at odds 185: the seventh product does not fit.
        {{"185", "185", "185", "185", "185", "185", "185"}, "1", false, 10000,
         400894751406250000, 6},
        {{"30370004,9997", "30370004,9997"}, "1", true, 10000, 9223372036818029970, 2},
        {{"30370004,9998", "30370004,9998"}, "1", false, 10000, 303700049998, 1},
    };
    for (const auto& c : cases) {
        const std::string what = c.odds.join(' ').toStdString() + " / " + c.stawka.toStdString();
        QByteArrayList lines = Head();
        lines[1] = c.stawka;
        for (const QByteArray& o : c.odds)
            lines += Match("A - B", "Zaliczony", o);
        lines += "Niezaliczony";
        const QString problem = Parse(Join(lines));
        EXPECT_EQ(problem.isEmpty(), c.ok) << what << ": " << problem.toStdString();
        EXPECT_TRUE(GuardsWhole()) << what;
        EXPECT_EQ(k.Stawka, c.stawkaRaw) << what;
        EXPECT_EQ(k.Kurs, c.kursRaw) << what;
        EXPECT_EQ(k.MeczeTrafione, c.meczeCounted) << what;
        // The match whose odds cannot be taken keeps no odds.
        for (int i = c.meczeCounted; i < k.IloscMeczy; ++i)
            EXPECT_EQ(k.Mecze[i].Kurs, 0) << what << " match " << i;
        EXPECT_EQ(k.Status, c.ok ? stNietrafiony : 0) << what;
    }
}

TEST_F(OldKupon, OddsBeyondTheRangeAreNamedInTheMessage)
{
    QByteArrayList lines = Head();
    for (int i = 0; i < 7; ++i)
        lines += Match("A - B", "Zaliczony", "185");
    lines += "Zaliczony";
    const QString problem = Parse(Join(lines));
    // The seventh match's odds are line 5 + 7 x 5.
    EXPECT_TRUE(problem.contains(QStringLiteral("(wiersz 40)"))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("zakres"))) << problem.toStdString();
    EXPECT_EQ(k.IloscMeczy, 7);
}

} // namespace
