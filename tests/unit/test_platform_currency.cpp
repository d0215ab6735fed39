#include <gtest/gtest.h>

#include <QLocale>

#include "Currency.h"
#include "TestPrint.h"

namespace {

class CurrencyPolish : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }
};

Currency Raw(int64_t r) { return Currency::FromRaw(r); }

struct ParseCase
{
    const char* text;
    bool ok;
    int64_t raw;
};

TEST_F(CurrencyPolish, ParsesTypedNumbersRoundingHalfEvenAtTheFourthDecimal)
{
    const ParseCase cases[] = {
        {"12,5", true, 125000},
        {"  7  ", true, 70000},
        {"-3,25", true, -32500},
        {"+1", true, 10000},
        {"0", true, 0},
        {"007,10", true, 71000},
        {",5", true, 5000},
        {"1,", true, 10000},
        {"1,2345", true, 12345},
        {"1,23455", true, 12346},      // 5 after an odd digit: up
        {"1,23445", true, 12344},      // 5 after an even digit: stays
        {"1,234450001", true, 12345},  // beyond the half: up
        {"1,23444999", true, 12344},
        {"0,00005", true, 0},
        {"0,00015", true, 2},
        {"-0,00015", true, -2},
        {"1,99995", true, 20000},      // the carry reaches the units
        {"99999999999999", true, 999999999999990000},
        {"123456789012345", false, 0}, // does not fit
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {",", false, 0},
        {"-,", false, 0},
        {"1,2,3", false, 0},
        {"1.5", false, 0},             // not the Polish separator
        {"1 234", false, 0},
        {"1\xC2\xA0" "234", false, 0},  // the locale's group separator
        {"abc", false, 0},
        {"12a", false, 0},
        {"1e3", false, 0},
        {"--1", false, 0},
        {"1-", false, 0},
        {"- 1", false, 0},
        {"\xD9\xA1", false, 0},        // an Arabic-Indic digit
    };
    for (const ParseCase& c : cases) {
        Currency value = Raw(-777);
        const bool ok = TryStrToCurr(QString::fromUtf8(c.text), value);
        EXPECT_EQ(ok, c.ok) << "text: '" << c.text << "'";
        if (c.ok && ok) {
            EXPECT_EQ(value.raw, c.raw) << "text: '" << c.text << "'";
        }
    }
}

TEST_F(CurrencyPolish, ParserFollowsTheDefaultLocalesSeparator)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Currency value;
    ASSERT_TRUE(TryStrToCurr(QStringLiteral("1.5"), value));
    EXPECT_EQ(value.raw, 15000);
    EXPECT_FALSE(TryStrToCurr(QStringLiteral("1,5"), value));
}

TEST_F(CurrencyPolish, ProductsRoundOnceTiesToEven)
{
    // 0.5 x 1.0001 = 0.50005 exactly: a true half, rounded to the even 0.5000.
    EXPECT_EQ(MulScaled(Raw(5000), Raw(10001)), 5000.5L);
    EXPECT_EQ(Mul(Raw(5000), Raw(10001)).raw, 5000);
    EXPECT_EQ(Mul(Raw(15000), Raw(10001)).raw, 15002);   // 1.50015 -> 1.5002
    EXPECT_EQ(Mul(Raw(-5000), Raw(10001)).raw, -5000);
    EXPECT_EQ(Mul(Raw(25000), Raw(31939)).raw, 79848);   // 7.98475 -> 7.9848
    EXPECT_EQ(Mul(Raw(100000), Raw(25000)).raw, 250000); // 10 x 2.5
    EXPECT_EQ(Currency::RoundScaled(2.5L).raw, 2);
    EXPECT_EQ(Currency::RoundScaled(3.5L).raw, 4);
    EXPECT_EQ(Currency::RoundScaled(-2.5L).raw, -2);
    EXPECT_EQ(Currency::RoundScaled(2.5000001L).raw, 3);
    EXPECT_EQ(Currency::Round(2.5L).raw, 25000);
}

struct FormatCase
{
    int64_t raw;
    const char* f2;
    const char* currency;
};

TEST_F(CurrencyPolish, FormatsTwoDecimalsHalfEvenInThePolishLocale)
{
    const FormatCase cases[] = {
        {19550, "1,96", "1,96 zł"},
        {19450, "1,94", "1,94 zł"},
        {1250, "0,12", "0,12 zł"},
        {1350, "0,14", "0,14 zł"},
        {25050, "2,50", "2,50 zł"},
        {25051, "2,51", "2,51 zł"},
        {135000, "13,50", "13,50 zł"},
        {-20000, "-2,00", "-2,00 zł"},
        {-19550, "-1,96", "-1,96 zł"},
        {-50, "0,00", "0,00 zł"},       // rounds to zero: no sign
        {-51, "-0,01", "-0,01 zł"},
        {49, "0,00", "0,00 zł"},
        {0, "0,00", "0,00 zł"},
        {12345000, "1234,50", "1\u00A0234,50 zł"},
        {12345678910, "1234567,89", "1\u00A0234\u00A0567,89 zł"},
        {-12345000, "-1234,50", "-1\u00A0234,50 zł"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(CurrToStrF2(Raw(c.raw)), QString::fromUtf8(c.f2)) << c.raw;
        EXPECT_EQ(CurrToCurrencyStr(Raw(c.raw)), QString::fromUtf8(c.currency)) << c.raw;
    }
    EXPECT_EQ(CurrToPercentStr(Raw(125000)), QStringLiteral("12,50%"));
    EXPECT_EQ(CurrToPercentStr(Raw(19550)), QStringLiteral("1,96%"));
}

TEST_F(CurrencyPolish, CurrencyFormFollowsTheDefaultLocale)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(CurrToStrF2(Raw(19550)), QStringLiteral("1.96"));
    // A sign, not accounting brackets.
    EXPECT_EQ(CurrToCurrencyStr(Raw(-20000)), QStringLiteral("-$2.00"));
    EXPECT_EQ(CurrToCurrencyStr(Raw(12345000)), QStringLiteral("$1,234.50"));
}

} // namespace
