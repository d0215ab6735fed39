#include "DatePicker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

namespace {

const QString kFormat = QStringLiteral("yyyy-MM-dd");
// Where the eight digits of yyyyMMdd stand in the shown text.
constexpr int kDigitPos[8] = {0, 1, 2, 3, 5, 6, 8, 9};

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

TDatePicker::TDatePicker(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(kFormat);
    setCalendarPopup(true);
    lineEdit()->installEventFilter(this);
    // A date set from elsewhere (the calendar, the program) starts typing anew.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!m_committing)
            m_digits.clear();
    });
}

void TDatePicker::StartTyping()
{
    m_digits.clear();
    m_base = date();
}

void TDatePicker::EndTyping()
{
    // A month or a day left at one digit counts as typed; a year needs all four.
    TypeSeparator();
    m_digits.clear();
    // Shows the date held, should a part typed in part still be on screen.
    const QSignalBlocker block(lineEdit());
    if (lineEdit()->text() != date().toString(kFormat))
        lineEdit()->setText(date().toString(kFormat));
}

QString TDatePicker::TypedText() const
{
    QString text = m_base.toString(kFormat);
    for (int i = 0; i < m_digits.size(); ++i)
        text[kDigitPos[i]] = m_digits[i];
    return text;
}

void TDatePicker::ShowTyped()
{
    // The text alone changes: the date edit must not read a half-typed date.
    const QSignalBlocker block(lineEdit());
    lineEdit()->setText(TypedText());
    lineEdit()->deselect();
    lineEdit()->setCursorPosition(m_digits.isEmpty() ? 0 : kDigitPos[m_digits.size() - 1] + 1);
}

// A part typed in full becomes the date, held within the calendar: a month
// beyond 1..12 or a day the month lacks is taken as the nearest one.
void TDatePicker::Commit()
{
    const QString text = TypedText();
    const int year = std::max(1, text.mid(0, 4).toInt());
    const int month = std::clamp(text.mid(5, 2).toInt(), 1, 12);
    const int day = std::clamp(text.mid(8, 2).toInt(), 1, QDate(year, month, 1).daysInMonth());
    const QDate typed = std::clamp(QDate(year, month, day), minimumDate(), maximumDate());
    m_committing = true;
    setDate(typed);
    m_committing = false;
    // The shown digits are those of the date now held.
    const int n = m_digits.size();
    m_base = date();
    const QString held = m_base.toString(kFormat);
    m_digits.clear();
    for (int i = 0; i < n; ++i)
        m_digits += held[kDigitPos[i]];
    ShowTyped();
}

void TDatePicker::TypeDigit(QChar digit)
{
    if (m_digits.size() == 8)
        StartTyping();   // a whole date typed: the next digit begins another
    if (m_digits.isEmpty())
        m_base = date();
    m_digits += digit;
    if (m_digits.size() == 4 || m_digits.size() == 6 || m_digits.size() == 8)
        Commit();
    else
        ShowTyped();
}

void TDatePicker::TypeSeparator()
{
    // A dash after one digit of the month or the day ends that part: "6-" is "06".
    const int n = m_digits.size();
    if (n == 5 || n == 7) {
        m_digits.insert(n - 1, QLatin1Char('0'));
        Commit();
    }
}

void TDatePicker::TakeBack()
{
    if (m_digits.isEmpty())
        return;
    m_digits.chop(1);
    ShowTyped();
}

void TDatePicker::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (plain && text.size() == 1 && IsDigit(text[0])) {
        TypeDigit(text[0]);
    } else if (plain && text == QLatin1String("-")) {
        TypeSeparator();
    } else if (event->key() == Qt::Key_Backspace) {
        TakeBack();
    } else if (plain && text.size() == 1 && text[0].isPrint()) {
        // No other character belongs in a date.
    } else {
        // Arrows, Home, Enter, the calendar's keys: the date edit's own, on the date held.
        EndTyping();
        QDateEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TDatePicker::focusInEvent(QFocusEvent* event)
{
    QDateEdit::focusInEvent(event);
    StartTyping();
}

void TDatePicker::focusOutEvent(QFocusEvent* event)
{
    EndTyping();
    QDateEdit::focusOutEvent(event);
}

void TDatePicker::mousePressEvent(QMouseEvent* event)
{
    EndTyping();
    QDateEdit::mousePressEvent(event);
}

bool TDatePicker::focusNextPrevChild(bool next)
{
    // The dialog's tab order, not the parts of the date.
    return QWidget::focusNextPrevChild(next);
}

bool TDatePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        EndTyping();   // a click in the text starts the date anew
    return QDateEdit::eventFilter(watched, event);
}
