#include "WykresyPage.h"
#include "PagePanel.h"
#include "Widgets.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QValueAxis>
#include <cmath>

#include "Dialogs.h"
#include "ImgButton.h"
#include "Main.h"

namespace {

const QColor kChartColor(192, 192, 192);   // silver
const QColor kLabelColor(0, 37, 74);

// What the value axis shows: a range and its ticks, evenly spaced.
struct AxisScale
{
    double lo = 0, hi = 1;
    int ticks = 6;
};

AxisScale NiceScale(double minv, double maxv, double minSpan, bool integral)
{
    AxisScale s;
    double lo = std::min(0.0, minv);
    double hi = std::max(maxv * 1.05, lo + minSpan);   // a little room above the highest point
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return s;
    const double raw = (hi - lo) / 6.0;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / mag;
    double step = norm <= 1 ? 1 : norm <= 2 ? 2 : (norm <= 2.5 && !integral) ? 2.5 : norm <= 5 ? 5 : 10;
    step *= mag;
    // Fewer than four intervals read coarsely: take the next finer nice step.
    if ((hi - lo) / step < 4.0) {
        const double unit = std::round(step / mag * 10) / 10;
        step = (unit >= 10 ? 5 : unit >= 5 ? 2 : unit >= 2 ? 1 : 0.5) * mag;
    }
    if (integral && step < 1)
        step = 1;
    s.lo = std::floor(lo / step + 1e-9) * step;
    s.hi = std::ceil(hi / step - 1e-9) * step;
    if (s.hi <= s.lo)
        s.hi = s.lo + step;
    s.ticks = static_cast<int>(std::lround((s.hi - s.lo) / step)) + 1;
    return s;
}

// Chart texts as legible as the statistics page's.
constexpr int kAxisPixels = 12;
constexpr int kTitlePixels = 14;

QChart* MakeChart(const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(kTitlePixels);
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->setTitleBrush(QColor(0, 0, 128));   // navy
    chart->setBackgroundBrush(kChartColor);
    chart->setBackgroundPen(Qt::NoPen);   // the chart overhangs its page: no edge to cut off
    chart->setBackgroundRoundness(0);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setDropShadowEnabled(false);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale());
    QLegend* legend = chart->legend();
    legend->setAlignment(Qt::AlignBottom);
    legend->setShowToolTips(false);
    QFont legendFont(QStringLiteral("Arial"));
    legendFont.setPixelSize(12);
    legend->setFont(legendFont);
    legend->setLabelColor(kLabelColor);
    return chart;
}

QChartView* MakeView(QWidget* parent, QChart* chart, const QString& name, int x, int y, int w, int h)
{
    // The chart hangs over its page on the left or right; keep the drawing
    // inside the visible part, with room at the bottom for the year box.
    const int hiddenLeft = std::max(0, -x);
    const int hiddenRight = std::max(0, x + w - 640);
    chart->setMargins(QMargins(6 + hiddenLeft, 4, 10 + hiddenRight, 34));
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setGeometry(x, y, w, h);
    view->setFrameShape(QFrame::NoFrame);
    view->setRenderHint(QPainter::Antialiasing);
    view->setRubberBand(QChartView::NoRubberBand);   // no zooming
    view->setDragMode(QGraphicsView::NoDrag);         // no panning
    view->setBackgroundBrush(PagePanelColor);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return view;
}

void StyleAxis(QAbstractAxis* axis)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(kAxisPixels);
    axis->setLabelsFont(f);
    axis->setLabelsColor(kLabelColor);
    axis->setGridLineColor(QColor(160, 160, 160));
    axis->setLinePenColor(QColor(90, 90, 90));
}

// The twelve month labels ("12.2010") fit side by side only at a tiny size:
// upright, they read at the size of the other texts.
QBarCategoryAxis* MakeMonthAxis()
{
    auto* x = new QBarCategoryAxis;
    x->setLabelsAngle(-90);
    return x;
}

// Qt's own number form leaves four-digit numbers ungrouped in Polish ("1800"),
// so the value axis is a category axis whose labels, one at each tick, are
// written as the program writes its amounts.
QCategoryAxis* MakeValueAxis()
{
    auto* y = new QCategoryAxis;
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    return y;
}

QWidget* MakeSubPage(QWidget* parent, const QString& name, int y)
{
    auto* p = new QWidget(parent);
    SetUpPanel(p, name, QRect(0, y, 640, 409));
    return p;
}

// The "Rok statystyk:" label and the year box, standing on the chart at its lower left.
QComboBox* MakeYearBox(QWidget* chart, const QString& name, int labelX, int boxX)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    f.setBold(true);
    MakeLabel(chart, QStringLiteral("Rok statystyk:"), labelX, 368, f, kLabelColor);
    auto* box = new QComboBox(chart);   // not editable: a drop-down list without typing
    box->setObjectName(name);
    box->setGeometry(boxX, 365, 106, 21);
    return box;
}

