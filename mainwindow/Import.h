#pragma once

#include <QString>

#include "KuponManagerU.h"

// Reads the file at path into k and reports its own failure
// ("Błąd podczas odczytywania kuponu: "); k is usable either way.
void ReadOldKupon(const QString& path, TKupon& k);
