#pragma once

#include <QLabel>

class QMouseEvent;

// A picture control that reports the mouse to its window's handlers, as the
// skin's background and title pictures do for dragging. Moves are reported
// while a button is held (Qt grabs the mouse on a press).
class TPicture : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void OnMouseDown(QMouseEvent* event);
    void OnMouseMove(QMouseEvent* event);
    void OnMouseUp(QMouseEvent* event);
    void OnClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
