#include "Picture.h"

#include <QMouseEvent>

void TPicture::mousePressEvent(QMouseEvent* event)
{
    emit OnMouseDown(event);
}

void TPicture::mouseMoveEvent(QMouseEvent* event)
{
    emit OnMouseMove(event);
}

void TPicture::mouseReleaseEvent(QMouseEvent* event)
{
    emit OnMouseUp(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit OnClick();
}
