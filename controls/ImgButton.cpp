#include "ImgButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

TImgButton::TImgButton(QWidget* parent) : QWidget(parent)
{
    // The looks carry their own transparency; whatever lies beneath shows through.
    setAutoFillBackground(false);
}

void TImgButton::Show(const QPixmap& look)
{
    m_picture = look;
}

void TImgButton::SetEnabled(bool value)
{
    if (value == m_enabled)
        return;
    m_enabled = value;
    Show(m_enabled ? m_normal : m_disable);
    repaint();
}

void TImgButton::SetOverButton(const QPixmap& look)
{
    m_over = look;
    repaint();
}

void TImgButton::SetDownButton(const QPixmap& look)
{
    m_down = look;
    Show(m_enabled ? m_normal : m_disable);
    repaint();
}

void TImgButton::SetNormalButton(const QPixmap& look)
{
    m_normal = look;
    Show(m_enabled ? m_normal : m_disable);
    repaint();
}

void TImgButton::SetDisableButton(const QPixmap& look)
{
    m_disable = look;
    Show(m_enabled ? m_normal : m_disable);
    repaint();
}

void TImgButton::LoadSkin(const QString& name)
{
    // A missing picture loads as an empty look, which simply draws nothing.
    const QString base = QStringLiteral(":/skin/") + name;
    m_over = QPixmap(base + QStringLiteral("_over.png"));
    m_down = QPixmap(base + QStringLiteral("_down.png"));
    m_normal = QPixmap(base + QStringLiteral("_normal.png"));
    m_disable = QPixmap(base + QStringLiteral("_disabled.png"));
    Show(m_enabled ? m_normal : m_disable);
    repaint();
}

void TImgButton::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize own = m_picture.deviceIndependentSize().toSize();
    if (own.width() <= width() && own.height() <= height()) {
        p.drawPixmap(0, 0, m_picture);
        return;
    }
    // A picture larger than the control is shrunk to fit, keeping its shape.
    const QSize fit = own.scaled(size(), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(QPoint(0, 0), fit), m_picture);
}

void TImgButton::PointerEnters()
{
    m_pointerInside = true;
    if (m_enabled)
        Show(m_over);
    repaint();
}

void TImgButton::PointerLeaves()
{
    m_pointerInside = false;
    if (m_enabled)
        Show(m_normal);
    repaint();
}

void TImgButton::enterEvent(QEnterEvent*)
{
    PointerEnters();
}

void TImgButton::leaveEvent(QEvent*)
{
    // Qt reports the leaving of a held button only after the release; it was
    // already followed by hand then, and the release's look stays on show.
    if (m_pointerInside)
        PointerLeaves();
}

void TImgButton::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A hidden button is no longer under the pointer, but the window system
    // need not say so (X11 reports no leaving for a window that goes away).
    if (m_pointerInside)
        PointerLeaves();
}

void TImgButton::mouseMoveEvent(QMouseEvent* event)
{
    // While a mouse button is held Qt keeps the pointer on this control and
    // reports no leaving or entering, so the crossings are followed here.
    if (event->buttons() == Qt::NoButton)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    if (inside && !m_pointerInside)
        PointerEnters();
    else if (!inside && m_pointerInside)
        PointerLeaves();
}

void TImgButton::mousePressEvent(QMouseEvent* event)
{
    m_pointerInside = true;
    if (m_enabled)
        Show(m_down);
    repaint();
    event->accept();
    emit OnMouseDown(event);
}

void TImgButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a press like any other.
    mousePressEvent(event);
}

void TImgButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    QPointer<TImgButton> self(this);
    if (m_enabled) {
        Show(m_over);
        emit OnClick();
        // The handler may have closed the window that owns the button.
        if (!self)
            return;
    }
    repaint();
    emit OnMouseUp(event);
}
