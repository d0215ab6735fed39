// The coupon editor opened from the real main window: add (with the default
// tax), edit and duplicate behind the mask, the placing and the dragging.
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "AppGlobals.h"
#include "DodajKupon.h"
#include "Dialogs.h"
#include "EditorHost.h"
#include "EwCheckBox.h"
#include "ImgButton.h"
#include "KuponManagerU.h"
#include "KuponyPage.h"
#include "ListView.h"
#include "Main.h"
#include "Update.h"
#include "Picture.h"
#include "UstawieniaPage.h"
#include "Win1250.h"

#include "DialogScript.h"
#include "FileTree.h"
#include "KuponBuilder.h"
#include "MainFixture.h"

namespace {

TKupon MakeKupon(const QString& bukmacher, qint64 stawka, const QDate& date, int mecze)
{
    TKupon k = NewKupon(date, bukmacher);
    k.Stawka = stawka;
    k.Status = stNierozstrzygniety;
    k.Kurs = Currency::FromInt(1).raw;
    for (int i = 0; i < mecze; ++i) {
        const TMecz& m = AddMecz(k, QStringLiteral("%1 mecz %2").arg(bukmacher).arg(i + 1), QStringLiteral("1"),
                                 15000 + i * 1000, stNierozstrzygniety);
        k.Kurs = Mul(CurrOf(k.Kurs), CurrOf(m.Kurs)).raw;
    }
    return k;
}

} // namespace

class MainEditorTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmMain> m_main;
    QList<Dlg::Call> m_calls;

    TKuponyPage* page() { return m_main->pKupony; }
    TfrmDodajKupon* ed() { return frmDodajKupon; }

    // The main window over a profile holding these coupons, newest first.
    void Open(const QList<TKupon>& kupony)
    {
        UseTempAppPath(m_dir);
        QVERIFY(WriteFileBytes(AppPath + "Dane/Gracz/kupony.dat", KuponBytes(kupony)));
        QVERIFY(WriteFileBytes(AppPath + "Dane/Gracz/ustawienia.ini", QuietSettings(0)));
        m_main = std::make_unique<TfrmMain>();
        CreateDodajKupon();
        QVERIFY(ed());
        m_main->move(60, 40);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }

    void ClickKupon(int row)
    {
        TListView* lv = page()->lvKupony;
        QTest::mouseClick(lv->viewport(), Qt::LeftButton, {},
                          lv->visualRect(lv->model()->index(row, 1)).center());
    }

    // Clicks a coupon-page button; the editor's session runs while it is shown.
    void RunEditor(QPushButton* button, const std::function<void()>& session)
    {
        bool ran = false;
        QTimer::singleShot(0, this, [&] {
            ran = true;
            QVERIFY(ed()->isVisible());
            QVERIFY(m_main->Maska->isVisible());
            session();
            if (ed()->isVisible())
                ed()->btnCloseClick();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(ran);
        QVERIFY(!ed()->isVisible());
        QVERIFY(!m_main->Maska->isVisible());
    }

    QByteArray FileBytes()
    {
        QFile f(AppPath + "Dane/Gracz/kupony.dat");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        // A new profile checks for updates: keep that check on this machine.
        TUpdate::SetServerForTesting(QStringLiteral("127.0.0.1:9"));
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        SetTodayForTesting(QDate(2026, 9, 20));
        Dlg::SetResponder(RecordAndAnswerAlways(m_calls, QVariant(Dlg::IDOK)));
    }
    void init() { m_calls.clear(); }
    void cleanup()
    {
        delete frmDodajKupon;
        frmDodajKupon = nullptr;
        m_main.reset();
    }

    void addWithTheDefaultTax()
    {
        Open({MakeKupon("Betfair", 100000, QDate(2026, 9, 1), 2)});
        QCOMPARE(ed()->cbBukmacher->count(), m_main->pUstawienia->Bukmacherzy().size());
        QCOMPARE(ed()->cbBukmacher->currentIndex(), 0);
        m_main->pUstawienia->cbPodatek->SetChecked(true);
        m_main->pUstawienia->edtPodatek->setText(QStringLiteral("12"));
        RunEditor(page()->btnAdd, [&] {
            QCOMPARE(ed()->pos(), QPoint(m_main->x() + m_main->width() / 2 - 218, m_main->y() + 10));
            QVERIFY(ed()->imgAdd->isVisible());
            QVERIFY(ed()->cbPodatek->Checked());
            QCOMPARE(ed()->edtPodatek->text(), QStringLiteral("12"));
            QCOMPARE(ed()->DataPicker->date(), QDate(2026, 9, 20));
            QTest::keyClicks(ed()->edtMecz, "Nowy");
            QTest::keyClicks(ed()->edtKurs, "3");
            QTest::keyClick(ed()->edtKurs, Qt::Key_Return);
            QTest::keyClicks(ed()->edtStawka, "5");
            QTest::keyClick(ed()->edtStawka, Qt::Key_Return);
        });
        QVERIFY(m_calls.isEmpty());
        QCOMPARE(KuponManager->Model()->Count(), 2);
        const TKupon& top = KuponManager->Model()->At(0);
        QCOMPARE(qint64(top.Podatek), qint64(120000));
        QCOMPARE(qint64(top.Stawka), qint64(50000));
        QCOMPARE(MeczText(top.Mecze[0]), QStringLiteral("Nowy"));
        QCOMPARE(FileBytes().size(), 2 * 1640);
        QCOMPARE(FileBytes().left(1640),
                 QByteArray(reinterpret_cast<const char*>(&top), sizeof(TKupon)));
    }

    void editTheSelectedCoupon()
    {
        Open({MakeKupon("Betfair", 100000, QDate(2026, 9, 1), 2),
              MakeKupon("Expekt", 20000, QDate(2026, 8, 3), 3)});
        ClickKupon(1);
        RunEditor(page()->btnEdit, [&] {
            QVERIFY(ed()->imgEdit->isVisible());
            QCOMPARE(ed()->btnAction->text(), QStringLiteral("Edytuj kupon"));
            QCOMPARE(ed()->DataPicker->date(), QDate(2026, 8, 3));
            QCOMPARE(ed()->edtStawka->text(), QStringLiteral("2,00"));
            QCOMPARE(ed()->MeczeModel()->Count(), 3);
            for (int r = 0; r < 3; ++r)
                QCOMPARE(ed()->MeczeModel()->Row(r), page()->MeczeModel()->Row(r));
            ed()->edtStawka->clear();
            QTest::keyClicks(ed()->edtStawka, "7,5");
            QTest::mouseClick(ed()->btnAction, Qt::LeftButton);
        });
        QVERIFY(m_calls.isEmpty());
        QCOMPARE(KuponManager->Model()->Count(), 2);
        QCOMPARE(qint64(KuponManager->Model()->At(1).Stawka), qint64(75000));
        QCOMPARE(KuponBukmacher(KuponManager->Model()->At(1)), QStringLiteral("Expekt"));
        QCOMPARE(KuponManager->Model()->At(1).IloscMeczy, 3);
    }

    void duplicateAndCloseWithoutSaving()
    {
        const TKupon source = MakeKupon("Expekt", 20000, QDate(2026, 8, 3), 2);
        Open({source});
        const QByteArray before = FileBytes();
        ClickKupon(0);
        RunEditor(page()->btnDuplikat, [&] {
            QVERIFY(ed()->imgAdd->isVisible());
            QCOMPARE(ed()->DataPicker->date(), QDate(2026, 8, 3));
            QCOMPARE(ed()->MeczeModel()->Count(), 2);
            QTest::mouseClick(ed()->btnClose, Qt::LeftButton);
        });
        QCOMPARE(FileBytes(), before);
        QCOMPARE(KuponManager->Model()->Count(), 1);

        ClickKupon(0);
        RunEditor(page()->btnDuplikat, [&] { QTest::mouseClick(ed()->btnAction, Qt::LeftButton); });
        QVERIFY(m_calls.isEmpty());
        QCOMPARE(KuponManager->Model()->Count(), 2);
        QCOMPARE(FileBytes().left(1640), FileBytes().mid(1640));
        QCOMPARE(FileBytes().mid(1640), before);
    }

    void draggingTheEditorMovesOnlyIt()
    {
        Open({});
        ed()->EditMode = false;
        ed()->show();
        QVERIFY(QTest::qWaitForWindowExposed(ed()));
        const QPoint mainPos = m_main->pos();
        const QPoint start = ed()->pos();
        QTest::mousePress(ed()->imgAdd, Qt::RightButton, {}, QPoint(10, 10));
        QTest::mouseMove(ed()->imgAdd, QPoint(30, 15));
        QTest::mouseRelease(ed()->imgAdd, Qt::RightButton, {}, QPoint(10, 10));
        QCOMPARE(ed()->pos(), start + QPoint(20, 5));
        QCOMPARE(m_main->pos(), mainPos);
        ed()->btnCloseClick();
    }
};

QTEST_MAIN(MainEditorTest)
#include "test_main_editor.moc"
