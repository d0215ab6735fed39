// The coupon records, the coupon file and the coupon list's model.

#include <QByteArray>
#include <cstring>

#include "Win1250.h"
#include "test_store_host.h"

#include "KuponBuilder.h"

namespace {

// ---- a coupon file written byte by byte, not through the record types --------------

void Put64(QByteArray& b, int off, int64_t v)
{
    for (int i = 0; i < 8; ++i)
        b[off + i] = char(uint64_t(v) >> (8 * i) & 0xFF);
}
void Put32(QByteArray& b, int off, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[off + i] = char(uint32_t(v) >> (8 * i) & 0xFF);
}
void PutDouble(QByteArray& b, int off, double d)
{
    uint64_t u;
    std::memcpy(&u, &d, 8);
    Put64(b, off, int64_t(u));
}
// A length byte and the Windows-1250 bytes; the tail keeps whatever was there.
void PutText(QByteArray& b, int off, const QByteArray& cp1250)
{
    b[off] = char(cp1250.size());
    for (int i = 0; i < cp1250.size(); ++i)
        b[off + 1 + i] = cp1250[i];
}
int64_t Get64(const QByteArray& b, int off)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = v << 8 | uint8_t(b[off + i]);
    return int64_t(v);
}
int32_t Get32(const QByteArray& b, int off)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | uint8_t(b[off + i]);
    return int32_t(v);
}

// "Łódź" and friends in Windows-1250.
const QByteArray kLodz("\xA3\xF3" "d\x9F", 4);
const QByteArray kZaklady("Zak\xB3" "ady \xA5\xCA\x8C\x8F\xAF", 13);  // "Zakłady ĄĘŚŹŻ"

// One coupon record full of junk in every byte that is not part of a value;
// with fill 0 it is the same record as a writer leaves it.
QByteArray FixtureRecord(double date, const QByteArray& bukmacher, int64_t stawka, const QByteArray& nazwa,
                         int matches, char fill = char(0xAA))
{
    QByteArray b(1640, fill);
    PutDouble(b, 0, date);
    PutText(b, 8, bukmacher);
    Put64(b, 64, stawka);
    PutText(b, 72, nazwa);
    Put64(b, 160, 120000);   // 12 %
    b[168] = 2;
    Put32(b, 172, 1);
    Put32(b, 176, 1);
    Put32(b, 180, 0);
    Put64(b, 184, 31500);
    Put32(b, 192, matches);
    for (int k = 0; k < matches && k < 12; ++k) {
        const int m = 200 + 120 * k;
        PutText(b, m, QByteArray(80, char('a' + k)));
        PutText(b, m + 81, QByteArray(10, 'T'));
        PutText(b, m + 92, QByteArray(10, 'W'));
        Put64(b, m + 104, 17500 + k);
        b[m + 112] = char(k % 3);
    }
    return b;
}

QString Cp(const QByteArray& b) { return FromCp1250(b); }

} // namespace

using KuponyFile = StoreTest;

TEST(KuponRecord, UsedMeczeNeverBeyondTwelve)
{
    struct Case { int32_t ilosc; int used; };
    for (const Case c : {Case{-1, 0}, Case{INT32_MIN, 0}, Case{0, 0}, Case{1, 1}, Case{12, 12}, Case{13, 12},
                         Case{INT32_MAX, 12}}) {
        TKupon k = EmptyKupon();
        k.IloscMeczy = c.ilosc;
        EXPECT_EQ(UsedMecze(k), c.used) << c.ilosc;
    }
}

