#pragma once

#include <QDate>
#include <QString>

#include "DateTime.h"

// Pure helpers of the settings files and the automatic backup.

// The first day of the day's month, as the statistics month is kept.
TDateTime FirstDayOfMonth(const QDate& day);

// The backup folder of the settings names an existing folder (the empty text does not).
bool BackupFolderExists(const QString& path);

// The automatic backup is due when today is on or after the reference day plus
// the interval; the interval is the selected index of the list + 1 days.
bool AutoBackupDue(const QDate& today, const QDate& reference, int dniIndex);

// The text holds a control character (a line break, a tab...): such a folder
// name cannot stand on one line of the settings file.
bool HasControlCharacters(const QString& text);

// Why the automatic backup cannot be made into this folder, or an empty text
// when it can: the folder must be given, must exist and must not lie inside
// the data folder (the copy would copy itself without end), and its name must
// hold no control characters.
QString AutoBackupFolderProblem(const QString& backupPath, const QString& dataPath);

// The interval index as the list can show it: 0..99.
int ClampDniIndex(int index);
