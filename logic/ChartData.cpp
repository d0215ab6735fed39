#include "ChartData.h"

#include <QLocale>
#include <cmath>

#include "DateTime.h"

namespace {

// The year bounds, worked out for a coupon that is examined, as the year box's
// text converted to dates. A failed conversion stops the whole fill.
struct YearBounds
{
    QString rok;
    QString error;

    // False (with `error` set) when the year text does not convert.
    bool Lower(TDateTime& value)
    {
        const QString text = rok + QStringLiteral("-01-01");
        if (TryStrToDate(text, value))
            return true;
        error = QStringLiteral("'%1' is not a valid date").arg(text);
        return false;
    }
    bool Upper(TDateTime& value)
    {
        bool ok = false;
        const int year = rok.trimmed().toInt(&ok);
        if (!ok) {
            error = QStringLiteral("'%1' is not a valid integer value").arg(rok);
            return false;
        }
        const QString text = QString::number(year + 1) + QStringLiteral("-01-01");
        if (TryStrToDate(text, value))
            return true;
        error = QStringLiteral("'%1' is not a valid date").arg(text);
        return false;
    }
};

// Calls add(kupon, month) for every coupon of the chosen year, in list order.
// Returns the conversion's message when the year does not convert.
template <typename Kupony, typename Add>
QString ScanYear(const Kupony& kupony, const QString& rok, Add add)
{
    YearBounds bounds{rok, {}};
    for (const TKupon& k : kupony) {
        TDateTime lower = 0, upper = 0;
        if (!bounds.Lower(lower))
            return bounds.error;
        if (lower > k.DataKuponu)
            continue;
        if (!bounds.Upper(upper))
            return bounds.error;
        if (!(upper > k.DataKuponu))
            continue;
        const int m = FormatDateTime(QStringLiteral("mm"), k.DataKuponu).toInt();
        if (m < 1 || m > 12)
            continue;   // cannot happen for a date inside the year; never index out of range
        add(k, m - 1);
    }
    return {};
}

QStringList MonthLabels(const QString& rok)
{
    QStringList labels;
    for (int m = 1; m <= 12; ++m)
        labels << QString::number(m) + QLatin1Char('.') + rok;
    return labels;
}

// Lets the model be walked with a range-for.
struct ModelRange
{
    const TKuponyModel& model;
    struct It
    {
        const TKuponyModel* m;
        int row;
        const TKupon& operator*() const { return m->At(row); }
        It& operator++() { ++row; return *this; }
        bool operator!=(const It& o) const { return row != o.row; }
    };
    It begin() const { return {&model, 0}; }
    It end() const { return {&model, model.Count()}; }
};

double Percent(int32_t part, int32_t all)
{
    if (all < 1)
        return 0.0;
    return static_cast<double>(static_cast<long double>(part) / all * 100.0L);
}

double Money(const Currency& c)
{
    return static_cast<double>(static_cast<long double>(c.raw) / Currency::Scale);
}

template <typename Kupony>
QString Kupony_(const Kupony& kupony, const QString& rok, TChartData& out)
{
    std::array<int32_t, 12> won{}, lost{};
    const QString error = ScanYear(kupony, rok, [&](const TKupon& k, int i) {
        if (k.Status == stTrafiony)
            won[i] = WrapAdd(won[i], 1);
        else if (k.Status == stNietrafiony)
            lost[i] = WrapAdd(lost[i], 1);
    });
    if (!error.isEmpty())
        return error;
    for (int i = 0; i < 12; ++i) {
        out.first[i] = won[i];
        out.second[i] = lost[i];
    }
    out.labels = MonthLabels(rok);
    return {};
}

template <typename Kupony>
QString Mecze_(const Kupony& kupony, const QString& rok, TChartData& out)
{
    std::array<int32_t, 12> hit{}, missed{};
    const QString error = ScanYear(kupony, rok, [&](const TKupon& k, int i) {
        hit[i] = WrapAdd(hit[i], k.MeczeTrafione);
        missed[i] = WrapAdd(missed[i], k.MeczeNietrafione);
    });
    if (!error.isEmpty())
        return error;
    for (int i = 0; i < 12; ++i) {
        out.first[i] = hit[i];
        out.second[i] = missed[i];
    }
    out.labels = MonthLabels(rok);
    return {};
}

template <typename Kupony>
QString Zyski_(const Kupony& kupony, const QString& rok, uint8_t typPodatku, TChartData& out)
{
    std::array<int64_t, 12> zysk{}, strata{};
    const QString error = ScanYear(kupony, rok, [&](const TKupon& k, int i) {
        if (k.Status == stTrafiony)
            zysk[i] = WrapAdd(zysk[i], ComputeProfit(typPodatku, CurrOf(k.Stawka), CurrOf(k.Kurs),
                                                     CurrOf(k.Podatek)).raw);
        else if (k.Status == stNietrafiony)
            strata[i] = WrapAdd(strata[i], k.Stawka);
    });
    if (!error.isEmpty())
        return error;
    for (int i = 0; i < 12; ++i) {
        out.first[i] = Money(CurrOf(zysk[i]));
        out.second[i] = Money(CurrOf(strata[i]));
    }
    out.labels = MonthLabels(rok);
    return {};
}

template <typename Kupony>
QString Trafnosc_(const Kupony& kupony, const QString& rok, TChartData& out)
{
    std::array<int32_t, 12> won{}, all{}, hits{}, decided{};
    const QString error = ScanYear(kupony, rok, [&](const TKupon& k, int i) {
        all[i] = WrapAdd(all[i], 1);
        if (k.Status == stTrafiony)
            won[i] = WrapAdd(won[i], 1);
        hits[i] = WrapAdd(hits[i], k.MeczeTrafione);
        decided[i] = WrapAdd(decided[i], WrapAdd(k.MeczeTrafione, k.MeczeNietrafione));
    });
    if (!error.isEmpty())
        return error;
    for (int i = 0; i < 12; ++i) {
        out.first[i] = Percent(won[i], all[i]);
        out.second[i] = Percent(hits[i], decided[i]);
    }
    out.labels = MonthLabels(rok);
    return {};
}

}  // namespace

