#include "BookmakerList.h"

#include "Win1250.h"
#include "SafeFile.h"

QStringList DefaultBukmacherzy()
{
    return {QStringLiteral("Bet-at-home"), QStringLiteral("bwin"),        QStringLiteral("Bet365"),
            QStringLiteral("BetClic"),     QStringLiteral("Unibet"),      QStringLiteral("Gamebookers"),
            QStringLiteral("Sportingbet"), QStringLiteral("Expekt"),      QStringLiteral("Betsson"),
            QStringLiteral("Betgun"),      QStringLiteral("Betfair"),     QStringLiteral("Betway"),
            QStringLiteral("10bet"),       QStringLiteral("mybet"),       QStringLiteral("sts"),
            QStringLiteral("Toto Mix")};
}

QStringList ParseBukmacherzy(const QByteArray& bytes)
{
    QByteArray text = bytes;
    const int nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    QStringList out;
    QByteArray line;
    bool open = false;   // text since the last break
    for (int i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\r' || c == '\n') {
            out << FromCp1250(line);
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n')
                ++i;
        } else {
            line.append(c);
            open = true;
        }
    }
    if (open)
        out << FromCp1250(line);
    return out;
}

QByteArray BuildBukmacherzy(const QStringList& entries)
{
    return JoinTextLines(entries);
}

