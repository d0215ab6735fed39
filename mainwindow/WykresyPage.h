#pragma once

#include <QWidget>

#include "ChartData.h"

class QComboBox;
class QLabel;
class QChart;
class QChartView;
class QBarSet;
class QBarSeries;
class QLineSeries;
class QValueAxis;
class QBarCategoryAxis;
class TfrmMain;

// The charts page: four yearly charts, one shown at a time. The chart tab
// buttons belong to the main window; BindTabs connects them here.
class TWykresyPage : public QWidget
{
    Q_OBJECT
public:
    explicit TWykresyPage(TfrmMain* main);

    // Connects the main window's chart tab buttons to the handlers below.
    void BindTabs();
    // Refills the chart whose tab button is disabled (the active one).
    void RefreshShown();

    // 0 coupons, 1 matches, 2 profits, 3 hit rate. Fills nothing.
    void ShowChartPage(int n);

    // Each reads its year box and the current profile's coupons; false when
    // the year box holds no year (the message has been shown, the chart kept).
    bool FillKuponyChart();
    bool FillMeczeChart();
    bool FillZyskiChart();
    bool FillTrafnoscChart();

    void btnWykKuponyClick();
    void btnWykMeczeClick();
    void btnWykZyskiClick();
    void btnWykTrafnoscClick();
    void cbRokKuponyChange();
    void cbRokMeczeChange();
    void cbRokZyskiChange();
    void cbRokTrafnoscChange();

    QWidget* pWykKupony = nullptr;
    QWidget* pWykMecze = nullptr;
    QWidget* pWykZyski = nullptr;
    QWidget* pWykTrafnosc = nullptr;
    QChartView* Chart1 = nullptr;
    QChartView* Chart2 = nullptr;
    QChartView* Chart3 = nullptr;
    QChartView* Chart4 = nullptr;
    QComboBox* cbRokKupony = nullptr;
    QComboBox* cbRokMecze = nullptr;
    QComboBox* cbRokZyski = nullptr;
    QComboBox* cbRokTrafnosc = nullptr;

    // The series, by the names the charts know them by.
    QBarSet* TrafioneK = nullptr;
    QBarSet* NietrafioneK = nullptr;
    QBarSet* TrafioneM = nullptr;
    QBarSet* NietrafioneM = nullptr;
    QLineSeries* Zyski = nullptr;
    QLineSeries* Straty = nullptr;
    QLineSeries* TrafnoscK = nullptr;
    QLineSeries* TrafnoscM = nullptr;

private:
    // One fill for the four charts, numbered as ShowChartPage numbers them.
    bool FillChart(int n);

    TfrmMain* m_main;
};
