#pragma once

// The one label and the one push button the windows are built of.
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

class QPushButton;

// A transparent label in its font and colour. Sized to its text, it stays so
// for every text it is given through this type: placed by where it starts,
// it grows to the right with its text. A label given a box keeps the box.
class TLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TLabel(const QString& text, QWidget* parent = nullptr);

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    // QLabel's setText, with the size following the text while AutoSize is on.
    void setText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    bool m_autoSize = true;
};

// A label starting at x, y, as large as its text.
TLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, const QFont& font, const QColor& color,
                  const QString& name = QString());
// A label in a box of its own, the text aligned in it (vertically centred
// unless the alignment says otherwise).
TLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& box, const QFont& font, const QColor& color,
                  Qt::Alignment align, const QString& name = QString());

// Gives the label `font`, or, when its text is wider than `room` pixels in it,
// the largest smaller size of it in which the text fits (no smaller than a
// legible floor), so a long value shows whole in the space it has.
void FitFontToRoom(QLabel* label, const QFont& font, int room);

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h);
