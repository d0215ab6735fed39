#include "UstawieniaPage.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>

#include "AppGlobals.h"
#include "Currency.h"
#include "Dialogs.h"
#include "EwCheckBox.h"
#include "IniFile.h"
#include "KuponManagerU.h"
#include "KuponyPage.h"
#include "ListView.h"
#include "Main.h"
#include "PagePanel.h"
#include "SafeFile.h"
#include "ScopeExit.h"
#include "SettingsRules.h"
#include "Version.h"
#include "Widgets.h"


namespace {

const QColor kLabelColor(0, 37, 74);

QFont LabelFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    f.setBold(true);
    return f;
}

TEwCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption, int x, int y,
                       int w, int h)
{
    auto* c = new TEwCheckBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->SetCaption(caption);
    c->SetFlat(true);
    c->SetTransparent(true);
    c->setFont(LabelFont());
    QPalette pal = c->palette();
    pal.setColor(QPalette::WindowText, kLabelColor);
    c->setPalette(pal);
    c->setGeometry(x, y, w, h);
    return c;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int x, int y, int w, int h, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    e->setFont(f);
    e->setFrame(false);
    e->setStyleSheet(QStringLiteral(
        "QLineEdit { color: black; background: rgb(255,251,240); border: 1px solid rgb(120,120,120); }"));
    e->setMaxLength(maxLength);
    e->setGeometry(x, y, w, h);
    return e;
}

QComboBox* MakeList(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(false);
    c->setGeometry(x, y, w, h);
    return c;
}

QLabel* MakeImage(QWidget* parent, const char* name, const QString& resource, int x, int y, int w,
                  int h)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(QStringLiteral("background: transparent;"));
    l->setPixmap(QPixmap(resource));   // a missing picture shows nothing
    l->setGeometry(x, y, w, h);
    return l;
}

// Swallows the user's input for as long as it lives, so that the events
// processed during a conversion can only paint.
class TInputHold : public QObject
{
public:
    TInputHold() { qApp->installEventFilter(this); }
    ~TInputHold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        case QEvent::Close:
            event->ignore();
            return true;
        default:
            return false;
        }
    }
};

} // namespace

