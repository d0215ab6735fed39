// The statistics page shows what the store computes: texts, fonts, colours, places.

#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <QElapsedTimer>
#include <QFile>
#include <cstring>
#include <memory>

#include "AppFolder.h"
#include "AppGlobals.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "KuponManagerU.h"
#include "MainFixture.h"
#include "StatystykiPage.h"
#include "Update.h"

namespace {

// The window side of the store, writing into a real statistics page.
struct PageHost : IKuponHost
{
    TStatystykiPage* page = nullptr;
    QStringList errors;
    void LoadProfileSettings(TDateTime& miesiac) override { miesiac = DateToDateTime(QDate(2024, 3, 1)); }
    void SaveProfileSettings(TDateTime) override {}
    uint8_t TypPodatku() const override { return 0; }
    void ShowStats(const TStatsTexts& texts) override { page->ShowStats(texts); }
    int SelectedKuponRow() const override { return -1; }
    void ShowMeczeRows(const TKupon&) override {}
    void RefreshSelected(int) override {}
    void ReportError(const QString& text) override { errors << text; }
};

// The page on a window-sized widget, fed by a store of its own on a fresh
// profile "Gracz", today inside the statistics month.
struct StoreOnPage
{
    StoreOnPage()
    {
        AppPath = dir.path() + "/";
        CurrentProfile = QStringLiteral("Gracz");
        QDir().mkpath(ProfilePath());
        SetTodayForTesting(QDate(2024, 3, 15));
        main.resize(800, 610);
        host.page = new TStatystykiPage(&main);
        store = std::make_unique<TKuponManager>(&host);
    }
    ~StoreOnPage()
    {
        store.reset();
        SetTodayForTesting(QDate());
    }
    TStatystykiPage& Page() { return *host.page; }

    QTemporaryDir dir;
    QWidget main;
    PageHost host;
    std::unique_ptr<TKuponManager> store;
};

TKupon Kupon(TStatus status, int64_t stawka, int64_t kurs, int64_t podatek)
{
    TKupon k = EmptyKupon();
    k.Status = status;
    k.Stawka = stawka;
    k.Kurs = kurs;
    k.Podatek = podatek;
    k.DataKuponu = DateToDateTime(QDate(2024, 3, 10));
    return k;
}

QColor TextColor(const QLabel* l) { return l->palette().color(QPalette::WindowText); }

} // namespace

class TestStatystyki : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }
    void layout();
    void showsTheStoreFigures();
    void everyLabelReceivesItsText();
    void keysMapToTheirLabelsInWritingOrder();
    void valueLabelsGrowWithTheirText();
    void mainWindowRefreshesTheLabelsAtMostOncePerFrame();
    void longAmountsStayWholeInTheirColumn();
};

void TestStatystyki::layout()
{
    QWidget main;
    main.resize(800, 610);
    TStatystykiPage page(&main);
    main.show();
    QCOMPARE(page.geometry(), QRect(129, 207, 645, 364));
    QCOMPARE(page.pKoszta->geometry(), QRect(4, -12, 638, 373));
    QCOMPARE(page.pStatKupony->geometry(), QRect(4, -15, 638, 373));
    QVERIFY(page.pKoszta->isVisible());
    QVERIFY(!page.pStatKupony->isVisible());

    const QStringList money = {"Wygrana", "Zysk", "Straty", "Bilans", "Yield", "Wydane", "Najdrozszy",
                               "Najtanszy", "MaxZysk", "MaxWygrana", "MaxPrzegrana"};
    const QStringList counts = {"PostawioneK", "NierozstrzygnieteK", "TrafioneK", "NietrafioneK", "TrafnoscK",
                                "PostawioneM", "NierozstrzygnieteM", "TrafioneM", "NietrafioneM", "TrafnoscM"};
    int found = 0;
    for (const QString& m : money) {
        QLabel* left = page.Label("lbl" + m);
        QLabel* right = page.Label("lbl" + m + "M");
        QVERIFY2(left && right, qPrintable(m));
        QCOMPARE(left->parentWidget(), page.pKoszta);
        QCOMPARE(left->x(), 199);
        QCOMPARE(right->x(), 502);
        QCOMPARE(left->font().pixelSize(), 12);
        QVERIFY(left->font().bold());
        found += 2;
    }
    for (const QString& c : counts) {
        QLabel* left = page.Label("lbl" + c);
        QLabel* right = page.Label("lblM" + c);
        QVERIFY2(left && right, qPrintable(c));
        QCOMPARE(left->parentWidget(), page.pStatKupony);
        QCOMPARE(left->x(), 226);
        QCOMPARE(right->x(), 529);
        found += 2;
    }
    QCOMPARE(found, 42);
    QCOMPARE(TextColor(page.Label("lblWygrana")), QColor(0, 128, 0));
    QCOMPARE(TextColor(page.Label("lblStratyM")), QColor(128, 0, 0));
    QCOMPARE(TextColor(page.Label("lblWydane")), QColor(0, 128, 192));
    QCOMPARE(page.Label("lblYield")->y(), 126);
    QCOMPARE(page.Label("lblMTrafnoscM")->y(), 303);

    // Captions end 9 pixels before their values.
    bool captionFound = false;
    for (QLabel* l : page.pKoszta->findChildren<QLabel*>()) {
        if (l->text() == QString::fromUtf8("Wydane pieniądze:") && l->y() == 149) {
            captionFound = true;
            QVERIFY(l->geometry().right() + 1 + 9 == 199 || l->geometry().right() + 1 + 9 == 502);
            QCOMPARE(TextColor(l), QColor(0, 37, 74));
        }
    }
    QVERIFY(captionFound);
}

