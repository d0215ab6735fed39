#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Text in records and text files is Windows-1250; the program works in QString
// and converts at the file boundary. Characters Windows-1250 cannot hold become '?'.
QByteArray ToCp1250(const QString& text);
QString FromCp1250(const QByteArray& bytes);

// A record text field of capacity C: one length byte and C character bytes.
// field points at the length byte (C + 1 bytes in all).
// SetShortString cuts the text to C characters and zeroes the unused tail.
void SetShortString(uint8_t* field, int capacity, const QString& text);
// Reads the first min(length byte, C) characters.
QString GetShortString(const uint8_t* field, int capacity);
