#pragma once

#include <QDate>
#include <QString>

// A date as the original run-time keeps it: days since 1899-12-30 as a double;
// the fraction is the time of day.
using TDateTime = double;

TDateTime DateToDateTime(const QDate& date);
// The calendar day of a date value (its time of day dropped).
QDate DateTimeToDate(TDateTime value);

// Today at midnight. Tests fix "today" with SetTodayForTesting.
TDateTime Date();
QDate Today();
void SetTodayForTesting(const QDate& day);   // an invalid QDate goes back to the clock

// The same day number `months` months later, cut to that month's last day,
// keeping the time of day.
TDateTime IncMonth(TDateTime value, int months = 1);

// The process-wide short date format "yyyy-MM-dd", for showing and reading.
QString DateToStr(TDateTime value);
// Strict reading of "yyyy-MM-dd" (surrounding blanks allowed); false when not a date.
bool TryStrToDate(const QString& text, TDateTime& value);

// Text of the date in the pattern; "mm" and "MM" are months, "yyyy" the year,
// "dd" the day; other characters are copied.
QString FormatDateTime(const QString& pattern, TDateTime value);
