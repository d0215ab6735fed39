#include "EwCheckBox.h"

#include <QApplication>
#include <QBitmap>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcutEvent>

TEwCustomCheck::TEwCustomCheck(QWidget* parent) : QWidget(parent)
{
    setGeometry(0, 0, 97, 19);
    m_color = palette().color(QPalette::Button);
    m_hotColor = palette().color(QPalette::Highlight);
    // Focus is taken by hand on a left press only; right and middle presses
    // must not move it, so click focus stays off.
    setFocusPolicy(Qt::TabFocus);
    setAutoFillBackground(false);
}

void TEwCustomCheck::SetChecked(bool value)
{
    m_checked = value;
    update();
}

void TEwCustomCheck::SetCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    UpdateShortcut();
    update();
}

void TEwCustomCheck::SetTransparent(bool value)
{
    if (value == m_transparent)
        return;
    m_transparent = value;
    repaint();
}

void TEwCustomCheck::SetShowFocused(bool value)
{
    m_showFocused = value;
}

void TEwCustomCheck::SetFlat(bool value)
{
    if (value == m_flat)
        return;
    m_flat = value;
    repaint();
}

void TEwCustomCheck::SetRound(bool value)
{
    if (value == m_round)
        return;
    m_round = value;
    repaint();
}

void TEwCustomCheck::SetHot(bool value)
{
    if (value == m_hot)
        return;
    m_hot = value;
    repaint();
}

void TEwCustomCheck::SetHotColor(const QColor& value)
{
    if (value == m_hotColor)
        return;
    m_hotColor = value;
    repaint();
}

void TEwCustomCheck::SetColor(const QColor& value)
{
    if (value == m_color)
        return;
    m_color = value;
    repaint();
}

void TEwCustomCheck::SetAlignment(TLeft value)
{
    if (value == m_alignment)
        return;
    m_alignment = value;
    repaint();
}

void TEwCustomCheck::SetGlyph(TImageType value)
{
    if (value == m_glyph)
        return;
    m_glyph = value;
    repaint();
}

void TEwCustomCheck::SetStyle(TMargine value)
{
    if (value == m_style)
        return;
    m_style = value;
    update();
}

bool TEwCustomCheck::CanTakeFocus() const
{
    return isEnabled() && isVisible() && (focusPolicy() & Qt::TabFocus);
}

void TEwCustomCheck::UpdateShortcut()
{
    if (m_shortcutId != 0) {
        releaseShortcut(m_shortcutId);
        m_shortcutId = 0;
    }
    const QKeySequence key = QKeySequence::mnemonic(m_caption);
    if (!key.isEmpty())
        m_shortcutId = grabShortcut(key);
}

void TEwCustomCheck::PaintBitmap(QPainter& p, const QRect& paintRect, const char* name) const
{
    QPixmap pic(QStringLiteral(":/skin/check/") + QLatin1String(name) + QStringLiteral(".png"));
    if (pic.isNull())
        return;
    // The bottom-left pixel names the colour that is left out.
    const QColor maskColor = pic.toImage().pixelColor(0, pic.height() - 1);
    pic.setMask(pic.createMaskFromColor(maskColor, Qt::MaskInColor));
    const int x = m_alignment == taRightJustify ? paintRect.left() + 2
                                                 : paintRect.left() + paintRect.width() - 18;
    const int y = paintRect.top() + (paintRect.height() - pic.height()) / 2;
    p.drawPixmap(x, y, pic);
}