void TestStatystyki::showsTheStoreFigures()
{
    StoreOnPage s;
    QVERIFY(s.dir.isValid());
    TStatystykiPage& page = s.Page();
    TKuponManager& store = *s.store;
    QCOMPARE(page.Label("lblYield")->text(), QString("0%"));
    QCOMPARE(TextColor(page.Label("lblBilans")), QColor(255, 0, 0));

    store.AddKuponStats(Kupon(stTrafiony, 100000, 25000, 100000));
    QCOMPARE(page.Label("lblYield")->text(), QString("135,00%"));
    QCOMPARE(page.Label("lblYieldM")->text(), QString("135,00%"));
    QCOMPARE(page.Label("lblBilans")->text(), QString::fromUtf8("13,50 zł"));
    QCOMPARE(TextColor(page.Label("lblBilans")), QColor(0, 128, 0));
    QCOMPARE(TextColor(page.Label("lblBilansM")), QColor(0, 128, 0));
    store.AddKuponStats(Kupon(stNietrafiony, 40000, 20000, 0));
    QCOMPARE(page.Label("lblYield")->text(), QString("67,86%"));
    QCOMPARE(page.Label("lblTrafnoscK")->text(), QString("50,00%"));
    store.AddKuponStats(Kupon(stNierozstrzygniety, 200000, 20000, 0));
    QCOMPARE(page.Label("lblYieldM")->text(), QString("27,94%"));
    QCOMPARE(page.Label("lblMTrafnoscK")->text(), QString("33,33%"));
    QCOMPARE(page.Label("lblMPostawioneK")->text(), QString("3"));
    QCOMPARE(page.Label("lblNajdrozszyM")->text(), QString::fromUtf8("20,00 zł"));

    // A loss turns the balance red.
    store.AddKuponStats(Kupon(stNietrafiony, 200000, 20000, 0));
    QCOMPARE(page.Label("lblBilans")->text(), QString::fromUtf8("-10,50 zł"));
    QCOMPARE(TextColor(page.Label("lblBilans")), QColor(255, 0, 0));
    QVERIFY(s.host.errors.isEmpty());
}

void TestStatystyki::everyLabelReceivesItsText()
{
    QWidget main;
    TStatystykiPage page(&main);
    TStatsTexts texts;
    QStringList sent;
    for (int i = 0; i < StatLabelCount; ++i) {
        texts.ogolne[TStatLabel(i)] = QStringLiteral("o%1").arg(i);
        texts.miesiac[TStatLabel(i)] = QStringLiteral("m%1").arg(i);
        sent << texts.ogolne[TStatLabel(i)] << texts.miesiac[TStatLabel(i)];
    }
    texts.ogolne.bilansPositive = true;
    page.ShowStats(texts);

    // The value labels are the page's named labels: each shows one text, none twice.
    const QList<QLabel*> values = page.findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lbl")));
    QCOMPARE(values.size(), 42);
    QStringList shown;
    for (const QLabel* l : values)
        shown << l->text();
    shown.sort();
    sent.sort();
    QCOMPARE(shown, sent);
    // and each under its own key and column
    for (int i = 0; i < StatLabelCount; ++i) {
        QCOMPARE(page.Label(TStatLabel(i), false)->text(), QStringLiteral("o%1").arg(i));
        QCOMPARE(page.Label(TStatLabel(i), true)->text(), QStringLiteral("m%1").arg(i));
    }
    QCOMPARE(TextColor(page.Label(TStatLabel::Bilans, false)), QColor(0, 128, 0));
    QCOMPARE(TextColor(page.Label(TStatLabel::Bilans, true)), QColor(255, 0, 0));
}

