#include "SettingsRules.h"

#include <QDir>
#include <QFileInfo>

#include "FolderCopy.h"

TDateTime FirstDayOfMonth(const QDate& day)
{
    return DateToDateTime(QDate(day.year(), day.month(), 1));
}

bool BackupFolderExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo(path).isDir();
}

bool AutoBackupDue(const QDate& today, const QDate& reference, int dniIndex)
{
    return today >= reference.addDays(dniIndex + 1);
}

int ClampDniIndex(int index)
{
    return qBound(0, index, 99);
}

bool HasControlCharacters(const QString& text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f))
            return true;
    }
    return false;
}

QString AutoBackupFolderProblem(const QString& backupPath, const QString& dataPath)
{
    if (backupPath.isEmpty())
        return QStringLiteral("Automatyczna kopia bazy danych nie została wykonana: "
                              "nie wybrano folderu do wykonywania kopii.");
    if (HasControlCharacters(backupPath))
        return QStringLiteral("Automatyczna kopia bazy danych nie została wykonana: "
                              "nazwa folderu do wykonywania kopii zawiera niedozwolone znaki sterujące "
                              "(np. znak nowego wiersza).");
    if (!BackupFolderExists(backupPath))
        return QStringLiteral("Automatyczna kopia bazy danych nie została wykonana: "
                              "folder do wykonywania kopii \"%1\" nie istnieje.")
            .arg(backupPath);
    if (PathInside(backupPath, dataPath))
        return QStringLiteral("Automatyczna kopia bazy danych nie została wykonana: "
                              "folder do wykonywania kopii leży w folderze danych programu.");
    return QString();
}

