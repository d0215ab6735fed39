#include "ProfileList.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalBlocker>

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "AppGlobals.h"
#include "Dialogs.h"
#include "FolderCopy.h"
#include "IniFile.h"
#include "KuponManagerU.h"
#include "Main.h"
#include "SafeFile.h"
#include "SysError.h"
#include "UstawieniaPage.h"
#include "WykresyPage.h"

namespace {

QString ProfileDatPath()
{
    return DataPath() + QStringLiteral("profile.dat");
}

void ShowInfo(const QString& text, const QString& caption)
{
    Dlg::MessageBox(text, caption, Dlg::MB_ICONINFORMATION);
}


} // namespace

void TfrmMain::LoadProfiles()
{
    const QSignalBlocker block(cbProfil);
    cbProfil->clear();
    try {
        QByteArray bytes;
        if (!ReadFileIfExists(ProfileDatPath(), bytes)) {
            AddProfileToList(QStringLiteral("Gracz"));
            return;
        }
        int selected = -1;
        const TProfileList list = MakeProfileListSafe(ParseProfileDat(bytes), selected);
        if (list.entries.isEmpty()) {
            // Nothing in the file can be a profile: start over with one.
            AddProfileToList(list.current);
            return;
        }
        CurrentProfile = list.current;
        cbProfil->addItems(list.entries);
        cbProfil->setCurrentIndex(selected);
    } catch (const std::exception& e) {
        ShowInfo(QStringLiteral("Błąd podczas odczytu profili: ") + FailureText(e),
                 QStringLiteral("Błąd"));
        // Without a profile every profile path would be the data folder itself.
        if (cbProfil->count() == 0)
            AddProfileToList(QStringLiteral("Gracz"));
    }
}

void TfrmMain::SaveProfiles()
{
    QStringList entries;
    for (int i = 0; i < cbProfil->count(); ++i)
        entries << cbProfil->itemText(i);
    try {
        WriteFileAtomic(ProfileDatPath(), BuildProfileDat(CurrentProfile, entries));
    } catch (const std::exception& e) {
        ShowInfo(QStringLiteral("Błąd podczas zapisu profili: ") + FailureText(e), QStringLiteral("Błąd"));
    }
}

void TfrmMain::AddProfileToList(const QString& name)
{
    const QSignalBlocker block(cbProfil);
    cbProfil->addItem(name);
    cbProfil->setCurrentIndex(cbProfil->count() - 1);
    CurrentProfile = name;
    // One level; a failure shows up when the profile's files are written.
    if (IsSafeProfileName(name) && !QFileInfo::exists(DataPath() + name))
        QDir().mkdir(DataPath() + name);
}

void TfrmMain::cbProfilChange()
{
    const QString name = cbProfil->currentText();
    if (cbProfil->currentIndex() < 0 || !IsSafeProfileName(name))
        return;
    CurrentProfile = name;
    ReloadProfile(true);
    if (pWykresy && !pWykresy->isHidden())
        pWykresy->RefreshShown();
}

void TfrmMain::ReloadProfile(bool saveProfileList)
{
    if (KuponManager) {
        LoadProfileSettings(KuponManager->Miesiac);
        KuponManager->LoadKupony();
        KuponManager->LoadStats();
    }
    if (saveProfileList)
        SaveProfiles();
    PassBukmacherzyToEditor();
    pUstawienia->btnSave->setEnabled(false);
}

void TfrmMain::btnAddProfileClick()
{
    const QString typed = Dlg::InputBox(QStringLiteral("Nowy profil"),
                                        QStringLiteral("Nazwa nowego profilu:"), QString());
    if (typed.isEmpty())
        return;
    const QString name = SanitizeName(typed);
    QStringList entries;
    for (int i = 0; i < cbProfil->count(); ++i)
        entries << cbProfil->itemText(i);
    if (FindProfileIgnoringCase(entries, name) >= 0) {
        ShowInfo(QStringLiteral("Profil o podanej nazwie już istnieje!"), QStringLiteral("Informacja"));
        return;
    }
    AddProfileToList(name);
    cbProfilChange();
}

void TfrmMain::btnDelProfileClick()
{
    if (cbProfil->count() == 1) {
        ShowInfo(QStringLiteral("Nie można usunąć ostatniego profilu, w programie musi być "
                                "przynajmniej jeden gracz."),
                 QStringLiteral("Blokada"));
        return;
    }
    const QString question = QStringLiteral("Czy na pewno chcesz usunąć profil \"")
        + cbProfil->currentText() + QStringLiteral("\"?");
    if (Dlg::MessageBox(question, QStringLiteral("Usuwanie"),
                        Dlg::MB_YESNO | Dlg::MB_ICONQUESTION | Dlg::MB_DEFBUTTON2)
        != Dlg::IDYES)
        return;
    // A failed removal goes to the application's failure box; the profile
    // stays listed and current.
    try {
        DeleteCurrentProfile();
    } catch (const EFileError& e) {
        Dlg::ShowException(e.Message());
    } catch (const std::exception& e) {
        Dlg::ShowException(FailureText(e));
    }
}

void TfrmMain::DeleteCurrentProfile()
{
    const QSignalBlocker block(cbProfil);
    // Never the data folder itself, nor anything outside it.
    if (!IsSafeProfileName(CurrentProfile))
        throw EFileError(QStringLiteral("Nieprawidłowa nazwa profilu: \"%1\"").arg(CurrentProfile));
    const QString folder = DataPath() + CurrentProfile;
    const QFileInfo info(folder);
    if (info.isSymLink()) {
        // A link put in place of the folder: remove the link, not what it points at.
        if (!QFile::remove(folder))
            throw EFileError(QStringLiteral("Nie można usunąć: ") + folder);
    } else {
        if (info.isDir())
            ClearFolder(folder + QStringLiteral("/"));
        if (::rmdir(QFile::encodeName(folder).constData()) != 0)
            throw EFileError(SystemErrorText(errno));
    }
    cbProfil->removeItem(cbProfil->currentIndex());
    cbProfil->setCurrentIndex(0);
    CurrentProfile = cbProfil->itemText(0);
    cbProfilChange();
}
