#pragma once

#include <QString>
#include <stdexcept>

#include "DateTime.h"

// A failure of a file operation: its message is shown after a fixed prefix.
class EFileError : public std::runtime_error
{
public:
    explicit EFileError(const QString& message);
    QString Message() const;
};

// What a failure says to the player: an EFileError's message, else the
// exception's own text, which our code and the C library (SysError.h) give
// in UTF-8 whatever the locale's character set.
QString FailureText(const std::exception& e);

// A Windows-style ini file in Windows-1250 with CR LF line ends. Names are
// matched without regard to case; reading creates nothing; every write goes to
// the file at once (replaced atomically), keeping everything else as it was:
// an existing key is replaced where it stands, a new key goes to the end of its
// section, a new section to the end of the file. A write that cannot be done
// throws EFileError("Unable to write to <path>").
class TIniFile
{
public:
    explicit TIniFile(const QString& path);

    QString FileName() const { return m_path; }

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    TDateTime ReadDate(const QString& section, const QString& key, TDateTime def) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteDate(const QString& section, const QString& key, TDateTime value);

private:
    QString m_path;
};
