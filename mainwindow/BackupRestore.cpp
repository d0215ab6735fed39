// The backup, the choice of the automatic-backup folder and the restore: the
// three buttons of the settings page.

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "AppGlobals.h"
#include "Dialogs.h"
#include "FBrowse.h"
#include "FolderCopy.h"
#include "IniFile.h"
#include "KuponManagerU.h"
#include "Main.h"
#include "Messages.h"
#include "UstawieniaPage.h"

namespace {

const QString kRestoreCaption = QStringLiteral("Przywracanie bazy danych");


// Removes our own staging folder; what cannot be removed stays beside the data.
void RemoveStaging(const QString& staging)
{
    try {
        ClearFolder(staging);
    } catch (const std::exception&) {
    }
    QDir().rmdir(staging);
}

// Why a restore from this folder would destroy it or the data, or empty.
QString RestoreSourceProblem(const QString& source)
{
    const QString data = DataPath();
    if (PathInside(source, data) && PathInside(data, source))
        return QStringLiteral("wskazany folder jest folderem bazy danych programu.");
    if (PathInside(source, data))
        return QStringLiteral("wskazany folder leży wewnątrz folderu bazy danych programu "
                              "i zostałby usunięty przed skopiowaniem.");
    if (PathInside(data, source))
        return QStringLiteral("wskazany folder zawiera folder bazy danych programu.");
    return QString();
}

} // namespace

void ShowBackupFailure(const QString& message)
{
    Dlg::MessageBox(message, QStringLiteral("Błąd!"), Dlg::MB_ICONINFORMATION);
}

void TfrmMain::btnKopiaClick()
{
    FolderBrowse1->Title = QStringLiteral("Wybierz folder gdzie zostanie zapisana kopia.");
    if (!FolderBrowse1->Execute(this))
        return;
    const QString dest = AddBackslash(FolderBrowse1->Directory) + BackupFolderName(Date()) + QLatin1Char('/');
    // A refused or incomplete copy has been reported already.
    if (!BackupFolder(dest, DataPath(), ShowBackupFailure))
        return;
    Dlg::MessageBox(QStringLiteral("Kopia bazy danych została wykonana!"),
                    QStringLiteral("Kopiowanie zakończone!"), Dlg::MB_ICONINFORMATION);
}

void TfrmMain::btnBrowseClick()
{
    if (!FolderBrowse1->Execute(this))
        return;
    const QString path = AddBackslash(FolderBrowse1->Directory);
    // The same folder again changes nothing and marks nothing unsaved.
    if (pUstawienia->edtPath->text() != path)
        pUstawienia->edtPath->setText(path);
}

void TfrmMain::btnPrzywrocClick()
{
    if (!FolderBrowse1->Execute(this))
        return;
    const QString source = AddBackslash(FolderBrowse1->Directory);
    if (!QFileInfo(source + QStringLiteral("profile.dat")).isFile()) {
        Dlg::MessageBox(QStringLiteral("Nie znaleziono pliku \"profile.dat\" we wskazanym folderze."),
                        kRestoreCaption, Dlg::MB_ICONWARNING);
        return;
    }
    const QString problem = RestoreSourceProblem(source);
    if (!problem.isEmpty()) {
        Dlg::MessageBox(QStringLiteral("Nie można przywrócić bazy danych z tego folderu: ") + problem
                            + QStringLiteral("\r\rAktualna baza danych nie została zmieniona. "
                                             "Wskaż kopię leżącą poza folderem bazy danych."),
                        kRestoreCaption, Dlg::MB_ICONWARNING);
        return;
    }
    const int ask = Dlg::MB_YESNO | Dlg::MB_ICONWARNING | Dlg::MB_DEFBUTTON2;
    if (Dlg::MessageBox(QStringLiteral("Czy na pewno chcesz przywrócić wybraną bazę danych?\r\r"
                                       "Aktualna baza danych zostanie bezpowrotnie usunięta!"),
                        kRestoreCaption, ask) != Dlg::IDYES)
        return;
    if (Dlg::MessageBox(QStringLiteral("Czy jesteś w 100% pewien? :)\r\r"
                                       "Aktualna baza danych zostanie bezpowrotnie usunięta!"),
                        kRestoreCaption, ask) != Dlg::IDYES)
        return;

    // The old data is deleted once the new is in place: what would stop that
    // half-way is known before anything is touched.
    const QString obstacle = ClearFolderObstacle(DataPath());
    if (!obstacle.isEmpty()) {
        Dlg::MessageBox(QStringLiteral("Nie można usunąć aktualnej bazy danych: ") + obstacle
                            + QStringLiteral("\r\rAktualna baza danych nie została zmieniona."),
                        kRestoreCaption, Dlg::MB_ICONWARNING);
        return;
    }

    // The backup is first copied whole beside the data folder: a backup that
    // cannot be read to its end deletes nothing.
    QString why;
    const QString staging = MakeTempFolder(AppPath + QStringLiteral("Dane_przywracanie_XXXXXX"), why);
    if (staging.isEmpty()) {
        Dlg::MessageBox(QStringLiteral("Nie można przygotować przywracania: ") + why
                            + QStringLiteral("\r\rAktualna baza danych nie została zmieniona."),
                        kRestoreCaption, Dlg::MB_ICONWARNING);
        return;
    }
    QStringList leftOut;
    try {
        leftOut = RestoreFolder(source, staging);
    } catch (const std::exception& e) {
        RemoveStaging(staging);
        Dlg::MessageBox(QStringLiteral("Nie można odczytać całej kopii bazy danych: ") + FailureText(e)
                            + QStringLiteral("\r\rAktualna baza danych nie została zmieniona."),
                        kRestoreCaption, Dlg::MB_ICONWARNING);
        return;
    }

    const TReplaceResult swap = ReplaceFolderContents(staging, DataPath());
    RemoveStaging(staging);
    if (!swap.error.isEmpty()) {
        QString text = QStringLiteral("Nie można przywrócić kopii bazy danych: ") + swap.error;
        if (swap.oldKept)
            text += QStringLiteral("\r\rAktualna baza danych nie została zmieniona.");
        else
            text += QStringLiteral("\r\rNie wszystkie pliki aktualnej bazy danych wróciły na miejsce; "
                                   "pozostałe są w folderze \"%1\".")
                        .arg(QDir::toNativeSeparators(swap.leftover));
        Dlg::MessageBox(text, kRestoreCaption, Dlg::MB_ICONWARNING);
        if (swap.oldKept)
            return;
    }

    LoadProfiles();
    LoadBackupSettings(false);
    ReloadProfile(false);
    if (!swap.error.isEmpty())
        return;
    QString done = QStringLiteral("Kopia bazy danych przywrócona pomyślnie!");
    if (!leftOut.isEmpty()) {
        // Links out of the chosen folder would make the data reach elsewhere.
        done += QStringLiteral("\r\rPominięto dowiązania prowadzące poza wskazany folder "
                               "lub do nieistniejących plików:");
        leftOut.sort();
        for (const QString& link : leftOut)
            done += QStringLiteral("\r") + QDir::toNativeSeparators(link);
    }
    if (!swap.leftover.isEmpty())
        done += QStringLiteral("\r\rNie udało się usunąć poprzedniej bazy danych z folderu \"%1\".")
                    .arg(QDir::toNativeSeparators(swap.leftover));
    Dlg::MessageBox(done, QStringLiteral("Przywrócono"), Dlg::MB_ICONINFORMATION);
}
