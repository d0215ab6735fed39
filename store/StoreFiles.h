#pragma once

#include <QIODevice>
#include <QString>
#include <functional>

// Replaces one of the store's files atomically: the bytes go to a temporary
// file in the same folder, renamed over the old file only when every byte was
// written. A failure throws EFileError and leaves the old file whole.
void ReplaceFile(const QString& path, const std::function<bool(QIODevice&)>& writer);
void ReplaceFile(const QString& path, const QByteArray& bytes);
