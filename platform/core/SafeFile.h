#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>

// Whether a replaced file is forced to the disk before it takes the old one's
// place. The coupon store skips that: it rewrites tens of megabytes at every
// change, and waiting for the disk each time would make every change slow.
enum class FileSync { Synced, Unsynced };

// Replaces a file atomically: the bytes go to a temporary file in the same
// folder, which is renamed over the old one only when every byte was written
// and flushed. On failure the old file stays whole and EFileError is thrown
// with the reason.
void WriteFileAtomic(const QString& path, const QByteArray& bytes,
                     FileSync sync = FileSync::Synced);

// The same with a writer that fills the device; a writer that returns false or
// a short write cancels the save.
void WriteFileAtomic(const QString& path, const std::function<bool(QIODevice&)>& writer,
                     FileSync sync = FileSync::Synced);

// Reads a whole file; throws EFileError when it cannot be opened or read.
QByteArray ReadWholeFile(const QString& path);

// Lines of a text file as Pascal's Readln sees them: CR LF or LF ends a line, a
// final line break adds no empty line. Bytes are Windows-1250.
QStringList SplitTextLines(const QByteArray& bytes);
// Joins lines with CR LF after each, in Windows-1250.
QByteArray JoinTextLines(const QStringList& lines);
