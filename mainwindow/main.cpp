#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

#include "Application.h"
#include "EditorHost.h"
#include "Main.h"
#include "Resources.h"
#include "Version.h"

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    // Dates are shown and read as "yyyy-MM-dd" everywhere (DateTime.h); the
    // other formats follow the system locale.
    QCoreApplication::setApplicationName(QStringLiteral("Tessarvino " TESSARVINO_VERSION));
    QApplication::setWindowIcon(ProgramIcon());
    // The interface is Polish: Qt's own dialogs (the folder chooser) too.
    QTranslator qtPolish;
    if (qtPolish.load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtPolish);

    TfrmMain window;
    if (!window.Started())
        return 1;
    CreateDodajKupon();

    // Centred on the desktop at first show.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window.move(area.center() - window.rect().center());
    }
    window.show();
    return app.exec();
}
