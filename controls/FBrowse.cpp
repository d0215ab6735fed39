#include "FBrowse.h"

#include <QDir>
#include <QFileInfo>

#include "Dialogs.h"

bool TFolderBrowse::Execute(QWidget* owner)
{
    // The seam shows the dialog over the active window, which is the owner.
    Q_UNUSED(owner);
    QString folder = Directory;
    if (!Dlg::BrowseForFolder(Title, folder))
        return false;
    const QFileInfo fi(folder);
    if (!fi.isDir())
        return false;
    Directory = QDir::cleanPath(fi.absoluteFilePath());
    return true;
}
