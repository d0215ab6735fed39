// The statistics engine: the profit rule, the blocks, the month, the two files
// and the texts of the statistics page.

#include <QByteArray>
#include <cstring>

#include "Win1250.h"
#include "test_store_host.h"

namespace {

Currency C(const char* text)
{
    // Test values are written with a dot; four decimals at most.
    const QString s = QString::fromLatin1(text);
    const int dot = s.indexOf('.');
    const QString whole = dot < 0 ? s : s.left(dot);
    QString frac = dot < 0 ? QString() : s.mid(dot + 1);
    frac = (frac + "0000").left(4);
    const bool neg = whole.startsWith('-');
    const int64_t units = whole.toLongLong();
    const int64_t raw = units * 10000 + (neg ? -1 : 1) * frac.toLongLong();
    return Currency::FromRaw(raw);
}

TKupon Kupon(TStatus status, const char* stawka, const char* kurs, const char* podatek, TDateTime date,
             int trafione = 0, int nietrafione = 0, int nierozstrzygniete = 0)
{
    TKupon k = EmptyKupon();
    k.Status = status;
    k.Stawka = C(stawka).raw;
    k.Kurs = C(kurs).raw;
    k.Podatek = C(podatek).raw;
    k.DataKuponu = date;
    k.MeczeTrafione = trafione;
    k.MeczeNietrafione = nietrafione;
    k.MeczeNierozstrzygniete = nierozstrzygniete;
    k.IloscMeczy = trafione + nietrafione + nierozstrzygniete;
    return k;
}

int32_t Get32(const QByteArray& b, int off)
{
    int32_t v;
    std::memcpy(&v, b.constData() + off, 4);
    return v;
}
int64_t Get64(const QByteArray& b, int off)
{
    int64_t v;
    std::memcpy(&v, b.constData() + off, 8);
    return v;
}
QByteArray Le32(std::initializer_list<int32_t> values)
{
    QByteArray b;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i)
            b.append(char(uint32_t(v) >> (8 * i) & 0xFF));
    return b;
}
QByteArray Le64(std::initializer_list<int64_t> values)
{
    QByteArray b;
    for (int64_t v : values)
        for (int i = 0; i < 8; ++i)
            b.append(char(uint64_t(v) >> (8 * i) & 0xFF));
    return b;
}

QString U(const char* s) { return QString::fromUtf8(s); }

} // namespace

// ---- the profit rule ---------------------------------------------------------------------

TEST(ComputeProfit, WorkedExamplesUnderBothTaxTypes)
{
    struct Case { const char* stawka; const char* kurs; const char* podatek; const char* typ0; const char* typ1; };
    const Case cases[] = {
        {"10", "2.5", "10", "13.5", "12.5"},
        {"3.33", "1.57", "12", "1.6703", "1.2707"},
        {"10", "1.85", "12", "7.48", "6.28"},
        {"2", "0.9", "19", "-0.162", "-0.542"},
        {"1.0001", "1.5", "0", "0.5", "0.5001"},   // a tie: the two types round at different points
        // Stawka × Kurs = 1.50045. Type 0: t = 0.50015 rounds to 0.5002 (even), then
        // 0.5002 − 0.05002 = 0.45018 → 0.4502 (one rounding only would give 0.450135 → 0.4501).
        // Type 1: g = 1.50045 rounds to 1.5004 (even), then 0.5001 − 0.15004 = 0.35006 → 0.3501.
        {"1.0003", "1.5", "10", "0.4502", "0.3501"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComputeProfit(0, C(c.stawka), C(c.kurs), C(c.podatek)).raw, C(c.typ0).raw) << c.stawka << " " << c.kurs;
        EXPECT_EQ(ComputeProfit(1, C(c.stawka), C(c.kurs), C(c.podatek)).raw, C(c.typ1).raw) << c.stawka << " " << c.kurs;
        EXPECT_EQ(ComputeProfit(7, C(c.stawka), C(c.kurs), C(c.podatek)).raw, C(c.typ1).raw) << "any other type";
    }
}

// The coupon's match counter of each status, as the editor, the import and the
// coupon page count matches; a stray byte has none.
TEST(MeczeCounter, EachStatusHasItsOwnCounter)
{
    TKupon k = EmptyKupon();
    EXPECT_EQ(MeczeCounter(k, stTrafiony), &k.MeczeTrafione);
    EXPECT_EQ(MeczeCounter(k, stNierozstrzygniety), &k.MeczeNierozstrzygniete);
    EXPECT_EQ(MeczeCounter(k, stNietrafiony), &k.MeczeNietrafione);
    EXPECT_EQ(MeczeCounter(k, TStatus(3)), nullptr);
    EXPECT_EQ(MeczeCounter(k, TStatus(255)), nullptr);
}

// ---- the blocks ------------------------------------------------------------------------

using Stats = StoreTest;

struct Expect
{
    int trafione, nietrafione, nierozstrzygniete;
    const char *wydane, *wygrana, *zysk, *straty, *bilans, *maxWygrana, *maxZysk, *maxPrzegrana, *najdrozszy,
        *najtanszy;
    const char *yield, *trafnosc;
};

