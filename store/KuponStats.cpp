// The statistics engine: counters, money totals and records, their two files
// and the texts of the statistics page.

#include <QFile>
#include <cstring>
#include <exception>

#include "AppGlobals.h"
#include "IniFile.h"
#include "KuponManagerU.h"
#include "SafeFile.h"

namespace {

QString FailureText(const std::exception& e)
{
    if (auto f = dynamic_cast<const EFileError*>(&e))
        return f->Message();
    return QString::fromUtf8(e.what());
}

// Reads up to `size` bytes of blocks from a file. Returns false when the file
// is missing. Blocks the file does not supply in full are zeroed, so that a
// short file never leaves another profile's figures behind; a short or failed
// read then throws.
bool ReadBlocks(const QString& path, const std::vector<std::pair<void*, size_t>>& blocks)
{
    QFile f(path);
    if (!f.exists())
        return false;
    for (const auto& b : blocks)
        std::memset(b.first, 0, b.second);
    if (!f.open(QIODevice::ReadOnly))
        throw EFileError(f.errorString());
    for (const auto& b : blocks) {
        QByteArray bytes = f.read(static_cast<qint64>(b.second));
        if (bytes.size() != static_cast<qsizetype>(b.second))
            throw EFileError(f.error() != QFileDevice::NoError ? f.errorString()
                                                             : QStringLiteral("Read beyond end of file"));
        std::memcpy(b.first, bytes.constData(), b.second);
    }
    return true;
}

void WriteBlocks(const QString& path, const std::vector<std::pair<const void*, size_t>>& blocks)
{
    QByteArray bytes;
    for (const auto& b : blocks)
        bytes.append(static_cast<const char*>(b.first), static_cast<qsizetype>(b.second));
    WriteFileAtomic(path, bytes, FileSync::Unsynced);
}

void ZeroRecords(TKoszta& k)
{
    k.MaxWygrana = k.MaxZysk = k.MaxPrzegrana = k.Najdrozszy = k.Najtanszy = 0;
}

// A percentage num ÷ den × 100 to four decimals, in one rounding; figures
// from a corrupt file wrap rather than overflow.
Currency Percent(long double num, long double den)
{
    return Currency::WrapScaled(num * 1000000.0L / den);
}

} // namespace

// ---- the profit rule -------------------------------------------------------------------

Currency ComputeProfit(uint8_t typPodatku, Currency stawka, Currency kurs, Currency podatek)
{
    // Podatek is in percent: Podatek ÷ 100 × x in the scaled domain is p.raw × x / 10^6.
    // Stored coupons can hold any amounts: results beyond the range wrap.
    if (typPodatku == 0) {
        const Currency t = Currency::WrapScaled(MulScaled(stawka, kurs) - stawka.Scaled());
        return Currency::WrapScaled(t.Scaled() - podatek.Scaled() * t.Scaled() / 1000000.0L);
    }
    const Currency g = Currency::WrapScaled(MulScaled(stawka, kurs));
    return Currency::WrapScaled((g.Scaled() - stawka.Scaled()) - podatek.Scaled() * g.Scaled() / 1000000.0L);
}

QString TStatsTexts::text(const QString& label) const
{
    for (const auto& l : labels)
        if (l.first == label)
            return l.second;
    return QString();
}

// ---- adding and taking out ---------------------------------------------------------------

bool TKuponManager::InMonth(TDateTime data) const
{
    return Miesiac <= data && data < IncMonth(Miesiac, 1);
}

void TKuponManager::AddTo(TStatystyka& kupony, TStatystyka& mecze, TKoszta& koszta, const TKupon& k,
                          Currency z)
{
    const Currency stawka = CurrOf(k.Stawka);
    const long double wygrana = MulScaled(stawka, CurrOf(k.Kurs));
    // Counters and amounts of a corrupt file wrap instead of overflowing.
    koszta.Wydane = WrapAdd(koszta.Wydane, k.Stawka);
    switch (k.Status) {
    case stTrafiony:
        kupony.Trafione = WrapAdd(kupony.Trafione, 1);
        koszta.Zysk = WrapAdd(koszta.Zysk, z.raw);
        koszta.Wygrana = Currency::WrapScaled(static_cast<long double>(koszta.Wygrana) + wygrana).raw;
        break;
    case stNierozstrzygniety:
        kupony.Nierozstrzygniete = WrapAdd(kupony.Nierozstrzygniete, 1);
        break;
    case stNietrafiony:
        kupony.Nietrafione = WrapAdd(kupony.Nietrafione, 1);
        koszta.Straty = WrapAdd(koszta.Straty, k.Stawka);
        break;
    default:
        break;
    }
    koszta.Bilans = WrapSub(koszta.Zysk, koszta.Straty);
    mecze.Trafione = WrapAdd(mecze.Trafione, k.MeczeTrafione);
    mecze.Nierozstrzygniete = WrapAdd(mecze.Nierozstrzygniete, k.MeczeNierozstrzygniete);
    mecze.Nietrafione = WrapAdd(mecze.Nietrafione, k.MeczeNietrafione);

    // Records move only on a strictly better value.
    if (k.Status == stTrafiony) {
        if (z.raw > koszta.MaxZysk)
            koszta.MaxZysk = z.raw;
        if (wygrana > static_cast<long double>(koszta.MaxWygrana))
            koszta.MaxWygrana = Currency::WrapScaled(wygrana).raw;
    }
    if (k.Status == stNietrafiony && k.Stawka > koszta.MaxPrzegrana)
        koszta.MaxPrzegrana = k.Stawka;
    if (k.Stawka > koszta.Najdrozszy)
        koszta.Najdrozszy = k.Stawka;
    if (koszta.Najtanszy == 0 || k.Stawka < koszta.Najtanszy)
        koszta.Najtanszy = k.Stawka;
}

