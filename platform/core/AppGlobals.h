#pragma once

#include <QString>

// The program's folder with a trailing "/"; every data path is built on it.
extern QString AppPath;
// The name of the current profile; its folder is AppPath + "Dane/" + CurrentProfile + "/".
extern QString CurrentProfile;

inline QString DataPath() { return AppPath + QStringLiteral("Dane/"); }
inline QString ProfilePath() { return DataPath() + CurrentProfile + QStringLiteral("/"); }