void TestStatystyki::keysMapToTheirLabelsInWritingOrder()
{
    QWidget main;
    TStatystykiPage page(&main);
    const QStringList allTime = {"lblWydane", "lblWygrana", "lblZysk", "lblBilans", "lblStraty", "lblMaxZysk",
                                 "lblMaxWygrana", "lblMaxPrzegrana", "lblNajdrozszy", "lblNajtanszy", "lblYield",
                                 "lblTrafioneK", "lblPostawioneK", "lblNierozstrzygnieteK", "lblNietrafioneK",
                                 "lblTrafioneM", "lblPostawioneM", "lblNierozstrzygnieteM", "lblNietrafioneM",
                                 "lblTrafnoscK", "lblTrafnoscM"};
    const QStringList month = {"lblWydaneM", "lblWygranaM", "lblZyskM", "lblBilansM", "lblStratyM",
                               "lblMaxZyskM", "lblMaxWygranaM", "lblMaxPrzegranaM", "lblNajdrozszyM",
                               "lblNajtanszyM", "lblYieldM", "lblMTrafioneK", "lblMPostawioneK",
                               "lblMNierozstrzygnieteK", "lblMNietrafioneK", "lblMTrafioneM", "lblMPostawioneM",
                               "lblMNierozstrzygnieteM", "lblMNietrafioneM", "lblMTrafnoscK", "lblMTrafnoscM"};
    QStringList left, right;
    for (int i = 0; i < StatLabelCount; ++i) {
        left << page.Label(TStatLabel(i), false)->objectName();
        right << page.Label(TStatLabel(i), true)->objectName();
    }
    QCOMPARE(left, allTime);
    QCOMPARE(right, month);
}

void TestStatystyki::valueLabelsGrowWithTheirText()
{
    StoreOnPage s;
    s.main.show();
    TStatystykiPage& page = s.Page();
    TKuponManager& store = *s.store;

    struct Case { int64_t raw; const char* text; };
    const Case cases[] = {{98765432109900, "9 876 543 210,99 zł"}, {123456789012300, "12 345 678 901,23 zł"},
                          {-123456789012300, "-12 345 678 901,23 zł"}, {0, "0,00 zł"}};
    for (const Case& c : cases) {
        for (TKoszta* k : {&store.Koszta, &store.KosztaMiesiac}) {
            k->Wygrana = k->Zysk = k->Straty = k->Bilans = k->Wydane = c.raw;
            k->MaxZysk = k->MaxWygrana = k->MaxPrzegrana = k->Najdrozszy = k->Najtanszy = c.raw;
        }
        store.StatKupony = store.StatKuponyMiesiac = {-2000000000, -2000000000, -2000000000};
        store.StatMecze = store.StatMeczeMiesiac = {2000000000, 2000000000, 2000000000};
        store.ShowStats();
        for (bool month : {false, true}) {
            for (int i = 0; i < StatLabelCount; ++i) {
                QLabel* l = page.Label(TStatLabel(i), month);
                const QString what = l->objectName() + " " + l->text();
                if (i <= int(TStatLabel::Najtanszy))   // the amounts, whatever the group separator
                    QCOMPARE(l->text().remove(QChar(0xA0)).remove(' '),
                             QString::fromUtf8(c.text).remove(' '));
                // Placed where the label starts, and wide enough for the whole text.
                QCOMPARE(l->x(), month ? (l->parentWidget() == page.pKoszta ? 502 : 529)
                                       : (l->parentWidget() == page.pKoszta ? 199 : 226));
                QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text()), qPrintable(what));
                QVERIFY2(l->contentsRect().width() >= l->sizeHint().width(), qPrintable(what));
            }
        }
    }
    QVERIFY(s.host.errors.isEmpty());
}

