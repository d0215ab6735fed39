// Page switching, the unsaved-settings question and window dragging.
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "AppGlobals.h"
#include "Dialogs.h"
#include "EwCheckBox.h"
#include "ImgButton.h"
#include "KuponyPage.h"
#include "Main.h"
#include "Update.h"
#include "Picture.h"
#include "StatystykiPage.h"
#include "UstawieniaPage.h"
#include "WykresyPage.h"

#include "DialogScript.h"
#include "MainFixture.h"

class PagesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmMain> m_main;
    QList<Dlg::Call> m_calls;
    QList<QVariant> m_answers;

    void Click(TImgButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5)); }

private slots:
    void initTestCase()
    {
        // A new profile checks for updates: keep that check on this machine.
        TUpdate::SetServerForTesting(QStringLiteral("127.0.0.1:9"));
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        Dlg::SetResponder(RecordAndAnswer(m_calls, m_answers, QVariant(int(Dlg::IDNO))));
    }
    void init()
    {
        UseTempAppPath(m_dir);
        QVERIFY(OpenMain(m_main));
        m_calls.clear();
        m_answers.clear();
    }
    void cleanup() { m_main.reset(); }

    void pagesShowOnePanelEach()
    {
        TfrmMain* w = m_main.get();
        struct Row { TImgButton* button; QWidget* panel; };
        const Row rows[] = {{w->btnKupony, w->pKupony}, {w->btnStatystyki, w->pStatystyki},
                            {w->btnWykresy, w->pWykresy}, {w->btnUstawienia, w->pUstawienia}};
        // Start: coupons page.
        QVERIFY(w->pKupony->isVisible());
        QVERIFY(!w->btnKupony->Enabled());
        for (int page : {1, 2, 3, 0, 2}) {
            Click(rows[page].button);
            for (int i = 0; i < 4; ++i) {
                QCOMPARE(rows[i].panel->isVisible(), i == page);
                QCOMPARE(rows[i].button->Enabled(), i != page);
            }
            QCOMPARE(w->btnKoszta->isVisible(), page == 1);
            QCOMPARE(w->btnStatKupony->isVisible(), page == 1);
            for (TImgButton* tab : {w->btnWykKupony, w->btnWykMecze, w->btnWykZyski, w->btnWykTrafnosc})
                QCOMPARE(tab->isVisible(), page == 2);
        }
        QVERIFY(m_calls.isEmpty());   // nothing unsaved, nothing asked
    }

    void statisticsSubPageIsKept()
    {
        TfrmMain* w = m_main.get();
        Click(w->btnStatystyki);
        QVERIFY(w->pStatystyki->pKoszta->isVisible());
        Click(w->btnStatKupony);
        QVERIFY(w->pStatystyki->pStatKupony->isVisible());
        QVERIFY(!w->pStatystyki->pKoszta->isVisible());
        QVERIFY(!w->btnStatKupony->Enabled());
        QVERIFY(w->btnKoszta->Enabled());
        Click(w->btnKupony);
        Click(w->btnStatystyki);
        QVERIFY(w->pStatystyki->pStatKupony->isVisible());
        Click(w->btnKoszta);
        QVERIFY(w->pStatystyki->pKoszta->isVisible());
        QVERIFY(!w->btnKoszta->Enabled());
    }

    void unsavedSettingsAskOnceAndNoClearsTheFlag()
    {
        TfrmMain* w = m_main.get();
        Click(w->btnUstawienia);
        w->pUstawienia->btnSave->setEnabled(true);
        m_answers << int(Dlg::IDNO);
        Click(w->btnKupony);
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].text, QStringLiteral("Czy chcesz zapisać ustawienia?"));
        QCOMPARE(m_calls[0].caption, QStringLiteral("Ustawienia"));
        QCOMPARE(m_calls[0].flags, int(Dlg::MB_YESNO | Dlg::MB_ICONQUESTION));
        QVERIFY(w->pKupony->isVisible());
        QVERIFY(!w->pUstawienia->btnSave->isEnabled());
        Click(w->btnStatystyki);
        QCOMPARE(m_calls.size(), 1);
    }

    void yesWithARefusedSaveSwitchesAndKeepsTheFlag()
    {
        TfrmMain* w = m_main.get();
        Click(w->btnUstawienia);
        // Automatic backup on, into a folder that does not exist: the save refuses.
        TEwCheckBox* cbKopia = w->pUstawienia->cbKopia;
        QTest::mouseClick(cbKopia, Qt::LeftButton, {}, QPoint(5, cbKopia->height() / 2));
        QVERIFY(cbKopia->Checked());
        QVERIFY(w->pUstawienia->btnSave->isEnabled());
        m_answers << int(Dlg::IDYES);
        Click(w->btnStatystyki);
        QCOMPARE(MessageTexts(m_calls),
                 (QStringList{QStringLiteral("Czy chcesz zapisać ustawienia?"),
                              QStringLiteral("Podany folder do kopii danych nie istnieje!\r"
                                             "Ustawienia nie zostały zapisane.")}));
        QVERIFY(w->pStatystyki->isVisible());
        QVERIFY(w->pUstawienia->btnSave->isEnabled());
        // The next page change asks again.
        m_answers << int(Dlg::IDNO);
        Click(w->btnWykresy);
        QCOMPARE(m_calls.size(), 3);
        QCOMPARE(m_calls[2].text, QStringLiteral("Czy chcesz zapisać ustawienia?"));
        QVERIFY(w->pWykresy->isVisible());
        QVERIFY(!w->pUstawienia->btnSave->isEnabled());
        // Clicking the shown page's own button does nothing.
        Click(w->btnWykresy);
        QCOMPARE(m_calls.size(), 3);
        QVERIFY(w->pWykresy->isVisible());
    }

    void draggingMovesTheWindowByTheCursor()
    {
        TfrmMain* w = m_main.get();
        w->move(100, 100);
        const QPoint start = w->pos();
        QWidget* pic = w->MainDesign;
        const QPoint local(400, 15);
        auto send = [&](QEvent::Type type, QPoint localPos, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent e(type, QPointF(localPos), QPointF(pic->mapToGlobal(localPos)), button, buttons, {});
            QApplication::sendEvent(pic, &e);
        };
        // The right button drags as the left one does.
        send(QEvent::MouseButtonPress, local, Qt::RightButton, Qt::RightButton);
        send(QEvent::MouseMove, local + QPoint(30, 20), Qt::NoButton, Qt::RightButton);
        QCOMPARE(w->pos(), start + QPoint(30, 20));
        send(QEvent::MouseButtonRelease, local + QPoint(30, 20), Qt::RightButton, Qt::NoButton);
        // After the release, moves no longer drag.
        send(QEvent::MouseMove, local + QPoint(80, 80), Qt::NoButton, Qt::NoButton);
        QCOMPARE(w->pos(), start + QPoint(30, 20));
    }
};

QTEST_MAIN(PagesTest)
#include "test_main_pages.moc"
