#pragma once

#include <QString>
#include <functional>

#include "DateTime.h"

// Walks over folder trees for the backup, the restore and the deletion of a
// profile. Every folder path ends with "/"; an entry's path is the folder's
// path followed by its name. The walks never follow symbolic links: a link is
// copied as a link (same target text) and removed as a link, so nothing
// outside the walked tree is ever read, written or deleted through one.
// Folders whose name starts with "." (hidden) are neither entered, copied
// nor deleted; hidden files are handled like all others.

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

// Copies the tree below source into dest, which exists already. Never
// overwrites; single copies that fail are passed over. Throws what it meets.
void RestoreFolder(const QString& source, const QString& dest);

// Like RestoreFolder, but a file, link or folder that cannot be copied throws
// EFileError naming it: the restore copies the backup aside with it first, so
// that an unreadable backup deletes nothing.
void CopyFolderStrict(const QString& source, const QString& dest);

// Moves every entry below source into dest (same rules: links as links, never
// overwriting; a folder whose name dest holds already is merged into it).
// Entries that cannot be moved stay in source.
void MoveFolderContents(const QString& source, const QString& dest);

// What would stop ClearFolder on path half-way, or empty: a hidden folder
// below one of its subfolders (hidden folders are never deleted, so the
// folder holding it cannot be removed) or a folder whose entries cannot be
// deleted. Checked before anything is deleted.
QString ClearFolderObstacle(const QString& path);
