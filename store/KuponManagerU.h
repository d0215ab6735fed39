#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Currency.h"
#include "DateTime.h"
#include "SafeFile.h"

// ---- records: byte-exact with "kupony.dat" ----------------------------------

using TStatus = uint8_t;
enum : TStatus { stTrafiony = 0, stNierozstrzygniety = 1, stNietrafiony = 2 };

#pragma pack(push, 1)
struct TMecz
{
    uint8_t Mecz[81];     // text, capacity 80
    uint8_t Typ[11];      // text, capacity 10
    uint8_t Wynik[11];    // text, capacity 10
    uint8_t pad1[1];
    int64_t Kurs;         // Currency raw
    TStatus Status;
    uint8_t pad2[7];
};

struct TKupon
{
    double DataKuponu;            // TDateTime
    uint8_t Bukmacher[51];        // text, capacity 50
    uint8_t pad1[5];
    int64_t Stawka;               // Currency raw
    uint8_t Nazwa[81];            // text, capacity 80
    uint8_t pad2[7];
    int64_t Podatek;              // Currency raw, percent
    TStatus Status;
    uint8_t pad3[3];
    int32_t MeczeTrafione;
    int32_t MeczeNietrafione;
    int32_t MeczeNierozstrzygniete;
    int64_t Kurs;                 // Currency raw, accumulated odds
    int32_t IloscMeczy;
    uint8_t pad4[4];
    TMecz Mecze[12];
};
#pragma pack(pop)

static_assert(sizeof(TMecz) == 120, "TMecz is 120 bytes on disk");
static_assert(sizeof(TKupon) == 1640, "TKupon is 1640 bytes on disk");

// All-zero record, as every writer starts from.
TKupon EmptyKupon();
// The number of match entries that may be read: IloscMeczy cut to 0..12.
int UsedMecze(const TKupon& k);
// The coupon's counter of matches of a status; null for a byte that is no status.
int32_t* MeczeCounter(TKupon& k, TStatus status);
// A record as every writer leaves it: padding, the bytes after each text and
// the unused match entries zero, a text length cut to its capacity; every
// value, odd ones included, kept.
void CleanMecz(TMecz& m);
void CleanKupon(TKupon& k);

// Field access in program terms.
QString KuponBukmacher(const TKupon& k);
QString KuponNazwa(const TKupon& k);
QString MeczText(const TMecz& m);
QString MeczTyp(const TMecz& m);
QString MeczWynik(const TMecz& m);
inline Currency CurrOf(int64_t raw) { return Currency::FromRaw(raw); }

// ---- statistics ---------------------------------------------------------------

#pragma pack(push, 1)
struct TStatystyka
{
    int32_t Trafione = 0;
    int32_t Nietrafione = 0;
    int32_t Nierozstrzygniete = 0;
};

struct TKoszta
{
    int64_t Wydane = 0;
    int64_t Wygrana = 0;
    int64_t Zysk = 0;
    int64_t Straty = 0;
    int64_t Bilans = 0;
    int64_t MaxWygrana = 0;
    int64_t MaxZysk = 0;
    int64_t MaxPrzegrana = 0;
    int64_t Najdrozszy = 0;
    int64_t Najtanszy = 0;
};
#pragma pack(pop)

static_assert(sizeof(TStatystyka) == 12, "TStatystyka is 12 bytes on disk");
static_assert(sizeof(TKoszta) == 80, "TKoszta is 80 bytes on disk");

// The after-tax profit of a won coupon under a tax type (0: tax on the profit,
// any other value: tax on the winnings).
Currency ComputeProfit(uint8_t typPodatku, Currency stawka, Currency kurs, Currency podatek);

// The value labels of one column of the statistics page, in the order they
// are written.
enum class TStatLabel : uint8_t {
    Wydane, Wygrana, Zysk, Bilans, Straty, MaxZysk, MaxWygrana, MaxPrzegrana, Najdrozszy, Najtanszy, Yield,
    TrafioneK, PostawioneK, NierozstrzygnieteK, NietrafioneK,
    TrafioneM, PostawioneM, NierozstrzygnieteM, NietrafioneM,
    TrafnoscK, TrafnoscM,
    Count
};
constexpr int StatLabelCount = static_cast<int>(TStatLabel::Count);

// The texts of one column (all time or the statistics month) of the statistics page.
struct TStatsColumn
{
    std::array<QString, StatLabelCount> texts;
    bool bilansPositive = false;   // the balance green, else red
    QString& operator[](TStatLabel l) { return texts[static_cast<size_t>(l)]; }
    const QString& operator[](TStatLabel l) const { return texts[static_cast<size_t>(l)]; }
};

// The texts and colours of the statistics page, as ShowStats writes them.
struct TStatsTexts
{
    TStatsColumn ogolne;    // all time
    TStatsColumn miesiac;   // the statistics month
};

