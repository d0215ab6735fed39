#include "Win1250.h"

#include <QList>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

// One conversion through iconv; characters the target cannot hold become '?'.
QByteArray Convert(const char* to, const char* from, const QByteArray& in, int unitSize,
                   const char* replacement, size_t replacementSize)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QByteArray();
    QByteArray out;
    out.reserve(in.size() * 2 + 8);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = static_cast<size_t>(in.size());
    char buffer[1024];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof(buffer);
        const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<int>(sizeof(buffer) - dstLeft));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // Unmappable or broken input: replace one unit and go on.
            out.append(replacement, static_cast<int>(replacementSize));
            const size_t skip = std::min(srcLeft, static_cast<size_t>(unitSize));
            src += skip;
            srcLeft -= skip;
        }
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    iconv_close(cd);
    return out;
}

} // namespace

QByteArray ToCp1250(const QString& text)
{
    // Through UTF-32 so that one unmappable character is one unit.
    const QList<uint> ucs4 = text.toUcs4();
    QByteArray in(reinterpret_cast<const char*>(ucs4.constData()),
                  static_cast<int>(ucs4.size() * sizeof(uint)));
    return Convert("WINDOWS-1250", "UTF-32LE", in, 4, "?", 1);
}

QString FromCp1250(const QByteArray& bytes)
{
    static const char16_t replacement = u'?';
    const QByteArray utf16 = Convert("UTF-16LE", "WINDOWS-1250", bytes, 1,
                                     reinterpret_cast<const char*>(&replacement), 2);
    return QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
}

void SetShortString(uint8_t* field, int capacity, const QString& text)
{
    QByteArray bytes = ToCp1250(text);
    if (bytes.size() > capacity)
        bytes.truncate(capacity);
    std::memset(field, 0, static_cast<size_t>(capacity) + 1);
    field[0] = static_cast<uint8_t>(bytes.size());
    std::memcpy(field + 1, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString GetShortString(const uint8_t* field, int capacity)
{
    const int length = std::min<int>(field[0], capacity);
    return FromCp1250(QByteArray(reinterpret_cast<const char*>(field + 1), length));
}
