#include <QGuiApplication>
#include <QScreen>

#include "Application.h"
#include "EditorHost.h"
#include "Main.h"

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    // Dates are shown and read as "yyyy-MM-dd" everywhere (DateTime.h); the
    // other formats follow the system locale.
    QCoreApplication::setApplicationName(QStringLiteral("Tessarvino 3.5"));

    TfrmMain window;
    CreateDodajKupon();

    // Centred on the desktop at first show.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window.move(area.center() - window.rect().center());
    }
    window.show();
    return app.exec();
}