// ---- what the store needs of the main window -------------------------------

class IKuponHost
{
public:
    virtual ~IKuponHost() = default;
    // Reads the current profile's settings; sets the statistics month.
    virtual void LoadProfileSettings(TDateTime& miesiac) = 0;
    // Writes the current profile's settings with the given statistics month.
    virtual void SaveProfileSettings(TDateTime miesiac) = 0;
    // The profile's tax type, for ComputeProfit.
    virtual uint8_t TypPodatku() const = 0;
    // Writes the statistics page.
    virtual void ShowStats(const TStatsTexts& texts) = 0;
    // Position of the first selected coupon row, -1 when none.
    virtual int SelectedKuponRow() const = 0;
    // Fills the match list with these matches (ShowMecze).
    virtual void ShowMeczeRows(const TKupon& kupon) = 0;
    // Runs the coupon list's selection handler for the row, as if just selected.
    virtual void RefreshSelected(int row) = 0;
    // A message box "Błąd" with the information icon.
    virtual void ReportError(const QString& text) = 0;
};

// ---- the coupons of the current profile, newest first ---------------------------

// The coupon list's model: column 0 "LP", 1 "Data", 2 "Bukmacher", 3 "Stawka", 4 "Nazwa".
class TKuponyModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // data() of this role: the row's coupon status byte as int.
    enum { StatusRole = Qt::UserRole + 1 };

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int Count() const { return static_cast<int>(m_rows.size()); }
    TKupon& At(int row) { return *m_rows[row]; }
    const TKupon& At(int row) const { return *m_rows[row]; }

    // Records enter clean (CleanKupon) and are stored as they stand.
    void Clear();
    void Append(const TKupon& k);               // at the bottom (loading)
    void InsertTop(const TKupon& k);            // at position 0 (adding)
    void Replace(int row, const TKupon& k);     // overwrites the row's record
    void RemoveAt(int row);                     // releases the record
    // Takes `count` rows from `first` out of the list in one step and hands
    // their records over; the rows below are not renumbered (see Renumber).
    std::vector<std::unique_ptr<TKupon>> TakeRows(int first, int count);
    void Renumber(int fromRow);                 // LP of the rows from fromRow changed
    void RowChanged(int row);                   // its texts changed
    void BeginBulk();                           // suspend signals for a reload
    void EndBulk();

private:
    std::vector<std::unique_ptr<TKupon>> m_rows;
    int m_bulk = 0;
};

class TKuponManager
{
public:
    explicit TKuponManager(IKuponHost* host);   // Create: LoadProfileSettings, LoadKupony, LoadStats

    // coupons (kupony.dat)
    void LoadKupony();
    void ShowMecze();
    void SaveKupony();
    void AddKupon(TKupon k);
    void EditKupon(TKupon k);
    TKuponyModel* Model() { return &m_model; }
    const TKuponyModel* Model() const { return &m_model; }

    // statistics (statystyki.dat, koszta.dat)
    void AddKuponStats(TKupon k);
    void RemoveKuponStats(TKupon k);
    void SaveStats();
    void LoadStats();
    void ResetRekordow();
    void ResetStatystyki();
    void ResetKoszta();
    void ShowStats();
    // Between these, SaveStats still writes both files every time but leaves
    // the labels to the end (or to a failed save, whose message the user sees):
    // nothing is painted in between. Nested pairs.
    void BeginStatsBatch();
    void EndStatsBatch();

    // Every save reaches the disk before the store goes on (Synced). A long
    // step switches to Unsynced for its many saves and ends with SyncToDisk,
    // which forces what it wrote to the disk once.
    void SetFileSync(FileSync sync);
    void SyncToDisk();

    TStatystyka StatKupony, StatMecze, StatKuponyMiesiac, StatMeczeMiesiac;
    TKoszta Koszta, KosztaMiesiac;
    TDateTime Miesiac = 0;

    // The current profile's three files.
    static QString KuponyPath();
    static QString StatystykiPath();
    static QString KosztaPath();

private:
    bool InMonth(TDateTime data) const;
    void AddTo(TStatystyka& kupony, TStatystyka& mecze, TKoszta& koszta, const TKupon& k, Currency z);
    void TakeFrom(TStatystyka& kupony, TStatystyka& mecze, TKoszta& koszta, const TKupon& k, Currency z);

    void NoteWritten(const QString& path);

    IKuponHost* m_host;
    FileSync m_sync = FileSync::Synced;
    QStringList m_unsynced;   // saved Unsynced since the last SyncToDisk
    TKuponyModel m_model;
    int m_statsBatch = 0;
    bool m_statsShowPending = false;
};

// The one coupon store.
extern TKuponManager* KuponManager;
