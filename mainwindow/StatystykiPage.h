#pragma once

#include <QWidget>
#include <array>

#include "KuponManagerU.h"

class QLabel;

// The statistics page: money totals and records on pKoszta, coupon and match
// counters on pStatKupony, each with an all-time and a monthly column.
class TStatystykiPage : public QWidget
{
    Q_OBJECT
public:
    explicit TStatystykiPage(QWidget* parent = nullptr);

    // The value label of a key in the all-time or the monthly column.
    QLabel* Label(TStatLabel key, bool month) const;
    // A value label by its name ("lblWydane", "lblMTrafnoscM", ...); nullptr if none.
    QLabel* Label(const QString& name) const;
    // Writes the texts of the value labels and the colours of the two balances;
    // each label grows with its text from where it starts.
    void ShowStats(const TStatsTexts& texts);

    QWidget* pKoszta = nullptr;
    QWidget* pStatKupony = nullptr;

private:
    using Column = std::array<QLabel*, StatLabelCount>;
    Column m_ogolne{};
    Column m_miesiac{};
    // The width each value may take, all-time column first.
    std::array<std::array<int, StatLabelCount>, 2> m_room{};
};
