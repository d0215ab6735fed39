// "statystyki.dat" and "koszta.dat" of any bytes (the first byte says where
// the input is split): load, add a coupon into them, show and save.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const qsizetype split = size > 0 ? qsizetype(data[0]) * qsizetype(size) / 256 : 0;
    QFile::remove(FuzzProfile() + QStringLiteral("kupony.dat"));
    PutFile(QStringLiteral("statystyki.dat"), bytes.left(split));
    PutFile(QStringLiteral("koszta.dat"), bytes.mid(split));
    QuietHost host;
    host.typ = size > 1 ? data[1] % 3 : 0;
    TKuponManager store(&host);
    // Any record the loaded totals meet: the largest amounts and counts.
    TKupon k = EmptyKupon();
    k.Stawka = INT64_MAX;
    k.Podatek = INT64_MAX;
    k.Kurs = INT64_MAX;
    k.Status = size > 2 ? data[2] % 4 : 0;
    k.IloscMeczy = 1;
    k.MeczeTrafione = INT32_MAX;
    store.AddKuponStats(k);
    store.RemoveKuponStats(k);
    store.ShowStats();
    return 0;
}
