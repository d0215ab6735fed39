#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The folder chooser of the main window. One object serves every use, so its
// Title and Directory carry over: each dialog opens at the folder chosen last
// and shows the title set last.
class TFolderBrowse : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Shows the chooser; true when an existing folder was chosen, which is then
    // in Directory as a full path. Cancel returns false and keeps Directory.
    bool Execute(QWidget* owner = nullptr);

    QString Directory;   // the folder chosen last; empty at first
    QString Title;       // shown above the folder tree
};
