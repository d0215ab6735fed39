#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "KuponManagerU.h"

// One chart's content for a year: twelve points per series, month 1 first.
// The values are handed to the chart unrounded.
struct TChartData
{
    std::array<double, 12> first{};    // the first series (won, hit, profit, coupons' hit rate)
    std::array<double, 12> second{};   // the second series (lost, missed, loss, matches' hit rate)
    QStringList labels;                // "1.2010" ... "12.2010"
};

// A value-axis label in the charts' "#,##0.###" form: the thousands grouped
// with the locale's separator as amounts are ("1 286,03 zł"), up to three
// decimals without trailing zeros, then the suffix (" zł", "%", or none).
QString AxisLabel(double value, const QString& suffix);

// Each fill scans the coupons in list order for the year given as the year
// box's text. It returns an empty text on success, otherwise the message of
// the failed conversion (a year box with no year), and then leaves `out` as
// it was.
QString FillKuponyChart(const TKuponyModel& kupony, const QString& rok, TChartData& out);
QString FillMeczeChart(const TKuponyModel& kupony, const QString& rok, TChartData& out);
QString FillZyskiChart(const TKuponyModel& kupony, const QString& rok, uint8_t typPodatku,
                       TChartData& out);
QString FillTrafnoscChart(const TKuponyModel& kupony, const QString& rok, TChartData& out);

// The same over a plain list of coupons.
QString FillKuponyChart(const std::vector<TKupon>& kupony, const QString& rok, TChartData& out);
QString FillMeczeChart(const std::vector<TKupon>& kupony, const QString& rok, TChartData& out);
QString FillZyskiChart(const std::vector<TKupon>& kupony, const QString& rok, uint8_t typPodatku,
                       TChartData& out);
QString FillTrafnoscChart(const std::vector<TKupon>& kupony, const QString& rok, TChartData& out);
