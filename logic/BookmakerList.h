#pragma once

#include <QByteArray>
#include <QStringList>

// Pure helpers of the bookmaker list "bukmacherzy.dat".

// The sixteen default bookmakers, in their order.
QStringList DefaultBukmacherzy();

// One entry per line; CR LF, a lone CR and a lone LF each end a line; text
// after the last break is a last entry, a final break adds none; a NUL byte
// ends the text. Windows-1250.
QStringList ParseBukmacherzy(const QByteArray& bytes);

// Every entry followed by CR LF, in Windows-1250.
QByteArray BuildBukmacherzy(const QStringList& entries);