QBarSet* MakeBarSet(const QString& title, const QString& name, const QColor& color)
{
    auto* set = new QBarSet(title);
    set->setObjectName(name);
    set->setColor(color);
    set->setBorderColor(color.darker(130));
    set->setLabelColor(kLabelColor);
    return set;
}

QLineSeries* MakeLine(const QString& title, const QString& name, const QColor& color)
{
    auto* s = new QLineSeries;
    s->setName(title);
    s->setObjectName(name);
    s->setPointsVisible(false);
    s->setPointLabelsVisible(false);
    QPen pen(color, 2.5);
    s->setPen(pen);
    return s;
}

QBarCategoryAxis* XAxis(QChart* chart)
{
    const auto axes = chart->axes(Qt::Horizontal);
    return axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(axes.first());
}

QCategoryAxis* YAxis(QChart* chart)
{
    const auto axes = chart->axes(Qt::Vertical);
    return axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis*>(axes.first());
}

// Builds a chart of two bar series side by side per month.
QChart* BarChart(const QString& title, QBarSet* a, QBarSet* b)
{
    QChart* chart = MakeChart(title);
    auto* series = new QBarSeries;
    series->append(a);
    series->append(b);
    series->setBarWidth(0.7);
    series->setLabelsVisible(false);
    chart->addSeries(series);
    auto* x = MakeMonthAxis();
    auto* y = MakeValueAxis();
    StyleAxis(x);
    StyleAxis(y);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    return chart;
}

QChart* LineChart(const QString& title, QLineSeries* a, QLineSeries* b)
{
    QChart* chart = MakeChart(title);
    chart->addSeries(a);
    chart->addSeries(b);
    auto* x = MakeMonthAxis();
    auto* y = MakeValueAxis();
    StyleAxis(x);
    StyleAxis(y);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QLineSeries* s : {a, b}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    return chart;
}

void SetMonths(QChart* chart, const QStringList& labels)
{
    if (QBarCategoryAxis* x = XAxis(chart))
        x->setCategories(labels);
}

void ApplyScale(QCategoryAxis* y, const AxisScale& s, const QString& suffix)
{
    if (!y)
        return;
    for (const QString& label : y->categoriesLabels())
        y->remove(label);
    y->setRange(s.lo, s.hi);
    y->setStartValue(s.lo);
    const double step = s.ticks > 1 ? (s.hi - s.lo) / (s.ticks - 1) : 0;
    for (int i = 0; i < s.ticks; ++i)
        y->append(AxisLabel(s.lo + i * step, suffix), s.lo + i * step);
}

void ReplaceBars(QBarSet* set, const std::array<double, 12>& values)
{
    QList<qreal> list(values.begin(), values.end());
    set->remove(0, set->count());
    set->append(list);
}

void ReplaceLine(QLineSeries* s, const std::array<double, 12>& values)
{
    QList<QPointF> points;
    points.reserve(12);
    for (int i = 0; i < 12; ++i)
        points.append(QPointF(i, values[i]));
    s->replace(points);
}

std::pair<double, double> MinMax(const TChartData& d)
{
    double lo = 0, hi = 0;
    for (int i = 0; i < 12; ++i) {
        lo = std::min({lo, d.first[i], d.second[i]});
        hi = std::max({hi, d.first[i], d.second[i]});
    }
    return {lo, hi};
}

// The suffix of the profit chart's value axis: a blank and the system's currency symbol.
QString CurrencySuffix()
{
    return QLatin1Char(' ') + QLocale().currencySymbol();
}

}  // namespace

