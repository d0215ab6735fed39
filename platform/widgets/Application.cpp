#include "Application.h"

#include <exception>

#include "Dialogs.h"

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Dlg::ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        Dlg::ShowException(QStringLiteral("Nieznany błąd"));
    }
    return false;
}
