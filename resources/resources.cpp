#include "Resources.h"

#include <QIcon>
#include <QtGlobal>

void InitSkinResources()
{
    // Static libraries need their resources pulled in by hand.
    Q_INIT_RESOURCE(skin);
    Q_INIT_RESOURCE(icon);
}

QIcon ProgramIcon()
{
    InitSkinResources();
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icon/tessarvino_%1.png").arg(size), QSize(size, size));
    return icon;
}
