#include "BookmakerList.h"

#include <QComboBox>
#include <QFileInfo>

#include "AppGlobals.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "Main.h"
#include "SafeFile.h"
#include "UstawieniaPage.h"
#include "Win1250.h"

#include "DodajKupon.h"

namespace {

QString BukmacherzyPath()
{
    return ProfilePath() + QStringLiteral("bukmacherzy.dat");
}

// Writing the list catches nothing of its own: a failure goes to the
// application's failure box, the change stays in the lists.
void SaveOrReport(const TUstawieniaPage* page)
{
    try {
        page->SaveBukmacherzy();
    } catch (const EFileError& e) {
        Dlg::ShowException(e.Message());
    } catch (const std::exception& e) {
        Dlg::ShowException(FailureText(e));
    }
}

} // namespace

QStringList TUstawieniaPage::Bukmacherzy() const
{
    QStringList out;
    for (int i = 0; i < cbBukmacherzy->count(); ++i)
        out << cbBukmacherzy->itemText(i);
    return out;
}

void TUstawieniaPage::LoadBukmacherzy()
{
    cbBukmacherzy->clear();
    QByteArray bytes;
    if (ReadFileIfExists(BukmacherzyPath(), bytes))
        cbBukmacherzy->addItems(ParseBukmacherzy(bytes));
    else
        cbBukmacherzy->addItems(DefaultBukmacherzy());
    cbBukmacherzy->setCurrentIndex(cbBukmacherzy->count() > 0 ? 0 : -1);
}

void TUstawieniaPage::SaveBukmacherzy() const
{
    WriteFileAtomic(BukmacherzyPath(), BuildBukmacherzy(Bukmacherzy()));
}

void TUstawieniaPage::btnAddBukClick()
{
    const QString name = Dlg::InputBox(QStringLiteral("Dodawanie bukmachera"),
                                       QStringLiteral("Wprowadź nazwę bukmachera:"), QString())
                             .left(255);
    if (name.isEmpty())
        return;
    cbBukmacherzy->addItem(name);
    cbBukmacherzy->setCurrentIndex(0);
    m_main->PassBukmacherzyToEditor();
    SaveOrReport(this);
}

void TUstawieniaPage::btnDelBukClick()
{
    if (cbBukmacherzy->count() == 1) {
        Dlg::MessageBox(
            QStringLiteral("Nie możesz usunąć ostatniego bukmachera. Musi pozostać minimum jeden."),
            QStringLiteral("Blokada"), Dlg::MB_ICONINFORMATION);
        return;
    }
    if (cbBukmacherzy->currentIndex() >= 0)
        cbBukmacherzy->removeItem(cbBukmacherzy->currentIndex());
    cbBukmacherzy->setCurrentIndex(cbBukmacherzy->count() > 0 ? 0 : -1);
    m_main->PassBukmacherzyToEditor();
    SaveOrReport(this);
}

void TUstawieniaPage::btnPrzywrocBukClick()
{
    cbBukmacherzy->clear();
    cbBukmacherzy->addItems(DefaultBukmacherzy());
    cbBukmacherzy->setCurrentIndex(0);
    m_main->PassBukmacherzyToEditor();
    SaveOrReport(this);
}

void TfrmMain::PassBukmacherzyToEditor()
{
    if (frmDodajKupon && pUstawienia)
        frmDodajKupon->SetBukmacherzy(pUstawienia->Bukmacherzy());
}
