#include "IniFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QVector>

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

QString FailureText(const std::exception& e)
{
    if (const auto* f = dynamic_cast<const EFileError*>(&e))
        return f->Message();
    return QString::fromUtf8(e.what());
}

namespace {

// A line as it lies in the file: its bytes and its own line end ("\r\n",
// "\n", or nothing for a last line without a break), so that what a write does
// not touch is written back byte for byte.
struct RawLine
{
    QByteArray text;
    QByteArray eol;
};

using RawLines = QVector<RawLine>;

// Throws EFileError with the reason when the file exists but cannot be read
// (a write must not replace it then).
void ReadLines(const QString& path, RawLines& lines)
{
    lines.clear();
    QByteArray bytes;
    if (!ReadFileIfExists(path, bytes))
        return;
    int start = 0;
    while (start < bytes.size()) {
        const int lf = bytes.indexOf('\n', start);
        RawLine line;
        if (lf < 0) {
            line.text = bytes.mid(start);
            start = bytes.size();
        } else {
            int end = lf;
            if (end > start && bytes[end - 1] == '\r')
                --end;
            line.text = bytes.mid(start, end - start);
            line.eol = bytes.mid(end, lf + 1 - end);
            start = lf + 1;
        }
        lines.push_back(line);
    }
}

// A line break inside a name or value would end the key's line there and
// start a line of its own in the file.
bool HasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

bool IsSection(const QByteArray& line, QString* name = nullptr)
{
    const QByteArray t = line.trimmed();
    const int close = t.indexOf(']');
    if (!t.startsWith('[') || close < 0)
        return false;
    if (name)
        *name = FromCp1250(t.mid(1, close - 1)).trimmed();
    return true;
}

bool KeyOf(const QByteArray& line, QString& key, QString* value = nullptr)
{
    const QByteArray t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('['))
        return false;
    const int eq = line.indexOf('=');
    if (eq < 0)
        return false;
    key = FromCp1250(line.left(eq)).trimmed();
    if (value) {
        QByteArray v = line.mid(eq + 1).trimmed();
        // A value in matching quotes is read without them, as Windows does.
        if (v.size() >= 2 && (v.startsWith('"') || v.startsWith('\'')) && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        *value = FromCp1250(v);
    }
    return true;
}

// The header line of the first section of that name and the end of its body.
void FindSection(const RawLines& lines, const QString& section, int& header, int& end)
{
    header = -1;
    end = -1;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (!IsSection(lines[i].text, &name))
            continue;
        if (header >= 0) {
            end = i;
            return;
        }
        if (name.compare(section.trimmed(), Qt::CaseInsensitive) == 0)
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
    RawLines lines;
    try {
        ReadLines(m_path, lines);
    } catch (const EFileError&) {
        // As the Windows profile functions do: an unreadable file reads as
        // defaults. It stays marked unread, so nothing replaces it.
        return def;
    }
    int header, end;
    FindSection(lines, section, header, end);
    if (header < 0)
        return def;
    for (int i = header + 1; i < end; ++i) {
        QString k, v;
        if (KeyOf(lines[i].text, k, &v) && k.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return v;
    }
    return def;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]{1,10}$"));
    static const QRegularExpression hex(QStringLiteral("^0[xX]([0-9A-Fa-f]{1,8})$"));
    const QString text = ReadString(section, key, QString()).trimmed();
    bool ok = false;
    if (decimal.match(text).hasMatch()) {
        const int value = text.toInt(&ok, 10);
        return ok ? value : def;
    }
    const QRegularExpressionMatch m = hex.match(text);
    if (m.hasMatch()) {
        // Eight hex digits cover the whole 32 bits, as a signed value.
        const uint value = m.captured(1).toUInt(&ok, 16);
        return ok ? static_cast<int>(value) : def;
    }
    return def;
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
    const QString failure = QStringLiteral("Unable to write to %1: ").arg(m_path);
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
        throw EFileError(failure + QStringLiteral("wartość zawiera znak końca wiersza"));
    RawLines lines;
    try {
        ReadLines(m_path, lines);
    } catch (const EFileError& e) {
        throw EFileError(failure + e.Message());
    }
    static const QByteArray crlf("\r\n");
    const QByteArray entry = ToCp1250(key.trimmed()) + '=' + ToCp1250(value);
    int header, end;
    FindSection(lines, section, header, end);
    int insertAt = -1;
    QVector<RawLine> added;
    if (header < 0) {
        insertAt = lines.size();
        added.push_back({'[' + ToCp1250(section.trimmed()) + ']', crlf});
        added.push_back({entry, crlf});
    } else {
        int lastKey = header;
        for (int i = header + 1; i < end; ++i) {
            QString k;
            if (!KeyOf(lines[i].text, k))
                continue;
            if (k.compare(key.trimmed(), Qt::CaseInsensitive) == 0) {
                const QByteArray& text = lines[i].text;
                lines[i].text = text.left(text.indexOf('=')).trimmed() + '=' + ToCp1250(value);
                lastKey = -1;
                break;
            }
            lastKey = i;
        }
        if (lastKey >= 0) {
            insertAt = lastKey + 1;
            added.push_back({entry, crlf});
        }
    }
    if (insertAt >= 0) {
        // A last line without a break gets one before anything follows it.
        if (insertAt > 0 && lines[insertAt - 1].eol.isEmpty())
            lines[insertAt - 1].eol = crlf;
        for (int j = 0; j < added.size(); ++j)
            lines.insert(insertAt + j, added[j]);
    }
    QByteArray bytes;
    for (const RawLine& line : lines)
        bytes += line.text + line.eol;
    try {
        WriteFileAtomic(m_path, bytes);
    } catch (const EFileError& e) {
        throw EFileError(failure + e.Message());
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
