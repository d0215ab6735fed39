// The four yearly chart fills over small coupon lists.
#include <gtest/gtest.h>

#include <QDate>
#include <QTime>
#include <cmath>
#include <limits>

#include "ChartData.h"
#include "TestPrint.h"

namespace {

// Inlined into a braced list of records, this helper lost its field stores
// to GCC 12's dead-store elimination at -O2 (see the top-level CMakeLists.txt,
// which switches that pass off for this file); these tests catch it coming back.
TKupon Kupon(const QDate& day, TStatus status, int trafione = 0, int nietrafione = 0,
             int nierozstrzygniete = 0, double hour = 0.0)
{
    TKupon k = EmptyKupon();
    k.DataKuponu = DateToDateTime(day) + hour / 24.0;
    k.Status = status;
    k.MeczeTrafione = trafione;
    k.MeczeNietrafione = nietrafione;
    k.MeczeNierozstrzygniete = nierozstrzygniete;
    k.Stawka = Currency::FromInt(10).raw;
    k.Kurs = Currency::FromRaw(25000).raw;     // 2.5
    k.Podatek = Currency::FromInt(10).raw;     // 10 %
    k.IloscMeczy = trafione + nietrafione + nierozstrzygniete;
    return k;
}

using Points = std::array<double, 12>;
Points Zeros() { return Points{}; }

std::array<double, 12> Month(int m, double v)
{
    std::array<double, 12> a{};
    a[m - 1] = v;
    return a;
}

}  // namespace

TEST(ChartData, YearBoundsAndMonthsOfTheCoupons)
{
    struct Case
    {
        QDate day;
        double hour;
        int month;   // 0: outside 2010
    } cases[] = {
        {QDate(2010, 1, 1), 0.0, 1},
        {QDate(2010, 1, 1), 23.99, 1},
        {QDate(2010, 12, 31), 0.0, 12},
        {QDate(2010, 12, 31), 23.99, 12},   // late in the evening: still December
        {QDate(2010, 6, 30), 22.5, 6},
        {QDate(2011, 1, 1), 0.0, 0},        // the next year's first day
        {QDate(2009, 12, 31), 23.99, 0},
    };
    for (const Case& c : cases) {
        const std::vector<TKupon> list{Kupon(c.day, stTrafiony)};
        TChartData d;
        ASSERT_EQ(FillKuponyChart(list, QStringLiteral("2010"), d), QString());
        const Points expected = c.month ? Month(c.month, 1) : Zeros();
        EXPECT_EQ(d.first, expected) << c.day.toString(Qt::ISODate).toStdString() << " +" << c.hour << "h";
        EXPECT_EQ(d.second, Zeros());
    }
}

TEST(ChartData, EmptyListGivesTwelveZeroPointsWithLabels)
{
    const QStringList expectedLabels{"1.2010", "2.2010", "3.2010", "4.2010", "5.2010", "6.2010",
                                     "7.2010", "8.2010", "9.2010", "10.2010", "11.2010", "12.2010"};
    const std::vector<TKupon> none;
    TChartData d[4];
    // Start from non-zero values: every fill must overwrite all twelve.
    for (auto& x : d) {
        x.first.fill(7);
        x.second.fill(7);
    }
    ASSERT_EQ(FillKuponyChart(none, "2010", d[0]), QString());
    ASSERT_EQ(FillMeczeChart(none, "2010", d[1]), QString());
    ASSERT_EQ(FillZyskiChart(none, "2010", 0, d[2]), QString());
    ASSERT_EQ(FillTrafnoscChart(none, "2010", d[3]), QString());
    for (const auto& x : d) {
        EXPECT_EQ(x.labels, expectedLabels);
        EXPECT_EQ(x.first, Zeros());
        EXPECT_EQ(x.second, Zeros());
    }
    // With no coupon nothing is converted, so even a missing year fills.
    TChartData e;
    EXPECT_EQ(FillKuponyChart(none, QString(), e), QString());
    EXPECT_EQ(e.labels.first(), QStringLiteral("1."));
    EXPECT_EQ(e.labels.last(), QStringLiteral("12."));
}

TEST(ChartData, WonAndUndecidedCouponInOneMonth)
{
    const std::vector<TKupon> list{Kupon(QDate(2010, 3, 5), stTrafiony),
                                   Kupon(QDate(2010, 3, 20), stNierozstrzygniety)};
    TChartData k, z, t;
    ASSERT_EQ(FillKuponyChart(list, "2010", k), QString());
    EXPECT_EQ(k.first, Month(3, 1));
    EXPECT_EQ(k.second, Zeros());
    ASSERT_EQ(FillTrafnoscChart(list, "2010", t), QString());
    EXPECT_EQ(t.first, Month(3, 50));
    ASSERT_EQ(FillZyskiChart(list, "2010", 0, z), QString());
    EXPECT_EQ(z.first, Month(3, 13.5));   // only the won coupon
    EXPECT_EQ(z.second, Zeros());
}