void TEwCustomCheck::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect paintRect = rect();

    // Background and frame; a transparent box leaves whatever its parent
    // painted beneath it, frame included.
    if (!m_transparent) {
        if (m_style != bmNone) {
            const QColor shadow = palette().color(QPalette::Dark);
            const QColor light = palette().color(QPalette::Light);
            const QColor first = m_style == bmLowered ? shadow : light;
            const QColor second = m_style == bmLowered ? light : shadow;
            const int r = width() - 1, b = height() - 1;
            p.setPen(first);
            p.drawLine(0, 0, r, 0);
            p.drawLine(0, 0, 0, b);
            p.setPen(second);
            p.drawLine(0, b, r, b);
            p.drawLine(r, 0, r, b);
            paintRect.adjust(1, 1, -1, -1);
        }
        p.fillRect(paintRect, m_color);
    } else if (m_style != bmNone) {
        paintRect.adjust(1, 1, -1, -1);
    }

    // Caption measures.
    const QFontMetrics fm(font());
    const int tw = fm.horizontalAdvance(m_caption);
    const int th = fm.height();
    const int amp = m_caption.contains(QLatin1Char('&')) ? fm.horizontalAdvance(QLatin1Char('&')) : 0;
    const int y = paintRect.top() + (paintRect.height() - th) / 2;
    const int x = paintRect.left() + (m_alignment == taRightJustify ? 22 : 2);

    if (m_showFocused && hasFocus()) {
        QPen pen(palette().color(QPalette::WindowText));
        pen.setStyle(Qt::DotLine);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Right and bottom are exclusive; Qt's outline covers one pixel past
        // a rectangle's width and height, so it is drawn one pixel smaller.
        const int left = x - 1, top = y - 1, right = x + tw - amp + 4, bottom = y + th + 1;
        const QRect frame(left, top, right - left, bottom - top);
        p.drawRect(frame.adjusted(0, 0, -1, -1));
    }

    // Caption; "&" underlines the next letter.
    p.setFont(font());
    const QRect textRect(x, y, tw, th);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
    p.save();
    p.setClipRect(textRect.adjusted(0, 0, 1, 1));
    if (!isEnabled()) {
        // Embossed: a copy in the hot colour one pixel to the lower right,
        // then the caption itself in the shadow colour.
        p.setPen(m_hotColor);
        p.drawText(textRect.translated(1, 1), flags, m_caption);
        p.setPen(palette().color(QPalette::Dark));
        p.drawText(textRect, flags, m_caption);
    } else {
        p.setPen(m_hot && m_mouseIn == 1 ? m_hotColor : palette().color(QPalette::WindowText));
        p.drawText(textRect, flags, m_caption);
    }
    p.restore();

    // The box.
    const bool enabled = isEnabled();
    const char* box = nullptr;
    if (!m_flat && !m_round)
        box = enabled ? "BLANK" : "DISABLED";
    else if (m_flat && !m_round)
        box = enabled ? "BLANKFLAT" : "DISABLEDFLAT";
    else if (!m_flat && m_round)
        box = enabled ? "BLANKROUND" : "DISABLEDROUND";
    else
        box = enabled ? "BLANKFLATROUND" : "DISABLEDFLATROUND";
    PaintBitmap(p, paintRect, box);

    // The symbol; a disabled box shows its empty outline instead.
    if (m_checked) {
        if (enabled) {
            const char* glyph = m_glyph == igCross ? "IMCROSS" : m_glyph == igRound ? "IMROUND" : "IMCHECK";
            PaintBitmap(p, paintRect, glyph);
        } else {
            // Flat and round together fall back to the square outline.
            PaintBitmap(p, paintRect, m_flat && !m_round ? "DISABLEDFLAT"
                                      : !m_flat && m_round ? "DISABLEDROUND"
                                                           : "DISABLED");
        }
    }
}

void TEwCustomCheck::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_skipRelease = false;
    setFocus(Qt::MouseFocusReason);
    m_checked = !m_checked;
    repaint();
}

void TEwCustomCheck::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    QPointer<TEwCustomCheck> self(this);
    mousePressEvent(event);
    m_skipRelease = true;
    emit OnClick();
    if (!self)
        return;
}

void TEwCustomCheck::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool click = m_pressed && !m_skipRelease && rect().contains(event->position().toPoint());
    m_pressed = false;
    m_skipRelease = false;
    if (click)
        emit OnClick();
}

void TEwCustomCheck::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QPointer<TEwCustomCheck> self(this);
        emit OnClick();
        if (!self)
            return;
    }
    QWidget::keyPressEvent(event);
}

void TEwCustomCheck::enterEvent(QEnterEvent*)
{
    if (!isEnabled())
        return;
    if (m_hot) {
        m_mouseIn = 1;
        repaint();
    }
    emit OnMouseEnter();
}

void TEwCustomCheck::leaveEvent(QEvent*)
{
    if (!isEnabled())
        return;
    if (m_hot) {
        m_mouseIn = 0;
        repaint();
    }
    emit OnMouseExit();
}

void TEwCustomCheck::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    repaint();
}

void TEwCustomCheck::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    repaint();
}

bool TEwCustomCheck::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        auto* se = static_cast<QShortcutEvent*>(event);
        if (se->shortcutId() == m_shortcutId && CanTakeFocus()) {
            // The handler still sees the old state; the toggle follows.
            QPointer<TEwCustomCheck> self(this);
            emit OnClick();
            if (!self)
                return true;
            setFocus(Qt::ShortcutFocusReason);
            SetChecked(!m_checked);
            return true;
        }
    }
    const bool result = QWidget::event(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
    case QEvent::Show:
        update();
        break;
    default:
        break;
    }
    return result;
}