void TKuponManager::TakeFrom(TStatystyka& kupony, TStatystyka& mecze, TKoszta& koszta, const TKupon& k,
                             Currency z)
{
    const long double wygrana = MulScaled(CurrOf(k.Stawka), CurrOf(k.Kurs));
    koszta.Wydane = WrapSub(koszta.Wydane, k.Stawka);
    switch (k.Status) {
    case stTrafiony:
        kupony.Trafione = WrapSub(kupony.Trafione, 1);
        koszta.Zysk = WrapSub(koszta.Zysk, z.raw);
        koszta.Wygrana = Currency::WrapScaled(static_cast<long double>(koszta.Wygrana) - wygrana).raw;
        break;
    case stNierozstrzygniety:
        kupony.Nierozstrzygniete = WrapSub(kupony.Nierozstrzygniete, 1);
        break;
    case stNietrafiony:
        kupony.Nietrafione = WrapSub(kupony.Nietrafione, 1);
        koszta.Straty = WrapSub(koszta.Straty, k.Stawka);
        break;
    default:
        break;
    }
    koszta.Bilans = WrapSub(koszta.Zysk, koszta.Straty);
    mecze.Trafione = WrapSub(mecze.Trafione, k.MeczeTrafione);
    mecze.Nierozstrzygniete = WrapSub(mecze.Nierozstrzygniete, k.MeczeNierozstrzygniete);
    mecze.Nietrafione = WrapSub(mecze.Nietrafione, k.MeczeNietrafione);
}

void TKuponManager::AddKuponStats(TKupon k)
{
    const Currency z = ComputeProfit(m_host->TypPodatku(), CurrOf(k.Stawka), CurrOf(k.Kurs), CurrOf(k.Podatek));
    AddTo(StatKupony, StatMecze, Koszta, k, z);
    if (InMonth(k.DataKuponu))
        AddTo(StatKuponyMiesiac, StatMeczeMiesiac, KosztaMiesiac, k, z);
    SaveStats();
}

void TKuponManager::RemoveKuponStats(TKupon k)
{
    const Currency z = ComputeProfit(m_host->TypPodatku(), CurrOf(k.Stawka), CurrOf(k.Kurs), CurrOf(k.Podatek));
    TakeFrom(StatKupony, StatMecze, Koszta, k, z);
    if (InMonth(k.DataKuponu))
        TakeFrom(StatKuponyMiesiac, StatMeczeMiesiac, KosztaMiesiac, k, z);
    SaveStats();
}

// ---- the two files -----------------------------------------------------------------------

void TKuponManager::SaveStats()
{
    bool failed = false;
    try {
        WriteBlocks(StatystykiPath(), {{&StatKupony, sizeof StatKupony},
                                       {&StatMecze, sizeof StatMecze},
                                       {&StatKuponyMiesiac, sizeof StatKuponyMiesiac},
                                       {&StatMeczeMiesiac, sizeof StatMeczeMiesiac}});
    } catch (const std::exception& e) {
        failed = true;
        m_host->ReportError(QStringLiteral("Błąd podczas zapisu statystyk: ") + FailureText(e));
    }
    try {
        WriteBlocks(KosztaPath(), {{&Koszta, sizeof Koszta}, {&KosztaMiesiac, sizeof KosztaMiesiac}});
    } catch (const std::exception& e) {
        failed = true;
        m_host->ReportError(QStringLiteral("Błąd podczas zapisu kosztów: ") + FailureText(e));
    }
    if (m_statsBatch > 0 && !failed) {
        m_statsShowPending = true;
        return;
    }
    m_statsShowPending = false;
    ShowStats();
}

void TKuponManager::BeginStatsBatch()
{
    ++m_statsBatch;
}

void TKuponManager::EndStatsBatch()
{
    if (m_statsBatch > 0 && --m_statsBatch == 0 && m_statsShowPending) {
        m_statsShowPending = false;
        ShowStats();
    }
}

