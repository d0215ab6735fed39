#include <gtest/gtest.h>

#include <cmath>

#include "DateTime.h"
#include "TestPrint.h"

namespace {

TDateTime D(int y, int m, int d) { return DateToDateTime(QDate(y, m, d)); }

TEST(DateTime, CountsDaysFromTheEndOf1899)
{
    EXPECT_EQ(D(1899, 12, 30), 0.0);
    EXPECT_EQ(D(1900, 1, 1), 2.0);
    EXPECT_EQ(D(2000, 1, 1), 36526.0);
    EXPECT_EQ(DateTimeToDate(36526.99), QDate(2000, 1, 1));
    EXPECT_EQ(DateToStr(D(2010, 5, 17) + 0.6), QStringLiteral("2010-05-17"));
    EXPECT_FALSE(DateTimeToDate(std::nan("")).isValid());
}

TEST(DateTime, TodayComesFromAClockTestsCanFix)
{
    SetTodayForTesting(QDate(2010, 5, 11));
    EXPECT_EQ(Today(), QDate(2010, 5, 11));
    EXPECT_EQ(Date(), D(2010, 5, 11));
    SetTodayForTesting(QDate());
    EXPECT_EQ(Today(), QDate::currentDate());
    EXPECT_EQ(Date(), std::floor(Date()));
}

struct MonthCase
{
    QDate from;
    int months;
    QDate to;
};

TEST(DateTime, IncMonthKeepsTheDayCutToTheMonthsEndAndTheTime)
{
    const MonthCase cases[] = {
        {QDate(2011, 1, 31), 1, QDate(2011, 2, 28)},
        {QDate(2012, 1, 31), 1, QDate(2012, 2, 29)},
        {QDate(2010, 12, 15), 1, QDate(2011, 1, 15)},
        {QDate(2010, 5, 1), 1, QDate(2010, 6, 1)},
        {QDate(2010, 3, 31), -1, QDate(2010, 2, 28)},
        {QDate(2010, 1, 15), -13, QDate(2008, 12, 15)},
        {QDate(2010, 1, 15), -1, QDate(2009, 12, 15)},
        {QDate(2012, 2, 29), 12, QDate(2013, 2, 28)},
        {QDate(2010, 8, 31), 25, QDate(2012, 9, 30)},
        {QDate(2010, 8, 31), 0, QDate(2010, 8, 31)},
    };
    for (const MonthCase& c : cases) {
        const TDateTime from = DateToDateTime(c.from) + 0.75;
        const TDateTime to = IncMonth(from, c.months);
        EXPECT_EQ(DateTimeToDate(to), c.to) << c.from.toString().toStdString() << " " << c.months;
        EXPECT_DOUBLE_EQ(to - std::floor(to), 0.75);
    }
    EXPECT_EQ(IncMonth(D(2010, 5, 1)), D(2010, 6, 1));
}

TEST(DateTime, ReadsOnlyTheShortDateForm)
{
    const struct { const char* text; QDate date; } good[] = {
        {"2010-05-17", QDate(2010, 5, 17)},
        {"2010-5-7", QDate(2010, 5, 7)},
        {" 2010-05-17 ", QDate(2010, 5, 17)},
        {"2012-02-29", QDate(2012, 2, 29)},
        {"1899-12-30", QDate(1899, 12, 30)},
    };
    for (const auto& c : good) {
        TDateTime value = -1;
        ASSERT_TRUE(TryStrToDate(QString::fromUtf8(c.text), value)) << c.text;
        EXPECT_EQ(value, DateToDateTime(c.date)) << c.text;
    }
    const char* bad[] = {"", "   ", "2010-13-01", "2010-00-10", "2011-02-29", "2010-04-31",
                         "2010/05/17", "17-05-2010", "10-05-17", "2010-05-17 12:00", "2010-05",
                         "2010-005-17", "2010--05-17", "abc", "2010-05-17x",
                         "\xD9\xA2\xD9\xA0\xD9\xA1\xD9\xA0-05-17"};
    for (const char* text : bad) {
        TDateTime value = 123.0;
        EXPECT_FALSE(TryStrToDate(QString::fromUtf8(text), value)) << text;
        EXPECT_EQ(value, 123.0) << text;
    }
}

TEST(DateTime, FormatsMonthsWithMmAsTheFirstDayOfTheMonth)
{
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-01"), D(2010, 5, 17)), QStringLiteral("2010-05-01"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-01"), D(2010, 12, 31) + 0.9), QStringLiteral("2010-12-01"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy_MM_dd"), D(2010, 5, 7)), QStringLiteral("2010_05_07"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("d.m.yy"), D(2010, 5, 7)), QStringLiteral("7.5.10"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("'mm' dd"), D(2010, 5, 7)), QStringLiteral("mm 07"));

    // The statistics month: today's month, read back as its first day at midnight.
    TDateTime month = 0;
    ASSERT_TRUE(TryStrToDate(FormatDateTime(QStringLiteral("yyyy-mm-01"), D(2011, 2, 28) + 0.5), month));
    EXPECT_EQ(month, D(2011, 2, 1));
}

} // namespace
