// The import of the coupons of the earlier version 2.8.

#include "Import.h"
#include "OldKupon.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <cstring>

#include "AppGlobals.h"
#include "Dialogs.h"
#include "FBrowse.h"
#include "FolderCopy.h"
#include "IniFile.h"
#include "Main.h"
#include "SafeFile.h"
#include "ScopeExit.h"
#include "Win1250.h"

void ReadOldKupon(const QString& path, TKupon& k)
{
    std::memset(&k, 0, sizeof k);
    k.Kurs = Currency::FromInt(1).raw;
    QString problem;
    try {
        problem = ParseOldKupon(ReadWholeFile(path), k);
    } catch (const EFileError& e) {
        problem = e.Message();
    } catch (const std::exception& e) {
        problem = FailureText(e);
    }
    if (!problem.isEmpty())
        Dlg::MessageBox(QStringLiteral("Błąd podczas odczytywania kuponu: ") + QFileInfo(path).fileName()
                            + QStringLiteral(": ") + problem,
                        QStringLiteral("Błąd"), Dlg::MB_ICONINFORMATION);
}

void TfrmMain::btnImportClick()
{
    FolderBrowse1->Title = QStringLiteral("Wybierz folder bazy danych programu Tessarvino 2.8");
    if (!FolderBrowse1->Execute(this))
        return;
    if (Dlg::MessageBox(
            QStringLiteral("W przypadku progresji czy też ciągu Fibonacciego zostanie dodany do kosztów tylko "
                           "ostatni poziom systemu (ostatni postawiony kupon).\r\rStatystyki zostaną przeliczone "
                           "od nowa. W wersji 2.8 występowały błędy w obliczeniach. Nowe statystyki mogą się "
                           "różnić, ponieważ zostaną poprawione.\r\rImport może potrwać kilka minut.\rCzy chcesz "
                           "kontynuować?"),
            QStringLiteral("Informacja"), Dlg::MB_YESNO | Dlg::MB_ICONQUESTION)
        != Dlg::IDYES)
        return;
    const QString kupony = AddBackslash(FolderBrowse1->Directory) + QStringLiteral("Kupony/");
    auto file = [&](int n) { return kupony + QStringLiteral("Kupon_%1.dat").arg(n); };
    if (!QFileInfo(file(1)).isFile()) {
        Dlg::MessageBox(QStringLiteral("Brak pliku \"Kupon_1.dat\" w folderze \"Kupony\" we wskazanej ścieżce."),
                        QStringLiteral("Błąd"), Dlg::MB_ICONINFORMATION);
        return;
    }
    // Every coupon rewrites the coupon and statistics files: forced to the
    // disk once, at the end.
    KuponManager->SetFileSync(FileSync::Unsynced);
    auto synced = OnScopeExit([] { KuponManager->SetFileSync(FileSync::Synced); });
    for (int n = 1; QFileInfo(file(n)).isFile(); ++n) {
        TKupon k;
        ReadOldKupon(file(n), k);
        KuponManager->AddKupon(k);
    }
    KuponManager->SyncToDisk();
    Dlg::MessageBox(QStringLiteral("Zaimportowano poprawnie kupony."), QStringLiteral("Koniec"),
                    Dlg::MB_ICONINFORMATION);
}
