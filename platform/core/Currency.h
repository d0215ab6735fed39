#pragma once

#include <stdexcept>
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
//
// Out of range (beyond -922337203685477,5808 .. 922337203685477,5807, or not
// a number): the Try... functions return false and leave their result as it
// was; RoundScaled, Round and Mul throw ECurrencyRange (below). Typed input and
// new coupons go through the checked forms. Sums over records already stored
// (statistics, charts) use WrapScaled, WrapAdd and WrapSub instead, so a
// corrupt file gives wrong figures, never undefined behaviour.

// a - b, wrapping as WrapAdd does.
template <typename T>
constexpr T WrapSub(T a, T b)
{
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) - static_cast<U>(b));
}

struct Currency
{
    int64_t raw = 0;

    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromRaw(int64_t r) { Currency c; c.raw = r; return c; }
    static constexpr Currency FromInt(int64_t units) { return FromRaw(units * Scale); }
    // Rounds a value in the scaled domain (ten-thousandths) to a whole count, ties to even.
    static bool TryRoundScaled(long double scaled, Currency& out);
    // As TryRoundScaled; throws ECurrencyRange out of range.
    static Currency RoundScaled(long double scaled);
    // Rounds an ordinary value (units) to four decimals, ties to even; throws
    // ECurrencyRange out of range.
    static Currency Round(long double value);
    // Rounds as RoundScaled, then wraps modulo 2^64 into the range; NaN and
    // infinities give 0. For sums over stored records only.
    static Currency WrapScaled(long double scaled);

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
    // Plain sums serve the totals over stored records: they wrap.
    friend constexpr Currency operator+(Currency a, Currency b) { return FromRaw(WrapAdd(a.raw, b.raw)); }
    friend constexpr Currency operator-(Currency a, Currency b) { return FromRaw(WrapSub(a.raw, b.raw)); }
    Currency& operator+=(Currency b) { raw = WrapAdd(raw, b.raw); return *this; }
    Currency& operator-=(Currency b) { raw = WrapSub(raw, b.raw); return *this; }
};

// A result that a Currency cannot hold.
class ECurrencyRange : public std::range_error
{
public:
    ECurrencyRange() : std::range_error("Currency value out of range") {}
};

// a × b in the scaled domain (ten-thousandths), not yet rounded; exact while
// the product of the two counts stays below 2^64.
long double MulScaled(Currency a, Currency b);
// a × b rounded once to four decimals, ties to even, from the exact product;
// false out of range.
bool TryMul(Currency a, Currency b, Currency& out);
// As TryMul; throws ECurrencyRange out of range.
Currency Mul(Currency a, Currency b);

// Reads a typed number with the system locale's decimal separator (QLocale()).
// More than four decimals are rounded half to even; false when it is not a
// number or when the rounded value lies outside the Currency range.
bool TryStrToCurr(const QString& text, Currency& value);

// Two decimals, rounded half to even at the second decimal (1.9550 -> 1,96;
// 1.9450 -> 1,94), the locale's decimal separator, no thousands separator:
// the odds form and the form of stake and tax put back into the editor.
QString CurrToStrF2(Currency value);
// The system's currency form with two decimals: sign, grouped number with two
// decimals and the locale's currency symbol ("13,50 zł", "-2,00 zł" in Polish).
QString CurrToCurrencyStr(Currency value);
// Whole digits grouped by threes with the locale's separator, as amounts are
// shown ("1 286" in Polish, where Qt itself groups only from five digits).
QString GroupThousands(const QString& wholeDigits);
// The percentage form of the statistics page: CurrToStrF2 + "%".
QString CurrToPercentStr(Currency value);
