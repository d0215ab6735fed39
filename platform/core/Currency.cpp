#include "Currency.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

constexpr long double kTwo63 = 9223372036854775808.0L;   // 2^63, exact
constexpr long double kTwo64 = 18446744073709551616.0L;  // 2^64, exact

} // namespace

bool Currency::TryRoundScaled(long double scaled, Currency& out)
{
    // The default rounding mode is to nearest, ties to even.
    const long double r = nearbyintl(scaled);
    // Checked before the conversion, which is undefined out of range; NaN
    // fails both comparisons.
    if (!(r >= -kTwo63 && r < kTwo63))
        return false;
    out = FromRaw(static_cast<int64_t>(r));
    return true;
}

Currency Currency::RoundScaled(long double scaled)
{
    Currency c;
    if (!TryRoundScaled(scaled, c))
        throw ECurrencyRange();
    return c;
}

Currency Currency::Round(long double value)
{
    return RoundScaled(value * Scale);
}

Currency Currency::WrapScaled(long double scaled)
{
    if (!std::isfinite(scaled))
        return Currency();
    // A whole long double below 2^64 in magnitude is exact, so the remainder
    // and the shift into [0, 2^64) lose nothing.
    long double m = fmodl(nearbyintl(scaled), kTwo64);
    if (m < 0)
        m += kTwo64;
    return FromRaw(static_cast<int64_t>(static_cast<uint64_t>(m)));
}

long double MulScaled(Currency a, Currency b)
{
    // The product of the two counts is exact in a 64-bit significand for the
    // amounts a player uses, so a true half stays a half.
    return static_cast<long double>(a.raw) * static_cast<long double>(b.raw) / Currency::Scale;
}

bool TryMul(Currency a, Currency b, Currency& out)
{
    // In 128 bits the product is exact everywhere, also where a long double
    // would round it next to the range's ends.
    const __int128 p = static_cast<__int128>(a.raw) * b.raw;
    __int128 q = p / Currency::Scale;
    const __int128 r = p % Currency::Scale;   // the sign of p
    const __int128 twice = r < 0 ? -2 * r : 2 * r;
    if (twice > Currency::Scale || (twice == Currency::Scale && (q & 1) != 0))
        q += p < 0 ? -1 : 1;
    if (q < INT64_MIN || q > INT64_MAX)
        return false;
    out = Currency::FromRaw(static_cast<int64_t>(q));
    return true;
}

Currency Mul(Currency a, Currency b)
{
    Currency c;
    if (!TryMul(a, b, c))
        throw ECurrencyRange();
    return c;
}

bool TryStrToCurr(const QString& input, Currency& value)
{
    const QString text = input.trimmed();
    const QChar sep = QLocale().decimalPoint().isEmpty() ? QChar('.') : QLocale().decimalPoint().at(0);
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    QString whole, fraction;
    bool seenSep = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            (seenSep ? fraction : whole) += c;
        } else if (c == sep && !seenSep) {
            seenSep = true;
        } else {
            return false;
        }
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    // Whole part in ten-thousandths, with the first four decimals. More than
    // 15 whole digits never fits; below that 64 unsigned bits hold the
    // magnitude, which is checked against the range after rounding.
    while (whole.size() > 1 && whole.startsWith('0'))
        whole.remove(0, 1);
    if (whole.size() > 15)
        return false;
    uint64_t raw = whole.isEmpty() ? 0 : whole.toULongLong();
    QString four = fraction.left(4);
    while (four.size() < 4)
        four += '0';
    raw = raw * Currency::Scale + four.toULongLong();
    // Further decimals: half to even on the exact digits.
    const QString rest = fraction.mid(4);
    if (!rest.isEmpty()) {
        const int first = rest[0].digitValue();
        const bool beyondHalf = rest.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
        if (first > 5 || (first == 5 && (beyondHalf || (raw % 2) != 0)))
            ++raw;
    }
    const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    if (raw > limit)
        return false;
    value = Currency::FromRaw(negative ? static_cast<int64_t>(0 - raw) : static_cast<int64_t>(raw));
    return true;
}

namespace {

// Hundredths of the value, rounded half to even at the second decimal.
int64_t Hundredths(Currency value)
{
    const int64_t q = value.raw / 100;
    const int64_t r = value.raw % 100;
    if (r > 50 || (r == 50 && (q % 2) != 0))
        return q + 1;
    if (r < -50 || (r == -50 && (q % 2) != 0))
        return q - 1;
    return q;
}

QString TwoDecimals(Currency value, bool grouped)
{
    const QLocale locale;
    const int64_t h = Hundredths(value);
    const uint64_t magnitude = h < 0 ? static_cast<uint64_t>(-h) : static_cast<uint64_t>(h);
    QString whole = QString::number(magnitude / 100);
    if (grouped)
        whole = GroupThousands(whole);
    const QString cents = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QChar('0'));
    return (h < 0 ? QStringLiteral("-") : QString()) + whole + locale.decimalPoint() + cents;
}

} // namespace

QString GroupThousands(const QString& wholeDigits)
{
    const QString separator = QLocale().groupSeparator();
    QString out = wholeDigits;
    if (!separator.isEmpty())
        for (int pos = out.size() - 3; pos > 0; pos -= 3)
            out.insert(pos, separator);
    return out;
}

QString CurrToStrF2(Currency value)
{
    return TwoDecimals(value, false);
}

QString CurrToCurrencyStr(Currency value)
{
    const QLocale locale;
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    const QString number = TwoDecimals(value, true);
    if (symbol.isEmpty())
        return number;
    // Where the locale writes its symbol first ("$1.00"), keep that place.
    const QString sample = locale.toCurrencyString(1.0);
    const bool symbolFirst = sample.startsWith(symbol);
    if (symbolFirst) {
        const bool negative = number.startsWith('-');
        return (negative ? QStringLiteral("-") : QString()) + symbol
               + (negative ? number.mid(1) : number);
    }
    return number + QChar(' ') + symbol;
}

QString CurrToPercentStr(Currency value)
{
    return CurrToStrF2(value) + QStringLiteral("%");
}