TEST(ChartData, MatchesCountWhateverTheCouponStatus)
{
    // 2 hit, 1 missed, 3 undecided over three coupons of May.
    const std::vector<TKupon> list{Kupon(QDate(2010, 5, 1), stNietrafiony, 1, 1, 0),
                                   Kupon(QDate(2010, 5, 2), stNierozstrzygniety, 1, 0, 2),
                                   Kupon(QDate(2010, 5, 3), stTrafiony, 0, 0, 1)};
    TChartData m, t;
    ASSERT_EQ(FillMeczeChart(list, "2010", m), QString());
    EXPECT_EQ(m.first, Month(5, 2));
    EXPECT_EQ(m.second, Month(5, 1));
    ASSERT_EQ(FillTrafnoscChart(list, "2010", t), QString());
    EXPECT_DOUBLE_EQ(t.second[4], 200.0 / 3.0);
    EXPECT_EQ(t.second[4], static_cast<double>(2.0L / 3.0L * 100.0L));   // one rounding, unrounded otherwise
    EXPECT_DOUBLE_EQ(t.first[4], 100.0 / 3.0);                           // 1 won of 3 coupons
}

TEST(ChartData, AllUndecidedGivesZeroRates)
{
    const std::vector<TKupon> list{Kupon(QDate(2010, 8, 1), stNierozstrzygniety, 0, 0, 3),
                                   Kupon(QDate(2010, 8, 9), stNierozstrzygniety, 0, 0, 1)};
    TChartData k, t;
    ASSERT_EQ(FillKuponyChart(list, "2010", k), QString());
    EXPECT_EQ(k.first, Zeros());
    EXPECT_EQ(k.second, Zeros());
    ASSERT_EQ(FillTrafnoscChart(list, "2010", t), QString());
    EXPECT_EQ(t.first, Zeros());
    EXPECT_EQ(t.second, Zeros());
}

TEST(ChartData, ProfitByTaxTypeAndLossAsStake)
{
    struct Case
    {
        uint8_t typ;
        double profit;
    } cases[] = {{0, 13.5}, {1, 12.5}};
    const std::vector<TKupon> list{Kupon(QDate(2010, 2, 10), stTrafiony),
                                   Kupon(QDate(2010, 2, 11), stNietrafiony),
                                   Kupon(QDate(2010, 4, 1), stNietrafiony)};
    for (const Case& c : cases) {
        TChartData z;
        ASSERT_EQ(FillZyskiChart(list, "2010", c.typ, z), QString());
        EXPECT_EQ(z.first, Month(2, c.profit)) << int(c.typ);
        std::array<double, 12> loss{};
        loss[1] = 10;
        loss[3] = 10;
        EXPECT_EQ(z.second, loss);
    }
}

TEST(ChartData, NegativeProfitLowersTheMonth)
{
    TKupon k = Kupon(QDate(2010, 7, 1), stTrafiony);
    k.Kurs = Currency::FromRaw(10500).raw;    // 1.05: 0.50 gained, taxed 10 % of the winnings
    TChartData z;
    ASSERT_EQ(FillZyskiChart(std::vector<TKupon>{k, Kupon(QDate(2010, 7, 2), stTrafiony)}, "2010", 1, z),
              QString());
    EXPECT_DOUBLE_EQ(z.first[6], -0.55 + 12.5);
}

TEST(ChartData, ModelAndListGiveTheSame)
{
    TKuponyModel model;
    std::vector<TKupon> list;
    for (int i = 0; i < 30; ++i) {
        const TKupon k = Kupon(QDate(2010, 1, 1).addDays(i * 13), TStatus(i % 3), i % 4, i % 2, i % 3);
        model.Append(k);
        list.push_back(k);
    }
    TChartData a, b;
    for (int which = 0; which < 4; ++which) {
        switch (which) {
        case 0: FillKuponyChart(model, "2010", a); FillKuponyChart(list, "2010", b); break;
        case 1: FillMeczeChart(model, "2010", a); FillMeczeChart(list, "2010", b); break;
        case 2: FillZyskiChart(model, "2010", 1, a); FillZyskiChart(list, "2010", 1, b); break;
        default: FillTrafnoscChart(model, "2010", a); FillTrafnoscChart(list, "2010", b); break;
        }
        EXPECT_EQ(a.first, b.first) << which;
        EXPECT_EQ(a.second, b.second) << which;
        double sum = 0;
        for (double v : a.first)
            sum += v;
        EXPECT_GT(sum, 0) << which;
    }
}

TEST(ChartData, MissingYearFailsAndKeepsTheData)
{
    const std::vector<TKupon> list{Kupon(QDate(2010, 1, 1), stTrafiony)};
    TChartData d;
    d.first.fill(3);
    d.labels = QStringList{"old"};
    EXPECT_EQ(FillKuponyChart(list, QString(), d), QStringLiteral("'-01-01' is not a valid date"));
    EXPECT_EQ(FillZyskiChart(list, QString(), 0, d), QStringLiteral("'-01-01' is not a valid date"));
    EXPECT_EQ(d.first[0], 3);
    EXPECT_EQ(d.labels, QStringList{"old"});
}

