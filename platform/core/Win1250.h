#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Text in records and text files is Windows-1250; the program works in QString
// and converts at the file boundary. Characters Windows-1250 cannot hold become '?'.
// Every byte reads as a character of its own and is written back as it was:
// the five the code page leaves undefined are U+0081, U+0083, U+0088, U+0090, U+0098.
QByteArray ToCp1250(const QString& text);
QString FromCp1250(const QByteArray& bytes);

// A record text field of capacity C: one length byte and C character bytes.
// field points at the length byte (C + 1 bytes in all).
// SetShortString cuts the text to C characters and zeroes the unused tail.
void SetShortString(uint8_t* field, int capacity, const QString& text);
// Reads the first min(length byte, C) characters.
QString GetShortString(const uint8_t* field, int capacity);
