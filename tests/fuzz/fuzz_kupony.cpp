// "kupony.dat" of any bytes: load, show every cell and the matches, save.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    PutFile(QStringLiteral("kupony.dat"), bytes);
    QFile::remove(FuzzProfile() + QStringLiteral("statystyki.dat"));
    QFile::remove(FuzzProfile() + QStringLiteral("koszta.dat"));
    QuietHost host;
    host.typ = size > 0 ? data[0] % 3 : 0;
    TKuponManager store(&host);
    TKuponyModel& model = *store.Model();
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int col = 0; col < model.columnCount(); ++col) {
            model.data(model.index(row, col), Qt::DisplayRole);
            model.data(model.index(row, col), Qt::ForegroundRole);
        }
        host.selected = row;
        store.ShowMecze();
        store.AddKuponStats(model.At(row));
    }
    store.SaveKupony();
    return 0;
}
