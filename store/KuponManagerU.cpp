// The coupon records, the coupon list's model and the coupon file "kupony.dat".

#include "KuponManagerU.h"
#include "ScopeExit.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <utility>

#include "AppGlobals.h"
#include "IniFile.h"
#include "SafeFile.h"
#include "Win1250.h"

TKuponManager* KuponManager = nullptr;

namespace {

constexpr qint64 kRecord = sizeof(TKupon);
// Records moved per read or write call: big enough to keep the calls few.
constexpr int kChunk = 1024;
// Records gathered per write: few calls, and a buffer small enough to stay in
// the cache.
constexpr int kWriteChunk = 256;


// Zeroes the bytes after a text field's value; a length beyond the capacity
// is cut to it.
void CleanText(uint8_t* field, int capacity)
{
    const int len = std::min<int>(field[0], capacity);
    field[0] = static_cast<uint8_t>(len);
    std::memset(field + 1 + len, 0, static_cast<size_t>(capacity - len));
}

template <size_t N>
void Zero(uint8_t (&pad)[N])
{
    std::memset(pad, 0, N);
}

} // namespace

// ---- records -------------------------------------------------------------------

TKupon EmptyKupon()
{
    TKupon k;
    std::memset(&k, 0, sizeof k);
    return k;
}

int UsedMecze(const TKupon& k)
{
    return std::clamp<int32_t>(k.IloscMeczy, 0, 12);
}

int32_t* MeczeCounter(TKupon& k, TStatus status)
{
    switch (status) {
    case stTrafiony: return &k.MeczeTrafione;
    case stNierozstrzygniety: return &k.MeczeNierozstrzygniete;
    case stNietrafiony: return &k.MeczeNietrafione;
    default: return nullptr;
    }
}

void CleanMecz(TMecz& m)
{
    CleanText(m.Mecz, 80);
    CleanText(m.Typ, 10);
    CleanText(m.Wynik, 10);
    Zero(m.pad1);
    Zero(m.pad2);
}

void CleanKupon(TKupon& k)
{
    CleanText(k.Bukmacher, 50);
    CleanText(k.Nazwa, 80);
    Zero(k.pad1);
    Zero(k.pad2);
    Zero(k.pad3);
    Zero(k.pad4);
    const int n = UsedMecze(k);
    for (int i = 0; i < n; ++i)
        CleanMecz(k.Mecze[i]);
    std::memset(&k.Mecze[n], 0, sizeof(TMecz) * static_cast<size_t>(12 - n));
}

QString KuponBukmacher(const TKupon& k) { return GetShortString(k.Bukmacher, 50); }
QString KuponNazwa(const TKupon& k) { return GetShortString(k.Nazwa, 80); }
QString MeczText(const TMecz& m) { return GetShortString(m.Mecz, 80); }
QString MeczTyp(const TMecz& m) { return GetShortString(m.Typ, 10); }
QString MeczWynik(const TMecz& m) { return GetShortString(m.Wynik, 10); }

// ---- the coupon list's model ---------------------------------------------------------

int TKuponyModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Count();
}

int TKuponyModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant TKuponyModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= Count())
        return {};
    const TKupon& k = At(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0: return QString::number(index.row() + 1);
        case 1: return DateToStr(k.DataKuponu);
        case 2: return KuponBukmacher(k);
        case 3: return CurrToCurrencyStr(CurrOf(k.Stawka));
        case 4: return KuponNazwa(k);
        default: return {};
        }
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    case StatusRole:
        return int(k.Status);
    default:
        return {};
    }
}

QVariant TKuponyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= 5)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        static const char* const captions[] = {"LP", "Data", "Bukmacher", "Stawka", "Nazwa"};
        return QString::fromLatin1(captions[section]);
    }
    if (role == Qt::TextAlignmentRole)
        return section == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    return {};
}

