#include "SettingsRules.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include "AppGlobals.h"
#include "Dialogs.h"
#include "FolderCopy.h"
#include "EwCheckBox.h"
#include "IniFile.h"
#include "Main.h"
#include "Messages.h"
#include "ProfileList.h"
#include "Update.h"
#include "UstawieniaPage.h"

namespace {

const QString kUstawienia = QStringLiteral("Ustawienia");

QString GlobalIni()
{
    return DataPath() + QStringLiteral("ustawienia.ini");
}

QString ProfileIni()
{
    return ProfilePath() + QStringLiteral("ustawienia.ini");
}

// A profile name that is no folder of its own would make the data folder's
// own settings file pass for the profile's.
void RequireProfile()
{
    if (!IsSafeProfileName(CurrentProfile))
        throw EFileError(QStringLiteral("Nieprawidłowa nazwa profilu: \"%1\"").arg(CurrentProfile));
}


void Report(const QString& prefix, const std::exception& e)
{
    Dlg::MessageBox(prefix + FailureText(e), QStringLiteral("Błąd"), Dlg::MB_ICONINFORMATION);
}

// A value that no ini line can hold: tells a missing key from an empty one.
const QString kMissing = QStringLiteral("\x01missing\x01");

// Copies the data folder into a new "Tessarvino_yyyy_MM_dd" folder inside the
// backup folder; true when every file was copied (failures are reported).
bool RunAutomaticBackup(const QString& folder)
{
    return BackupFolder(AddBackslash(folder) + BackupFolderName(Date()) + QStringLiteral("/"), DataPath(),
                        ShowBackupFailure);
}

void StartUpdateCheck()
{
    TUpdate::Start();
}

} // namespace

void TfrmMain::LoadBackupSettings(bool RunAutoBackup)
{
    TUstawieniaPage* page = pUstawienia;
    try {
        TIniFile ini(GlobalIni());
        page->edtPath->setText(ini.ReadString(kUstawienia, QStringLiteral("Path"), QString()));
        page->cbKopia->SetChecked(ini.ReadBool(kUstawienia, QStringLiteral("AutoBackup"), false));
        const int dni = ClampDniIndex(ini.ReadInteger(kUstawienia, QStringLiteral("Dni"), 9));
        page->cbDni->setCurrentIndex(qMin(dni, page->cbDni->count() - 1));
        const int interval = page->cbDni->currentIndex() >= 0 ? page->cbDni->currentIndex() : dni;

        const QString backup = QStringLiteral("Backup");
        const QString data = QStringLiteral("Data");
        if (RunAutoBackup && ini.ReadString(backup, data, kMissing) != kMissing) {
            const QDate reference = DateTimeToDate(ini.ReadDate(backup, data, Date()));
            if (page->cbKopia->Checked() && AutoBackupDue(Today(), reference, interval)) {
                const QString problem = AutoBackupFolderProblem(page->edtPath->text(), DataPath());
                if (!problem.isEmpty()) {
                    // Nothing copied: the reference day stays, so the backup
                    // is tried again at the next start.
                    Dlg::MessageBox(problem, QStringLiteral("Błąd"), Dlg::MB_ICONINFORMATION);
                    return;
                }
                // A copy that failed was reported by the copy itself; the
                // reference day stays, so the next start tries again.
                if (!RunAutomaticBackup(page->edtPath->text()))
                    return;
                ini.WriteDate(backup, data, Date());
                Dlg::MessageBox(QStringLiteral("Automatyczna kopia bazy danych została wykonana!"),
                                QStringLiteral("Kopiowanie zakończone!"), Dlg::MB_ICONINFORMATION);
            }
        } else {
            ini.WriteDate(backup, data, Date());
        }
    } catch (const std::exception& e) {
        Report(QStringLiteral("Błąd podczas odczytu ustawień auto backupu: "), e);
    }
}

void TfrmMain::SaveBackupSettings()
{
    TUstawieniaPage* page = pUstawienia;
    try {
        TIniFile ini(GlobalIni());
        ini.WriteString(kUstawienia, QStringLiteral("Path"), page->edtPath->text());
        ini.WriteInteger(kUstawienia, QStringLiteral("Dni"), page->cbDni->currentIndex());
        ini.WriteBool(kUstawienia, QStringLiteral("AutoBackup"), page->cbKopia->Checked());
    } catch (const std::exception& e) {
        Report(QStringLiteral("Błąd podczas zapisu ustawień auto backupu: "), e);
    }
}

void TfrmMain::LoadProfileSettings(TDateTime& miesiac)
{
    TUstawieniaPage* page = pUstawienia;
    try {
        RequireProfile();
        TIniFile ini(ProfileIni());
        const QString stat = QStringLiteral("Statystyki");
        const QString month = QStringLiteral("MiesiacStatystyk");
        const TDateTime firstDay = FirstDayOfMonth(Today());
        const bool isNew = !QFileInfo::exists(ini.FileName());
        if (isNew)
            ini.WriteDate(stat, month, firstDay);
        miesiac = ini.ReadDate(stat, month, firstDay);
        page->cbAktualizacja->SetChecked(ini.ReadBool(kUstawienia, QStringLiteral("AutoUpdate"), true));
        page->cbPodatek->SetChecked(ini.ReadBool(kUstawienia, QStringLiteral("DomyslnyPodatek"), false));
        page->edtPodatek->setText(ini.ReadString(kUstawienia, QStringLiteral("Podatek"), QStringLiteral("0")));
        if (isNew)
            ini.WriteInteger(kUstawienia, QStringLiteral("TypPodatku"), 1);
        // Any type other than 0 taxes the winnings, as the profit computation does.
        FTypPodatku = ini.ReadInteger(kUstawienia, QStringLiteral("TypPodatku"), 0) == 0 ? 0 : 1;
        // Selecting from code runs no conversion.
        page->cbTypPodatku->setCurrentIndex(FTypPodatku);
        if (page->cbAktualizacja->Checked())
            StartUpdateCheck();
        page->LoadBukmacherzy();
    } catch (const std::exception& e) {
        Report(QStringLiteral("Błąd podczas odczytu ustawień: "), e);
    }
}

void TfrmMain::SaveProfileSettings(TDateTime miesiac)
{
    TUstawieniaPage* page = pUstawienia;
    try {
        RequireProfile();
        TIniFile ini(ProfileIni());
        ini.WriteDate(QStringLiteral("Statystyki"), QStringLiteral("MiesiacStatystyk"), miesiac);
        ini.WriteBool(kUstawienia, QStringLiteral("AutoUpdate"), page->cbAktualizacja->Checked());
        ini.WriteBool(kUstawienia, QStringLiteral("DomyslnyPodatek"), page->cbPodatek->Checked());
        ini.WriteString(kUstawienia, QStringLiteral("Podatek"), page->edtPodatek->text());
        ini.WriteInteger(kUstawienia, QStringLiteral("TypPodatku"), FTypPodatku);
    } catch (const std::exception& e) {
        Report(QStringLiteral("Błąd podczas zapisu ustawień: "), e);
    }
}