void CheckBlock(const TStatystyka& s, const TKoszta& k, const Expect& e, const char* where)
{
    SCOPED_TRACE(where);
    EXPECT_EQ(s.Trafione, e.trafione);
    EXPECT_EQ(s.Nietrafione, e.nietrafione);
    EXPECT_EQ(s.Nierozstrzygniete, e.nierozstrzygniete);
    EXPECT_EQ(k.Wydane, C(e.wydane).raw);
    EXPECT_EQ(k.Wygrana, C(e.wygrana).raw);
    EXPECT_EQ(k.Zysk, C(e.zysk).raw);
    EXPECT_EQ(k.Straty, C(e.straty).raw);
    EXPECT_EQ(k.Bilans, C(e.bilans).raw);
    EXPECT_EQ(k.MaxWygrana, C(e.maxWygrana).raw);
    EXPECT_EQ(k.MaxZysk, C(e.maxZysk).raw);
    EXPECT_EQ(k.MaxPrzegrana, C(e.maxPrzegrana).raw);
    EXPECT_EQ(k.Najdrozszy, C(e.najdrozszy).raw);
    EXPECT_EQ(k.Najtanszy, C(e.najtanszy).raw);
}

TEST_F(Stats, RunningExampleInBothBlocksWithThePageTexts)
{
    for (uint8_t typ : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(typ);
        QFile::remove(ProfilePath() + "statystyki.dat");
        QFile::remove(ProfilePath() + "koszta.dat");
        host.typ = typ;
        TKuponManager store(&host);
        const bool t0 = typ == 0;
        const TDateTime inMonth = Day(2024, 3, 10);
        store.AddKuponStats(Kupon(stTrafiony, "10", "2.5", "10", inMonth, 2));
        const Expect won = {1, 0, 0, "10", "25", t0 ? "13.5" : "12.5", "0", t0 ? "13.5" : "12.5", "25",
                            t0 ? "13.5" : "12.5", "0", "10", "10", t0 ? "135,00%" : "125,00%", "100,00%"};
        store.AddKuponStats(Kupon(stNietrafiony, "4", "3", "10", inMonth, 0, 1));
        const Expect lost = {1, 1, 0, "14", "25", t0 ? "13.5" : "12.5", "4", t0 ? "9.5" : "8.5", "25",
                             t0 ? "13.5" : "12.5", "4", "10", "4", t0 ? "67,86%" : "60,71%", "50,00%"};
        const TStatsTexts afterLost = host.last;
        store.AddKuponStats(Kupon(stNierozstrzygniety, "20", "1.5", "0", inMonth, 0, 0, 1));
        const Expect open = {1, 1, 1, "34", "25", t0 ? "13.5" : "12.5", "4", t0 ? "9.5" : "8.5", "25",
                             t0 ? "13.5" : "12.5", "4", "20", "4", t0 ? "27,94%" : "25,00%", "33,33%"};
        (void)won;
        (void)lost;
        CheckBlock(store.StatKupony, store.Koszta, open, "all time");
        CheckBlock(store.StatKuponyMiesiac, store.KosztaMiesiac, open, "month");
        EXPECT_EQ(store.StatMecze.Trafione, 2);
        EXPECT_EQ(store.StatMecze.Nietrafione, 1);
        EXPECT_EQ(store.StatMecze.Nierozstrzygniete, 1);
        EXPECT_EQ(store.StatMeczeMiesiac.Trafione, 2);

        const TStatsTexts& t = host.last;
        for (bool month : {false, true}) {
            const TStatsColumn& c = month ? t.miesiac : t.ogolne;
            const TStatsColumn& cl = month ? afterLost.miesiac : afterLost.ogolne;
            EXPECT_EQ(c[TStatLabel::Yield], QString::fromLatin1(open.yield));
            EXPECT_EQ(c[TStatLabel::TrafnoscK], "33,33%");
            EXPECT_EQ(c[TStatLabel::PostawioneK], "3");
            EXPECT_EQ(c[TStatLabel::TrafnoscM], "50,00%");   // 2 of 4 matches
            EXPECT_EQ(c[TStatLabel::Wydane], U("34,00 zł"));
            EXPECT_EQ(c[TStatLabel::Wygrana], U("25,00 zł"));
            EXPECT_EQ(c[TStatLabel::Bilans], t0 ? U("9,50 zł") : U("8,50 zł"));
            EXPECT_EQ(c[TStatLabel::Najdrozszy], U("20,00 zł"));
            EXPECT_EQ(cl[TStatLabel::Yield], QString::fromLatin1(lost.yield));
            EXPECT_EQ(cl[TStatLabel::TrafnoscK], "50,00%");
        }
        EXPECT_TRUE(t.ogolne.bilansPositive);
        EXPECT_TRUE(t.miesiac.bilansPositive);
    }
}

TEST_F(Stats, FirstWonCouponTexts)
{
    TKuponManager store(&host);
    store.AddKuponStats(Kupon(stTrafiony, "10", "2.5", "10", Day(2024, 3, 10), 2));
    const TStatsTexts& t = host.last;
    for (bool month : {false, true}) {
        const TStatsColumn& c = month ? t.miesiac : t.ogolne;
        EXPECT_EQ(c[TStatLabel::Wydane], U("10,00 zł"));
        EXPECT_EQ(c[TStatLabel::Wygrana], U("25,00 zł"));
        EXPECT_EQ(c[TStatLabel::Zysk], U("13,50 zł"));
        EXPECT_EQ(c[TStatLabel::Yield], "135,00%");
        EXPECT_EQ(c[TStatLabel::PostawioneK], "1");
        EXPECT_EQ(c[TStatLabel::TrafioneK], "1");
        EXPECT_EQ(c[TStatLabel::TrafnoscK], "100,00%");
    }
}

