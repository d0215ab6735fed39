#include "Resources.h"

#include <QtGlobal>

void InitSkinResources()
{
    // Static libraries need their resources pulled in by hand.
    Q_INIT_RESOURCE(skin);
}