TWykresyPage::TWykresyPage(TfrmMain* main) : QWidget(main), m_main(main)
{
    SetUpPanel(this, QStringLiteral("pWykresy"), QRect(130, 171, 640, 404));

    pWykKupony = MakeSubPage(this, QStringLiteral("pWykKupony"), 0);
    pWykMecze = MakeSubPage(this, QStringLiteral("pWykMecze"), 0);
    pWykZyski = MakeSubPage(this, QStringLiteral("pWykZyski"), -3);
    pWykTrafnosc = MakeSubPage(this, QStringLiteral("pWykTrafnosc"), 0);

    const QColor green(0, 168, 84), red(255, 74, 74);
    TrafioneK = MakeBarSet(QStringLiteral("Trafione"), QStringLiteral("TrafioneK"), green);
    NietrafioneK = MakeBarSet(QStringLiteral("Nietrafione"), QStringLiteral("NietrafioneK"), red);
    Chart1 = MakeView(pWykKupony,
                      BarChart(QStringLiteral("Wykres postawionych kuponów"), TrafioneK, NietrafioneK),
                      QStringLiteral("Chart1"), -5, 0, 659, 400);
    cbRokKupony = MakeYearBox(Chart1, QStringLiteral("cbRokKupony"), 34, 120);

    TrafioneM = MakeBarSet(QStringLiteral("Trafione"), QStringLiteral("TrafioneM"), green);
    NietrafioneM = MakeBarSet(QStringLiteral("Nietrafione"), QStringLiteral("NietrafioneM"), red);
    Chart2 = MakeView(pWykMecze,
                      BarChart(QStringLiteral("Wykres postawionych meczy"), TrafioneM, NietrafioneM),
                      QStringLiteral("Chart2"), -5, 0, 659, 400);
    cbRokMecze = MakeYearBox(Chart2, QStringLiteral("cbRokMecze"), 34, 120);

    Zyski = MakeLine(QStringLiteral("Zyski"), QStringLiteral("Zyski"), QColor(0, 128, 0));
    Straty = MakeLine(QStringLiteral("Straty"), QStringLiteral("Straty"), QColor(255, 0, 0));
    Chart3 = MakeView(pWykZyski, LineChart(QStringLiteral("Wykres zysków i strat"), Zyski, Straty),
                      QStringLiteral("Chart3"), -11, 3, 651, 400);
    cbRokZyski = MakeYearBox(Chart3, QStringLiteral("cbRokZyski"), 40, 126);

    TrafnoscK = MakeLine(QStringLiteral("Trafność kuponów"), QStringLiteral("TrafnoscK"),
                         QColor(255, 0, 128));
    TrafnoscM = MakeLine(QStringLiteral("Trafność meczy"), QStringLiteral("TrafnoscM"),
                         QColor(0, 64, 0));
    Chart4 = MakeView(pWykTrafnosc,
                      LineChart(QStringLiteral("Wykres trafności kuponów i meczy"), TrafnoscK, TrafnoscM),
                      QStringLiteral("Chart4"), -5, 0, 644, 400);
    cbRokTrafnosc = MakeYearBox(Chart4, QStringLiteral("cbRokTrafnosc"), 34, 120);

    // The empty charts before the first fill: an axis without points.
    ApplyScale(YAxis(Chart1->chart()), NiceScale(0, 0, 5, true), QString());
    ApplyScale(YAxis(Chart2->chart()), NiceScale(0, 0, 5, true), QString());
    ApplyScale(YAxis(Chart3->chart()), NiceScale(0, 0, 10, false), CurrencySuffix());
    ApplyScale(YAxis(Chart4->chart()), AxisScale{0, 100, 6}, QStringLiteral("%"));

    pWykMecze->hide();
    pWykZyski->hide();
    pWykTrafnosc->hide();

    connect(cbRokKupony, QOverload<int>::of(&QComboBox::activated), this, [this](int) { cbRokKuponyChange(); });
    connect(cbRokMecze, QOverload<int>::of(&QComboBox::activated), this, [this](int) { cbRokMeczeChange(); });
    connect(cbRokZyski, QOverload<int>::of(&QComboBox::activated), this, [this](int) { cbRokZyskiChange(); });
    connect(cbRokTrafnosc, QOverload<int>::of(&QComboBox::activated), this,
            [this](int) { cbRokTrafnoscChange(); });
}

void TWykresyPage::BindTabs()
{
    if (!m_main)
        return;
    if (m_main->btnWykKupony)
        connect(m_main->btnWykKupony, &TImgButton::OnClick, this, &TWykresyPage::btnWykKuponyClick,
                Qt::UniqueConnection);
    if (m_main->btnWykMecze)
        connect(m_main->btnWykMecze, &TImgButton::OnClick, this, &TWykresyPage::btnWykMeczeClick,
                Qt::UniqueConnection);
    if (m_main->btnWykZyski)
        connect(m_main->btnWykZyski, &TImgButton::OnClick, this, &TWykresyPage::btnWykZyskiClick,
                Qt::UniqueConnection);
    if (m_main->btnWykTrafnosc)
        connect(m_main->btnWykTrafnosc, &TImgButton::OnClick, this,
                &TWykresyPage::btnWykTrafnoscClick, Qt::UniqueConnection);
}

void TWykresyPage::RefreshShown()
{
    // The active chart is the one whose tab button is disabled; the first such counts.
    auto disabled = [](TImgButton* b) { return b && !b->Enabled(); };
    if (m_main && disabled(m_main->btnWykKupony))
        FillKuponyChart();
    else if (m_main && disabled(m_main->btnWykMecze))
        FillMeczeChart();
    else if (m_main && disabled(m_main->btnWykZyski))
        FillZyskiChart();
    else if (m_main && disabled(m_main->btnWykTrafnosc))
        FillTrafnoscChart();
}

