// The coupons of the earlier version 2.8.

#include "OldKupon.h"

#include <QLocale>
#include <QStringList>
#include <cstring>

#include "SafeFile.h"
#include "Win1250.h"

namespace {

constexpr int kMaxMecze = 12;

// What a failed line conversion says.
struct BadLine
{
    QString text;
};

class LineReader
{
public:
    explicit LineReader(const QByteArray& bytes) : m_lines(SplitTextLines(bytes)) {}
    bool Eof() const { return m_pos >= m_lines.size(); }
    // Past the end every line reads empty.
    QString Next()
    {
        const QString line = Eof() ? QString() : m_lines.at(m_pos);
        ++m_pos;
        return line;
    }
    int LineNo() const { return m_pos; }

private:
    QStringList m_lines;
    int m_pos = 0;
};

QString Quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

TDateTime ToDate(const QString& s, int line)
{
    TDateTime v = 0;
    if (!TryStrToDate(s, v))
        throw BadLine{QStringLiteral("%1 nie jest poprawną datą (wiersz %2).").arg(Quoted(s)).arg(line)};
    return v;
}

Currency ToCurr(const QString& s, int line)
{
    Currency v;
    if (!TryStrToCurr(s, v))
        throw BadLine{QStringLiteral("%1 nie jest poprawną liczbą (wiersz %2).").arg(Quoted(s)).arg(line)};
    return v;
}

// A number (any value but 0 is true) or "True"/"False" in any letter case.
bool ToBool(const QString& s, int line)
{
    if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    QLocale loc;
    loc.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double d = loc.toDouble(s.trimmed(), &ok);
    if (ok && qIsFinite(d))
        return d != 0;
    throw BadLine{QStringLiteral("%1 nie jest poprawną wartością logiczną (wiersz %2).").arg(Quoted(s)).arg(line)};
}

TStatus ToStatus(const QString& word)
{
    if (word == QLatin1String("Zaliczony"))
        return stTrafiony;
    if (word == QLatin1String("Niezaliczony"))
        return stNietrafiony;
    return stNierozstrzygniety;
}

// Leading and trailing characters of code 32 and below dropped.
QString TrimControls(const QString& s)
{
    int b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

} // namespace

QString ParseOldKupon(const QByteArray& bytes, TKupon& k)
{
    std::memset(&k, 0, sizeof k);
    k.Kurs = Currency::FromInt(1).raw;
    LineReader in(bytes);
    int dropped = 0;   // matches after the twelfth
    try {
        // Each line is read before its number is taken: argument order is unspecified.
        const QString data = in.Next();
        k.DataKuponu = ToDate(data, in.LineNo());
        const QString stawka = in.Next();
        k.Stawka = ToCurr(stawka, in.LineNo()).raw;
        const QString podatek = in.Next();
        const int podatekLine = in.LineNo();
        in.Next();   // not used
        k.Podatek = ToBool(podatek, podatekLine) ? Currency::FromInt(10).raw : 0;
        SetShortString(k.Bukmacher, 50, TrimControls(in.Next()));
        while (!in.Eof()) {
            const QString x = in.Next();
            if (in.Eof()) {
                k.Status = ToStatus(x);
                break;
            }
            if (k.IloscMeczy >= kMaxMecze) {
                // The record holds twelve: the rest is read past, the last
                // line still gives the coupon's status.
                ++dropped;
                for (int i = 0; i < 4; ++i)
                    in.Next();
                continue;
            }
            TMecz& m = k.Mecze[k.IloscMeczy];
            ++k.IloscMeczy;
            SetShortString(m.Mecz, 80, x);
            SetShortString(m.Typ, 10, in.Next());
            SetShortString(m.Wynik, 10, in.Next());
            m.Status = ToStatus(in.Next());
            const QString kursText = in.Next();
            const Currency kurs = ToCurr(kursText, in.LineNo());
            // Odds the coupon's product cannot take fail as a bad line does:
            // the match keeps no odds and the coupon keeps its product so far.
            Currency iloczyn;
            if (!TryMul(Currency::FromRaw(k.Kurs), kurs, iloczyn))
                throw BadLine{QStringLiteral("kurs %1 daje kurs kuponu spoza zakresu (wiersz %2).")
                                  .arg(Quoted(kursText))
                                  .arg(in.LineNo())};
            m.Kurs = kurs.raw;
            k.Kurs = iloczyn.raw;
            if (int32_t* n = MeczeCounter(k, m.Status))   // ToStatus gives only the three
                ++*n;
        }
    } catch (const BadLine& bad) {
        return bad.text;
    }
    if (dropped > 0)
        return QStringLiteral("kupon ma %1 meczy, a zmieści się najwyżej %2; zaimportowano pierwsze %2.")
            .arg(kMaxMecze + dropped)
            .arg(kMaxMecze);
    return QString();
}

