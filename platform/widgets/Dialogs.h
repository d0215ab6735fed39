#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

// Every message box, input box, folder chooser and "open this address" of the
// program goes through here, so tests can answer them from a script.
namespace Dlg {

// The original's message-box flags, which the program passes as they were.
enum : int {
    MB_OK = 0x00,
    MB_YESNO = 0x04,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// A message box; returns IDOK, IDYES or IDNO.
int MessageBox(const QString& text, const QString& caption, int flags);

// The input box: the typed text on OK, the default on Cancel.
QString InputBox(const QString& caption, const QString& prompt, const QString& def);

// A folder chooser that accepts only existing folders. On OK sets folder and
// returns true; on Cancel returns false and leaves folder as it was.
bool BrowseForFolder(const QString& title, QString& folder);

// Opens an address in the default browser; safe to call from any thread.
void OpenUrl(const QString& url);

// The application's default failure box: the program's title as caption, the
// stop icon.
void ShowException(const QString& message);

// --- for tests ---
struct Call
{
    QString kind;      // "message", "input", "folder", "url"
    QString text;      // message text, input prompt, folder title, or url
    QString caption;   // message or input caption
    int flags = 0;     // message flags
    QString value;     // input default, folder start
};

// With a responder set, no real dialog is shown: the responder answers.
// For "message" return an int (IDYES ...), for "input" a QString, for
// "folder" a QString (empty = Cancel), for "url" anything.
using Responder = std::function<QVariant(const Call&)>;
void SetResponder(Responder responder);
void ClearResponder();

} // namespace Dlg
