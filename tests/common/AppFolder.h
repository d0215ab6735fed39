#pragma once

// The program's folder in a temporary folder, gone with it.
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "AppGlobals.h"

// A fresh temporary folder; AppPath becomes it plus `sub` (e.g. "app/").
inline void UseTempAppPath(std::unique_ptr<QTemporaryDir>& dir, const QString& sub = QString())
{
    dir = std::make_unique<QTemporaryDir>();
    AppPath = dir->path() + "/" + sub;
}
