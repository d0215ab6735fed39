#include <QMouseEvent>
#include <QPushButton>

#include "Dialogs.h"
#include "ImgButton.h"
#include "KuponyPage.h"
#include "Main.h"
#include "StatystykiPage.h"
#include "UstawieniaPage.h"
#include "WykresyPage.h"

// Dragging: a press on a drag picture with any button starts it, every move
// shifts the picture's window by the cursor's movement, the release ends it.

void TfrmMain::MainDesignMouseDown(QWidget* sender, QMouseEvent* event)
{
    FDragPoint = event->globalPosition().toPoint();
    m_dragging = sender;
}

void TfrmMain::MainDesignMouseMove(QWidget* sender, QMouseEvent* event)
{
    if (m_dragging != sender)
        return;
    const QPoint p = event->globalPosition().toPoint();
    QWidget* w = sender->window();
    w->move(w->x() + p.x() - FDragPoint.x(), w->y() + p.y() - FDragPoint.y());
    w->raise();
    w->show();
    FDragPoint = p;
}

void TfrmMain::MainDesignMouseUp(QWidget* sender, QMouseEvent*)
{
    if (m_dragging == sender)
        m_dragging = nullptr;
}

void TfrmMain::ShowPage(int page)
{
    if (pUstawienia->btnSave->isEnabled()) {
        const int answer = Dlg::MessageBox(QStringLiteral("Czy chcesz zapisać ustawienia?"),
                                           QStringLiteral("Ustawienia"),
                                           Dlg::MB_YESNO | Dlg::MB_ICONQUESTION);
        if (answer == Dlg::IDYES)
            pUstawienia->btnSaveClick();
        else
            pUstawienia->btnSave->setEnabled(false);
    }
    btnKoszta->setVisible(page == 1);
    btnStatKupony->setVisible(page == 1);
    btnWykKupony->setVisible(page == 2);
    btnWykMecze->setVisible(page == 2);
    btnWykZyski->setVisible(page == 2);
    btnWykTrafnosc->setVisible(page == 2);
    btnKupony->SetEnabled(page != 0);
    pKupony->setVisible(page == 0);
    btnWykresy->SetEnabled(page != 2);
    pWykresy->setVisible(page == 2);
    btnStatystyki->SetEnabled(page != 1);
    pStatystyki->setVisible(page == 1);
    btnUstawienia->SetEnabled(page != 3);
    pUstawienia->setVisible(page == 3);
}

void TfrmMain::btnKuponyClick()
{
    ShowPage(0);
}

void TfrmMain::btnStatystykiClick()
{
    ShowPage(1);
}

void TfrmMain::btnUstawieniaClick()
{
    ShowPage(3);
}

void TfrmMain::btnKosztaClick()
{
    pStatystyki->pKoszta->show();
    pStatystyki->pStatKupony->hide();
    btnStatKupony->SetEnabled(true);
    btnKoszta->SetEnabled(false);
}

void TfrmMain::btnStatKuponyClick()
{
    pStatystyki->pStatKupony->show();
    pStatystyki->pKoszta->hide();
    btnStatKupony->SetEnabled(false);
    btnKoszta->SetEnabled(true);
}
