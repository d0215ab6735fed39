#pragma once

#include <QDate>
#include <QDateEdit>
#include <QString>

// The coupon date: a date edit with the drop-down calendar in which the date is
// typed as it is shown. Once the field is reached (a click anywhere in it,
// Home, or the focus arriving) the typed digits fill the year, the month and
// the day in this order, with or without the dashes; Tab and Shift+Tab move
// between the dialog's fields, not between the parts of the date.
class TDatePicker : public QDateEdit
{
    Q_OBJECT
public:
    explicit TDatePicker(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StartTyping();
    void EndTyping();
    void TypeDigit(QChar digit);
    void TypeSeparator();
    void TakeBack();
    void Commit();
    void ShowTyped();
    QString TypedText() const;

    QString m_digits;   // typed so far, at most the eight of yyyyMMdd
    QDate m_base;       // what the digits not typed yet show
    bool m_committing = false;
};