QString FillKuponyChart(const TKuponyModel& kupony, const QString& rok, TChartData& out)
{
    return Kupony_(ModelRange{kupony}, rok, out);
}
QString FillMeczeChart(const TKuponyModel& kupony, const QString& rok, TChartData& out)
{
    return Mecze_(ModelRange{kupony}, rok, out);
}
QString FillZyskiChart(const TKuponyModel& kupony, const QString& rok, uint8_t typPodatku,
                       TChartData& out)
{
    return Zyski_(ModelRange{kupony}, rok, typPodatku, out);
}
QString FillTrafnoscChart(const TKuponyModel& kupony, const QString& rok, TChartData& out)
{
    return Trafnosc_(ModelRange{kupony}, rok, out);
}

QString FillKuponyChart(const std::vector<TKupon>& kupony, const QString& rok, TChartData& out)
{
    return Kupony_(kupony, rok, out);
}
QString FillMeczeChart(const std::vector<TKupon>& kupony, const QString& rok, TChartData& out)
{
    return Mecze_(kupony, rok, out);
}
QString FillZyskiChart(const std::vector<TKupon>& kupony, const QString& rok, uint8_t typPodatku,
                       TChartData& out)
{
    return Zyski_(kupony, rok, typPodatku, out);
}
QString FillTrafnoscChart(const std::vector<TKupon>& kupony, const QString& rok, TChartData& out)
{
    return Trafnosc_(kupony, rok, out);
}

QString AxisLabel(double value, const QString& suffix)
{
    if (!std::isfinite(value))
        return QString::number(value) + suffix;
    const QLocale locale;
    QString digits = QString::number(std::fabs(value), 'f', 3);
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    if (digits.endsWith(QLatin1Char('.')))
        digits.chop(1);
    const int dot = digits.indexOf(QLatin1Char('.'));
    // Qt's Polish locale groups only from five digits; amounts group from four.
    const QString whole = GroupThousands(dot < 0 ? digits : digits.left(dot));
    const QString fraction = dot < 0 ? QString() : digits.mid(dot + 1);
    const bool negative = value < 0 && digits != QLatin1String("0");
    return (negative ? QStringLiteral("-") : QString()) + whole
           + (fraction.isEmpty() ? QString() : locale.decimalPoint() + fraction) + suffix;
}