TUstawieniaPage::TUstawieniaPage(TfrmMain* main)
    : QWidget(main), m_main(main)
{
    SetUpPanel(this, QStringLiteral("pUstawienia"), QRect(130, 129, 640, 439));

    Image2 = MakeImage(this, "Image2", QStringLiteral(":/skin/settings_title.png"), 181, 12, 277, 36);
    cbAktualizacja = MakeCheck(this, "cbAktualizacja",
                               QStringLiteral("Sprawdzaj automatycznie najnowszą wersję"), 30, 72,
                               280, 19);
    cbPodatek = MakeCheck(this, "cbPodatek", QStringLiteral("Domyślny podatek:"), 30, 98, 136, 19);
    edtPodatek = MakeEdit(this, "edtPodatek", 168, 98, 43, 19, 50);
    Label44 = MakeLabel(this, QStringLiteral("%"), 215, 101,
                        LabelFont(), kLabelColor, QStringLiteral("Label44"));
    cbKopia = MakeCheck(this, "cbKopia", QStringLiteral("Automatyczna kopia bazy co"), 30, 124, 187,
                        19);
    cbDni = MakeList(this, "cbDni", 218, 123, 57, 21);
    Label46 = MakeLabel(this, QStringLiteral("dni"), 282, 127,
                        LabelFont(), kLabelColor, QStringLiteral("Label46"));
    Label48 = MakeLabel(this, QStringLiteral("Folder do wykonywania kopii:"), 35, 152,
                        LabelFont(), kLabelColor, QStringLiteral("Label48"));
    // Read-only: the folder is set by the chooser and the settings load only.
    // A length limit would only cut a long chosen path, so the field takes any.
    edtPath = MakeEdit(this, "edtPath", 35, 171, 188, 19, 32767);
    edtPath->setReadOnly(true);
    btnBrowse = MakeButton(this, "btnBrowse", QStringLiteral("Wybierz"), 231, 170, 75, 21);
    btnResetRekordow = MakeButton(this, "btnResetRekordow",
                                  QStringLiteral("Wyczyść rekordy (statystyki -> koszta)"), 36, 201,
                                  271, 25);
    btnKopia = MakeButton(this, "btnKopia", QStringLiteral("Wykonaj kopię bazy danych"), 36, 237, 271, 25);
    btnPrzywroc = MakeButton(this, "btnPrzywroc", QStringLiteral("Przywróć kopię bazy danych"), 36,
                             273, 271, 25);
    btnImport = MakeButton(this, "btnImport", QStringLiteral("Importuj kupony z wersji 2.8"), 36,
                           309, 271, 25);
    Label50 = MakeLabel(this, QStringLiteral("Podoba Ci się program?  Wspomóż autora:"), 35, 377,
                        LabelFont(), kLabelColor, QStringLiteral("Label50"));
    btnDotacja = MakeButton(this, "btnDotacja", QStringLiteral("Strona domowa"), 36, 399, 271, 25);

    // "Zapisz ustawienia": a green gradient button; enabled means unsaved edits.
    btnSave = MakeButton(this, "btnSave", QStringLiteral("Zapisz ustawienia"), 345, 401, 280, 22);
    btnSave->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; font: bold 12px Arial; border: 1px solid rgb(46,110,28);"
        " border-radius: 3px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 rgb(178,226,120), stop:0.5 rgb(112,186,62), stop:1 rgb(70,144,36)); }"
        "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 rgb(198,240,140), stop:0.5 rgb(130,204,78), stop:1 rgb(84,160,46)); }"
        "QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 rgb(70,144,36), stop:0.5 rgb(112,186,62), stop:1 rgb(178,226,120)); }"
        "QPushButton:disabled { color: rgb(236,236,236); border-color: rgb(130,130,130);"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 rgb(200,200,200), stop:1 rgb(160,160,160)); }"));
    btnSave->setEnabled(false);

    Label55 = MakeLabel(this, QStringLiteral("Lista bukmacherów:"), 382, 72,
                        LabelFont(), kLabelColor, QStringLiteral("Label55"));
    cbBukmacherzy = MakeList(this, "cbBukmacherzy", 382, 89, 211, 21);
    btnDelBuk = MakeButton(this, "btnDelBuk", QStringLiteral("Usuń"), 381, 114, 88, 21);
    btnAddBuk = MakeButton(this, "btnAddBuk", QStringLiteral("Dodaj"), 505, 114, 88, 21);
    btnPrzywrocBuk = MakeButton(this, "btnPrzywrocBuk",
                                QStringLiteral("Przywróć domyślną listę bukmacherów"), 381, 141, 212, 21);
    Label63 = MakeLabel(this, QStringLiteral("Sposób naliczania podatku:"), 382, 174,
                        LabelFont(), kLabelColor, QStringLiteral("Label63"));
    cbTypPodatku = MakeList(this, "cbTypPodatku", 382, 191, 211, 21);
    cbTypPodatku->addItems({QStringLiteral("Podatek od zysku"), QStringLiteral("Podatek od wygranej")});
    cbTypPodatku->setCurrentIndex(0);
    Label64 = MakeLabel(this, QStringLiteral("Zysk = wygrana - stawka"), 384, 216,
                        LabelFont(), kLabelColor, QStringLiteral("Label64"));
    {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(9);
        Label64->setFont(f);
        Label64->adjustSize();
    }
    Image3 = MakeImage(this, "Image3", QStringLiteral(":/skin/settings_decor.png"), 421, 252, 128, 128);

    // Tab order as laid out.
    QWidget* order[] = {cbAktualizacja, cbPodatek, edtPodatek, cbKopia, cbDni, edtPath, btnBrowse,
                        btnResetRekordow, btnKopia, btnPrzywroc, btnImport, btnDotacja, btnSave,
                        btnDelBuk, btnAddBuk, cbBukmacherzy, btnPrzywrocBuk, cbTypPodatku};
    for (size_t i = 0; i + 1 < sizeof(order) / sizeof(order[0]); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The six controls whose edits mark the settings unsaved.
    for (TEwCheckBox* c : {cbAktualizacja, cbPodatek, cbKopia})
        connect(c, &TEwCheckBox::OnClick, this, &TUstawieniaPage::edtPathChange);
    connect(edtPodatek, &QLineEdit::textChanged, this, &TUstawieniaPage::edtPathChange);
    connect(edtPath, &QLineEdit::textChanged, this, &TUstawieniaPage::edtPathChange);
    connect(cbDni, QOverload<int>::of(&QComboBox::activated), this, &TUstawieniaPage::edtPathChange);
    edtPodatek->installEventFilter(this);

    connect(cbTypPodatku, QOverload<int>::of(&QComboBox::activated), this,
            &TUstawieniaPage::cbTypPodatkuChange);
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnResetRekordow, &QPushButton::clicked, this, &TUstawieniaPage::btnResetRekordowClick);
    connect(btnDotacja, &QPushButton::clicked, this, &TUstawieniaPage::btnDotacjaClick);
    connect(btnAddBuk, &QPushButton::clicked, this, &TUstawieniaPage::btnAddBukClick);
    connect(btnDelBuk, &QPushButton::clicked, this, &TUstawieniaPage::btnDelBukClick);
    connect(btnPrzywrocBuk, &QPushButton::clicked, this, &TUstawieniaPage::btnPrzywrocBukClick);
    connect(btnKopia, &QPushButton::clicked, m_main, &TfrmMain::btnKopiaClick);
    connect(btnBrowse, &QPushButton::clicked, m_main, &TfrmMain::btnBrowseClick);
    connect(btnPrzywroc, &QPushButton::clicked, m_main, &TfrmMain::btnPrzywrocClick);
    connect(btnImport, &QPushButton::clicked, m_main, &TfrmMain::btnImportClick);
}