TEST(ChartData, MissingYearWithAnEmptyListCompletes)
{
    // No coupon is examined, so no bound is converted: twelve zero points labelled "1." to "12.".
    const std::vector<TKupon> none;
    QStringList labels;
    for (int m = 1; m <= 12; ++m)
        labels << QString::number(m) + QLatin1Char('.');
    for (int chart = 0; chart < 4; ++chart) {
        TChartData d;
        d.first.fill(7);
        d.second.fill(7);
        const QString error = chart == 0   ? FillKuponyChart(none, QString(), d)
                              : chart == 1 ? FillMeczeChart(none, QString(), d)
                              : chart == 2 ? FillZyskiChart(none, QString(), 1, d)
                                           : FillTrafnoscChart(none, QString(), d);
        EXPECT_EQ(error, QString()) << chart;
        EXPECT_EQ(d.labels, labels) << chart;
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(d.first[i], 0.0) << chart;
            EXPECT_EQ(d.second[i], 0.0) << chart;
        }
    }
}

// Corrupt records can hold counts near 2^31 and amounts near 2^63: the monthly
// sums wrap as two's complement (run under -fsanitize=undefined to see the
// overflow itself).
TEST(ChartData, SumsOverCorruptRecordsWrap)
{
    constexpr int32_t maxCount = std::numeric_limits<int32_t>::max();
    constexpr int64_t maxAmount = std::numeric_limits<int64_t>::max();
    const QDate march(2010, 3, 1);

    auto counts = [&](int32_t trafione, int32_t nietrafione) {
        TKupon k = Kupon(march, stNierozstrzygniety);
        k.MeczeTrafione = trafione;
        k.MeczeNietrafione = nietrafione;
        return k;
    };
    const std::vector<TKupon> mecze{counts(maxCount, maxCount - 1), counts(maxCount, 1)};
    TChartData m;
    ASSERT_EQ(FillMeczeChart(mecze, "2010", m), QString());
    EXPECT_EQ(m.first, Month(3, -2.0));                       // 2 × (2^31 − 1) wrapped
    EXPECT_EQ(m.second, Month(3, double(maxCount)));
    TChartData t;
    ASSERT_EQ(FillTrafnoscChart(mecze, "2010", t), QString());
    // Decided: (2^31 − 1) + (2^31 − 2) wraps to −3, the second coupon's 2^31 to
    // −2^31, and their sum to 2^31 − 3; hits are −2.
    EXPECT_EQ(t.second, Month(3, double(-2.0L / 2147483645.0L * 100.0L)));

    // Profits of 3 × 2^60 ten-thousandths each (tax on the winnings, odds 2, no
    // tax): three of them pass 2^63 and wrap to −7 × 2^60.
    std::vector<TKupon> zyski;
    for (int i = 0; i < 3; ++i) {
        TKupon k = Kupon(march, stTrafiony);
        k.Stawka = int64_t(3) << 60;
        k.Kurs = Currency::FromInt(2).raw;
        k.Podatek = 0;
        zyski.push_back(k);
    }
    for (int i = 0; i < 2; ++i) {
        TKupon k = Kupon(march, stNietrafiony);
        k.Stawka = maxAmount;
        zyski.push_back(k);
    }
    TChartData z;
    ASSERT_EQ(FillZyskiChart(zyski, "2010", 1, z), QString());
    EXPECT_EQ(z.first, Month(3, double(-(7.0L * std::pow(2.0L, 60)) / 10000)));
    EXPECT_EQ(z.second, Month(3, -0.0002));                   // 2 × (2^63 − 1) wrapped is −2
}

// The value axes group thousands as the program's amounts do, whatever Qt's
// own number form for the locale does with four-digit numbers.
TEST(ChartData, AxisLabelsGroupThousandsAsAmountsDo)
{
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const QString g = QLocale().groupSeparator();
    const QString zl = QString::fromUtf8(" zł");
    struct Case { double value; const char* suffix; QString text; } cases[] = {
        {1800, " zł", "1" + g + "800" + zl},
        {1286.03, " zł", "1" + g + "286,03" + zl},
        {-2500, " zł", "-2" + g + "500" + zl},
        {1234567.125, "", "1" + g + "234" + g + "567,125"},
        {999, "", "999"},
        {0, "", "0"},
        {-0.0, "", "0"},
        {-0.0001, "", "0"},                       // three decimals at most
        {0.1 + 0.2, "", "0,3"},                   // no binary noise, no trailing zeros
        {2.5, "%", "2,5%"},
        {100, "%", "100%"},
        {12000, "", "12" + g + "000"},
    };
    for (const Case& c : cases) {
        const QString suffix = QString::fromUtf8(c.suffix);
        EXPECT_EQ(AxisLabel(c.value, suffix), c.text) << c.value;
    }
    // The same separator and decimal point as every amount of the program.
    EXPECT_EQ(AxisLabel(1286.03, zl), CurrToCurrencyStr(Currency::FromRaw(12860300)));
    EXPECT_EQ(AxisLabel(-9876543210.99, zl), CurrToCurrencyStr(Currency::FromRaw(-98765432109900)));
}