void TKuponyModel::Clear()
{
    if (m_rows.empty())
        return;
    if (m_bulk > 0) {
        m_rows.clear();
        return;
    }
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void TKuponyModel::Append(const TKupon& k)
{
    auto r = std::make_unique<TKupon>(k);
    CleanKupon(*r);
    if (m_bulk > 0) {
        m_rows.push_back(std::move(r));
        return;
    }
    const int n = Count();
    beginInsertRows(QModelIndex(), n, n);
    m_rows.push_back(std::move(r));
    endInsertRows();
}

void TKuponyModel::InsertTop(const TKupon& k)
{
    auto r = std::make_unique<TKupon>(k);
    CleanKupon(*r);
    if (m_bulk > 0) {
        m_rows.insert(m_rows.begin(), std::move(r));
        return;
    }
    beginInsertRows(QModelIndex(), 0, 0);
    m_rows.insert(m_rows.begin(), std::move(r));
    endInsertRows();
    // Every row below moved down one place: its LP changed.
    if (Count() > 1)
        emit dataChanged(index(1, 0), index(Count() - 1, 0), {Qt::DisplayRole});
}

void TKuponyModel::RemoveAt(int row)
{
    if (row < 0 || row >= Count())
        return;
    if (m_bulk > 0) {
        m_rows.erase(m_rows.begin() + row);
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    if (row < Count())
        emit dataChanged(index(row, 0), index(Count() - 1, 0), {Qt::DisplayRole});
}

std::vector<std::unique_ptr<TKupon>> TKuponyModel::TakeRows(int first, int count)
{
    std::vector<std::unique_ptr<TKupon>> taken;
    if (first < 0 || count <= 0 || first + count > Count())
        return taken;
    const auto from = m_rows.begin() + first;
    const auto to = from + count;
    if (m_bulk == 0)
        beginRemoveRows(QModelIndex(), first, first + count - 1);
    taken.assign(std::make_move_iterator(from), std::make_move_iterator(to));
    m_rows.erase(from, to);
    if (m_bulk == 0)
        endRemoveRows();
    return taken;
}

void TKuponyModel::Renumber(int fromRow)
{
    if (m_bulk > 0 || fromRow < 0 || fromRow >= Count())
        return;
    emit dataChanged(index(fromRow, 0), index(Count() - 1, 0), {Qt::DisplayRole});
}

void TKuponyModel::Replace(int row, const TKupon& k)
{
    if (row < 0 || row >= Count())
        return;
    *m_rows[row] = k;
    CleanKupon(*m_rows[row]);
    RowChanged(row);
}

void TKuponyModel::RowChanged(int row)
{
    if (m_bulk > 0 || row < 0 || row >= Count())
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TKuponyModel::BeginBulk()
{
    if (m_bulk++ == 0)
        beginResetModel();
}

void TKuponyModel::EndBulk()
{
    if (m_bulk > 0 && --m_bulk == 0)
        endResetModel();
}

// ---- the store: construction and the coupon file ---------------------------------------

TKuponManager::TKuponManager(IKuponHost* host) : m_host(host)
{
    m_host->LoadProfileSettings(Miesiac);
    LoadKupony();
    LoadStats();
}

QString TKuponManager::KuponyPath() { return ProfilePath() + QStringLiteral("kupony.dat"); }
QString TKuponManager::StatystykiPath() { return ProfilePath() + QStringLiteral("statystyki.dat"); }
QString TKuponManager::KosztaPath() { return ProfilePath() + QStringLiteral("koszta.dat"); }

void TKuponManager::LoadKupony()
{
    m_model.BeginBulk();
    auto resume = OnScopeExit([this] { m_model.EndBulk(); });
    m_model.Clear();
    try {
        TFileReader f(KuponyPath());
        if (!f.Open())
            return;
        const qint64 count = f.Size() / kRecord;
        std::vector<TKupon> buf(static_cast<size_t>(std::min<qint64>(count, kChunk)));
        qint64 done = 0;
        while (done < count) {
            const qint64 want = std::min<qint64>(count - done, kChunk);
            const qint64 got = f.Read(reinterpret_cast<char*>(buf.data()), want * kRecord);
            // Whole records read before a failure stay; a partial one is dropped.
            const qint64 whole = got / kRecord;
            for (qint64 i = 0; i < whole; ++i)
                m_model.Append(buf[static_cast<size_t>(i)]);
            done += whole;
            if (whole < want)
                throw EFileError(QStringLiteral("Read beyond end of file"));
        }
        f.Finish();
    } catch (const std::exception& e) {
        m_host->ReportError(QStringLiteral("Błąd podcza odczytu listy kuponów: ") + FailureText(e));
    }
}

void TKuponManager::ShowMecze()
{
    try {
        const int row = m_host->SelectedKuponRow();
        if (row < 0 || row >= m_model.Count())
            return;
        m_host->ShowMeczeRows(m_model.At(row));
    } catch (const std::exception& e) {
        m_host->ReportError(QStringLiteral("Błąd podcza odczytu listy meczy: ") + FailureText(e));
    }
}

void TKuponManager::SaveKupony()
{
    try {
        WriteFileAtomic(KuponyPath(), [this](QIODevice& dev) {
            std::vector<TKupon> buf(static_cast<size_t>(std::min(m_model.Count(), kWriteChunk)));
            int done = 0;
            while (done < m_model.Count()) {
                const int n = std::min(m_model.Count() - done, kWriteChunk);
                // The records are clean since they entered memory.
                for (int i = 0; i < n; ++i)
                    std::memcpy(&buf[static_cast<size_t>(i)], &m_model.At(done + i), sizeof(TKupon));
                const qint64 bytes = qint64(n) * kRecord;
                if (dev.write(reinterpret_cast<const char*>(buf.data()), bytes) != bytes)
                    return false;
                done += n;
            }
            return true;
        }, m_sync);
        NoteWritten(KuponyPath());
    } catch (const std::exception& e) {
        m_host->ReportError(QStringLiteral("Błąd podcza zapisu listy kuponów: ") + FailureText(e));
    }
}

void TKuponManager::SetFileSync(FileSync sync)
{
    m_sync = sync;
}

void TKuponManager::NoteWritten(const QString& path)
{
    if (m_sync == FileSync::Unsynced && !m_unsynced.contains(path))
        m_unsynced << path;
}

void TKuponManager::SyncToDisk()
{
    const QStringList paths = std::exchange(m_unsynced, {});
    for (const QString& path : paths) {
        try {
            SyncFileToDisk(path);
        } catch (const std::exception& e) {
            const QString prefix = path == KuponyPath() ? QStringLiteral("Błąd podcza zapisu listy kuponów: ")
                                   : path == KosztaPath() ? QStringLiteral("Błąd podczas zapisu kosztów: ")
                                                          : QStringLiteral("Błąd podczas zapisu statystyk: ");
            m_host->ReportError(prefix + FailureText(e));
        }
    }
}

void TKuponManager::AddKupon(TKupon k)
{
    m_model.InsertTop(k);
    AddKuponStats(m_model.At(0));
    SaveKupony();
    // The LP column is each row's position, so the rows are renumbered already.
}

void TKuponManager::EditKupon(TKupon k)
{
    const int row = m_host->SelectedKuponRow();
    if (row < 0 || row >= m_model.Count())
        return;
    TKupon& r = m_model.At(row);
    RemoveKuponStats(r);
    m_model.Replace(row, k);
    AddKuponStats(r);
    SaveKupony();
    m_host->RefreshSelected(row);
}
