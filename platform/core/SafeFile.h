#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>

// Whether a replaced file reaches the disk (the file, then its folder) before
// the save returns. Every user action saves Synced; a long step that rewrites
// the same files many times saves Unsynced and calls SyncFileToDisk once at
// its end.
enum class FileSync { Synced, Unsynced };

// Replaces a file atomically: the bytes go to a temporary file in the same
// folder, which is renamed over the old one only when every byte was written.
// A path that is a symbolic link saves the file it points to; the link stays.
// The save is refused, and the old file keeps its bytes and mode, when the
// existing file is not writable by the user or when its last read failed (see
// TFileReader). On failure EFileError is thrown with the system's reason.
void WriteFileAtomic(const QString& path, const QByteArray& bytes,
                     FileSync sync = FileSync::Synced);

// The same with a writer that fills the device; a writer that returns false or
// a short write cancels the save.
void WriteFileAtomic(const QString& path, const std::function<bool(QIODevice&)>& writer,
                     FileSync sync = FileSync::Synced);

// Forces an already written file (through a link: its target) and its folder
// to the disk. Throws EFileError with the system's reason.
void SyncFileToDisk(const QString& path);

// Reads a data file. Until a read of a path has gone to its end, that path
// counts as not read, and WriteFileAtomic refuses to replace it: a file that
// failed to load is never overwritten with the little that was loaded. A path
// found missing counts as read (there is nothing to lose).
class TFileReader
{
public:
    explicit TFileReader(const QString& path);
    ~TFileReader();
    TFileReader(const TFileReader&) = delete;
    TFileReader& operator=(const TFileReader&) = delete;

    // False when there is no file. Throws EFileError when it cannot be opened.
    bool Open();
    qint64 Size() const { return m_size; }
    // Up to max bytes, fewer only at the end of the file; throws EFileError.
    qint64 Read(char* data, qint64 max);
    // Everything the caller needs was read: the path may be saved again.
    void Finish();

private:
    QString m_path;
    int m_fd = -1;
    qint64 m_size = 0;
};

// Reads a whole file through TFileReader; throws EFileError when it is missing
// or cannot be read.
QByteArray ReadWholeFile(const QString& path);
// The same, but false (and nothing read) when the file does not exist.
bool ReadFileIfExists(const QString& path, QByteArray& bytes);

// True while a read of this path has failed and no later read succeeded.
bool ReadFailedFor(const QString& path);

// A file-size limit must make a write fail, not end the process: called once
// at start-up.
void IgnoreFileSizeSignal();

// Lines of a text file as Pascal's Readln sees them: CR LF or LF ends a line, a
// final line break adds no empty line. Bytes are Windows-1250.
QStringList SplitTextLines(const QByteArray& bytes);
// Joins lines with CR LF after each, in Windows-1250.
QByteArray JoinTextLines(const QStringList& lines);
