#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QWidget>

// The panels of the main window's pages: borderless, filled RGB(187,187,187).
inline const QColor PagePanelColor(187, 187, 187);

inline void SetUpPanel(QWidget* panel, const QString& name, const QRect& place)
{
    panel->setObjectName(name);
    panel->setGeometry(place);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, PagePanelColor);
    panel->setPalette(pal);
}
