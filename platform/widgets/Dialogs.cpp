#include "Dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QMetaObject>
#include <QMutex>
#include <QPushButton>
#include <QUrl>

namespace Dlg {
namespace {

QMutex g_mutex;
Responder g_responder;

bool Answer(const Call& call, QVariant& out)
{
    Responder r;
    {
        QMutexLocker lock(&g_mutex);
        r = g_responder;
    }
    if (!r)
        return false;
    out = r(call);
    return true;
}

QWidget* Parent()
{
    return QApplication::activeWindow();
}

} // namespace

void SetResponder(Responder responder)
{
    QMutexLocker lock(&g_mutex);
    g_responder = std::move(responder);
}

void ClearResponder()
{
    SetResponder(nullptr);
}

int MessageBox(const QString& text, const QString& caption, int flags)
{
    Call call{QStringLiteral("message"), text, caption, flags, QString()};
    QVariant scripted;
    if (Answer(call, scripted))
        return scripted.isValid() ? scripted.toInt() : IDOK;

    QMessageBox box(Parent());
    box.setWindowTitle(caption);
    box.setText(text);
    switch (flags & 0xF0) {
    case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    if ((flags & 0x0F) == MB_YESNO) {
        QPushButton* yes = box.addButton(QStringLiteral("Tak"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Nie"), QMessageBox::NoRole);
        box.setDefaultButton((flags & MB_DEFBUTTON2) ? no : yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? IDYES : IDNO;
    }
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    return IDOK;
}

QString InputBox(const QString& caption, const QString& prompt, const QString& def)
{
    Call call{QStringLiteral("input"), prompt, caption, 0, def};
    QVariant scripted;
    if (Answer(call, scripted))
        return scripted.isValid() ? scripted.toString() : def;

    QInputDialog dialog(Parent());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(def);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Anuluj"));
    if (dialog.exec() == QDialog::Accepted)
        return dialog.textValue();
    return def;
}

bool BrowseForFolder(const QString& title, QString& folder)
{
    Call call{QStringLiteral("folder"), title, QString(), 0, folder};
    QVariant scripted;
    QString chosen;
    if (Answer(call, scripted)) {
        chosen = scripted.toString();
    } else {
        chosen = QFileDialog::getExistingDirectory(Parent(), title, folder,
                                                   QFileDialog::ShowDirsOnly);
    }
    if (chosen.isEmpty() || !QDir(chosen).exists())
        return false;
    folder = QDir::fromNativeSeparators(chosen);
    return true;
}

void OpenUrl(const QString& url)
{
    Call call{QStringLiteral("url"), url, QString(), 0, QString()};
    QVariant scripted;
    if (Answer(call, scripted))
        return;
    // The desktop services belong to the window thread.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(app, [url] { QDesktopServices::openUrl(QUrl(url)); },
                              Qt::QueuedConnection);
}

void ShowException(const QString& message)
{
    MessageBox(message, QApplication::applicationName(), MB_OK | MB_ICONSTOP);
}

} // namespace Dlg
