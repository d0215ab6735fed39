#include "Win1250.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <iconv.h>

namespace {

// The code page is one byte per character, so one table built through iconv
// serves every conversion (the store converts many fields per coupon).
struct Cp1250Tables
{
    char16_t toUnicode[256];
    QHash<char16_t, char> fromUnicode;

    Cp1250Tables()
    {
        iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1250");
        for (int b = 0; b < 256; ++b) {
            // A byte the code page leaves undefined (0x81, 0x83, 0x88, 0x90,
            // 0x98) reads as the C1 control of its own number, as the
            // system's conversion gives it, so that it is written back as it was.
            toUnicode[b] = static_cast<char16_t>(b);
            if (cd == reinterpret_cast<iconv_t>(-1))
                continue;
            char in = static_cast<char>(b);
            unsigned char out[4] = {};
            char* src = &in;
            size_t srcLeft = 1;
            char* dst = reinterpret_cast<char*>(out);
            size_t dstLeft = sizeof(out);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)
                && dstLeft == 2)
                toUnicode[b] = static_cast<char16_t>(out[0] | (out[1] << 8));
        }
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
        for (int b = 0; b < 256; ++b)
            fromUnicode.insert(toUnicode[b], static_cast<char>(b));
    }
};

const Cp1250Tables& Tables()
{
    static const Cp1250Tables tables;
    return tables;
}

} // namespace

QByteArray ToCp1250(const QString& text)
{
    const Cp1250Tables& t = Tables();
    QByteArray out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // One character outside the basic plane: one '?'.
            out += '?';
            ++i;
            continue;
        }
        if (c.unicode() < 128) {
            out += static_cast<char>(c.unicode());
            continue;
        }
        out += t.fromUnicode.value(c.unicode(), '?');
    }
    return out;
}

QString FromCp1250(const QByteArray& bytes)
{
    const Cp1250Tables& t = Tables();
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (int i = 0; i < bytes.size(); ++i)
        d[i] = QChar(t.toUnicode[static_cast<unsigned char>(bytes[i])]);
    return out;
}

void SetShortString(uint8_t* field, int capacity, const QString& text)
{
    capacity = std::clamp(capacity, 0, 255);
    QByteArray bytes = ToCp1250(text);
    if (bytes.size() > capacity)
        bytes.truncate(capacity);
    std::memset(field, 0, static_cast<size_t>(capacity) + 1);
    field[0] = static_cast<uint8_t>(bytes.size());
    std::memcpy(field + 1, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString GetShortString(const uint8_t* field, int capacity)
{
    const int length = std::min<int>(field[0], std::clamp(capacity, 0, 255));
    return FromCp1250(QByteArray(reinterpret_cast<const char*>(field + 1), length));
}
