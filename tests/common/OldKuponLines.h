#pragma once

// Lines of a coupon file of the earlier version 2.8, for building fixtures.

#include <QByteArray>
#include <QByteArrayList>

inline QByteArray Join(const QByteArrayList& lines, const QByteArray& eol = "\r\n")
{
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + eol;
    return out;
}

inline QByteArrayList Head(const QByteArray& tax = "0", const QByteArray& buk = "Fortuna")
{
    return {"2010-05-17", "12,50", tax, "cokolwiek", buk};
}

inline QByteArrayList Match(const QByteArray& desc, const QByteArray& status, const QByteArray& kurs,
                     const QByteArray& typ = "1", const QByteArray& wynik = "2:1")
{
    return {desc, typ, wynik, status, kurs};
}
