#pragma once

#include <QString>
#include <cstdint>
#include <type_traits>

// Sums over stored records wrap as two's complement, as the original's
// integers do, instead of overflowing (undefined in C++).
template <typename T>
constexpr T WrapAdd(T a, T b)
{
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) + static_cast<U>(b));
}

// Money, odds and tax percentages: a signed 64-bit count of ten-thousandths.
// Computations run at long double precision (64-bit significand) in the scaled
// domain and are rounded once, ties to even, when stored.
struct Currency
{
    int64_t raw = 0;

    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromRaw(int64_t r) { Currency c; c.raw = r; return c; }
    static constexpr Currency FromInt(int64_t units) { return FromRaw(units * Scale); }
    // Rounds a value in the scaled domain (ten-thousandths) to a whole count, ties to even.
    static Currency RoundScaled(long double scaled);
    // Rounds an ordinary value (units) to four decimals, ties to even.
    static Currency Round(long double value);

    // The exact value in units at long double precision.
    long double Value() const { return static_cast<long double>(raw) / Scale; }
    // The exact value in the scaled domain.
    long double Scaled() const { return static_cast<long double>(raw); }

    friend constexpr bool operator==(Currency a, Currency b) { return a.raw == b.raw; }
    friend constexpr bool operator!=(Currency a, Currency b) { return a.raw != b.raw; }
    friend constexpr bool operator<(Currency a, Currency b) { return a.raw < b.raw; }
    friend constexpr bool operator>(Currency a, Currency b) { return a.raw > b.raw; }
    friend constexpr bool operator<=(Currency a, Currency b) { return a.raw <= b.raw; }
    friend constexpr bool operator>=(Currency a, Currency b) { return a.raw >= b.raw; }
    friend constexpr Currency operator+(Currency a, Currency b) { return FromRaw(a.raw + b.raw); }
    friend constexpr Currency operator-(Currency a, Currency b) { return FromRaw(a.raw - b.raw); }
    Currency& operator+=(Currency b) { raw += b.raw; return *this; }
    Currency& operator-=(Currency b) { raw -= b.raw; return *this; }
};

// a × b exactly, in the scaled domain (ten-thousandths), not yet rounded.
long double MulScaled(Currency a, Currency b);
// a × b rounded once to four decimals, ties to even.
Currency Mul(Currency a, Currency b);

// Reads a typed number with the system locale's decimal separator (QLocale()).
// More than four decimals are rounded half to even; false when it is not a number.
bool TryStrToCurr(const QString& text, Currency& value);

// Two decimals, rounded half to even at the second decimal (1.9550 -> 1,96;
// 1.9450 -> 1,94), the locale's decimal separator, no thousands separator:
// the odds form and the form of stake and tax put back into the editor.
QString CurrToStrF2(Currency value);
// The system's currency form with two decimals: sign, grouped number with two
// decimals and the locale's currency symbol ("13,50 zł", "-2,00 zł" in Polish).
QString CurrToCurrencyStr(Currency value);
// The percentage form of the statistics page: CurrToStrF2 + "%".
QString CurrToPercentStr(Currency value);
