#include "IniFile.h"

#include <QFile>

#include "SafeFile.h"
#include "Win1250.h"

EFileError::EFileError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString EFileError::Message() const
{
    return QString::fromStdString(what());
}

namespace {


QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return SplitTextLines(file.readAll());
}

bool IsSection(const QString& line, QString* name = nullptr)
{
    const QString t = line.trimmed();
    if (!t.startsWith('[') || !t.contains(']'))
        return false;
    if (name)
        *name = t.mid(1, t.indexOf(']') - 1).trimmed();
    return true;
}

bool KeyOf(const QString& line, QString& key, QString& value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';'))
        return false;
    const int eq = line.indexOf('=');
    if (eq < 0)
        return false;
    key = line.left(eq).trimmed();
    value = line.mid(eq + 1).trimmed();
    return true;
}

// The line range [begin, end) of a section's body, or begin = -1.
void FindSection(const QStringList& lines, const QString& section, int& header, int& end)
{
    header = -1;
    end = -1;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (!IsSection(lines[i], &name))
            continue;
        if (header >= 0) {
            end = i;
            return;
        }
        if (name.compare(section, Qt::CaseInsensitive) == 0)
            header = i;
    }
    if (header >= 0)
        end = lines.size();
}

} // namespace

TIniFile::TIniFile(const QString& path)
    : m_path(path)
{
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const QStringList lines = ReadLines(m_path);
    int header, end;
    FindSection(lines, section, header, end);
    if (header < 0)
        return def;
    for (int i = header + 1; i < end; ++i) {
        QString k, v;
        if (KeyOf(lines[i], k, v) && k.compare(key, Qt::CaseInsensitive) == 0)
            return v;
    }
    return def;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    const QString text = ReadString(section, key, QString()).trimmed();
    if (text.isEmpty())
        return def;
    bool ok = false;
    int value;
    if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        value = static_cast<int>(text.mid(2).toUInt(&ok, 16));
    else if (text.startsWith('$'))
        value = static_cast<int>(text.mid(1).toUInt(&ok, 16));
    else
        value = text.toInt(&ok, 10);
    return ok ? value : def;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

TDateTime TIniFile::ReadDate(const QString& section, const QString& key, TDateTime def) const
{
    const QString text = ReadString(section, key, QString());
    TDateTime value;
    if (text.isEmpty() || !TryStrToDate(text, value))
        return def;
    return value;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    QStringList lines = ReadLines(m_path);
    int header, end;
    FindSection(lines, section, header, end);
    const QString entry = key + QStringLiteral("=") + value;
    if (header < 0) {
        lines << QStringLiteral("[") + section + QStringLiteral("]") << entry;
    } else {
        int lastKey = header;
        bool replaced = false;
        for (int i = header + 1; i < end; ++i) {
            QString k, v;
            if (!KeyOf(lines[i], k, v))
                continue;
            if (k.compare(key, Qt::CaseInsensitive) == 0) {
                lines[i] = lines[i].left(lines[i].indexOf('=')).trimmed() + QStringLiteral("=") + value;
                replaced = true;
                break;
            }
            lastKey = i;
        }
        if (!replaced)
            lines.insert(lastKey + 1, entry);
    }
    try {
        WriteFileAtomic(m_path, JoinTextLines(lines));
    } catch (const EFileError&) {
        throw EFileError(QStringLiteral("Unable to write to %1").arg(m_path));
    }
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteDate(const QString& section, const QString& key, TDateTime value)
{
    WriteString(section, key, DateToStr(value));
}
