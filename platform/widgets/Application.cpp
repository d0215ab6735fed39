#include "Application.h"

#include <exception>

#include "Dialogs.h"
#include "IniFile.h"

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Dlg::ShowException(FailureText(e));
    } catch (...) {
        Dlg::ShowException(QStringLiteral("Nieznany błąd"));
    }
    return false;
}