TEST_F(KuponyFile, HandMadeFixtureLoadsInFileOrderWithPolishTextsAtFullCapacity)
{
    const QByteArray buk50 = kLodz + QByteArray(46, 'x');                 // 50 characters
    const QByteArray naz80 = kZaklady + QByteArray(67, 'y');              // 80 characters
    ASSERT_EQ(buk50.size(), 50);
    ASSERT_EQ(naz80.size(), 80);
    const double march15Evening = Day(2024, 3, 15) + 0.75;
    QByteArray file = FixtureRecord(march15Evening, buk50, 125000, naz80, 12)
                    + FixtureRecord(Day(2023, 12, 31), kZaklady, 20000, QByteArray(), 0);
    ASSERT_TRUE(WriteFile("kupony.dat", file));

    TKuponManager store(&host);
    EXPECT_TRUE(host.errors.empty());
    TKuponyModel* m = store.Model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->columnCount(), 5);

    auto cell = [m](int r, int c) { return m->data(m->index(r, c)).toString(); };
    EXPECT_EQ(cell(0, 0), "1");
    EXPECT_EQ(cell(0, 1), "2024-03-15");
    EXPECT_EQ(cell(0, 2), Cp(buk50));
    EXPECT_EQ(cell(0, 2).left(4), QString::fromUtf8("Łódź"));
    EXPECT_EQ(cell(0, 3), QString::fromUtf8("12,50 zł"));
    EXPECT_EQ(cell(0, 4), Cp(naz80));
    EXPECT_EQ(cell(0, 4).left(13), QString::fromUtf8("Zakłady ĄĘŚŹŻ"));
    EXPECT_EQ(cell(1, 0), "2");
    EXPECT_EQ(cell(1, 1), "2023-12-31");
    EXPECT_EQ(cell(1, 2), QString::fromUtf8("Zakłady ĄĘŚŹŻ"));
    EXPECT_EQ(cell(1, 3), QString::fromUtf8("2,00 zł"));
    EXPECT_EQ(cell(1, 4), "");

    const TKupon& k = m->At(0);
    EXPECT_EQ(k.Podatek, 120000);
    EXPECT_EQ(k.Status, stNietrafiony);
    EXPECT_EQ(k.MeczeTrafione, 1);
    EXPECT_EQ(k.MeczeNietrafione, 1);
    EXPECT_EQ(k.Kurs, 31500);
    ASSERT_EQ(UsedMecze(k), 12);
    EXPECT_EQ(MeczText(k.Mecze[11]), QString(80, 'l'));
    EXPECT_EQ(MeczTyp(k.Mecze[11]), QString(10, 'T'));
    EXPECT_EQ(MeczWynik(k.Mecze[11]), QString(10, 'W'));
    EXPECT_EQ(k.Mecze[11].Kurs, 17511);
    EXPECT_EQ(k.Mecze[11].Status, 2);
}

TEST_F(KuponyFile, SaveWritesEveryValueAtItsOffsetAndZeroesTheRest)
{
    const QByteArray buk50 = kLodz + QByteArray(46, 'x');
    QByteArray in = FixtureRecord(Day(2024, 3, 2), buk50, 125000, kZaklady, 2);
    ASSERT_TRUE(WriteFile("kupony.dat", in));
    TKuponManager store(&host);
    store.SaveKupony();
    EXPECT_TRUE(host.errors.empty());

    const QByteArray out = ReadFile("kupony.dat");
    ASSERT_EQ(out.size(), 1640);
    QByteArray expected(1640, '\0');
    PutDouble(expected, 0, Day(2024, 3, 2));
    PutText(expected, 8, buk50);
    Put64(expected, 64, 125000);
    PutText(expected, 72, kZaklady);
    Put64(expected, 160, 120000);
    expected[168] = 2;
    Put32(expected, 172, 1);
    Put32(expected, 176, 1);
    Put64(expected, 184, 31500);
    Put32(expected, 192, 2);
    for (int k = 0; k < 2; ++k) {
        const int m = 200 + 120 * k;
        PutText(expected, m, QByteArray(80, char('a' + k)));
        PutText(expected, m + 81, QByteArray(10, 'T'));
        PutText(expected, m + 92, QByteArray(10, 'W'));
        Put64(expected, m + 104, 17500 + k);
        expected[m + 112] = char(k % 3);
    }
    for (int i = 0; i < 1640; ++i)
        ASSERT_EQ(uint8_t(out[i]), uint8_t(expected[i])) << "byte " << i;
}

