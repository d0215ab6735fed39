#include "Widgets.h"

#include <QEvent>
#include <QFontInfo>
#include <QPalette>
#include <QPushButton>

TLabel::TLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    adjustSize();
}

void TLabel::SetAutoSize(bool on)
{
    m_autoSize = on;
    if (on)
        adjustSize();
}

void TLabel::setText(const QString& text)
{
    QLabel::setText(text);
    if (m_autoSize)
        adjustSize();
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A new font changes the text's size as much as a new text does.
    if (m_autoSize && event->type() == QEvent::FontChange)
        adjustSize();
}

namespace {

TLabel* NewLabel(QWidget* parent, const QString& text, const QFont& font, const QColor& color, const QString& name)
{
    auto* l = new TLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setFont(font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    return l;
}

} // namespace

TLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, const QFont& font, const QColor& color,
                  const QString& name)
{
    TLabel* l = NewLabel(parent, text, font, color, name);
    l->SetAutoSize(true);
    l->move(x, y);
    return l;
}

TLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& box, const QFont& font, const QColor& color,
                  Qt::Alignment align, const QString& name)
{
    TLabel* l = NewLabel(parent, text, font, color, name);
    l->SetAutoSize(false);
    if (!(align & Qt::AlignVertical_Mask))
        align |= Qt::AlignVCenter;
    l->setAlignment(align);
    l->setGeometry(box);
    return l;
}

void FitFontToRoom(QLabel* label, const QFont& font, int room)
{
    constexpr int MinPixels = 8;
    label->setFont(font);
    QFont smaller(font);
    for (int px = QFontInfo(font).pixelSize() - 1; px >= MinPixels && label->sizeHint().width() > room; --px) {
        smaller.setPixelSize(px);
        label->setFont(smaller);
    }
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, h);
    return b;
}