// A long step saves the statistics at every coupon and lets the events through
// between them: the files follow every save, the labels at most once a frame.
void TestStatystyki::mainWindowRefreshesTheLabelsAtMostOncePerFrame()
{
    TUpdate::SetServerForTesting(QStringLiteral("127.0.0.1:9"));
    std::unique_ptr<QTemporaryDir> dir;
    UseTempAppPath(dir);
    QVERIFY(QDir().mkpath(AppPath + "Dane/Gracz"));
    {
        QFile ini(AppPath + "Dane/Gracz/ustawienia.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QuietSettings(0));
    }
    QStringList dialogs;
    Dlg::SetResponder([&dialogs](const Dlg::Call& c) {
        dialogs << c.text;
        return QVariant();
    });
    std::unique_ptr<TfrmMain> main;
    QVERIFY(OpenMain(main));
    QLabel* wydane = main->pStatystyki->Label("lblWydane");
    QVERIFY(wydane);
    QTRY_COMPARE(wydane->text(), QString::fromUtf8("0,00 zł"));

    constexpr int steps = 300;
    QStringList shown;   // every text the label took, in order
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < steps; ++i) {
        QCoreApplication::processEvents();
        KuponManager->AddKuponStats(Kupon(stNierozstrzygniety, 10000, 20000, 0));   // 1 zł spent each
        if (shown.isEmpty() || shown.back() != wydane->text())
            shown << wydane->text();
    }
    const qint64 ms = t.elapsed();

    QFile koszta(AppPath + "Dane/Gracz/koszta.dat");
    QVERIFY(koszta.open(QIODevice::ReadOnly));
    const QByteArray bytes = koszta.readAll();
    QCOMPARE(bytes.size(), 160);
    int64_t spent = 0;
    std::memcpy(&spent, bytes.constData(), sizeof spent);
    QCOMPARE(spent, int64_t(steps) * 10000);

    QVERIFY2(shown.size() >= 2, "the page kept its old texts throughout the step");
    QVERIFY2(shown.size() <= ms / TfrmMain::kFrameMs + 3,
             qPrintable(QStringLiteral("%1 refreshes in %2 ms").arg(shown.size()).arg(ms)));
    QTRY_COMPARE(wydane->text(), QString::fromUtf8("300,00 zł"));
    QVERIFY2(dialogs.isEmpty(), qPrintable(dialogs.join('\n')));
    main.reset();
    Dlg::ClearResponder();
}

// The widest amounts are shown whole in a smaller type: inside the page, and
// on the left clear of the monthly column's captions. Amounts that fit keep
// the page's type.
void TestStatystyki::longAmountsStayWholeInTheirColumn()
{
    StoreOnPage s;
    s.main.show();
    TStatystykiPage& page = s.Page();
    TKuponManager& store = *s.store;
    const QFont pageFont = page.Label(TStatLabel::Wydane, false)->font();

    // The text of the monthly caption on a row starts this far into the page.
    auto monthCaptionStart = [](const QLabel* value) {
        int start = INT_MAX;
        for (const QLabel* c : value->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (c->y() == value->y() && c->x() > value->x() && c->objectName().isEmpty() && !c->text().isEmpty())
                start = std::min(start, c->geometry().right() + 1 - c->fontMetrics().horizontalAdvance(c->text()));
        return start;
    };

    for (int64_t raw : {INT64_MIN, INT64_MAX, int64_t(1234567890123805000), int64_t(0)}) {
        for (TKoszta* k : {&store.Koszta, &store.KosztaMiesiac}) {
            k->Wygrana = k->Zysk = k->Straty = k->Bilans = k->Wydane = raw;
            k->MaxZysk = k->MaxWygrana = k->MaxPrzegrana = k->Najdrozszy = k->Najtanszy = raw;
        }
        store.ShowStats();
        for (bool month : {false, true}) {
            for (int i = 0; i < StatLabelCount; ++i) {
                QLabel* l = page.Label(TStatLabel(i), month);
                const QString what = l->objectName() + " " + l->text();
                QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text()), qPrintable(what));
                QVERIFY2(l->geometry().right() < l->parentWidget()->width(), qPrintable(what));
                QVERIFY2(QFontInfo(l->font()).pixelSize() >= 8, qPrintable(what));
                if (!month)
                    QVERIFY2(l->geometry().right() < monthCaptionStart(l), qPrintable(what));
                if (raw == 0)
                    QCOMPARE(l->font(), pageFont);
            }
        }
    }
    QVERIFY(s.host.errors.isEmpty());
}

QTEST_MAIN(TestStatystyki)
#include "test_main_statystyki.moc"