void TWykresyPage::ShowChartPage(int n)
{
    if (m_main) {
        if (m_main->btnWykKupony) m_main->btnWykKupony->SetEnabled(n != 0);
        if (m_main->btnWykMecze) m_main->btnWykMecze->SetEnabled(n != 1);
        if (m_main->btnWykZyski) m_main->btnWykZyski->SetEnabled(n != 2);
        if (m_main->btnWykTrafnosc) m_main->btnWykTrafnosc->SetEnabled(n != 3);
    }
    pWykKupony->setVisible(n == 0);
    pWykMecze->setVisible(n == 1);
    pWykZyski->setVisible(n == 2);
    pWykTrafnosc->setVisible(n == 3);
}

namespace {

// Runs a fill over the current profile's coupons; on failure shows the
// message as the default failure box does and leaves the chart as it was.
template <typename Fill>
bool RunFill(Fill fill)
{
    QString error;
    if (KuponManager)
        error = fill(*KuponManager->Model());
    else
        error = fill(std::vector<TKupon>());
    if (!error.isEmpty()) {
        Dlg::ShowException(error);
        return false;
    }
    return true;
}

}  // namespace

bool TWykresyPage::FillChart(int n)
{
    struct Chart
    {
        QComboBox* rok;
        QChartView* view;
        QBarSet* bars[2];
        QLineSeries* lines[2];
    };
    const Chart charts[] = {{cbRokKupony, Chart1, {TrafioneK, NietrafioneK}, {}},
                            {cbRokMecze, Chart2, {TrafioneM, NietrafioneM}, {}},
                            {cbRokZyski, Chart3, {}, {Zyski, Straty}},
                            {cbRokTrafnosc, Chart4, {}, {TrafnoscK, TrafnoscM}}};
    const Chart& c = charts[n];
    const QString rok = c.rok->currentText();
    const uint8_t typ = m_main ? m_main->FTypPodatku : 0;
    TChartData d;
    const bool filled = RunFill([&](const auto& k) {
        switch (n) {
        case 0: return ::FillKuponyChart(k, rok, d);
        case 1: return ::FillMeczeChart(k, rok, d);
        case 2: return ::FillZyskiChart(k, rok, typ, d);
        default: return ::FillTrafnoscChart(k, rok, d);
        }
    });
    if (!filled)
        return false;
    if (c.bars[0]) {
        ReplaceBars(c.bars[0], d.first);
        ReplaceBars(c.bars[1], d.second);
    } else {
        ReplaceLine(c.lines[0], d.first);
        ReplaceLine(c.lines[1], d.second);
    }
    SetMonths(c.view->chart(), d.labels);
    const auto [lo, hi] = MinMax(d);
    QCategoryAxis* y = YAxis(c.view->chart());
    if (n == 2)
        ApplyScale(y, NiceScale(lo, hi, 10, false), CurrencySuffix());
    else if (n == 3)   // hit rates lie between 0 and 100: a fixed scale reads best
        ApplyScale(y, AxisScale{0, 100, 6}, QStringLiteral("%"));
    else
        ApplyScale(y, NiceScale(lo, hi, 5, true), QString());
    return true;
}

bool TWykresyPage::FillKuponyChart() { return FillChart(0); }
bool TWykresyPage::FillMeczeChart() { return FillChart(1); }
bool TWykresyPage::FillZyskiChart() { return FillChart(2); }
bool TWykresyPage::FillTrafnoscChart() { return FillChart(3); }

// A chart button fills its chart while it is still hidden, then shows it;
// a failed fill leaves the shown chart as it was.
void TWykresyPage::btnWykKuponyClick()
{
    if (FillKuponyChart())
        ShowChartPage(0);
}

void TWykresyPage::btnWykMeczeClick()
{
    if (FillMeczeChart())
        ShowChartPage(1);
}

void TWykresyPage::btnWykZyskiClick()
{
    if (FillZyskiChart())
        ShowChartPage(2);
}

void TWykresyPage::btnWykTrafnoscClick()
{
    if (FillTrafnoscChart())
        ShowChartPage(3);
}

void TWykresyPage::cbRokKuponyChange() { FillKuponyChart(); }
void TWykresyPage::cbRokMeczeChange() { FillMeczeChart(); }
void TWykresyPage::cbRokZyskiChange() { FillZyskiChart(); }
void TWykresyPage::cbRokTrafnoscChange() { FillTrafnoscChart(); }

void TfrmMain::btnWykresyClick()
{
    ShowPage(2);
    pWykresy->RefreshShown();
}
