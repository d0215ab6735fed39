#include "DateTime.h"

#include <QRegularExpression>
#include <cmath>

namespace {

const QDate Epoch(1899, 12, 30);
QDate g_fixedToday;

} // namespace

TDateTime DateToDateTime(const QDate& date)
{
    return static_cast<TDateTime>(Epoch.daysTo(date));
}

QDate DateTimeToDate(TDateTime value)
{
    if (!std::isfinite(value) || std::fabs(value) > 4.0e6)
        return QDate();
    return Epoch.addDays(static_cast<qint64>(std::floor(value)));
}

QDate Today()
{
    return g_fixedToday.isValid() ? g_fixedToday : QDate::currentDate();
}

TDateTime Date()
{
    return DateToDateTime(Today());
}

void SetTodayForTesting(const QDate& day)
{
    g_fixedToday = day;
}

TDateTime IncMonth(TDateTime value, int months)
{
    const double whole = std::floor(value);
    const double time = value - whole;
    const QDate d = DateTimeToDate(value);
    if (!d.isValid())
        return value;
    int y = d.year();
    int m = d.month() - 1 + months;
    y += m >= 0 ? m / 12 : (m - 11) / 12;
    m = ((m % 12) + 12) % 12 + 1;
    const int day = std::min(d.day(), QDate(y, m, 1).daysInMonth());
    return DateToDateTime(QDate(y, m, day)) + time;
}

QString DateToStr(TDateTime value)
{
    return DateTimeToDate(value).toString(QStringLiteral("yyyy-MM-dd"));
}

bool TryStrToDate(const QString& text, TDateTime& value)
{
    // Year of four digits, month and day of one or two, "-" between them.
    static const QRegularExpression re(
        QStringLiteral("^\\s*([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return false;
    value = DateToDateTime(d);
    return true;
}

QString FormatDateTime(const QString& pattern, TDateTime value)
{
    const QDate d = DateTimeToDate(value);
    QString out;
    for (int i = 0; i < pattern.size();) {
        auto run = [&](QChar c) {
            int n = 0;
            while (i + n < pattern.size() && pattern[i + n].toLower() == c)
                ++n;
            return n;
        };
        const QChar c = pattern[i].toLower();
        if (c == '\'' || c == '"') {
            // Quoted text is copied as it stands.
            const int close = pattern.indexOf(c, i + 1);
            const int end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (c == 'y') {
            const int n = run('y');
            out += n <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QChar('0'))
                          : QStringLiteral("%1").arg(d.year(), 4, 10, QChar('0'));
            i += n;
        } else if (c == 'm') {
            const int n = run('m');
            out += n >= 2 ? QStringLiteral("%1").arg(d.month(), 2, 10, QChar('0'))
                          : QString::number(d.month());
            i += n;
        } else if (c == 'd') {
            const int n = run('d');
            out += n >= 2 ? QStringLiteral("%1").arg(d.day(), 2, 10, QChar('0'))
                          : QString::number(d.day());
            i += n;
        } else {
            out += pattern[i];
            ++i;
        }
    }
    return out;
}
