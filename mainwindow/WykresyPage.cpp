#include "WykresyPage.h"

#include <QComboBox>

#include "Main.h"

TWykresyPage::TWykresyPage(TfrmMain* main) : QWidget(main), m_main(main)
{
    setGeometry(130, 171, 640, 404);
    cbRokKupony = new QComboBox(this);
    cbRokMecze = new QComboBox(this);
    cbRokZyski = new QComboBox(this);
    cbRokTrafnosc = new QComboBox(this);
}

void TWykresyPage::BindTabs() {}
void TWykresyPage::RefreshShown() {}
void TWykresyPage::ShowChartPage(int) {}
bool TWykresyPage::FillKuponyChart() { return true; }
bool TWykresyPage::FillMeczeChart() { return true; }
bool TWykresyPage::FillZyskiChart() { return true; }
bool TWykresyPage::FillTrafnoscChart() { return true; }
void TWykresyPage::btnWykKuponyClick() {}
void TWykresyPage::btnWykMeczeClick() {}
void TWykresyPage::btnWykZyskiClick() {}
void TWykresyPage::btnWykTrafnoscClick() {}
void TWykresyPage::cbRokKuponyChange() {}
void TWykresyPage::cbRokMeczeChange() {}
void TWykresyPage::cbRokZyskiChange() {}
void TWykresyPage::cbRokTrafnoscChange() {}

void TfrmMain::btnWykresyClick()
{
    ShowPage(2);
    pWykresy->RefreshShown();
}
