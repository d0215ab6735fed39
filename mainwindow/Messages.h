#pragma once

#include <QString>

// Shows a failed backup's message to the player (caption "Błąd!").
void ShowBackupFailure(const QString& message);
