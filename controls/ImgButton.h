#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QMouseEvent;

// A push button drawn entirely from four pictures (normal, hovered, pressed,
// disabled), with an enabled flag of its own: a disabled button still receives
// the mouse, shows its disabled look and fires no click.
class TImgButton : public QWidget
{
    Q_OBJECT
public:
    explicit TImgButton(QWidget* parent = nullptr);

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);

    void SetOverButton(const QPixmap& look);
    void SetDownButton(const QPixmap& look);
    void SetNormalButton(const QPixmap& look);
    void SetDisableButton(const QPixmap& look);
    // Loads ":/skin/<name>_normal.png", "_over", "_down" and "_disabled".
    void LoadSkin(const QString& name);

    // The look shown now (the original's Picture).
    const QPixmap& Picture() const { return m_picture; }

    QString Caption;

signals:
    void OnClick();
    // Fired after the look has changed, also while the button is disabled.
    void OnMouseDown(QMouseEvent* event);
    void OnMouseUp(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Show(const QPixmap& look);
    void PointerEnters();
    void PointerLeaves();

    QPixmap m_over, m_down, m_normal, m_disable, m_picture;
    bool m_enabled = true;
    bool m_pointerInside = false;
};