void TKuponManager::LoadStats()
{
    try {
        if (!ReadBlocks(StatystykiPath(), {{&StatKupony, sizeof StatKupony},
                                           {&StatMecze, sizeof StatMecze},
                                           {&StatKuponyMiesiac, sizeof StatKuponyMiesiac},
                                           {&StatMeczeMiesiac, sizeof StatMeczeMiesiac}}))
            ResetStatystyki();
    } catch (const std::exception& e) {
        m_host->ReportError(QStringLiteral("Błąd podczas odczytu statystyk: ") + FailureText(e));
    }
    try {
        if (!ReadBlocks(KosztaPath(), {{&Koszta, sizeof Koszta}, {&KosztaMiesiac, sizeof KosztaMiesiac}}))
            ResetKoszta();
    } catch (const std::exception& e) {
        m_host->ReportError(QStringLiteral("Błąd podczas odczytu kosztów: ") + FailureText(e));
    }

    if (Date() >= IncMonth(Miesiac, 1)) {
        StatKuponyMiesiac = TStatystyka();
        StatMeczeMiesiac = TStatystyka();
        KosztaMiesiac = TKoszta();
        TDateTime first = 0;
        if (TryStrToDate(FormatDateTime(QStringLiteral("yyyy-mm-01"), Date()), first))
            Miesiac = first;
        m_host->SaveProfileSettings(Miesiac);
        SaveStats();
    }
    ShowStats();
}

void TKuponManager::ResetRekordow()
{
    ZeroRecords(Koszta);
    ZeroRecords(KosztaMiesiac);
    SaveStats();
}

void TKuponManager::ResetStatystyki()
{
    StatKupony = StatMecze = StatKuponyMiesiac = StatMeczeMiesiac = TStatystyka();
}

void TKuponManager::ResetKoszta()
{
    Koszta = KosztaMiesiac = TKoszta();
}

// ---- the statistics page -------------------------------------------------------------------

void TKuponManager::ShowStats()
{
    TStatsTexts t;
    t.labels.reserve(42);
    auto put = [&t](const QString& name, const QString& text) { t.labels.emplace_back(name, text); };
    auto amount = [](int64_t raw) { return CurrToCurrencyStr(CurrOf(raw)); };

    // One column: the money block, then coupon and match counters. m is "" for
    // all time and "M" for the month; the counter labels put it in front.
    auto column = [&](const TKoszta& k, const TStatystyka& sk, const TStatystyka& sm, bool month) {
        const QString s = month ? QStringLiteral("M") : QString();   // suffix of the money labels
        const QString p = month ? QStringLiteral("lblM") : QStringLiteral("lbl");
        put("lblWydane" + s, amount(k.Wydane));
        put("lblWygrana" + s, amount(k.Wygrana));
        put("lblZysk" + s, amount(k.Zysk));
        put("lblBilans" + s, amount(k.Bilans));
        put("lblStraty" + s, amount(k.Straty));
        put("lblMaxZysk" + s, amount(k.MaxZysk));
        put("lblMaxWygrana" + s, amount(k.MaxWygrana));
        put("lblMaxPrzegrana" + s, amount(k.MaxPrzegrana));
        put("lblNajdrozszy" + s, amount(k.Najdrozszy));
        put("lblNajtanszy" + s, amount(k.Najtanszy));
        put("lblYield" + s, k.Wydane > 0 ? CurrToPercentStr(Percent(k.Bilans, k.Wydane)) : QStringLiteral("0%"));
        (month ? t.bilansMPositive : t.bilansPositive) = k.Bilans > 0;

        // Sums in 64 bits: counters that ran far apart cannot wrap the total.
        const qint64 nk = qint64(sk.Trafione) + sk.Nietrafione + sk.Nierozstrzygniete;
        const qint64 nm = qint64(sm.Trafione) + sm.Nietrafione + sm.Nierozstrzygniete;
        put(p + "TrafioneK", QString::number(sk.Trafione));
        put(p + "PostawioneK", QString::number(nk));
        put(p + "NierozstrzygnieteK", QString::number(sk.Nierozstrzygniete));
        put(p + "NietrafioneK", QString::number(sk.Nietrafione));
        put(p + "TrafioneM", QString::number(sm.Trafione));
        put(p + "PostawioneM", QString::number(nm));
        put(p + "NierozstrzygnieteM", QString::number(sm.Nierozstrzygniete));
        put(p + "NietrafioneM", QString::number(sm.Nietrafione));
        put(p + "TrafnoscK", nk > 0 ? CurrToPercentStr(Percent(sk.Trafione, nk)) : QStringLiteral("0%"));
        put(p + "TrafnoscM", nm > 0 ? CurrToPercentStr(Percent(sm.Trafione, nm)) : QStringLiteral("0%"));
    };
    column(Koszta, StatKupony, StatMecze, false);
    column(KosztaMiesiac, StatKuponyMiesiac, StatMeczeMiesiac, true);
    m_host->ShowStats(t);
}
