// The running statistics never drift from the coupon list: after any mix of
// adds, edits, status changes, deletions and tax-type changes, the counters
// and sums of both blocks equal the ones computed afresh from the coupons.

#include <random>

#include "test_store_host.h"

namespace {

// The counters and sums of one block (the records only rise, so they are left out).
struct Totals
{
    TStatystyka kupony, mecze;
    int64_t wydane = 0, wygrana = 0, zysk = 0, straty = 0, bilans = 0;
};

void Check(const Totals& want, const TStatystyka& kupony, const TStatystyka& mecze, const TKoszta& k,
           int step, const char* block)
{
    SCOPED_TRACE(testing::Message() << block << " after step " << step);
    ASSERT_EQ(kupony.Trafione, want.kupony.Trafione);
    ASSERT_EQ(kupony.Nietrafione, want.kupony.Nietrafione);
    ASSERT_EQ(kupony.Nierozstrzygniete, want.kupony.Nierozstrzygniete);
    ASSERT_EQ(mecze.Trafione, want.mecze.Trafione);
    ASSERT_EQ(mecze.Nietrafione, want.mecze.Nietrafione);
    ASSERT_EQ(mecze.Nierozstrzygniete, want.mecze.Nierozstrzygniete);
    ASSERT_EQ(k.Wydane, want.wydane);
    ASSERT_EQ(k.Wygrana, want.wygrana);
    ASSERT_EQ(k.Zysk, want.zysk);
    ASSERT_EQ(k.Straty, want.straty);
    ASSERT_EQ(k.Bilans, want.bilans);
}

// Adds one coupon to totals computed from scratch.
void Count(Totals& t, const TKupon& k, uint8_t typ)
{
    t.wydane += k.Stawka;
    switch (k.Status) {
    case stTrafiony:
        ++t.kupony.Trafione;
        t.wygrana += Mul(CurrOf(k.Stawka), CurrOf(k.Kurs)).raw;
        t.zysk += ComputeProfit(typ, CurrOf(k.Stawka), CurrOf(k.Kurs), CurrOf(k.Podatek)).raw;
        break;
    case stNierozstrzygniety: ++t.kupony.Nierozstrzygniete; break;
    case stNietrafiony:
        ++t.kupony.Nietrafione;
        t.straty += k.Stawka;
        break;
    default: break;
    }
    t.bilans = t.zysk - t.straty;
    t.mecze.Trafione += k.MeczeTrafione;
    t.mecze.Nietrafione += k.MeczeNietrafione;
    t.mecze.Nierozstrzygniete += k.MeczeNierozstrzygniete;
}

} // namespace

using StatsProperty = StoreTest;

TEST_F(StatsProperty, RunningTotalsEqualTheCouponList)
{
    std::mt19937 rng(20240315);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

    // Stakes and odds with two decimals: Stawka × Kurs has at most four, so no
    // half ten-thousandth ever needs rounding and the sums must agree exactly.
    auto randomKupon = [&] {
        TKupon k = EmptyKupon();
        const int dates[] = {-40, -3, 0, 0, 5, 10, 20, 30, 31, 45};   // days from 1 March 2024
        k.DataKuponu = Day(2024, 3, 1) + dates[pick(10)] + pick(24) / 24.0;
        k.Stawka = (1 + pick(50000)) * 100;
        k.Kurs = (50 + pick(2000)) * 100;
        k.Podatek = pick(3) == 0 ? 0 : (pick(25) + 1) * 10000;
        k.Status = pick(20) == 0 ? TStatus(3) : TStatus(pick(3));   // now and then a stray byte
        k.MeczeTrafione = pick(5);
        k.MeczeNietrafione = pick(5);
        k.MeczeNierozstrzygniete = pick(3);
        k.IloscMeczy = k.MeczeTrafione + k.MeczeNietrafione + k.MeczeNierozstrzygniete;
        return k;
    };

    TKuponManager store(&host);
    TKuponyModel& list = *store.Model();
    const int steps = 300;
    for (int step = 0; step < steps; ++step) {
        const int op = list.Count() == 0 ? 0 : pick(10);
        if (op <= 3) {                                   // a new coupon
            store.AddKupon(randomKupon());
        } else if (op <= 5) {                            // an edit of a chosen coupon
            host.selected = pick(list.Count());
            TKupon k = randomKupon();
            if (pick(2) == 0)
                k.DataKuponu = list.At(host.selected).DataKuponu;
            store.EditKupon(k);
        } else if (op <= 7) {                            // a status change on the coupon page
            const int row = pick(list.Count());
            TKupon& k = list.At(row);
            store.RemoveKuponStats(k);
            if (pick(2) == 0) {
                k.Status = TStatus(pick(3));
            } else {                                     // one of its matches moves to another status
                int32_t* from = MeczeCounter(k, TStatus(pick(3)));
                if (*from > 0) {
                    --*from;
                    ++*MeczeCounter(k, TStatus(pick(3)));
                }
            }
            store.AddKuponStats(k);
        } else if (op == 8) {                            // a deletion
            const int row = pick(list.Count());
            const TKupon copy = list.At(row);
            list.RemoveAt(row);
            store.RemoveKuponStats(copy);
        } else {                                         // the profile's tax type changes
            for (int i = 0; i < list.Count(); ++i)
                store.RemoveKuponStats(list.At(i));
            host.typ = host.typ == 0 ? 1 : 0;
            for (int i = 0; i < list.Count(); ++i)
                store.AddKuponStats(list.At(i));
        }

        Totals all, month;
        for (int i = 0; i < list.Count(); ++i) {
            const TKupon& k = list.At(i);
            Count(all, k, host.typ);
            if (Day(2024, 3, 1) <= k.DataKuponu && k.DataKuponu < Day(2024, 4, 1))
                Count(month, k, host.typ);
        }
        Check(all, store.StatKupony, store.StatMecze, store.Koszta, step, "all time");
        Check(month, store.StatKuponyMiesiac, store.StatMeczeMiesiac, store.KosztaMiesiac, step, "month");
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(list.Count(), 10);   // the mix kept a list worth checking
    EXPECT_TRUE(host.errors.empty());
}