// Every way a record enters memory leaves it clean there, so that a save can
// write it as it stands.
TEST_F(KuponyFile, RecordsAreCleanInMemoryFromTheMomentTheyEnter)
{
    const QByteArray buk50 = kLodz + QByteArray(46, 'x');
    const QByteArray naz80 = kZaklady + QByteArray(67, 'y');
    struct Case
    {
        const char* name;
        QByteArray dirty, clean;
    };
    QByteArray overLong = FixtureRecord(Day(2024, 3, 4), buk50, 40000, naz80, 3);
    overLong[8] = char(200);    // Bukmacher's length beyond its 50
    overLong[72] = char(255);   // Nazwa's beyond its 80
    const Case cases[] = {
        {"junk after texts, in padding and unused matches", FixtureRecord(Day(2024, 3, 2), kLodz, 20000, kZaklady, 2),
         FixtureRecord(Day(2024, 3, 2), kLodz, 20000, kZaklady, 2, '\0')},
        {"all twelve matches used", FixtureRecord(Day(2024, 3, 3), "B", 30000, "", 12),
         FixtureRecord(Day(2024, 3, 3), "B", 30000, "", 12, '\0')},
        {"lengths beyond capacity", overLong, FixtureRecord(Day(2024, 3, 4), buk50, 40000, naz80, 3, '\0')},
    };
    auto bytes = [](const TKupon& k) { return QByteArray(reinterpret_cast<const char*>(&k), sizeof k); };
    auto record = [](const QByteArray& b) {
        TKupon k;
        std::memcpy(&k, b.constData(), sizeof k);
        return k;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFile("kupony.dat", c.dirty));
        TKuponManager store(&host);
        ASSERT_EQ(store.Model()->Count(), 1);
        EXPECT_EQ(bytes(store.Model()->At(0)).toHex(' '), c.clean.toHex(' ')) << "loaded";

        store.AddKupon(record(c.dirty));
        ASSERT_EQ(store.Model()->Count(), 2);
        EXPECT_EQ(bytes(store.Model()->At(0)).toHex(' '), c.clean.toHex(' ')) << "added";

        host.selected = 1;
        store.EditKupon(record(c.dirty));
        host.selected = -1;
        EXPECT_EQ(bytes(store.Model()->At(1)).toHex(' '), c.clean.toHex(' ')) << "edited";

        EXPECT_EQ(ReadFile("kupony.dat").toHex(' '), (c.clean + c.clean).toHex(' ')) << "saved";
        EXPECT_TRUE(host.errors.empty());
    }
}

TEST_F(KuponyFile, SizeNotAMultipleOfTheRecordLoadsWholeRecordsOnly)
{
    QByteArray file = FixtureRecord(Day(2024, 1, 1), "A", 10000, "", 0)
                    + FixtureRecord(Day(2024, 1, 2), "B", 20000, "", 0) + QByteArray(1639, 'z');
    ASSERT_TRUE(WriteFile("kupony.dat", file));
    TKuponManager store(&host);
    EXPECT_TRUE(host.errors.empty());
    ASSERT_EQ(store.Model()->Count(), 2);
    EXPECT_EQ(KuponBukmacher(store.Model()->At(1)), "B");
    store.SaveKupony();
    EXPECT_EQ(ReadFile("kupony.dat").size(), 2 * 1640);   // the tail is dropped
}

TEST_F(KuponyFile, EmptyAndMissingFiles)
{
    {
        TKuponManager store(&host);   // no kupony.dat
        EXPECT_EQ(store.Model()->Count(), 0);
        EXPECT_TRUE(host.errors.empty());
        EXPECT_FALSE(Exists("kupony.dat"));
    }
    ASSERT_TRUE(WriteFile("kupony.dat", QByteArray()));
    TKuponManager store(&host);
    EXPECT_EQ(store.Model()->Count(), 0);
    EXPECT_TRUE(host.errors.empty());
    store.SaveKupony();
    EXPECT_TRUE(Exists("kupony.dat"));
    EXPECT_EQ(ReadFile("kupony.dat").size(), 0);
}

