// The coupon editor with typed keys and clicks over a real store writing
// "kupony.dat" in a temporary profile folder.
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstring>
#include <memory>

#include "AppGlobals.h"
#include "DodajKupon.h"
#include "Dialogs.h"
#include "EwCheckBox.h"
#include "ImgButton.h"
#include "KuponManagerU.h"
#include "ListView.h"
#include "Picture.h"
#include "Win1250.h"

#include "AppFolder.h"
#include "DialogScript.h"
#include "KuponBuilder.h"

namespace {

// The main window as the store sees it.
struct FakeKuponHost : IKuponHost
{
    int selected = -1;
    QStringList errors;
    void LoadProfileSettings(TDateTime& miesiac) override { miesiac = Date(); }
    void SaveProfileSettings(TDateTime) override {}
    uint8_t TypPodatku() const override { return 0; }
    void ShowStats(const TStatsTexts&) override {}
    int SelectedKuponRow() const override { return selected; }
    void ShowMeczeRows(const TKupon&) override {}
    void RefreshSelected(int) override {}
    void ReportError(const QString& text) override { errors << text; }
};

// The main window as the editor sees it.
struct FakeEditorHost : IDodajKuponHost
{
    FakeKuponHost* store = nullptr;
    QList<QStringList> mainRows;
    QRect geometry{100, 50, 800, 610};
    QStringList bukmacherzy{"Bwin", "Fortuna", "STS"};
    QList<QWidget*> dragDowns;

    int SelectedKuponRow() const override { return store->selected; }
    QList<QStringList> MainMeczeRows() const override { return mainRows; }
    QRect MainWindowGeometry() const override { return geometry; }
    QStringList Bukmacherzy() const override { return bukmacherzy; }
    void DragDown(QWidget* picture, QMouseEvent*) override { dragDowns << picture; }
    void DragMove(QWidget*, QMouseEvent*) override {}
    void DragUp(QWidget*, QMouseEvent*) override {}
};

Currency Curr(const char* text)
{
    Currency c;
    if (!TryStrToCurr(QString::fromUtf8(text), c))
        qFatal("bad number in a test: %s", text);
    return c;
}

// A stored coupon with matches whose odds and statuses are given.
TKupon StoredKupon(const QString& bukmacher, const char* stawka, const char* podatek,
                   const QDate& date, const QList<TStatus>& mecze)
{
    TKupon k = NewKupon(date, bukmacher);
    k.Stawka = Curr(stawka).raw;
    k.Podatek = Curr(podatek).raw;
    SetShortString(k.Nazwa, 80, QStringLiteral("Stary"));
    k.Status = stNierozstrzygniety;
    k.Kurs = Currency::FromInt(1).raw;
    for (int i = 0; i < mecze.size(); ++i) {
        TMecz& m = AddMecz(k, QStringLiteral("Mecz %1").arg(i + 1), QStringLiteral("1"), Curr("2,00").raw, mecze[i]);
        SetShortString(m.Wynik, 10, QStringLiteral("2:1"));
        k.Kurs = Mul(CurrOf(k.Kurs), CurrOf(m.Kurs)).raw;
    }
    return k;
}

QList<QStringList> MainRowsOf(const TKupon& k)
{
    QList<QStringList> rows;
    for (int i = 0; i < k.IloscMeczy; ++i)
        rows.append({QString::number(i + 1), MeczText(k.Mecze[i]), MeczTyp(k.Mecze[i]),
                     MeczWynik(k.Mecze[i]), CurrToStrF2(CurrOf(k.Mecze[i].Kurs))});
    return rows;
}

} // namespace

class EditorDialogTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeKuponHost> m_kh;
    std::unique_ptr<FakeEditorHost> m_eh;
    std::unique_ptr<TKuponManager> m_store;
    std::unique_ptr<TfrmDodajKupon> m_dlg;
    QList<Dlg::Call> m_calls;

    TfrmDodajKupon* dlg() { return m_dlg.get(); }

    void Show(bool editMode)
    {
        dlg()->EditMode = editMode;
        dlg()->show();
        QVERIFY(dlg()->isVisible());
    }

    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    void ClickRow(int row, Qt::KeyboardModifiers mods = {})
    {
        TListView* lv = dlg()->lvMecze;
        const QRect r = lv->visualRect(lv->model()->index(row, 1));
        QTest::mouseClick(lv->viewport(), Qt::LeftButton, mods, r.center());
    }

    // Types a text; letters beyond Latin-1 come as from an input method.
    static void Type(QLineEdit* e, const QString& text)
    {
        for (QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClicks(e, QString(c));
            else
                e->insert(QString(c));
        }
    }

    // Types a match into the entry fields and clicks "Dodaj".
    void AddMecz(const QString& mecz, const QString& kurs, int status = 1,
                 const QString& typ = QString(), const QString& wynik = QString())
    {
        dlg()->cbMStatus->setCurrentIndex(status);
        Type(dlg()->edtMecz, mecz);
        QTest::keyClicks(dlg()->edtTyp, typ);
        QTest::keyClicks(dlg()->edtWynik, wynik);
        QTest::keyClicks(dlg()->edtKurs, kurs);
        Click(dlg()->btnAddMecz);
    }

    QList<TKupon> FileKupony()
    {
        QFile f(ProfilePath() + "kupony.dat");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = f.readAll();
        QList<TKupon> out;
        for (int off = 0; off + int(sizeof(TKupon)) <= bytes.size(); off += sizeof(TKupon)) {
            TKupon k;
            std::memcpy(&k, bytes.constData() + off, sizeof k);
            out.append(k);
        }
        return out;
    }

    QStringList Captions() const
    {
        QStringList out;
        for (int r = 0; r < m_dlg->MeczeModel()->Count(); ++r)
            out << m_dlg->MeczeModel()->Cell(r, 0) + ":" + m_dlg->MeczeModel()->Cell(r, 1);
        return out;
    }

    QStringList Messages() const
    {
        QStringList out;
        for (const Dlg::Call& c : m_calls)
            out << c.caption + "|" + c.text;
        return out;
    }

    // Puts a stored coupon into the store and selects it in the "main window".
    void Select(const TKupon& k)
    {
        m_store->AddKupon(k);
        m_kh->selected = 0;
        m_eh->mainRows = MainRowsOf(k);
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        SetTodayForTesting(QDate(2027, 3, 15));
        Dlg::SetResponder(RecordAndAnswerAlways(m_calls, QVariant(Dlg::IDOK)));
    }

    void cleanupTestCase() { Dlg::ClearResponder(); }

    void init()
    {
        m_calls.clear();
        UseTempAppPath(m_dir);
        CurrentProfile = QStringLiteral("Gracz");
        QDir().mkpath(ProfilePath());
        m_kh = std::make_unique<FakeKuponHost>();
        m_store = std::make_unique<TKuponManager>(m_kh.get());
        KuponManager = m_store.get();
        m_eh = std::make_unique<FakeEditorHost>();
        m_eh->store = m_kh.get();
        m_dlg = std::make_unique<TfrmDodajKupon>(m_eh.get());
        frmDodajKupon = m_dlg.get();
    }

    void cleanup()
    {
        m_dlg.reset();
        KuponManager = nullptr;
        m_store.reset();
    }

    void windowAndLooks()
    {
        QCOMPARE(dlg()->size(), QSize(437, 591));
        QVERIFY(dlg()->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(dlg()->windowFlags() & Qt::WindowStaysOnTopHint);
        const QList<QPair<QWidget*, QRect>> places{
            {dlg()->MainDesign, {0, 0, 437, 591}},     {dlg()->imgAdd, {57, 44, 320, 37}},
            {dlg()->imgEdit, {52, 43, 332, 37}},       {dlg()->btnClose, {421, 3, 13, 15}},
            {dlg()->DataPicker, {191, 134, 97, 23}},   {dlg()->edtNazwa, {191, 166, 149, 19}},
            {dlg()->edtStawka, {191, 220, 71, 19}},    {dlg()->cbPodatek, {66, 273, 122, 19}},
            {dlg()->edtPodatek, {191, 273, 36, 19}},   {dlg()->edtMecz, {26, 319, 230, 19}},
            {dlg()->edtTyp, {266, 319, 41, 19}},       {dlg()->edtWynik, {315, 319, 41, 19}},
            {dlg()->edtKurs, {365, 319, 41, 19}},      {dlg()->btnAddMecz, {314, 341, 93, 23}},
            {dlg()->lvMecze, {25, 369, 381, 172}},     {dlg()->btnDelMecz, {24, 544, 109, 27}},
            {dlg()->btnEdit, {138, 544, 109, 27}},     {dlg()->btnAction, {293, 544, 114, 27}}};
        for (const auto& [w, r] : places)
            QVERIFY2(w->geometry() == r, qPrintable(w->objectName()));
        for (QComboBox* c : {dlg()->cbBukmacher, dlg()->cbKStatus, dlg()->cbMStatus})
            QVERIFY(!c->isEditable());
        QCOMPARE(dlg()->cbBukmacher->geometry().topLeft(), QPoint(191, 192));
        QCOMPARE(dlg()->cbKStatus->geometry().topLeft(), QPoint(190, 246));
        QCOMPARE(dlg()->cbMStatus->geometry().topLeft(), QPoint(25, 342));
        QCOMPARE(dlg()->edtMecz->maxLength(), 80);
        QCOMPARE(dlg()->edtKurs->maxLength(), 10);
        QCOMPARE(dlg()->cbBukmacher->currentText(), QStringLiteral("Bwin"));
        QCOMPARE(dlg()->lblWaluta->text(), QStringLiteral("zł"));
        QVERIFY(!dlg()->btnEdit->isEnabled());
        QVERIFY(!dlg()->btnDelMecz->isEnabled());

        Show(false);
        // Centred on the 800-wide main window at (100, 50), 10 pixels below its top.
        QCOMPARE(dlg()->pos(), QPoint(282, 60));
        QVERIFY(dlg()->imgAdd->isVisible());
        QVERIFY(!dlg()->imgEdit->isVisible());
        QCOMPARE(dlg()->btnAction->text(), QStringLiteral("Dodaj kupon"));
        {
            const QImage img = dlg()->grab().toImage();
            // The tax box's caption is drawn in the labels' dark blue.
            int labelPixels = 0;
            for (int y = 273; y < 292; ++y)
                for (int x = 88; x < 188; ++x)
                    labelPixels += img.pixelColor(x, y) == QColor(0, 37, 74);
            QVERIFY(labelPixels > 20);
            // The header beyond the last column is no black hole.
            QVERIFY(img.pixelColor(25 + 372, 369 + 6).lightness() > 100);
        }
        Click(dlg()->btnClose);
        QVERIFY(!dlg()->isVisible());

        Select(StoredKupon("Bwin", "10", "0", QDate(2027, 1, 2), {stTrafiony}));
        m_eh->geometry = QRect(-40, 7, 801, 610);
        Show(true);
        QCOMPARE(dlg()->pos(), QPoint(-40 + 400 - 218, 17));
        QVERIFY(dlg()->imgEdit->isVisible());
        QVERIFY(!dlg()->imgAdd->isVisible());
        QCOMPARE(dlg()->btnAction->text(), QStringLiteral("Edytuj kupon"));

        // Pressing on a title picture starts the main window's drag.
        QTest::mousePress(dlg()->imgEdit, Qt::RightButton);
        QTest::mouseRelease(dlg()->imgEdit, Qt::RightButton);
        QCOMPARE(m_eh->dragDowns, QList<QWidget*>{dlg()->imgEdit});
    }

    // Labels start where they are laid out and are as wide as their text; the
    // currency symbol grows to the right, away from the stake field.
    void labelsFitTheirText_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("Polish") << QLocale(QLocale::Polish, QLocale::Poland) << QStringLiteral("zł");
        QTest::newRow("Swiss") << QLocale(QLocale::German, QLocale::Switzerland) << QStringLiteral("CHF");
    }

    void labelsFitTheirText()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, symbol);
        QLocale::setDefault(locale);
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); });
        TfrmDodajKupon d(m_eh.get());
        QCOMPARE(d.lblWaluta->text(), symbol);
        QCOMPARE(d.lblWaluta->pos(), QPoint(265, 223));
        QVERIFY(d.lblWaluta->x() > d.edtStawka->geometry().right());
        const QMap<QString, QPoint> places{
            {"Data kuponu:", {110, 138}}, {"Własna nazwa kuponu:", {53, 168}}, {"Bukmacher:", {115, 195}},
            {"Stawka:", {138, 222}},      {"Kupon:", {146, 249}},              {"%", {231, 275}},
            {"Mecz:", {28, 303}},         {"Typ:", {267, 303}},                {"Wynik:", {316, 303}},
            {"Kurs:", {366, 303}},        {symbol, {265, 223}}};
        int seen = 0;
        for (QLabel* l : d.findChildren<QLabel*>()) {
            if (l->text().isEmpty())
                continue;   // a picture
            ++seen;
            QVERIFY2(places.contains(l->text()), qPrintable(l->text()));
            QCOMPARE(l->pos(), places[l->text()]);
            QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
            QVERIFY2(l->height() >= l->sizeHint().height(), qPrintable(l->text()));
        }
        QCOMPARE(seen, places.size());
    }

    void inputMessagesAndTheirOrder()
    {
        Show(false);
        const QString missing = QStringLiteral(
            "Brak danych|Uzupełnij pola \"stawka\" i \"podatek\"(jeżeli dotyczy) oraz dodaj mecze.");
        const QString wrong = QStringLiteral("Błąd|Błędnie podana stawka lub podatek.");

        // Nothing at all; then a stake pasted as letters but no match: missing input first.
        Click(dlg()->btnAction);
        QApplication::clipboard()->setText(QStringLiteral("dziesięć"));
        dlg()->edtStawka->paste();
        QCOMPARE(dlg()->edtStawka->text(), QStringLiteral("dziesięć"));
        Click(dlg()->btnAction);
        QCOMPARE(Messages(), (QStringList{missing, missing}));

        // With a match the letters reach the conversion; the match stays.
        AddMecz("Legia - Lech", "1,50");
        Click(dlg()->btnAction);
        QCOMPARE(Messages().last(), wrong);
        QCOMPARE(dlg()->MeczeModel()->Count(), 1);
        QVERIFY(dlg()->isVisible());

        // A good stake but the tax box ticked with the tax empty: missing again.
        dlg()->edtStawka->clear();
        QTest::keyClicks(dlg()->edtStawka, "10");
        Click(dlg()->cbPodatek);
        QVERIFY(dlg()->cbPodatek->Checked());
        Click(dlg()->btnAction);
        QCOMPARE(Messages().last(), missing);

        // Tax ticked and not a number.
        dlg()->edtPodatek->setText(QStringLiteral("abc"));
        Click(dlg()->btnAction);
        QCOMPARE(Messages().last(), wrong);
        QCOMPARE(m_calls.size(), 5);
        for (const Dlg::Call& c : m_calls)
            QCOMPARE(c.flags, int(Dlg::MB_ICONINFORMATION));
        QVERIFY(dlg()->isVisible());
        QCOMPARE(dlg()->MeczeModel()->Count(), 1);
        QCOMPARE(m_store->Model()->Count(), 0);
        QVERIFY(FileKupony().isEmpty());
    }

    void savedValues_data()
    {
        QTest::addColumn<QString>("stawka");
        QTest::addColumn<bool>("tax");
        QTest::addColumn<QString>("podatek");
        QTest::addColumn<qint64>("stawkaRaw");
        QTest::addColumn<qint64>("podatekRaw");
        QTest::newRow("stake 0") << "0" << false << "" << qint64(0) << qint64(0);
        QTest::newRow("tax unchecked, junk text") << "5" << false << "xyz" << qint64(50000) << qint64(0);
        QTest::newRow("tax checked 0") << "5" << true << "0" << qint64(50000) << qint64(0);
        QTest::newRow("tax checked 12,5") << "2,55555" << true << "12,5" << qint64(25556) << qint64(125000);
    }

    void savedValues()
    {
        QFETCH(QString, stawka);
        QFETCH(bool, tax);
        QFETCH(QString, podatek);
        QFETCH(qint64, stawkaRaw);
        QFETCH(qint64, podatekRaw);
        Show(false);
        QTest::keyClicks(dlg()->edtStawka, stawka);
        if (tax)
            Click(dlg()->cbPodatek);
        dlg()->edtPodatek->setText(podatek);   // as if pasted
        AddMecz("A", "2");
        Click(dlg()->btnAction);
        QVERIFY2(m_calls.isEmpty(), qPrintable(Messages().join("\n")));
        QVERIFY(!dlg()->isVisible());
        const QList<TKupon> saved = FileKupony();
        QCOMPARE(saved.size(), 1);
        QCOMPARE(qint64(saved[0].Stawka), stawkaRaw);
        QCOMPARE(qint64(saved[0].Podatek), podatekRaw);
    }

    void taxZeroEditedLater()
    {
        Select(StoredKupon("Bwin", "10", "0", QDate(2027, 1, 2), {stTrafiony}));
        dlg()->cbPodatek->SetChecked(true);   // the coupon's own state replaces it
        Show(true);
        QVERIFY(!dlg()->cbPodatek->Checked());
        QCOMPARE(dlg()->edtPodatek->text(), QStringLiteral("0,00"));
        QCOMPARE(dlg()->edtStawka->text(), QStringLiteral("10,00"));
    }

    void accumulatedOdds_data()
    {
        QTest::addColumn<QStringList>("odds");
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<qint64>("kurs");
        QTest::addColumn<int>("won");
        QTest::addColumn<int>("lost");
        QTest::addColumn<int>("open");
        QTest::newRow("tie to even") << QStringList{"1,0001", "2,50"} << QList<int>{1, 1}
                                     << qint64(25002) << 0 << 0 << 2;
        QTest::newRow("rounded each step")
            << QStringList{"1,15", "1,15", "1,15", "2,10"} << QList<int>{0, 0, 2, 1}
            << qint64(31939) << 2 << 1 << 1;
        QTest::newRow("two won one lost") << QStringList{"2", "3", "1,5"} << QList<int>{0, 2, 0}
                                          << qint64(90000) << 2 << 1 << 0;
        QTest::newRow("odds 0") << QStringList{"0", "3"} << QList<int>{1, 1} << qint64(0) << 0 << 0 << 2;
    }

    void accumulatedOdds()
    {
        QFETCH(QStringList, odds);
        QFETCH(QList<int>, statuses);
        QFETCH(qint64, kurs);
        QFETCH(int, won);
        QFETCH(int, lost);
        QFETCH(int, open);
        Show(false);
        QTest::keyClicks(dlg()->edtStawka, "10");
        for (int i = 0; i < odds.size(); ++i)
            AddMecz(QStringLiteral("M%1").arg(i), odds[i], statuses[i]);
        Click(dlg()->btnAction);
        const QList<TKupon> saved = FileKupony();
        QCOMPARE(saved.size(), 1);
        QCOMPARE(qint64(saved[0].Kurs), kurs);
        QCOMPARE(saved[0].IloscMeczy, odds.size());
        QCOMPARE(saved[0].MeczeTrafione, won);
        QCOMPARE(saved[0].MeczeNietrafione, lost);
        QCOMPARE(saved[0].MeczeNierozstrzygniete, open);
        for (int i = 0; i < odds.size(); ++i)
            QCOMPARE(int(saved[0].Mecze[i].Status), statuses[i]);
    }

    void oddsAndStakesAtAndPastTheRange_data()
    {
        QTest::addColumn<QString>("stawka");
        QTest::addColumn<QString>("podatek");   // empty: the tax box stays unticked
        QTest::addColumn<QStringList>("odds");
        QTest::addColumn<QString>("message");   // empty: saved
        QTest::addColumn<qint64>("stawkaRaw");
        QTest::addColumn<qint64>("podatekRaw");
        QTest::addColumn<qint64>("kursRaw");
        const QString wrong = QStringLiteral("Błąd|Błędnie podana stawka lub podatek.");
        const QString range = QStringLiteral("Błąd|Kurs kuponu przekracza zakres. Sprawdź kursy meczy.");
        const QStringList six(6, QStringLiteral("185"));
        QTest::newRow("seven at 185") << "10" << "" << (six + QStringList{"185"}) << range
                                      << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("six at 185") << "10" << "" << six << "" << qint64(100000) << qint64(0)
                                    << qint64(400894751406250000);
        QTest::newRow("square that fits") << "1" << "" << QStringList{"30370004", "30370004"} << ""
                                          << qint64(10000) << qint64(0) << qint64(9223371429600160000);
        QTest::newRow("square that does not") << "1" << "" << QStringList{"30370005", "30370005"} << range
                                              << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("stake at the top") << "922337203685477,5807" << "" << QStringList{"1"} << ""
                                          << qint64(INT64_MAX) << qint64(0) << qint64(10000);
        QTest::newRow("stake past the top") << "922337203685477,5808" << "" << QStringList{"1"} << wrong
                                            << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("stake of 15 digits") << "123456789012345" << "" << QStringList{"2"} << ""
                                            << qint64(1234567890123450000) << qint64(0) << qint64(20000);
        QTest::newRow("tax at the top") << "1" << "922337203685477,58074" << QStringList{"2"} << ""
                                        << qint64(10000) << qint64(INT64_MAX) << qint64(20000);
        QTest::newRow("tax past the top") << "1" << "922337203685477,58075" << QStringList{"2"} << wrong
                                          << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("stake wrong before odds") << "922337203685478" << "" << (six + QStringList{"185"})
                                                 << wrong << qint64(0) << qint64(0) << qint64(0);
    }

    void oddsAndStakesAtAndPastTheRange()
    {
        QFETCH(QString, stawka);
        QFETCH(QString, podatek);
        QFETCH(QStringList, odds);
        QFETCH(QString, message);
        QFETCH(qint64, stawkaRaw);
        QFETCH(qint64, podatekRaw);
        QFETCH(qint64, kursRaw);
        Show(false);
        QTest::keyClicks(dlg()->edtStawka, stawka);
        if (!podatek.isEmpty()) {
            Click(dlg()->cbPodatek);
            QTest::keyClicks(dlg()->edtPodatek, podatek);
        }
        for (int i = 0; i < odds.size(); ++i)
            AddMecz(QStringLiteral("M%1").arg(i), odds[i], 0);
        QVERIFY2(m_calls.isEmpty(), qPrintable(Messages().join("\n")));
        Click(dlg()->btnAction);
        const QList<TKupon> saved = FileKupony();
        if (!message.isEmpty()) {
            QCOMPARE(Messages(), QStringList{message});
            QCOMPARE(m_calls[0].flags, int(Dlg::MB_ICONINFORMATION));
            // Nothing saved, nothing lost: the dialog stays with every match.
            QVERIFY(saved.isEmpty());
            QCOMPARE(m_store->Model()->Count(), 0);
            QCOMPARE(m_store->Koszta.Wydane, int64_t(0));
            QVERIFY(dlg()->isVisible());
            QCOMPARE(dlg()->MeczeModel()->Count(), odds.size());
            QCOMPARE(dlg()->edtStawka->text(), stawka);
            // Corrected, the same coupon saves.
            dlg()->edtStawka->setText(QStringLiteral("1"));
            dlg()->edtPodatek->setText(QStringLiteral("0"));
            while (dlg()->MeczeModel()->Count() > 1) {
                ClickRow(0);
                Click(dlg()->btnDelMecz);
            }
            Click(dlg()->btnAction);
            QCOMPARE(Messages(), QStringList{message});
            QCOMPARE(FileKupony().size(), 1);
            return;
        }
        QVERIFY2(m_calls.isEmpty(), qPrintable(Messages().join("\n")));
        QVERIFY(!dlg()->isVisible());
        QCOMPARE(saved.size(), 1);
        QCOMPARE(qint64(saved[0].Stawka), stawkaRaw);
        QCOMPARE(qint64(saved[0].Podatek), podatekRaw);
        QCOMPARE(qint64(saved[0].Kurs), kursRaw);
        QCOMPARE(saved[0].IloscMeczy, odds.size());
        QCOMPARE(saved[0].MeczeTrafione, odds.size());
    }

    void oddsShownRoundedAndReentered()
    {
        Show(false);
        AddMecz("A", "1,955");
        QCOMPARE(dlg()->MeczeModel()->Cell(0, 4), QStringLiteral("1,96"));
        QCOMPARE(qint64(dlg()->MeczAt(0).Kurs), qint64(19550));
        AddMecz("B", "1,945");
        QCOMPARE(dlg()->MeczeModel()->Cell(1, 4), QStringLiteral("1,94"));

        ClickRow(0);
        QVERIFY(dlg()->btnEdit->isEnabled());
        Click(dlg()->btnEdit);
        QCOMPARE(dlg()->edtKurs->text(), QStringLiteral("1,96"));
        QCOMPARE(dlg()->edtMecz->text(), QStringLiteral("A"));
        Click(dlg()->btnAddMecz);
        QCOMPARE(Captions(), (QStringList{"1:B", "2:A"}));
        QCOMPARE(qint64(dlg()->MeczAt(1).Kurs), qint64(19600));
    }

    void matchMessagesAndTwelveLimit()
    {
        Show(false);
        AddMecz("", "2");
        QCOMPARE(dlg()->edtKurs->text(), QStringLiteral("2"));   // kept after the message
        dlg()->edtKurs->clear();
        AddMecz("X", "");
        QCOMPARE(dlg()->edtMecz->text(), QStringLiteral("X"));
        dlg()->edtKurs->setText(QStringLiteral(","));   // passes the key filter, no number
        Click(dlg()->btnAddMecz);
        QCOMPARE(dlg()->MeczeModel()->Count(), 0);
        QCOMPARE(Messages(), (QStringList{"Brak danych|Uzupełnij pola \"mecz\" i \"kurs\".",
                                          "Brak danych|Uzupełnij pola \"mecz\" i \"kurs\".",
                                          "Błąd|Błędnie podany kurs."}));
        dlg()->edtMecz->clear();
        dlg()->edtKurs->clear();
        m_calls.clear();
        for (int i = 0; i < 12; ++i)
            AddMecz(QStringLiteral("M%1").arg(i + 1), "2");
        QVERIFY(m_calls.isEmpty());
        QCOMPARE(dlg()->MeczeModel()->Count(), 12);

        AddMecz("M13", "2", 0, "1", "0:0");
        QCOMPARE(Messages(), QStringList{"Informacja|Nie można dodać więcej niż 12 meczy w kuponie."});
        QCOMPARE(dlg()->MeczeModel()->Count(), 12);
        QCOMPARE(dlg()->edtMecz->text(), QStringLiteral("M13"));
        QCOMPARE(dlg()->edtKurs->text(), QStringLiteral("2"));
        // With the fields empty the missing-input message comes first.
        m_calls.clear();
        dlg()->edtMecz->clear();
        Click(dlg()->btnAddMecz);
        QCOMPARE(Messages(), QStringList{"Brak danych|Uzupełnij pola \"mecz\" i \"kurs\"."});
    }

    void editSecondOfThreePutsItThird()
    {
        Show(false);
        AddMecz("A", "1,1", 0);
        AddMecz("B", "1,2", 2, "X2", "1:3");
        AddMecz("C", "1,3", 0);
        QCOMPARE(dlg()->cbMStatus->currentIndex(), 0);   // kept for the next match
        ClickRow(1);
        Click(dlg()->btnEdit);
        QCOMPARE(Captions(), (QStringList{"1:A", "2:C"}));
        QCOMPARE(dlg()->edtTyp->text(), QStringLiteral("X2"));
        QCOMPARE(dlg()->edtWynik->text(), QStringLiteral("1:3"));
        QCOMPARE(dlg()->cbMStatus->currentIndex(), 2);
        Click(dlg()->btnAddMecz);
        QCOMPARE(Captions(), (QStringList{"1:A", "2:C", "3:B"}));
        QCOMPARE(int(dlg()->MeczAt(2).Status), 2);
        QCOMPARE(MeczTyp(dlg()->MeczAt(2)), QStringLiteral("X2"));
        // The edited row is gone: pressing again with nothing selected changes nothing.
        dlg()->lvMecze->clearSelection();
        Click(dlg()->btnEdit);
        QCOMPARE(Captions(), (QStringList{"1:A", "2:C", "3:B"}));
    }

    void deleteRowsOneAndThreeOfFour()
    {
        Show(false);
        AddMecz("A", "2", 0);
        AddMecz("B", "2", 1);
        AddMecz("C", "2", 2);
        AddMecz("D", "2", 0);
        ClickRow(0);
        ClickRow(2, Qt::ControlModifier);
        QCOMPARE(dlg()->lvMecze->SelCount(), 2);
        QVERIFY(dlg()->btnDelMecz->isEnabled());
        QVERIFY(!dlg()->btnEdit->isEnabled());
        Click(dlg()->btnDelMecz);
        QCOMPARE(Captions(), (QStringList{"1:B", "2:D"}));
        QCOMPARE(int(dlg()->MeczAt(0).Status), 1);
        QCOMPARE(int(dlg()->MeczAt(1).Status), 0);
    }

    void deselectingOneOfTwoDisablesDelete()
    {
        Show(false);
        AddMecz("A", "2");
        AddMecz("B", "2");
        ClickRow(0);
        ClickRow(1, Qt::ControlModifier);
        ClickRow(1, Qt::ControlModifier);
        QCOMPARE(dlg()->lvMecze->SelCount(), 1);
        QVERIFY(!dlg()->btnDelMecz->isEnabled());
        QVERIFY(dlg()->btnEdit->isEnabled());
    }

    void keyFilters()
    {
        Show(false);
        QTest::keyClicks(dlg()->edtStawka, "1a2.,5 x");
        QCOMPARE(dlg()->edtStawka->text(), QStringLiteral("12,5"));
        QTest::keyClick(dlg()->edtStawka, Qt::Key_Backspace);
        QCOMPARE(dlg()->edtStawka->text(), QStringLiteral("12,"));
        QTest::keyClicks(dlg()->edtPodatek, "1,9%");
        QCOMPARE(dlg()->edtPodatek->text(), QStringLiteral("1,9"));
        QTest::keyClicks(dlg()->edtKurs, "k1,5");
        QCOMPARE(dlg()->edtKurs->text(), QStringLiteral("1,5"));
        QTest::keyClicks(dlg()->edtWynik, "2-1:0,a");
        QCOMPARE(dlg()->edtWynik->text(), QStringLiteral("2-1:0"));
        QTest::keyClicks(dlg()->edtTyp, "1X,");
        QCOMPARE(dlg()->edtTyp->text(), QStringLiteral("1X,"));
        QTest::keyClicks(dlg()->edtNazwa, "Ab 1,5");
        QCOMPARE(dlg()->edtNazwa->text(), QStringLiteral("Ab 1,5"));
        // Letters typed into the bookmaker list are swallowed (no keyboard search).
        dlg()->cbBukmacher->setCurrentIndex(0);
        QTest::keyClicks(dlg()->cbBukmacher, "s");
        QCOMPARE(dlg()->cbBukmacher->currentIndex(), 0);
        dlg()->cbKStatus->setCurrentIndex(1);
        QTest::keyClicks(dlg()->cbKStatus, "t");
        QCOMPARE(dlg()->cbKStatus->currentIndex(), 1);
        // Escape does not drop what was entered.
        QTest::keyClick(dlg()->edtNazwa, Qt::Key_Escape);
        QTest::keyClick(dlg()->edtStawka, Qt::Key_Escape);
        QVERIFY(dlg()->isVisible());
        QCOMPARE(dlg()->edtStawka->text(), QStringLiteral("12,"));
        QVERIFY(m_calls.isEmpty());
    }

    void tabOrder()
    {
        const QList<QWidget*> order{
            dlg()->DataPicker, dlg()->edtNazwa, dlg()->cbBukmacher, dlg()->edtStawka,
            dlg()->cbKStatus, dlg()->cbPodatek, dlg()->edtPodatek, dlg()->edtMecz,
            dlg()->edtTyp, dlg()->edtWynik, dlg()->edtKurs, dlg()->cbMStatus,
            dlg()->btnAddMecz, dlg()->lvMecze, dlg()->btnDelMecz, dlg()->btnEdit,
            dlg()->btnAction};
        // The next of the listed controls along the focus chain, whatever parts
        // of a control lie between.
        for (int i = 0; i + 1 < order.size(); ++i) {
            QWidget* next = order[i]->nextInFocusChain();
            while (!order.contains(next) && next != order[i])
                next = next->nextInFocusChain();
            QCOMPARE(next, order[i + 1]);
        }
    }

    // Shows the dialog as the active window, so that clicks and keys move the focus.
    void ShowActive()
    {
        Show(false);
        dlg()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dlg()));
    }

    QLineEdit* DateText() { return dlg()->DataPicker->findChild<QLineEdit*>(); }

    // Clicks the date's text at its character `index`.
    void ClickDateAt(int index)
    {
        QLineEdit* le = DateText();
        const QString text = le->text();
        const QFontMetrics fm(le->font());
        const int x = le->contentsRect().left() + 2 + fm.horizontalAdvance(text.left(index))
                      + fm.horizontalAdvance(text.at(index)) / 2;
        QTest::mouseClick(le, Qt::LeftButton, {}, QPoint(x, le->height() / 2));
    }

    // Reaches the date field as a player does: a click in one of its parts, a
    // click and Home, Tab from the last field, Shift+Tab from the name.
    void ReachDate(const QString& how)
    {
        const QMap<QString, int> clicks{{"click year", 1}, {"click month", 6}, {"click day", 9}};
        if (clicks.contains(how)) {
            ClickDateAt(clicks[how]);
            // The click put the cursor into that part of the date.
            const int at = DateText()->cursorPosition();
            QVERIFY2(std::abs(at - clicks[how]) <= 2, qPrintable(QString::number(at)));
        } else if (how == "click and Home") {
            ClickDateAt(9);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        } else if (how == "Tab") {
            dlg()->btnAction->setFocus();
            QTest::keyClick(dlg()->btnAction, Qt::Key_Tab);
        } else if (how == "Shift+Tab") {
            ClickDateAt(1);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), dlg()->edtNazwa);
            QTest::keyClick(dlg()->edtNazwa, Qt::Key_Tab, Qt::ShiftModifier);
        } else {
            QFAIL("unknown way");
        }
        QCOMPARE(QApplication::focusWidget(), dlg()->DataPicker);
    }

    // Types into the date field; "\b" is a backspace.
    void TypeDate(const QString& typed)
    {
        for (QChar c : typed) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(dlg()->DataPicker, Qt::Key_Backspace);
            else
                QTest::keyClicks(dlg()->DataPicker, QString(c));
        }
    }

    void typingADate_data()
    {
        QTest::addColumn<QString>("reach");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        for (const char* how : {"click year", "click month", "click day", "click and Home", "Tab", "Shift+Tab"}) {
            QTest::addRow("%s, with dashes", how) << how << "2026-06-15" << QDate(2026, 6, 15);
            QTest::addRow("%s, digits only", how) << how << "20260615" << QDate(2026, 6, 15);
        }
        // Today is 2027-03-15: "1" and "3" typed over "03" and "15" are no month and day yet.
        QTest::newRow("month and day pass through no date") << "click day" << "2026-12-31" << QDate(2026, 12, 31);
        QTest::newRow("leap day") << "Tab" << "2028-02-29" << QDate(2028, 2, 29);
        QTest::newRow("a day the month lacks") << "Tab" << "2026-02-31" << QDate(2026, 2, 28);
        QTest::newRow("month 0") << "Tab" << "2026-00-10" << QDate(2026, 1, 10);
        QTest::newRow("one-digit month and day") << "click month" << "2026-6-5" << QDate(2026, 6, 5);
        QTest::newRow("a typo taken back") << "Tab" << QString("2026-07\b6-15") << QDate(2026, 6, 15);
        QTest::newRow("typed twice") << "click day" << "2025010120260615" << QDate(2026, 6, 15);
    }

    void typingADate()
    {
        QFETCH(QString, reach);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        ShowActive();
        QVERIFY(dlg()->DataPicker->calendarPopup());
        QCOMPARE(dlg()->DataPicker->date(), QDate(2027, 3, 15));
        ReachDate(reach);
        TypeDate(typed);
        // Tab leaves for the next field with the date typed, and it is saved.
        QTest::keyClick(dlg()->DataPicker, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dlg()->edtNazwa);
        QCOMPARE(dlg()->DataPicker->date(), date);
        QCOMPARE(DateText()->text(), date.toString("yyyy-MM-dd"));
        QTest::keyClicks(dlg()->edtStawka, "5");
        AddMecz("A", "2");
        Click(dlg()->btnAction);
        QVERIFY2(m_calls.isEmpty(), qPrintable(Messages().join("\n")));
        const QList<TKupon> file = FileKupony();
        QCOMPARE(file.size(), 1);
        QCOMPARE(DateTimeToDate(file[0].DataKuponu), date);
    }

    // However the last use ended, the next one starts in the date field, so
    // the date a player types at once is the coupon's.
    void eachShowingStartsAtTheDate_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("saved") << "saved";
        QTest::newRow("closed from the match list") << "closed";
    }
    void eachShowingStartsAtTheDate()
    {
        QFETCH(QString, end);
        ShowActive();
        QTest::keyClicks(dlg()->edtStawka, "5");
        AddMecz("A", "2");
        if (end == "saved") {
            Click(dlg()->btnAction);
        } else {
            ClickRow(0);
            QCOMPARE(QApplication::focusWidget(), dlg()->lvMecze);
            Click(dlg()->btnClose);
        }
        QVERIFY(!dlg()->isVisible());
        ShowActive();
        QCOMPARE(QApplication::focusWidget(), dlg()->DataPicker);
        TypeDate("2026-06-15");
        QTest::keyClick(dlg()->DataPicker, Qt::Key_Tab);
        QCOMPARE(dlg()->DataPicker->date(), QDate(2026, 6, 15));
    }

    // Leaving a date typed in part: a month or day of one digit counts, a
    // year of fewer than four does not; the field shows the date it holds.
    void leavingInTheMiddleOfADate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("part of a year") << "202" << QDate(2027, 3, 15);
        QTest::newRow("year") << "2026" << QDate(2026, 3, 15);
        QTest::newRow("one digit of the month") << "2026-1" << QDate(2026, 1, 15);
        QTest::newRow("one digit of the day") << "2026-11-3" << QDate(2026, 11, 3);
        QTest::newRow("taken back to the year") << "2026-1\b" << QDate(2026, 3, 15);
    }

    void leavingInTheMiddleOfADate()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        ShowActive();
        ReachDate("Tab");
        TypeDate(typed);
        QTest::keyClick(dlg()->DataPicker, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dlg()->edtNazwa);
        QCOMPARE(dlg()->DataPicker->date(), date);
        QCOMPARE(DateText()->text(), date.toString("yyyy-MM-dd"));
        // Coming back starts the date anew.
        QTest::keyClick(dlg()->edtNazwa, Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClicks(dlg()->DataPicker, "20251224");
        QCOMPARE(dlg()->DataPicker->date(), QDate(2025, 12, 24));
    }

    // The drop-down calendar still sets the date, also in the middle of typing one.
    void calendarPicksADate()
    {
        ShowActive();
        ReachDate("click day");
        TypeDate("2026-0");
        QTest::mouseClick(dlg()->DataPicker, Qt::LeftButton, {},
                          QPoint(dlg()->DataPicker->width() - 6, dlg()->DataPicker->height() / 2));
        QCalendarWidget* calendar = dlg()->DataPicker->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        calendar->setSelectedDate(QDate(2025, 8, 20));
        QTest::keyClick(calendar->findChild<QTableView*>(), Qt::Key_Return);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(dlg()->DataPicker->date(), QDate(2025, 8, 20));
        QCOMPARE(DateText()->text(), QStringLiteral("2025-08-20"));
        // Typing after the calendar starts at the year.
        TypeDate("20240229");
        QCOMPARE(dlg()->DataPicker->date(), QDate(2024, 2, 29));
    }

    void tabAndShiftTabMoveBetweenFields()
    {
        ShowActive();
        for (const char* how : {"click year", "click day", "Shift+Tab"}) {
            ReachDate(how);
            QTest::keyClick(dlg()->DataPicker, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), dlg()->edtNazwa);
            ReachDate(how);
            QTest::keyClick(dlg()->DataPicker, Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), dlg()->btnAction);
        }
        QCOMPARE(dlg()->DataPicker->date(), QDate(2027, 3, 15));
    }

    void enterRunsTheRowsButton()
    {
        Show(false);
        QTest::keyClicks(dlg()->edtMecz, "A");
        QTest::keyClicks(dlg()->edtKurs, "2");
        QTest::keyClick(dlg()->edtKurs, Qt::Key_Return);
        QCOMPARE(Captions(), QStringList{"1:A"});
        QTest::keyClicks(dlg()->edtMecz, "B");
        QTest::keyClicks(dlg()->edtKurs, "3");
        QTest::keyClick(dlg()->edtMecz, Qt::Key_Enter);
        QCOMPARE(Captions(), (QStringList{"1:A", "2:B"}));
        QCOMPARE(dlg()->edtMecz->text(), QString());

        // Enter in the result and bet-type fields adds, in the lists and the tax field saves.
        QTest::keyClicks(dlg()->edtMecz, "W");
        QTest::keyClicks(dlg()->edtKurs, "1");
        QTest::keyClick(dlg()->edtWynik, Qt::Key_Return);
        QTest::keyClicks(dlg()->edtMecz, "T");
        QTest::keyClicks(dlg()->edtKurs, "1");
        QTest::keyClick(dlg()->edtTyp, Qt::Key_Return);
        QCOMPARE(Captions(), (QStringList{"1:A", "2:B", "3:W", "4:T"}));
        dlg()->lvMecze->SelectRow(2);
        Click(dlg()->btnDelMecz);
        dlg()->lvMecze->SelectRow(2);
        Click(dlg()->btnDelMecz);
        for (QWidget* w : {static_cast<QWidget*>(dlg()->cbBukmacher),
                           static_cast<QWidget*>(dlg()->cbKStatus),
                           static_cast<QWidget*>(dlg()->edtPodatek)})
            QTest::keyClick(w, Qt::Key_Return);
        QCOMPARE(m_calls.size(), 3);   // the stake is still empty
        m_calls.clear();

        // Enter in the stake field saves.
        QTest::keyClicks(dlg()->edtStawka, "4");
        QTest::keyClick(dlg()->edtStawka, Qt::Key_Return);
        QVERIFY(!dlg()->isVisible());
        QCOMPARE(FileKupony().size(), 1);
        QCOMPARE(qint64(FileKupony()[0].Kurs), qint64(60000));

        // Enter in the name field saves too; empty stake refused first.
        Show(false);
        AddMecz("C", "2");
        QTest::keyClicks(dlg()->edtNazwa, "Nazwa");
        QTest::keyClick(dlg()->edtNazwa, Qt::Key_Return);
        QCOMPARE(m_calls.size(), 1);
        QTest::keyClicks(dlg()->edtStawka, "1");
        QTest::keyClick(dlg()->edtNazwa, Qt::Key_Return);
        QVERIFY(!dlg()->isVisible());
        QCOMPARE(FileKupony().size(), 2);
        QCOMPARE(KuponNazwa(FileKupony()[0]), QStringLiteral("Nazwa"));
    }

    void bookmakerOfAnEditedCoupon_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no longer in the list") << "Expekt" << -1 << "";
        QTest::newRow("case differs") << "fORTUNA" << 1 << "Fortuna";
        QTest::newRow("exact") << "STS" << 2 << "STS";
    }

    void bookmakerOfAnEditedCoupon()
    {
        QFETCH(QString, stored);
        QFETCH(int, index);
        QFETCH(QString, saved);
        Select(StoredKupon(stored, "12,3456", "0", QDate(2026, 12, 1), {stTrafiony, stNietrafiony}));
        Show(true);
        QCOMPARE(dlg()->cbBukmacher->currentIndex(), index);
        QCOMPARE(dlg()->edtStawka->text(), QStringLiteral("12,35"));
        QCOMPARE(dlg()->DataPicker->date(), QDate(2026, 12, 1));
        QCOMPARE(Captions(), (QStringList{"1:Mecz 1", "2:Mecz 2"}));
        Click(dlg()->btnAction);
        QVERIFY(m_calls.isEmpty());
        const QList<TKupon> file = FileKupony();
        QCOMPARE(file.size(), 1);   // replaced, not added
        QCOMPARE(KuponBukmacher(file[0]), saved);
        QCOMPARE(qint64(file[0].Stawka), qint64(123500));
        QCOMPARE(file[0].MeczeTrafione, 1);
        QCOMPARE(file[0].MeczeNietrafione, 1);
        QCOMPARE(qint64(file[0].Kurs), qint64(40000));
    }

    // A coupon from an older file may carry stray bytes after its texts and in
    // the padding; the edited record is written clean.
    void editedRecordHasNoStrayBytes()
    {
        TKupon k = StoredKupon("Bwin", "1", "0", QDate(2026, 1, 1), {stTrafiony});
        k.pad1[0] = 0x55;
        k.Nazwa[70] = 'x';
        k.Mecze[0].pad1[0] = 0x77;
        k.Mecze[0].pad2[3] = 0x66;
        k.Mecze[0].Typ[9] = 'y';
        k.Mecze[1].Kurs = 123;   // an unused entry
        Select(k);
        Show(true);
        Click(dlg()->btnAction);
        const QList<TKupon> file = FileKupony();
        QCOMPARE(file.size(), 1);
        TKupon clean = StoredKupon("Bwin", "1", "0", QDate(2026, 1, 1), {stTrafiony});
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&file[0]), sizeof(TKupon)).toHex(' '),
                 QByteArray(reinterpret_cast<const char*>(&clean), sizeof(TKupon)).toHex(' '));
    }

    void closingDiscardsAndResets()
    {
        Show(false);
        dlg()->DataPicker->setDate(QDate(2020, 5, 5));
        QTest::keyClicks(dlg()->edtNazwa, "N");
        dlg()->cbBukmacher->setCurrentIndex(2);
        QTest::keyClicks(dlg()->edtStawka, "5");
        dlg()->cbKStatus->setCurrentIndex(0);
        Click(dlg()->cbPodatek);
        QTest::keyClicks(dlg()->edtPodatek, "19");
        AddMecz("A", "2", 2);
        ClickRow(0);
        QTest::keyClicks(dlg()->edtMecz, "B");
        QTest::keyClicks(dlg()->edtTyp, "1");
        QTest::keyClicks(dlg()->edtWynik, "1");
        QTest::keyClicks(dlg()->edtKurs, "1");
        Click(dlg()->btnClose);
        QVERIFY(!dlg()->isVisible());
        QCOMPARE(m_store->Model()->Count(), 0);
        QVERIFY(FileKupony().isEmpty());

        for (QLineEdit* e : {dlg()->edtNazwa, dlg()->edtStawka, dlg()->edtPodatek, dlg()->edtMecz,
                             dlg()->edtTyp, dlg()->edtWynik, dlg()->edtKurs})
            QCOMPARE(e->text(), QString());
        QVERIFY(!dlg()->cbPodatek->Checked());
        QCOMPARE(dlg()->MeczeModel()->Count(), 0);
        QCOMPARE(dlg()->MeczCount(), 0);
        QCOMPARE(dlg()->DataPicker->date(), QDate(2027, 3, 15));
        QCOMPARE(dlg()->cbBukmacher->currentIndex(), 0);
        QCOMPARE(dlg()->cbKStatus->currentIndex(), 1);
        QCOMPARE(dlg()->cbMStatus->currentIndex(), 1);

        Show(false);
        QCOMPARE(dlg()->DataPicker->date(), QDate(2027, 3, 15));
        QCOMPARE(dlg()->MeczeModel()->Count(), 0);
    }

    void duplicateKeepsTheCopiedDate()
    {
        const TKupon source = StoredKupon("STS", "3", "12", QDate(2026, 7, 9), {stTrafiony});
        Select(source);
        dlg()->EditMode = false;
        dlg()->LoadFromSelected();
        Show(false);
        QCOMPARE(dlg()->DataPicker->date(), QDate(2026, 7, 9));
        QVERIFY(dlg()->cbPodatek->Checked());
        QCOMPARE(dlg()->edtPodatek->text(), QStringLiteral("12,00"));
        Click(dlg()->btnAction);
        const QList<TKupon> file = FileKupony();
        QCOMPARE(file.size(), 2);
        QCOMPARE(std::memcmp(&file[0], &file[1], sizeof(TKupon)), 0);

        // A coupon without matches starts the duplicate at today's date.
        m_kh->selected = 0;
        TKupon empty = source;
        empty.IloscMeczy = 0;
        std::memset(empty.Mecze, 0, sizeof empty.Mecze);
        m_store->AddKupon(empty);
        m_eh->mainRows.clear();
        dlg()->LoadFromSelected();
        Show(false);
        QCOMPARE(dlg()->DataPicker->date(), QDate(2027, 3, 15));
        Click(dlg()->btnClose);
    }

    void textsCutToTheirCapacity()
    {
        const QString longName = QString(60, QLatin1Char('b'));
        dlg()->SetBukmacherzy({longName, "Bwin"});
        Show(false);
        QCOMPARE(dlg()->cbBukmacher->currentIndex(), 0);
        QTest::keyClicks(dlg()->edtStawka, "1");
        QTest::keyClicks(dlg()->edtNazwa, QString(90, QLatin1Char('n')));
        AddMecz(QString(85, QLatin1Char('m')), "2", 1, QString(12, QLatin1Char('t')), "1234567890123");
        QCOMPARE(dlg()->MeczeModel()->Cell(0, 1).size(), 80);
        Click(dlg()->btnAction);
        const QList<TKupon> file = FileKupony();
        QCOMPARE(file.size(), 1);
        QCOMPARE(KuponBukmacher(file[0]), longName.left(50));
        QCOMPARE(KuponNazwa(file[0]), QString(80, QLatin1Char('n')));
        QCOMPARE(MeczText(file[0].Mecze[0]), QString(80, QLatin1Char('m')));
        QCOMPARE(MeczTyp(file[0].Mecze[0]), QString(10, QLatin1Char('t')));
        QCOMPARE(MeczWynik(file[0].Mecze[0]), QStringLiteral("1234567890"));
    }

    // The whole record as it reaches "kupony.dat", through a modal showing.
    void savedRecordIsByteExact()
    {
        QTimer::singleShot(0, this, [this] {
            dlg()->DataPicker->setDate(QDate(2027, 2, 28));
            Type(dlg()->edtNazwa, QStringLiteral("Weekend ż"));
            dlg()->cbBukmacher->setCurrentIndex(1);
            QTest::keyClicks(dlg()->edtStawka, "20,5");
            dlg()->cbKStatus->setCurrentIndex(0);
            Click(dlg()->cbPodatek);
            QTest::keyClicks(dlg()->edtPodatek, "12");
            AddMecz("Wisła - Cracovia", "1,85", 0, "1", "2:0");
            AddMecz("Real - Barça", "2,2", 2, "X", "");
            QTest::keyClick(dlg()->edtStawka, Qt::Key_Return);
        });
        dlg()->EditMode = false;
        QCOMPARE(dlg()->ShowModal(), int(QDialog::Accepted));
        QVERIFY(m_calls.isEmpty());

        QByteArray expected(1640, '\0');
        auto put = [&expected](int off, const void* p, int n) {
            std::memcpy(expected.data() + off, p, n);
        };
        auto putText = [&expected](int off, const QByteArray& cp) {
            expected[off] = char(cp.size());
            std::memcpy(expected.data() + off + 1, cp.constData(), cp.size());
        };
        const double date = DateToDateTime(QDate(2027, 2, 28));
        put(0, &date, 8);
        putText(8, "Fortuna");
        const int64_t stawka = 205000, podatek = 120000, kurs = 40700;
        put(64, &stawka, 8);
        putText(72, QByteArray("Weekend \xbf"));
        put(160, &podatek, 8);
        expected[168] = 0;   // status won
        const int32_t won = 1, lost = 1, open = 0, count = 2;
        put(172, &won, 4);
        put(176, &lost, 4);
        put(180, &open, 4);
        put(184, &kurs, 8);
        put(192, &count, 4);
        const int m0 = 200, m1 = 320;
        putText(m0, "Wis\xb3" "a - Cracovia");
        putText(m0 + 81, "1");
        putText(m0 + 92, "2:0");
        const int64_t k0 = 18500, k1 = 22000;
        put(m0 + 104, &k0, 8);
        expected[m0 + 112] = 0;
        putText(m1, "Real - Bar\xe7" "a");
        putText(m1 + 81, "X");
        put(m1 + 104, &k1, 8);
        expected[m1 + 112] = 2;

        QFile f(ProfilePath() + "kupony.dat");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().toHex(' '), expected.toHex(' '));
    }
};

QTEST_MAIN(EditorDialogTest)
#include "test_editor_dialog.moc"