TEST_F(Stats, RemovalUndoesAnAddition)
{
    TKuponManager store(&host);
    const TKupon a = Kupon(stTrafiony, "3.33", "1.57", "12", Day(2024, 3, 5), 1, 1, 1);
    const TKupon b = Kupon(stNietrafiony, "7", "2", "0", Day(2024, 3, 6), 0, 2);
    store.AddKuponStats(a);
    store.AddKuponStats(b);
    store.RemoveKuponStats(a);
    store.RemoveKuponStats(b);
    const Expect zero = {0, 0, 0, "0", "0", "0", "0", "0", "5.2281", "1.6703", "7", "7", "3.33", "0,00%", "0%"};
    CheckBlock(store.StatKupony, store.Koszta, zero, "all time");   // records stay
    CheckBlock(store.StatKuponyMiesiac, store.KosztaMiesiac, zero, "month");
    EXPECT_EQ(store.StatMecze.Trafione, 0);
    EXPECT_EQ(store.StatMecze.Nietrafione, 0);
    EXPECT_EQ(host.last.ogolne[TStatLabel::Yield], "0%");
    EXPECT_EQ(host.last.ogolne[TStatLabel::TrafnoscK], "0%");
    EXPECT_FALSE(host.last.ogolne.bilansPositive);   // 0 is red
}

TEST_F(Stats, WygranaIsOneRoundingOfTotalPlusProduct)
{
    struct Case { int64_t start; int64_t afterAdd; int64_t afterRemove; };
    for (const Case c : {Case{1, 5002, 2}, Case{0, 5000, 0}}) {
        TKuponManager store(&host);
        store.Koszta.Wygrana = c.start;
        const TKupon k = Kupon(stTrafiony, "0.5", "1.0001", "0", Day(2024, 1, 1));
        store.AddKuponStats(k);
        EXPECT_EQ(store.Koszta.Wygrana, c.afterAdd) << c.start;
        store.RemoveKuponStats(k);
        EXPECT_EQ(store.Koszta.Wygrana, c.afterRemove) << c.start;
    }
}

// Corrupt files: counters near 2^31 and amounts near 2^63 wrap as two's
// complement. The amounts are chosen so that every product is exact.
TEST_F(Stats, SumsOverCorruptRecordsWrap)
{
    constexpr int64_t k62 = int64_t(1) << 62;
    for (uint8_t typ : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(typ);
        host.typ = typ;
        TKuponManager store(&host);
        store.StatKupony.Trafione = INT32_MAX;
        store.StatKupony.Nietrafione = INT32_MIN;
        store.StatMecze.Trafione = INT32_MAX - 1;
        store.StatMecze.Nierozstrzygniete = INT32_MIN + 1;
        TKupon won = Kupon(stTrafiony, "0", "3", "0", Day(2024, 1, 10), 5);
        won.Stawka = k62;   // won: Stawka x Kurs = 3 x 2^62
        store.AddKuponStats(won);
        EXPECT_EQ(store.StatKupony.Trafione, INT32_MIN);
        EXPECT_EQ(store.StatMecze.Trafione, INT32_MIN + 3);
        EXPECT_EQ(store.Koszta.Wydane, k62);
        EXPECT_EQ(store.Koszta.Wygrana, -k62);
        EXPECT_EQ(store.Koszta.MaxWygrana, -k62);
        // Type 0: 3 x 2^62 - 2^62 = 2^63; type 1: -2^62 - 2^62 = -2^63.
        EXPECT_EQ(store.Koszta.Zysk, INT64_MIN);
        EXPECT_EQ(store.Koszta.Bilans, INT64_MIN);
        EXPECT_EQ(store.Koszta.MaxZysk, 0);
        EXPECT_EQ(host.last.ogolne[TStatLabel::Yield], U("-200,00%"));

        store.AddKuponStats(won);
        EXPECT_EQ(store.Koszta.Wydane, INT64_MIN);
        EXPECT_EQ(store.Koszta.Wygrana, INT64_MIN);
        EXPECT_EQ(store.Koszta.Zysk, 0);
        EXPECT_EQ(store.StatKupony.Trafione, INT32_MIN + 1);

        TKupon lost = Kupon(stNietrafiony, "0", "1", "0", Day(2024, 1, 10), 0, 0, 2);
        lost.Stawka = INT64_MAX;
        store.AddKuponStats(lost);
        EXPECT_EQ(store.Koszta.Wydane, -1);
        EXPECT_EQ(store.Koszta.Straty, INT64_MAX);
        EXPECT_EQ(store.Koszta.Bilans, INT64_MIN + 1);
        EXPECT_EQ(store.StatKupony.Nietrafione, INT32_MIN + 1);
        EXPECT_EQ(store.StatMecze.Nierozstrzygniete, INT32_MIN + 3);

        // Taking them out again wraps back to where the blocks started.
        store.RemoveKuponStats(lost);
        store.RemoveKuponStats(won);
        store.RemoveKuponStats(won);
        EXPECT_EQ(store.StatKupony.Trafione, INT32_MAX);
        EXPECT_EQ(store.StatKupony.Nietrafione, INT32_MIN);
        EXPECT_EQ(store.StatMecze.Trafione, INT32_MAX - 1);
        EXPECT_EQ(store.StatMecze.Nierozstrzygniete, INT32_MIN + 1);
        EXPECT_EQ(store.Koszta.Wydane, 0);
        EXPECT_EQ(store.Koszta.Wygrana, 0);
        EXPECT_EQ(store.Koszta.Zysk, 0);
        EXPECT_EQ(store.Koszta.Straty, 0);
        EXPECT_EQ(store.Koszta.Bilans, 0);
        // The month block took nothing: the coupons lie outside it.
        EXPECT_EQ(store.KosztaMiesiac.Wydane, 0);
    }
}

