#include <gtest/gtest.h>

#include <QLocale>

#include <limits>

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
        {"123456789012345", true, 1234567890123450000},   // 15 whole digits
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

TEST_F(CurrencyPolish, ParsesEveryValueInRangeAndRefusesBeyondIt)
{
    const ParseCase cases[] = {
        {"922337203685477,5807", true, INT64_MAX},
        {"922337203685477,58074", true, INT64_MAX},
        {"922337203685477,58075", false, 0},   // a half after an odd digit: up, out
        {"922337203685477,5808", false, 0},
        {"922337203685478", false, 0},
        {"999999999999999", false, 0},
        {"-922337203685477,5808", true, INT64_MIN},
        {"-922337203685477,58085", true, INT64_MIN},   // a half after an even digit stays
        {"-922337203685477,58086", false, 0},
        {"-922337203685477,5809", false, 0},
        {"123456789012345,6789", true, 1234567890123456789},
        {"-123456789012345", true, -1234567890123450000},
        {"000000000000000000000922337203685477,5807", true, INT64_MAX},
        {"1234567890123456", false, 0},
        {"18446744073709551616", false, 0},   // would wrap 64 bits
        {"99999999999999999999999999999", false, 0},
    };
    for (const ParseCase& c : cases) {
        Currency value = Raw(-777);
        const bool ok = TryStrToCurr(QString::fromUtf8(c.text), value);
        EXPECT_EQ(ok, c.ok) << "text: '" << c.text << "'";
        EXPECT_EQ(value.raw, c.ok ? c.raw : -777) << "text: '" << c.text << "'";
    }
}

struct MulCase
{
    int64_t a, b;
    bool ok;
    int64_t raw;
};

TEST_F(CurrencyPolish, OddsAndStakesAtAndPastTheCurrencyRange)
{
    const MulCase cases[] = {
        {INT64_MAX, 10000, true, INT64_MAX},           // x 1
        {10000, INT64_MAX, true, INT64_MAX},
        {INT64_MIN, 10000, true, INT64_MIN},
        {INT64_MAX, -10000, true, -INT64_MAX},
        {INT64_MIN, -10000, false, 0},                 // 922337203685477,5808 does not fit
        {INT64_MAX, 10001, false, 0},                  // x 1,0001
        {INT64_MAX, 5000, true, 4611686018427387904},  // x 0,5: ...903,5 up to even
        {INT64_MAX - 2, 5000, true, 4611686018427387902},   // ...902,5 stays even
        {303700049997, 303700049997, true, 9223372036818029970},
        {303700049998, 303700049998, false, 0},        // just past the square root
        {-303700049998, 303700049998, false, 0},
        {INT64_MAX, INT64_MAX, false, 0},
        {INT64_MIN, INT64_MIN, false, 0},
        {1, 1, true, 0},                               // 0,00000001 rounds to 0
        {5000, 10001, true, 5000},                     // in range: the ties as before
        {15000, 10001, true, 15002},
        {-5000, 10001, true, -5000},
    };
    for (const MulCase& c : cases) {
        Currency out = Raw(-777);
        EXPECT_EQ(TryMul(Raw(c.a), Raw(c.b), out), c.ok) << c.a << " x " << c.b;
        EXPECT_EQ(out.raw, c.ok ? c.raw : -777) << c.a << " x " << c.b;
        if (c.ok) {
            EXPECT_EQ(Mul(Raw(c.a), Raw(c.b)).raw, c.raw) << c.a << " x " << c.b;
        } else {
            EXPECT_THROW(Mul(Raw(c.a), Raw(c.b)), ECurrencyRange) << c.a << " x " << c.b;
        }
    }

    // Seven matches at odds 185 (typed for 1,85): the sixth product fits, the seventh not.
    Currency kurs = Currency::FromInt(1);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(TryMul(kurs, Currency::FromInt(185), kurs)) << i;
    EXPECT_EQ(kurs, Currency::FromInt(40089475140625));
    EXPECT_FALSE(TryMul(kurs, Currency::FromInt(185), kurs));
    EXPECT_EQ(kurs, Currency::FromInt(40089475140625));
}

TEST_F(CurrencyPolish, RoundingRefusesWhatTheRangeCannotHold)
{
    const struct { long double scaled; bool ok; int64_t raw; } cases[] = {
        {9223372036854775807.0L, true, INT64_MAX},
        {9223372036854775806.5L, true, 9223372036854775806},
        {9223372036854775807.5L, false, 0},   // the tie goes to the even 2^63
        {9223372036854775808.0L, false, 0},
        {-9223372036854775808.0L, true, INT64_MIN},
        {-9223372036854775809.0L, false, 0},
        {1e30L, false, 0},
        {-1e30L, false, 0},
        {std::numeric_limits<long double>::infinity(), false, 0},
        {-std::numeric_limits<long double>::infinity(), false, 0},
        {std::numeric_limits<long double>::quiet_NaN(), false, 0},
        {2.5L, true, 2},
    };
    for (const auto& c : cases) {
        Currency out = Raw(-777);
        EXPECT_EQ(Currency::TryRoundScaled(c.scaled, out), c.ok) << static_cast<double>(c.scaled);
        EXPECT_EQ(out.raw, c.ok ? c.raw : -777) << static_cast<double>(c.scaled);
        if (!c.ok) {
            EXPECT_THROW(Currency::RoundScaled(c.scaled), ECurrencyRange) << static_cast<double>(c.scaled);
        }
    }
    EXPECT_THROW(Currency::Round(922337203685477.6L), ECurrencyRange);
    EXPECT_EQ(Currency::Round(-922337203685477.0L).raw, -9223372036854770000);
}

TEST_F(CurrencyPolish, SumsOverStoredRecordsWrapAsTwosComplement)
{
    EXPECT_EQ(WrapAdd<int64_t>(INT64_MAX, 1), INT64_MIN);
    EXPECT_EQ(WrapSub<int64_t>(INT64_MIN, 1), INT64_MAX);
    EXPECT_EQ(WrapAdd<int32_t>(INT32_MAX, 2), INT32_MIN + 1);
    EXPECT_EQ(WrapSub<int32_t>(INT32_MIN, INT32_MAX), 1);
    EXPECT_EQ(WrapAdd<int64_t>(-5, 3), -2);
    EXPECT_EQ((Raw(INT64_MAX) + Raw(2)).raw, INT64_MIN + 1);
    EXPECT_EQ((Raw(INT64_MIN) - Raw(1)).raw, INT64_MAX);
    Currency c = Raw(INT64_MAX);
    c += Raw(INT64_MAX);
    EXPECT_EQ(c.raw, -2);
    c -= Raw(INT64_MIN);
    EXPECT_EQ(c.raw, INT64_MAX - 1);

    const struct { long double scaled; int64_t raw; } cases[] = {
        {12.5L, 12},
        {-12.5L, -12},
        {9223372036854775807.0L, INT64_MAX},
        {9223372036854775808.0L, INT64_MIN},
        {-9223372036854775809.0L, INT64_MAX},
        {18446744073709551622.0L, 6},   // 2^64 + 6
        {-18446744073709551622.0L, -6},
        {1267650600228229402596214833152.0L, 1099511627776},   // 2^100 + 2^40
        {std::numeric_limits<long double>::quiet_NaN(), 0},
        {std::numeric_limits<long double>::infinity(), 0},
    };
    for (const auto& w : cases)
        EXPECT_EQ(Currency::WrapScaled(w.scaled).raw, w.raw) << static_cast<double>(w.scaled);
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
