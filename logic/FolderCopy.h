#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "DateTime.h"

// Walks over folder trees for the backup, the restore and the deletion of a
// profile. Every folder path ends with "/"; an entry's path is the folder's
// path followed by its name. Every file and folder is walked alike, whatever
// its name (dot names included).
// - A backup copies what the player sees: a linked file or folder is copied
//   as its contents. Each folder is entered at most once (a link to a folder
//   of the tree itself is not copied again), so a loop of links ends.
// - A restore brings in only plain files and folders, and only what lies
//   inside the chosen folder; a link out of it is left out and named.
// - Clearing removes a link as a link and never touches what it points at.

// The running program's lock at the top of the data folder. It is no player
// data: a backup leaves it out and a restore neither moves it nor brings one in.
inline const QString kDataLockName = QStringLiteral("tessarvino.lock");

// S itself when it ends with "/", else S + "/".
QString AddBackslash(const QString& s);

// S with every character that is not an ASCII letter or digit turned into "_";
// the length stays.
QString SanitizeName(const QString& s);

// "Tessarvino_" + the day as yyyy_MM_dd: the name of a backup folder.
QString BackupFolderName(TDateTime day);

// True when path is folder itself or lies below it, links resolved (either
// may name a folder that does not exist yet).
bool PathInside(const QString& path, const QString& folder);

// Empties the tree below path and leaves path itself in place. A file that
// cannot be deleted stays; a subfolder that cannot be removed throws
// EFileError and ends the walk at once (what was deleted stays deleted).
void ClearFolder(const QString& path);

// Makes a new folder from templ, whose last six characters "XXXXXX" become a
// unique name. Returns its path with "/" at the end; empty, with the system's
// reason in why, when it cannot be made.
QString MakeTempFolder(const QString& templ, QString& why);

// Receives a failure message meant for the player.
using TReport = std::function<void(const QString& message)>;

// Copies the tree below source into dest; creates dest itself when source is
// the data folder (DataPath()). Never overwrites: files already in dest keep
// their content. Hands each failure to report and never throws. A dest that
// lies inside source is refused with a message before anything is copied.
// Returns true when the copy is complete (every file is now in dest); false
// when it was refused or some files could not be copied (already reported):
// the caller then shows no success message.
bool BackupFolder(const QString& dest, const QString& source, const TReport& report);

// Copies the restore source below source into dest (a folder that exists):
// plain files and folders only, links resolved when they lead to something
// inside source, never overwriting. Pipes, sockets and devices are passed
// over. A file or folder that cannot be copied throws EFileError naming it.
// Returns the links left out (their paths below source): those leading out
// of source or to nothing.
QStringList RestoreFolder(const QString& source, const QString& dest);

// The outcome of ReplaceFolderContents.
struct TReplaceResult
{
    QString error;          // empty: every entry of the new tree is in place
    bool oldKept = true;    // on error: the old entries are all back in place
    QString leftover;       // a folder still holding old data, when one is left
};

// Puts the entries of staging in place of those of data, all or nothing. The
// old entries are first moved aside into a folder inside data (same file
// system, so a rename), then the new ones are moved in; where a rename cannot
// cross file systems they are copied and every file read back. Any failure
// removes what was brought in and moves the old entries back. The old data is
// deleted only once the new tree is whole. Staging must hold only plain files
// and folders (what RestoreFolder makes).
TReplaceResult ReplaceFolderContents(const QString& staging, const QString& data);

// What would stop ClearFolder on path half-way, or empty: a folder that
// cannot be listed or whose entries cannot be deleted. Checked before
// anything is deleted.
QString ClearFolderObstacle(const QString& path);
