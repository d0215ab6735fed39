// The statistics engine: counters, money totals and records, their two files
// and the texts of the statistics page.

#include <cstring>
#include <exception>

#include "AppGlobals.h"
#include "IniFile.h"
#include "KuponManagerU.h"
#include "SafeFile.h"

namespace {


// Reads blocks from the start of a file. Returns false when the file is
// missing. Blocks the file does not supply in full are zeroed, so that a
// short file never leaves another profile's figures behind; a short or failed
// read then throws. A short file was still read whole, so it may be saved.
bool ReadBlocks(const QString& path, const std::vector<std::pair<void*, size_t>>& blocks)
{
    QByteArray bytes;
    bool exists = false;
    try {
        exists = ReadFileIfExists(path, bytes);
    } catch (...) {
        for (const auto& b : blocks)
            std::memset(b.first, 0, b.second);
        throw;
    }
    if (!exists)
        return false;
    for (const auto& b : blocks)
        std::memset(b.first, 0, b.second);
    qsizetype at = 0;
    for (const auto& b : blocks) {
        const qsizetype size = static_cast<qsizetype>(b.second);
        if (bytes.size() - at < size)
            throw EFileError(QStringLiteral("Read beyond end of file"));
        std::memcpy(b.first, bytes.constData() + at, b.second);
        at += size;
    }
    return true;
}

void WriteBlocks(const QString& path, const std::vector<std::pair<const void*, size_t>>& blocks,
                 FileSync sync)
{
    QByteArray bytes;
    for (const auto& b : blocks)
        bytes.append(static_cast<const char*>(b.first), static_cast<qsizetype>(b.second));
    WriteFileAtomic(path, bytes, sync);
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
                                       {&StatMeczeMiesiac, sizeof StatMeczeMiesiac}},
                    m_sync);
        NoteWritten(StatystykiPath());
    } catch (const std::exception& e) {
        failed = true;
        m_host->ReportError(QStringLiteral("Błąd podczas zapisu statystyk: ") + FailureText(e));
    }
    try {
        WriteBlocks(KosztaPath(), {{&Koszta, sizeof Koszta}, {&KosztaMiesiac, sizeof KosztaMiesiac}},
                    m_sync);
        NoteWritten(KosztaPath());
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
    auto amount = [](int64_t raw) { return CurrToCurrencyStr(CurrOf(raw)); };

    // One column: the money block, then coupon and match counters.
    auto column = [&](const TKoszta& k, const TStatystyka& sk, const TStatystyka& sm, TStatsColumn& c) {
        auto put = [&c](TStatLabel label, const QString& text) { c[label] = text; };
        put(TStatLabel::Wydane, amount(k.Wydane));
        put(TStatLabel::Wygrana, amount(k.Wygrana));
        put(TStatLabel::Zysk, amount(k.Zysk));
        put(TStatLabel::Bilans, amount(k.Bilans));
        put(TStatLabel::Straty, amount(k.Straty));
        put(TStatLabel::MaxZysk, amount(k.MaxZysk));
        put(TStatLabel::MaxWygrana, amount(k.MaxWygrana));
        put(TStatLabel::MaxPrzegrana, amount(k.MaxPrzegrana));
        put(TStatLabel::Najdrozszy, amount(k.Najdrozszy));
        put(TStatLabel::Najtanszy, amount(k.Najtanszy));
        put(TStatLabel::Yield, k.Wydane > 0 ? CurrToPercentStr(Percent(k.Bilans, k.Wydane)) : QStringLiteral("0%"));
        c.bilansPositive = k.Bilans > 0;

        // The placed count is a sum of 32-bit counters: on corrupt ones it wraps.
        const int32_t nk = WrapAdd(WrapAdd(sk.Trafione, sk.Nietrafione), sk.Nierozstrzygniete);
        const int32_t nm = WrapAdd(WrapAdd(sm.Trafione, sm.Nietrafione), sm.Nierozstrzygniete);
        put(TStatLabel::TrafioneK, QString::number(sk.Trafione));
        put(TStatLabel::PostawioneK, QString::number(nk));
        put(TStatLabel::NierozstrzygnieteK, QString::number(sk.Nierozstrzygniete));
        put(TStatLabel::NietrafioneK, QString::number(sk.Nietrafione));
        put(TStatLabel::TrafioneM, QString::number(sm.Trafione));
        put(TStatLabel::PostawioneM, QString::number(nm));
        put(TStatLabel::NierozstrzygnieteM, QString::number(sm.Nierozstrzygniete));
        put(TStatLabel::NietrafioneM, QString::number(sm.Nietrafione));
        put(TStatLabel::TrafnoscK, nk > 0 ? CurrToPercentStr(Percent(sk.Trafione, nk)) : QStringLiteral("0%"));
        put(TStatLabel::TrafnoscM, nm > 0 ? CurrToPercentStr(Percent(sm.Trafione, nm)) : QStringLiteral("0%"));
    };
    column(Koszta, StatKupony, StatMecze, t.ogolne);
    column(KosztaMiesiac, StatKuponyMiesiac, StatMeczeMiesiac, t.miesiac);
    m_host->ShowStats(t);
}