TUstawieniaPage::~TUstawieniaPage()
{
    // No validation message while the window is taken down.
    edtPodatek->removeEventFilter(this);
}

bool TUstawieniaPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtPodatek) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Only typed characters are filtered; navigation, Tab and the
            // clipboard shortcuts are not characters of the field.
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab
                || key->key() == Qt::Key_Delete
                || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
                return false;
            if (!edtPodatekKeyPress(key->text()))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // Losing the focus to another control of the window, not to a
            // message box or another window.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                edtPodatekExit();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TUstawieniaPage::edtPathChange()
{
    btnSave->setEnabled(true);
}

bool TUstawieniaPage::btnSaveClick()
{
    // The folder is written as one line of the settings file whether or not
    // the automatic backup is on: a line break there would break the file.
    if (HasControlCharacters(edtPath->text())) {
        Dlg::MessageBox(QStringLiteral("Nazwa folderu do kopii danych zawiera niedozwolone znaki sterujące "
                                       "(np. znak nowego wiersza)!\rUstawienia nie zostały zapisane."),
                        QStringLiteral("Błąd"), Dlg::MB_ICONINFORMATION);
        return false;
    }
    if (cbKopia->Checked() && !BackupFolderExists(edtPath->text())) {
        Dlg::MessageBox(
            QStringLiteral("Podany folder do kopii danych nie istnieje!\rUstawienia nie zostały zapisane."),
            QStringLiteral("Błąd"), Dlg::MB_ICONINFORMATION);
        return false;
    }
    m_main->SaveProfileSettings(KuponManager ? KuponManager->Miesiac : FirstDayOfMonth(Today()));
    m_main->SaveBackupSettings();
    btnSave->setEnabled(false);
    return true;
}

bool TUstawieniaPage::edtPodatekKeyPress(const QString& typed)
{
    if (typed.isEmpty())
        return true;
    if (typed.size() != 1)
        return false;
    const QChar c = typed.at(0);
    if (c == QChar(8))
        return true;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return true;
    return QLocale().decimalPoint() == typed;
}

void TUstawieniaPage::edtPodatekExit()
{
    Currency value;
    const QString text = edtPodatek->text();
    if (text.isEmpty() || !TryStrToCurr(text, value)) {
        Dlg::MessageBox(QStringLiteral("Błędny format podatku. Prawidłowy wygląda tak: 12,50"),
                        QStringLiteral("Błąd"), Dlg::MB_ICONINFORMATION);
        edtPodatek->setText(QStringLiteral("0"));
    }
}