TEST_F(KuponyFile, ReloadReplacesTheRowsOfTheLastProfile)
{
    ASSERT_TRUE(WriteFile("kupony.dat", FixtureRecord(Day(2024, 1, 1), "A", 10000, "", 0).repeated(3)));
    TKuponManager store(&host);
    ASSERT_EQ(store.Model()->Count(), 3);
    CurrentProfile = QStringLiteral("Inny");
    ASSERT_TRUE(QDir().mkpath(ProfilePath()));
    store.LoadKupony();
    EXPECT_EQ(store.Model()->Count(), 0);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(KuponyFile, AddKuponGoesToTheTopAndTheFileBeginsWithIt)
{
    ASSERT_TRUE(WriteFile("kupony.dat", FixtureRecord(Day(2024, 1, 1), "A", 10000, "", 0)
                                            + FixtureRecord(Day(2024, 1, 2), "B", 20000, "", 0)));
    TKuponManager store(&host);
    TKupon k = NewKupon(QDate(2024, 3, 10), QStringLiteral("Nowy"));
    k.Stawka = 50000;
    k.Status = stNierozstrzygniety;
    store.AddKupon(k);
    EXPECT_TRUE(host.errors.empty());

    TKuponyModel* m = store.Model();
    ASSERT_EQ(m->Count(), 3);
    QStringList order, lp;
    for (int r = 0; r < 3; ++r) {
        order << m->data(m->index(r, 2)).toString();
        lp << m->data(m->index(r, 0)).toString();
    }
    EXPECT_EQ(order, QStringList({"Nowy", "A", "B"}));
    EXPECT_EQ(lp, QStringList({"1", "2", "3"}));

    const QByteArray file = ReadFile("kupony.dat");
    ASSERT_EQ(file.size(), 3 * 1640);
    EXPECT_EQ(file.left(1640), QByteArray(reinterpret_cast<const char*>(&k), 1640));
    EXPECT_EQ(Get64(file, 64), 50000);
    EXPECT_EQ(Get64(file, 1640 + 64), 10000);
    EXPECT_EQ(Get64(file, 2 * 1640 + 64), 20000);
    EXPECT_EQ(store.StatKupony.Nierozstrzygniete, 1);   // the statistics took it in
}

TEST_F(KuponyFile, AddKuponToAnEmptyListGivesRowOne)
{
    TKuponManager store(&host);
    store.AddKupon(EmptyKupon());
    ASSERT_EQ(store.Model()->Count(), 1);
    EXPECT_EQ(store.Model()->data(store.Model()->index(0, 0)).toString(), "1");
    EXPECT_EQ(ReadFile("kupony.dat").size(), 1640);
}

TEST_F(KuponyFile, EditKuponKeepsThePlaceAndRefreshesTheSelection)
{
    ASSERT_TRUE(WriteFile("kupony.dat", FixtureRecord(Day(2024, 3, 1), "A", 10000, "", 0)
                                            + FixtureRecord(Day(2024, 3, 2), "B", 20000, "", 0)
                                            + FixtureRecord(Day(2024, 3, 3), "C", 30000, "", 0)));
    TKuponManager store(&host);
    host.selected = 1;
    TKupon k = store.Model()->At(1);
    k.DataKuponu = Day(2020, 5, 5);
    SetShortString(k.Bukmacher, 50, QStringLiteral("Zmieniony"));
    k.Stawka = 70000;
    store.EditKupon(k);

    TKuponyModel* m = store.Model();
    ASSERT_EQ(m->Count(), 3);
    EXPECT_EQ(m->data(m->index(1, 0)).toString(), "2");
    EXPECT_EQ(m->data(m->index(1, 1)).toString(), "2020-05-05");
    EXPECT_EQ(m->data(m->index(1, 2)).toString(), "Zmieniony");
    EXPECT_EQ(m->data(m->index(1, 3)).toString(), QString::fromUtf8("7,00 zł"));
    EXPECT_EQ(m->data(m->index(0, 2)).toString(), "A");
    EXPECT_EQ(m->data(m->index(2, 2)).toString(), "C");
    EXPECT_EQ(host.refreshed, std::vector<int>({1}));
    const QByteArray file = ReadFile("kupony.dat");
    EXPECT_EQ(Get64(file, 1640 + 64), 70000);
    // Old state out (lost, stake 2), new state in (lost, stake 7).
    EXPECT_EQ(store.Koszta.Wydane, 70000 - 20000);
    EXPECT_EQ(store.Koszta.Straty, 70000 - 20000);
}

TEST_F(KuponyFile, ShowMeczeHandsTheSelectedCouponToTheWindow)
{
    ASSERT_TRUE(WriteFile("kupony.dat", FixtureRecord(Day(2024, 3, 1), "A", 10000, "", 3)
                                            + FixtureRecord(Day(2024, 3, 2), "B", 20000, "", 5)));
    TKuponManager store(&host);
    store.ShowMecze();                      // nothing selected: nothing shown
    EXPECT_TRUE(host.meczeShown.empty());
    host.selected = 1;
    store.ShowMecze();
    ASSERT_EQ(host.meczeShown.size(), 1u);
    EXPECT_EQ(host.meczeShown[0].IloscMeczy, 5);
}

TEST_F(KuponyFile, OutOfRangeMatchCountsAndStatusesSurviveARoundTrip)
{
    QByteArray a = FixtureRecord(Day(2024, 3, 1), "A", 10000, "", 12);
    Put32(a, 192, 13);
    a[168] = 3;
    QByteArray b = FixtureRecord(Day(2024, 3, 2), "B", 20000, "", 4);
    Put32(b, 192, -1);
    const QByteArray c = FixtureRecord(Day(2024, 3, 3), "C", 30000, "", 1);
    ASSERT_TRUE(WriteFile("kupony.dat", a + b + c));
    TKuponManager store(&host);
    ASSERT_EQ(store.Model()->Count(), 3);
    EXPECT_EQ(UsedMecze(store.Model()->At(0)), 12);
    EXPECT_EQ(UsedMecze(store.Model()->At(1)), 0);
    EXPECT_EQ(store.Model()->At(0).Status, 3);
    store.SaveKupony();
    const QByteArray out = ReadFile("kupony.dat");
    ASSERT_EQ(out.size(), 3 * 1640);
    EXPECT_EQ(Get32(out, 192), 13);
    EXPECT_EQ(uint8_t(out[168]), 3);
    EXPECT_EQ(Get32(out, 1640 + 192), -1);
    // The record after them is untouched.
    EXPECT_EQ(Get64(out, 2 * 1640 + 64), 30000);
    EXPECT_EQ(Get64(out, 2 * 1640 + 200 + 104), 17500);
}

TEST_F(KuponyFile, FailedSaveLeavesTheOldFileWholeAndSaysSo)
{
    const QByteArray old = FixtureRecord(Day(2024, 3, 1), "A", 10000, "", 0);
    ASSERT_TRUE(WriteFile("kupony.dat", old));
    TKuponManager store(&host);
    store.Model()->InsertTop(EmptyKupon());
    store.Model()->InsertTop(EmptyKupon());

    {
        FileSizeLimit limit(2000);
        ASSERT_TRUE(limit.ok());
        store.SaveKupony();
    }

    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_TRUE(host.errors[0].startsWith(QString::fromUtf8("Błąd podcza zapisu listy kuponów: ")))
        << host.errors[0].toStdString();
    EXPECT_GT(host.errors[0].size(), QString::fromUtf8("Błąd podcza zapisu listy kuponów: ").size());
    EXPECT_EQ(ReadFile("kupony.dat"), old);
    EXPECT_EQ(store.Model()->Count(), 3);   // memory as it was
    EXPECT_EQ(QDir(ProfilePath()).entryList(QDir::Files), QStringList({"kupony.dat"}));
}

TEST_F(KuponyFile, SaveIntoAMissingFolderIsReported)
{
    TKuponManager store(&host);
    CurrentProfile = QStringLiteral("Brak");
    store.AddKupon(EmptyKupon());
    ASSERT_FALSE(host.errors.empty());
    bool coupons = false;
    for (const QString& e : host.errors)
        coupons |= e.startsWith(QString::fromUtf8("Błąd podcza zapisu listy kuponów: "));
    EXPECT_TRUE(coupons);
    EXPECT_EQ(store.Model()->Count(), 1);   // the row is there all the same
}

TEST_F(KuponyFile, UnreadableFileIsReportedWithTheLoadPrefix)
{
    ASSERT_TRUE(QDir().mkpath(ProfilePath() + "kupony.dat"));   // a folder where the file should be
    TKuponManager store(&host);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_TRUE(host.errors[0].startsWith(QString::fromUtf8("Błąd podcza odczytu listy kuponów: ")));
    EXPECT_EQ(store.Model()->Count(), 0);
}

TEST(KuponyModel, HeadersAndAlignment)
{
    TKuponyModel m;
    const QStringList captions = {"LP", "Data", "Bukmacher", "Stawka", "Nazwa"};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(m.headerData(c, Qt::Horizontal).toString(), captions[c]);
        const int align = m.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
        EXPECT_EQ(bool(align & Qt::AlignHCenter), c != 0) << c;
    }
}