TEST_F(Stats, PlacedCountsOfCorruptCountersWrapAsTheCountersDo)
{
    // The placed count is the sum of three 32-bit counters, shown as it wraps;
    // a hit rate over a count that is not positive reads 0%.
    ASSERT_TRUE(WriteFile("statystyki.dat", Le32({INT32_MAX, 1, 0, 2000000000, 2000000000, 1,
                                                  1, 1, 0, 0, 0, 0})));
    TKuponManager store(&host);
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(host.last.ogolne[TStatLabel::PostawioneK], "-2147483648");
    EXPECT_EQ(host.last.ogolne[TStatLabel::TrafnoscK], "0%");
    EXPECT_EQ(host.last.ogolne[TStatLabel::PostawioneM], "-294967295");
    EXPECT_EQ(host.last.ogolne[TStatLabel::TrafnoscM], "0%");
    EXPECT_EQ(host.last.miesiac[TStatLabel::PostawioneK], "2");
    EXPECT_EQ(host.last.miesiac[TStatLabel::TrafnoscK], "50,00%");
}

TEST_F(Stats, PageOfCorruptAmountsShowsWrappedFigures)
{
    // A loaded koszta.dat with a balance the yield cannot hold: 10^6 x
    // (2^50 + 1) ten-thousandths of a percent, wrapped modulo 2^64.
    ASSERT_TRUE(WriteFile("koszta.dat", Le64({1, 0, 0, 0, (int64_t(1) << 50) + 1, 0, 0, 0, 0, 0,
                                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
    TKuponManager store(&host);
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(host.last.ogolne[TStatLabel::Yield], U("64851834634235,14%"));
    EXPECT_EQ(host.last.miesiac[TStatLabel::Yield], U("0%"));
}

TEST(ComputeProfit, ResultsBeyondTheRangeWrap)
{
    constexpr int64_t k62 = int64_t(1) << 62;
    const struct { uint8_t typ; int64_t stawka, kurs, podatek, profit; } cases[] = {
        {0, k62, 30000, 0, INT64_MIN},           // t = 2^63
        {1, k62, 30000, 0, INT64_MIN},           // g wraps to -2^62; -2^62 - 2^62
        {0, k62, 20000, 0, k62},                 // in range: as before
        {0, k62, 30000, 500000, -k62},           // t wraps to -2^63; half of it off
        {1, k62, 30000, 1000000, -k62},          // g wraps to -2^62; -2^63 + 2^62
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputeProfit(c.typ, Currency::FromRaw(c.stawka), Currency::FromRaw(c.kurs),
                                Currency::FromRaw(c.podatek)).raw, c.profit)
            << int(c.typ) << " " << c.stawka << " " << c.kurs << " " << c.podatek;
}

TEST_F(Stats, MonthWindowOnFullDateValues)
{
    struct Case { TDateTime miesiac; TDateTime date; bool in; };
    const Case cases[] = {
        {Day(2024, 3, 1), Day(2024, 3, 1), true},
        {Day(2024, 3, 1), Day(2024, 3, 31) + 23.0 / 24 + 59.0 / 1440, true},
        {Day(2024, 3, 1), Day(2024, 4, 1), false},
        {Day(2024, 3, 1), Day(2024, 2, 28), false},
        {Day(2024, 3, 1), Day(2024, 2, 29) + 0.99, false},
        {Day(2023, 1, 31), Day(2023, 1, 31), true},
        {Day(2023, 1, 31), Day(2023, 2, 27) + 0.99, true},
        {Day(2023, 1, 31), Day(2023, 2, 28), false},
        {Day(2023, 1, 31), Day(2023, 1, 30) + 0.99, false},
    };
    SetTodayForTesting(QDate(2023, 1, 31));   // no rollover for either month
    for (const Case& c : cases) {
        host.miesiacToLoad = c.miesiac;
        TKuponManager store(&host);
        store.AddKuponStats(Kupon(stNierozstrzygniety, "1", "2", "0", c.date));
        EXPECT_EQ(store.StatKuponyMiesiac.Nierozstrzygniete, c.in ? 1 : 0) << DateToStr(c.date).toStdString();
        EXPECT_EQ(store.KosztaMiesiac.Wydane, c.in ? 10000 : 0);
        EXPECT_EQ(store.StatKupony.Nierozstrzygniete, 1);
        QFile::remove(ProfilePath() + "statystyki.dat");
        QFile::remove(ProfilePath() + "koszta.dat");
    }
}

TEST_F(Stats, RecordsMoveOnlyOnStrictlyBetterValues)
{
    TKuponManager store(&host);
    store.AddKuponStats(Kupon(stTrafiony, "10", "2.5", "10", Day(2024, 3, 2)));
    store.AddKuponStats(Kupon(stNietrafiony, "6", "2", "0", Day(2024, 3, 2)));
    const TKoszta before = store.Koszta;
    // Equal values and lower maxima keep every record.
    store.AddKuponStats(Kupon(stTrafiony, "10", "2.5", "10", Day(2024, 3, 2)));
    store.AddKuponStats(Kupon(stNietrafiony, "6", "2", "0", Day(2024, 3, 2)));
    store.AddKuponStats(Kupon(stTrafiony, "7", "2", "0", Day(2024, 3, 2)));
    EXPECT_EQ(store.Koszta.MaxWygrana, before.MaxWygrana);
    EXPECT_EQ(store.Koszta.MaxZysk, before.MaxZysk);
    EXPECT_EQ(store.Koszta.MaxPrzegrana, before.MaxPrzegrana);
    EXPECT_EQ(store.Koszta.Najdrozszy, before.Najdrozszy);
    EXPECT_EQ(store.Koszta.Najtanszy, C("6").raw);
    // A removal never lowers a record.
    store.RemoveKuponStats(Kupon(stTrafiony, "10", "2.5", "10", Day(2024, 3, 2)));
    EXPECT_EQ(store.Koszta.MaxWygrana, C("25").raw);
    EXPECT_EQ(store.Koszta.Najdrozszy, C("10").raw);
}

TEST_F(Stats, ResetRekordowThenStakeZero)
{
    TKuponManager store(&host);
    store.AddKuponStats(Kupon(stTrafiony, "10", "2.5", "10", Day(2024, 3, 2)));
    store.AddKuponStats(Kupon(stNietrafiony, "4", "2", "0", Day(2024, 3, 2)));
    store.ResetRekordow();
    for (const TKoszta* k : {&store.Koszta, &store.KosztaMiesiac}) {
        EXPECT_EQ(k->MaxWygrana, 0);
        EXPECT_EQ(k->MaxZysk, 0);
        EXPECT_EQ(k->MaxPrzegrana, 0);
        EXPECT_EQ(k->Najdrozszy, 0);
        EXPECT_EQ(k->Najtanszy, 0);
        EXPECT_EQ(k->Wydane, C("14").raw);   // sums stay
        EXPECT_EQ(k->Bilans, C("9.5").raw);
    }
    EXPECT_EQ(store.StatKupony.Trafione, 1);
    EXPECT_EQ(Get64(ReadFile("koszta.dat"), 64), 0);   // written
    store.AddKuponStats(Kupon(stNierozstrzygniety, "3", "2", "0", Day(2024, 3, 2)));
    EXPECT_EQ(store.Koszta.Najdrozszy, C("3").raw);
    EXPECT_EQ(store.Koszta.Najtanszy, C("3").raw);
    store.AddKuponStats(Kupon(stNierozstrzygniety, "0", "2", "0", Day(2024, 3, 2)));
    EXPECT_EQ(store.Koszta.Najtanszy, 0);
    store.AddKuponStats(Kupon(stNierozstrzygniety, "5", "2", "0", Day(2024, 3, 2)));
    EXPECT_EQ(store.Koszta.Najtanszy, C("5").raw);
}

TEST_F(Stats, UnknownStatusCountsOnlyAsAnyOtherStatus)
{
    TKuponManager store(&host);
    store.AddKuponStats(Kupon(TStatus(3), "5", "2", "10", Day(2024, 3, 2), 1, 2, 0));
    EXPECT_EQ(store.StatKupony.Trafione + store.StatKupony.Nietrafione + store.StatKupony.Nierozstrzygniete, 0);
    EXPECT_EQ(store.Koszta.Wydane, C("5").raw);
    EXPECT_EQ(store.Koszta.Wygrana, 0);
    EXPECT_EQ(store.Koszta.Zysk, 0);
    EXPECT_EQ(store.Koszta.Straty, 0);
    EXPECT_EQ(store.Koszta.MaxZysk, 0);
    EXPECT_EQ(store.Koszta.MaxPrzegrana, 0);
    EXPECT_EQ(store.Koszta.Najdrozszy, C("5").raw);
    EXPECT_EQ(store.Koszta.Najtanszy, C("5").raw);
    EXPECT_EQ(store.StatMecze.Trafione, 1);
    EXPECT_EQ(store.StatMecze.Nietrafione, 2);
    EXPECT_EQ(host.last.ogolne[TStatLabel::PostawioneK], "0");
    EXPECT_EQ(host.last.ogolne[TStatLabel::TrafnoscK], "0%");
    EXPECT_EQ(host.last.ogolne[TStatLabel::TrafnoscM], "33,33%");
    store.RemoveKuponStats(Kupon(TStatus(3), "5", "2", "10", Day(2024, 3, 2), 1, 2, 0));
    EXPECT_EQ(store.Koszta.Wydane, 0);
    EXPECT_EQ(store.StatMecze.Nietrafione, 0);
}

// ---- the page texts ------------------------------------------------------------------------

TEST_F(Stats, PageTextRules)
{
    TKuponManager store(&host);
    for (const TStatsColumn* c : {&host.last.ogolne, &host.last.miesiac}) {
        for (int i = 0; i < StatLabelCount; ++i) {
            const auto key = TStatLabel(i);
            const bool percent = key == TStatLabel::Yield || key == TStatLabel::TrafnoscK || key == TStatLabel::TrafnoscM;
            const bool count = key >= TStatLabel::TrafioneK && key <= TStatLabel::NietrafioneM;
            EXPECT_EQ((*c)[key], percent ? "0%" : count ? "0" : U("0,00 zł")) << i;
        }
    }
    EXPECT_FALSE(host.last.ogolne.bilansPositive);
    EXPECT_FALSE(host.last.miesiac.bilansPositive);

    struct Case { int64_t bilans, wydane; const char* yield; bool green; };
    for (const Case c : {Case{-20000, 100000, "-20,00%", false}, Case{246901, 2000000, "12,34%", true},
                         Case{0, 100000, "0,00%", false}, Case{50000, 0, "0%", true},
                         Case{50000, -10000, "0%", true}}) {
        store.Koszta.Bilans = c.bilans;
        store.Koszta.Wydane = c.wydane;
        store.KosztaMiesiac = store.Koszta;
        store.ShowStats();
        EXPECT_EQ(host.last.ogolne[TStatLabel::Yield], c.yield) << c.bilans;
        EXPECT_EQ(host.last.miesiac[TStatLabel::Yield], c.yield);
        EXPECT_EQ(host.last.ogolne.bilansPositive, c.green);
        EXPECT_EQ(host.last.miesiac.bilansPositive, c.green);
    }
    EXPECT_EQ(host.last.ogolne[TStatLabel::Bilans], U("5,00 zł"));

    // Placed with none won: 0,00%; a monthly block that fell below zero: 0%.
    store.StatKupony = {0, 2, 1};
    store.StatKuponyMiesiac = {0, -1, 0};
    store.StatMeczeMiesiac = {-2, 1, 0};
    store.ShowStats();
    EXPECT_EQ(host.last.ogolne[TStatLabel::TrafnoscK], "0,00%");
    EXPECT_EQ(host.last.miesiac[TStatLabel::PostawioneK], "-1");
    EXPECT_EQ(host.last.miesiac[TStatLabel::NietrafioneK], "-1");
    EXPECT_EQ(host.last.miesiac[TStatLabel::TrafnoscK], "0%");
    EXPECT_EQ(host.last.miesiac[TStatLabel::TrafnoscM], "0%");
}

// ---- the two files ----------------------------------------------------------------------

TEST_F(Stats, FilesHoldExactlyWhatMemoryHolds)
{
    TKuponManager store(&host);
    store.AddKuponStats(Kupon(stTrafiony, "10", "2.5", "10", Day(2024, 3, 10), 2, 0, 1));
    store.AddKuponStats(Kupon(stNietrafiony, "4", "3", "0", Day(2024, 2, 10), 0, 3));
    const QByteArray s = ReadFile("statystyki.dat");
    const QByteArray k = ReadFile("koszta.dat");
    ASSERT_EQ(s.size(), 48);
    ASSERT_EQ(k.size(), 160);
    EXPECT_EQ(s, Le32({1, 1, 0, 2, 3, 1, 1, 0, 0, 2, 0, 1}));
    EXPECT_EQ(k, Le64({140000, 250000, 135000, 40000, 95000, 250000, 135000, 40000, 100000, 40000,
                       100000, 250000, 135000, 0, 135000, 250000, 135000, 0, 100000, 100000}));

    // and they load back whole into another store
    FakeHost other;
    other.miesiacToLoad = host.miesiacToLoad;
    TKuponManager again(&other);
    EXPECT_TRUE(other.errors.empty());
    EXPECT_EQ(std::memcmp(&again.Koszta, &store.Koszta, 80), 0);
    EXPECT_EQ(std::memcmp(&again.KosztaMiesiac, &store.KosztaMiesiac, 80), 0);
    EXPECT_EQ(again.StatMecze.Nietrafione, 3);
    EXPECT_TRUE(other.savedMiesiace.empty());
}

TEST_F(Stats, ShortStatystykiFileZeroesWhatItDoesNotSupply)
{
    TKuponManager store(&host);
    // Figures of the profile shown before.
    store.StatKuponyMiesiac = {9, 9, 9};
    store.StatMeczeMiesiac = {8, 8, 8};
    ASSERT_TRUE(WriteFile("statystyki.dat", Le32({1, 2, 3, 4, 5, 6})));
    ASSERT_TRUE(WriteFile("koszta.dat", Le64({11, 22, 33, 44, 55, 66, 77, 88, 99, 100})));   // 80 of 160
    host.errors.clear();
    store.LoadStats();
    EXPECT_EQ(store.StatKupony.Trafione, 1);
    EXPECT_EQ(store.StatKupony.Nierozstrzygniete, 3);
    EXPECT_EQ(store.StatMecze.Nierozstrzygniete, 6);
    EXPECT_EQ(store.StatKuponyMiesiac.Trafione, 0);
    EXPECT_EQ(store.StatMeczeMiesiac.Nietrafione, 0);
    EXPECT_EQ(store.Koszta.Najtanszy, 100);
    EXPECT_EQ(store.KosztaMiesiac.Wydane, 0);
    ASSERT_EQ(host.errors.size(), 2u);
    EXPECT_TRUE(host.errors[0].startsWith(U("Błąd podczas odczytu statystyk: ")));
    EXPECT_GT(host.errors[0].size(), U("Błąd podczas odczytu statystyk: ").size());
    EXPECT_TRUE(host.errors[1].startsWith(U("Błąd podczas odczytu kosztów: ")));
    EXPECT_EQ(host.last.ogolne[TStatLabel::PostawioneK], "6");   // the page was refreshed
    EXPECT_EQ(host.last.miesiac[TStatLabel::PostawioneK], "0");
}

TEST_F(Stats, MissingFilesAreZeroBlocksAndNothingIsWritten)
{
    {
        TKuponManager store(&host);
        EXPECT_TRUE(host.errors.empty());
        EXPECT_FALSE(Exists("statystyki.dat"));
        EXPECT_FALSE(Exists("koszta.dat"));
        EXPECT_EQ(host.statsShown, 1);
    }
    ASSERT_TRUE(WriteFile("koszta.dat", Le64({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})));
    TKuponManager store(&host);
    store.StatKupony = {5, 5, 5};
    store.LoadStats();
    EXPECT_EQ(store.StatKupony.Trafione, 0);
    EXPECT_EQ(store.StatKupony.Nierozstrzygniete, 0);
    EXPECT_EQ(store.Koszta.Wydane, 1);
    EXPECT_EQ(store.KosztaMiesiac.Najtanszy, 20);
    EXPECT_FALSE(Exists("statystyki.dat"));
    EXPECT_TRUE(host.errors.empty());

    QFile::remove(ProfilePath() + "koszta.dat");
    store.LoadStats();
    EXPECT_EQ(store.Koszta.Wydane, 0);
    EXPECT_EQ(store.KosztaMiesiac.Najtanszy, 0);
}

TEST_F(Stats, FailedSaveKeepsTheOldFilesAndReportsBoth)
{
    TKuponManager store(&host);
    store.AddKuponStats(Kupon(stTrafiony, "10", "2.5", "10", Day(2024, 3, 10)));
    const QByteArray oldS = ReadFile("statystyki.dat");
    const QByteArray oldK = ReadFile("koszta.dat");
    ASSERT_EQ(oldS.size(), 48);
    host.errors.clear();
    {
        FileSizeLimit limit(40);   // both files fail part-way
        ASSERT_TRUE(limit.ok());
        store.AddKuponStats(Kupon(stNietrafiony, "4", "2", "0", Day(2024, 3, 10)));
    }
    ASSERT_EQ(host.errors.size(), 2u);
    EXPECT_TRUE(host.errors[0].startsWith(U("Błąd podczas zapisu statystyk: ")));
    EXPECT_TRUE(host.errors[1].startsWith(U("Błąd podczas zapisu kosztów: ")));
    EXPECT_EQ(store.Koszta.Wydane, C("14").raw);          // memory as the change made it
    EXPECT_EQ(host.last.ogolne[TStatLabel::Wydane], U("14,00 zł"));  // and the page too
    EXPECT_EQ(ReadFile("statystyki.dat"), oldS);
    EXPECT_EQ(ReadFile("koszta.dat"), oldK);
    EXPECT_EQ(QDir(ProfilePath()).entryList(QDir::Files), QStringList({"koszta.dat", "statystyki.dat"}));
}

TEST_F(Stats, OneFileFailingStillWritesTheOther)
{
    TKuponManager store(&host);
    {
        FileSizeLimit limit(100);   // 48 bytes fit, 160 do not
        ASSERT_TRUE(limit.ok());
        store.AddKuponStats(Kupon(stTrafiony, "10", "2.5", "10", Day(2024, 3, 10)));
    }
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_TRUE(host.errors[0].startsWith(U("Błąd podczas zapisu kosztów: ")));
    EXPECT_EQ(ReadFile("statystyki.dat").size(), 48);
    EXPECT_FALSE(Exists("koszta.dat"));
}

// ---- the month rollover -----------------------------------------------------------------

TEST_F(Stats, RolloverOnLoad)
{
    struct Case { QDate today; TDateTime miesiac; bool rolls; TDateTime after; };
    const Case cases[] = {
        {QDate(2024, 4, 1), Day(2024, 3, 1), true, Day(2024, 4, 1)},
        {QDate(2024, 3, 31), Day(2024, 3, 1), false, Day(2024, 3, 1)},
        {QDate(2024, 7, 15), Day(2024, 3, 1), true, Day(2024, 7, 1)},
        {QDate(2023, 2, 27), Day(2023, 1, 31), false, Day(2023, 1, 31)},
        {QDate(2023, 2, 28), Day(2023, 1, 31), true, Day(2023, 2, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        QFile::remove(ProfilePath() + "statystyki.dat");
        QFile::remove(ProfilePath() + "koszta.dat");
        SetTodayForTesting(c.miesiac == Day(2024, 3, 1) ? QDate(2024, 3, 20) : QDate(2023, 2, 1));
        host.miesiacToLoad = c.miesiac;
        host.savedMiesiace.clear();
        TKuponManager store(&host);
        ASSERT_TRUE(host.savedMiesiace.empty());
        store.AddKuponStats(Kupon(stTrafiony, "10", "2.5", "10", c.miesiac + 1, 2));
        ASSERT_EQ(store.StatKuponyMiesiac.Trafione, 1);
        QFile::remove(ProfilePath() + "statystyki.dat");
        QFile::remove(ProfilePath() + "koszta.dat");

        SetTodayForTesting(c.today);
        host.statsShown = 0;
        // Written to memory only: the load finds no files, so it starts from zero blocks.
        store.LoadStats();
        EXPECT_EQ(store.Miesiac, c.after);
        EXPECT_EQ(Exists("statystyki.dat"), c.rolls);
        EXPECT_EQ(Exists("koszta.dat"), c.rolls);
        if (c.rolls) {
            ASSERT_EQ(host.savedMiesiace.size(), 1u);
            EXPECT_EQ(host.savedMiesiace[0], c.after);
            EXPECT_EQ(host.statsShown, 2);   // once by the save, once by the load
        } else {
            EXPECT_TRUE(host.savedMiesiace.empty());
            EXPECT_EQ(host.statsShown, 1);
        }
    }
}

TEST_F(Stats, RolloverZeroesOnlyTheMonthlyBlocks)
{
    TKuponManager store(&host);
    store.AddKuponStats(Kupon(stTrafiony, "10", "2.5", "10", Day(2024, 3, 10), 2));
    store.AddKuponStats(Kupon(stNietrafiony, "4", "2", "0", Day(2024, 3, 11), 0, 1));
    SetTodayForTesting(QDate(2024, 4, 1));
    store.LoadStats();
    EXPECT_EQ(store.Miesiac, Day(2024, 4, 1));
    EXPECT_EQ(store.StatKupony.Trafione, 1);
    EXPECT_EQ(store.Koszta.MaxWygrana, C("25").raw);
    EXPECT_EQ(store.StatKuponyMiesiac.Trafione, 0);
    EXPECT_EQ(store.StatMeczeMiesiac.Trafione, 0);
    TKoszta zero;
    EXPECT_EQ(std::memcmp(&store.KosztaMiesiac, &zero, sizeof zero), 0);
    const QByteArray k = ReadFile("koszta.dat");
    ASSERT_EQ(k.size(), 160);
    for (int off = 80; off < 160; off += 8)
        EXPECT_EQ(Get64(k, off), 0) << off;
    EXPECT_EQ(Get64(k, 0), C("14").raw);
    EXPECT_EQ(Get32(ReadFile("statystyki.dat"), 0), 1);
    EXPECT_EQ(host.last.miesiac[TStatLabel::Wydane], U("0,00 zł"));
    EXPECT_EQ(host.last.ogolne[TStatLabel::Wydane], U("14,00 zł"));
}

// ---- a batch of removals (deleting many coupons) ------------------------------------------

TEST_F(Stats, BatchWritesBothFilesEveryTimeAndShowsOnceAtTheEnd)
{
    TKuponManager store(&host);
    store.AddKuponStats(Kupon(stTrafiony, "10", "2.5", "10", Day(2024, 3, 10), 2));
    store.AddKuponStats(Kupon(stNietrafiony, "4", "3", "0", Day(2024, 2, 10), 0, 1));
    const int shownBefore = host.statsShown;
    store.BeginStatsBatch();
    store.RemoveKuponStats(Kupon(stTrafiony, "10", "2.5", "10", Day(2024, 3, 10), 2));
    // written at once, though not shown yet
    EXPECT_EQ(host.statsShown, shownBefore);
    EXPECT_EQ(Get64(ReadFile("koszta.dat"), 0), C("4").raw);
    EXPECT_EQ(Get32(ReadFile("statystyki.dat"), 0), 0);
    store.BeginStatsBatch();   // nested
    store.RemoveKuponStats(Kupon(stNietrafiony, "4", "3", "0", Day(2024, 2, 10), 0, 1));
    store.EndStatsBatch();
    EXPECT_EQ(host.statsShown, shownBefore);
    EXPECT_EQ(Get64(ReadFile("koszta.dat"), 0), 0);
    store.EndStatsBatch();
    EXPECT_EQ(host.statsShown, shownBefore + 1);
    EXPECT_EQ(host.last.ogolne[TStatLabel::Wydane], U("0,00 zł"));
    EXPECT_EQ(host.last.ogolne[TStatLabel::Straty], U("0,00 zł"));
    EXPECT_EQ(host.last.ogolne[TStatLabel::MaxWygrana], U("25,00 zł"));   // records stay
    // an empty batch shows nothing
    store.BeginStatsBatch();
    store.EndStatsBatch();
    EXPECT_EQ(host.statsShown, shownBefore + 1);
}

TEST_F(Stats, FailedSaveInABatchShowsTheStatisticsWithItsMessage)
{
    TKuponManager store(&host);
    store.AddKuponStats(Kupon(stTrafiony, "10", "2.5", "10", Day(2024, 3, 10)));
    store.AddKuponStats(Kupon(stNietrafiony, "4", "2", "0", Day(2024, 3, 10)));
    host.errors.clear();
    const int shownBefore = host.statsShown;
    store.BeginStatsBatch();
    {
        FileSizeLimit limit(40);
        ASSERT_TRUE(limit.ok());
        store.RemoveKuponStats(Kupon(stNietrafiony, "4", "2", "0", Day(2024, 3, 10)));
    }
    ASSERT_EQ(host.errors.size(), 2u);
    EXPECT_EQ(host.statsShown, shownBefore + 1);
    EXPECT_EQ(host.last.ogolne[TStatLabel::Wydane], U("10,00 zł"));
    store.EndStatsBatch();
    EXPECT_EQ(host.statsShown, shownBefore + 1);   // nothing left to show
}
