#pragma once

// Coupons built by hand and the bytes of a "kupony.dat" holding them.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include "DateTime.h"
#include "KuponManagerU.h"
#include "Win1250.h"

// A blank coupon of this day at this bookmaker.
inline TKupon NewKupon(const QDate& day, const QString& bukmacher)
{
    TKupon k = EmptyKupon();
    k.DataKuponu = DateToDateTime(day);
    SetShortString(k.Bukmacher, 50, bukmacher);
    return k;
}

// Appends a match; the coupon's count for the match's status goes up with it.
inline TMecz& AddMecz(TKupon& k, const QString& mecz, const QString& typ, int64_t kurs, TStatus status)
{
    TMecz& m = k.Mecze[k.IloscMeczy++];
    SetShortString(m.Mecz, 80, mecz);
    SetShortString(m.Typ, 10, typ);
    m.Kurs = kurs;
    m.Status = status;
    if (status == stTrafiony)
        ++k.MeczeTrafione;
    else if (status == stNietrafiony)
        ++k.MeczeNietrafione;
    else if (status == stNierozstrzygniety)
        ++k.MeczeNierozstrzygniete;
    return m;
}

// The coupons as the program stores them: records one after another.
inline QByteArray KuponBytes(const QList<TKupon>& kupony)
{
    QByteArray out;
    for (const TKupon& k : kupony)
        out.append(reinterpret_cast<const char*>(&k), sizeof(TKupon));
    return out;
}