void TUstawieniaPage::btnResetRekordowClick()
{
    if (Dlg::MessageBox(QStringLiteral("Czy na pewno chcesz zrestartować rekordy?"),
                        QStringLiteral("Uwaga"), Dlg::MB_YESNO | Dlg::MB_ICONQUESTION)
        != Dlg::IDYES)
        return;
    if (KuponManager)
        KuponManager->ResetRekordow();
    Dlg::MessageBox(QStringLiteral("Rekordy zostały zrestartowane!"), QStringLiteral("Informacja"),
                    Dlg::MB_ICONINFORMATION);
}

void TUstawieniaPage::btnDotacjaClick()
{
    Dlg::OpenUrl(QStringLiteral("http://" TESSARVINO_WEB_HOST "/podstrona.php?id=33"));
}

void TUstawieniaPage::cbTypPodatkuChange()
{
    if (m_converting || !KuponManager)
        return;
    const int picked = cbTypPodatku->currentIndex();
    if (picked < 0 || picked == m_main->FTypPodatku)
        return;
    m_converting = true;
    Dlg::MessageBox(QStringLiteral("Uwaga: statystyki zostaną teraz przekonwertowane, może to "
                                   "chwilę potrwać.\r\nO zakończeniu zostaniesz powiadomiony komunikatem."),
                    QStringLiteral("Informacja"), Dlg::MB_ICONINFORMATION);
    {
        // The window keeps painting, but nothing the user does reaches a
        // handler until both passes are done.
        TInputHold hold;
        // 2N saves of the statistics: forced to the disk once, at the end.
        KuponManager->SetFileSync(FileSync::Unsynced);
        auto synced = OnScopeExit([] {
            KuponManager->SetFileSync(FileSync::Synced);
            KuponManager->SyncToDisk();
        });
        // Both statistics files are written at every coupon; the page's
        // texts are built once a frame, as the events are let through.
        KuponManager->BeginStatsBatch();
        auto showAtEnd = OnScopeExit([] { KuponManager->EndStatsBatch(); });
        QElapsedTimer frame;
        frame.start();
        auto letEventsThrough = [&frame] {
            if (frame.elapsed() >= TfrmMain::kFrameMs) {
                frame.restart();
                KuponManager->ShowStats();
            }
            QCoreApplication::processEvents();
        };
        TKuponyModel* model = KuponManager->Model();
        const int before = model->Count();
        for (int i = 0; i < before && i < model->Count(); ++i) {
            letEventsThrough();
            KuponManager->RemoveKuponStats(model->At(i));
        }
        m_main->FTypPodatku = static_cast<uint8_t>(picked);
        const int after = model->Count();
        for (int i = 0; i < after && i < model->Count(); ++i) {
            letEventsThrough();
            KuponManager->AddKuponStats(model->At(i));
        }
    }
    btnSave->setEnabled(true);
    if (!btnSaveClick()) {
        // The statistics now follow the new type: the profile's file must say
        // so too, even when the rest of the settings could not be saved.
        try {
            TIniFile ini(ProfilePath() + QStringLiteral("ustawienia.ini"));
            ini.WriteInteger(QStringLiteral("Ustawienia"), QStringLiteral("TypPodatku"),
                             m_main->FTypPodatku);
        } catch (const EFileError& e) {
            Dlg::MessageBox(QStringLiteral("Błąd podczas zapisu ustawień: ") + e.Message(),
                            QStringLiteral("Błąd"), Dlg::MB_ICONINFORMATION);
        }
    }
    TListView* list = m_main->pKupony ? m_main->pKupony->lvKupony : nullptr;
    if (list && list->SelCount() == 1)
        m_main->RefreshSelected(list->FirstSelected());
    Dlg::MessageBox(QStringLiteral("Zakończono konwersję. Nowy podatek został uwzględniony w statystykach."),
                    QStringLiteral("Informacja"), Dlg::MB_ICONINFORMATION);
    m_converting = false;
}