TEST(KuponyModel, RemovingARowRenumbersTheRest)
{
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    TKuponyModel m;
    for (int i = 0; i < 3; ++i) {
        TKupon k = EmptyKupon();
        k.Stawka = 10000 * (i + 1);
        m.Append(k);
    }
    m.RemoveAt(0);
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.data(m.index(0, 0)).toString(), "1");
    EXPECT_EQ(m.data(m.index(0, 3)).toString(), QString::fromUtf8("2,00 zł"));
    EXPECT_EQ(m.data(m.index(1, 0)).toString(), "2");
    EXPECT_EQ(m.data(m.index(1, 0), TKuponyModel::StatusRole).toInt(), 0);
}

TEST(KuponyModel, TakeRowsHandsOverABlockInOneRemoval)
{
    TKuponyModel m;
    for (int i = 0; i < 6; ++i) {
        TKupon k = EmptyKupon();
        k.Stawka = 10000 * (i + 1);
        m.Append(k);
    }
    std::vector<std::pair<int, int>> removed;
    QObject::connect(&m, &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex&, int first, int last) { removed.emplace_back(first, last); });
    const auto taken = m.TakeRows(1, 3);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0]->Stawka, 20000);
    EXPECT_EQ(taken[2]->Stawka, 40000);
    EXPECT_EQ(removed, (std::vector<std::pair<int, int>>{{1, 3}}));
    ASSERT_EQ(m.Count(), 3);
    EXPECT_EQ(m.At(0).Stawka, 10000);
    EXPECT_EQ(m.At(1).Stawka, 50000);
    EXPECT_EQ(m.data(m.index(2, 0)).toString(), "3");
    // out of range: nothing taken, nothing removed
    EXPECT_TRUE(m.TakeRows(2, 2).empty());
    EXPECT_TRUE(m.TakeRows(-1, 1).empty());
    EXPECT_EQ(m.Count(), 3);
    EXPECT_EQ(removed.size(), 1u);

    std::vector<std::pair<int, int>> changed;
    QObject::connect(&m, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& a, const QModelIndex& b) { changed.emplace_back(a.row(), b.row()); });
    m.Renumber(1);
    EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{1, 2}}));
}
