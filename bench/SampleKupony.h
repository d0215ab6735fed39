#pragma once

#include "DateTime.h"
#include "KuponManagerU.h"
#include "Win1250.h"

// A varied coupon for the benchmarks: dates over `daySpan` days back from
// today, 1 to 12 matches of every status, with their counters.
inline TKupon SampleKupon(int i, int daySpan)
{
    TKupon k = EmptyKupon();
    k.DataKuponu = Date() - i % daySpan;
    SetShortString(k.Bukmacher, 50, QStringLiteral("Bukmacher %1").arg(i % 7));
    k.Stawka = 10000 + i % 500 * 100;
    SetShortString(k.Nazwa, 80, QStringLiteral("Kupon numer %1").arg(i));
    k.Podatek = 120000;
    k.Status = TStatus(i % 3);
    k.IloscMeczy = 1 + i % 12;
    k.Kurs = 25000;
    for (int m = 0; m < k.IloscMeczy; ++m) {
        SetShortString(k.Mecze[m].Mecz, 80, QStringLiteral("Drużyna %1 - Drużyna %2").arg(m).arg(i % 97));
        SetShortString(k.Mecze[m].Typ, 10, QStringLiteral("1"));
        k.Mecze[m].Kurs = 15000 + m * 100;
        k.Mecze[m].Status = TStatus((i + m) % 3);
        if (k.Mecze[m].Status == stTrafiony)
            ++k.MeczeTrafione;
        else if (k.Mecze[m].Status == stNietrafiony)
            ++k.MeczeNietrafione;
        else
            ++k.MeczeNierozstrzygniete;
    }
    return k;
}
