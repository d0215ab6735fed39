#include "Main.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLockFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "AppGlobals.h"
#include "Dialogs.h"
#include "EwCheckBox.h"
#include "FBrowse.h"
#include "FolderCopy.h"
#include "ImgButton.h"
#include "KuponyPage.h"
#include "ListView.h"
#include "Picture.h"
#include "Resources.h"
#include "SafeFile.h"
#include "StatystykiPage.h"
#include "SysError.h"
#include "UstawieniaPage.h"
#include "Version.h"
#include "WykresyPage.h"

TfrmMain* frmMain = nullptr;

namespace {

TImgButton* MakeButton(QWidget* parent, const QString& skin, int x, int y, int w, int h)
{
    auto* b = new TImgButton(parent);
    b->setObjectName(skin);
    b->LoadSkin(skin);
    b->setGeometry(x, y, w, h);
    return b;
}

TPicture* MakePicture(QWidget* parent, const QString& resource)
{
    auto* p = new TPicture(parent);
    p->setPixmap(QPixmap(resource));
    p->setGeometry(0, 0, 800, 610);
    return p;
}

// Makes path and the folders above it that are missing; 0 or the errno of
// the step that failed (ENOTDIR where a file stands in the way).
int MakeFolderPath(const QString& path)
{
    const QStringList parts = QDir::cleanPath(path).split(QLatin1Char('/'));
    QString prefix;
    for (int i = 0; i < parts.size(); ++i) {
        prefix += (i == 0 ? QString() : QStringLiteral("/")) + parts[i];
        if (prefix.isEmpty())
            continue;   // the root
        const QByteArray native = QFile::encodeName(prefix);
        struct stat st;
        if (::stat(native.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return ENOTDIR;
            continue;
        }
        if (errno != ENOENT)
            return errno;
        if (::mkdir(native.constData(), 0777) == 0)
            continue;
        const int err = errno;
        // Made meanwhile by someone else is fine; a dangling link is not.
        if (err != EEXIST)
            return err;
        if (::stat(native.constData(), &st) != 0)
            return errno;
        if (!S_ISDIR(st.st_mode))
            return ENOTDIR;
    }
    return 0;
}

} // namespace

TfrmMain::TfrmMain(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
    // Everything FormCreate calls reaches the window through frmMain.
    frmMain = this;
    InitSkinResources();
    // The skin was laid out for the classic Windows fonts; use their metric twins.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    setObjectName(QStringLiteral("frmMain"));
    // The name the window list, the taskbar and Alt+Tab show.
    setWindowTitle(QStringLiteral("Tessarvino " TESSARVINO_VERSION));
    setWindowIcon(ProgramIcon());
    setFixedSize(800, 610);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    setFont(f);
    m_statsTimer = new QTimer(this);
    m_statsTimer->setSingleShot(true);
    connect(m_statsTimer, &QTimer::timeout, this, &TfrmMain::ShowPendingStats);
    BuildChrome();
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    FormDestroy();
}

void TfrmMain::BuildChrome()
{
    // The mask lies below the skin until the editor opens.
    Maska = MakePicture(this, QStringLiteral(":/skin/main_mask.jpg"));
    Maska->setObjectName(QStringLiteral("Maska"));
    Maska->hide();
    MainDesign = MakePicture(this, QStringLiteral(":/skin/main_bg.jpg"));
    MainDesign->setObjectName(QStringLiteral("MainDesign"));
    connect(MainDesign, &TPicture::OnMouseDown, this,
            [this](QMouseEvent* e) { MainDesignMouseDown(MainDesign, e); });
    connect(MainDesign, &TPicture::OnMouseMove, this,
            [this](QMouseEvent* e) { MainDesignMouseMove(MainDesign, e); });
    connect(MainDesign, &TPicture::OnMouseUp, this,
            [this](QMouseEvent* e) { MainDesignMouseUp(MainDesign, e); });

    btnKupony = MakeButton(this, QStringLiteral("side_kupony"), 1, 145, 97, 82);
    btnStatystyki = MakeButton(this, QStringLiteral("side_statystyki"), 1, 252, 97, 82);
    btnWykresy = MakeButton(this, QStringLiteral("side_wykresy"), 1, 359, 97, 82);
    btnUstawienia = MakeButton(this, QStringLiteral("side_ustawienia"), 1, 466, 97, 82);
    btnKupony->SetEnabled(false);
    connect(btnKupony, &TImgButton::OnClick, this, &TfrmMain::btnKuponyClick);
    connect(btnStatystyki, &TImgButton::OnClick, this, &TfrmMain::btnStatystykiClick);
    connect(btnWykresy, &TImgButton::OnClick, this, &TfrmMain::btnWykresyClick);
    connect(btnUstawienia, &TImgButton::OnClick, this, &TfrmMain::btnUstawieniaClick);

    btnClose = MakeButton(this, QStringLiteral("close"), 783, 2, 13, 15);
    btnMinimize = MakeButton(this, QStringLiteral("minimize"), 758, 5, 20, 13);
    connect(btnClose, &TImgButton::OnClick, this, &TfrmMain::btnCloseClick);
    connect(btnMinimize, &TImgButton::OnClick, this, &TfrmMain::btnMinimizeClick);

    Image1 = new TPicture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(315, 579, 271, 28);
    Image1->setCursor(Qt::PointingHandCursor);
    connect(Image1, &TPicture::OnClick, this, &TfrmMain::Image1Click);

    // The profile area.
    Label33 = new QLabel(QStringLiteral("Profil:"), this);
    Label33->setObjectName(QStringLiteral("Label33"));
    Label33->move(616, 29);
    Label33->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    Label33->adjustSize();
    cbProfil = new QComboBox(this);
    cbProfil->setObjectName(QStringLiteral("cbProfil"));
    cbProfil->setGeometry(657, 26, 136, 21);
    btnDelProfile = new QPushButton(QStringLiteral("Usuń"), this);
    btnDelProfile->setObjectName(QStringLiteral("btnDelProfile"));
    btnDelProfile->setGeometry(656, 51, 66, 21);
    btnAddProfile = new QPushButton(QStringLiteral("Dodaj"), this);
    btnAddProfile->setObjectName(QStringLiteral("btnAddProfile"));
    btnAddProfile->setGeometry(728, 51, 66, 21);
    connect(cbProfil, QOverload<int>::of(&QComboBox::activated), this,
            [this](int) { cbProfilChange(); });
    connect(btnDelProfile, &QPushButton::clicked, this, &TfrmMain::btnDelProfileClick);
    connect(btnAddProfile, &QPushButton::clicked, this, &TfrmMain::btnAddProfileClick);

    // The four pages, each a panel of its own.
    pKupony = new TKuponyPage(this);
    pStatystyki = new TStatystykiPage(this);
    pStatystyki->hide();
    pWykresy = new TWykresyPage(this);
    pWykresy->hide();
    pUstawienia = new TUstawieniaPage(this);
    pUstawienia->hide();

    btnKoszta = MakeButton(this, QStringLiteral("tab_koszta"), 144, 150, 145, 33);
    btnStatKupony = MakeButton(this, QStringLiteral("tab_statkupony"), 306, 150, 145, 33);
    btnKoszta->SetEnabled(false);
    btnKoszta->hide();
    btnStatKupony->hide();
    connect(btnKoszta, &TImgButton::OnClick, this, &TfrmMain::btnKosztaClick);
    connect(btnStatKupony, &TImgButton::OnClick, this, &TfrmMain::btnStatKuponyClick);

    btnWykKupony = MakeButton(this, QStringLiteral("tab_wykkupony"), 138, 137, 145, 33);
    btnWykMecze = MakeButton(this, QStringLiteral("tab_wykmecze"), 300, 137, 145, 33);
    btnWykZyski = MakeButton(this, QStringLiteral("tab_wykzyski"), 462, 137, 145, 33);
    btnWykTrafnosc = MakeButton(this, QStringLiteral("tab_wyktrafnosc"), 624, 137, 145, 33);
    btnWykKupony->SetEnabled(false);
    for (TImgButton* b : {btnWykKupony, btnWykMecze, btnWykZyski, btnWykTrafnosc})
        b->hide();
    pWykresy->BindTabs();

    FolderBrowse1 = new TFolderBrowse(this);
    FolderBrowse1->Title = QStringLiteral("Wybierz katalog");
}

void TfrmMain::FormCreate()
{
    // Before anything is written: a file-size limit must fail a save, not end the program.
    IgnoreFileSizeSignal();
    // 1. The program's folder; tests point AppPath elsewhere before creating the window.
    if (AppPath.isEmpty())
        AppPath = QCoreApplication::applicationDirPath() + QStringLiteral("/");
    // 2. Qt paints every widget off-screen first: double buffering needs nothing here.
    // 3. The data folder, and this copy's claim on it. Without them nothing
    // that follows can work or save safely: one message, and the program ends.
    if (!OpenDataFolder())
        return;
    // 4. The backup interval list, before the settings read it.
    pUstawienia->cbDni->clear();
    for (int i = 1; i <= 100; ++i)
        pUstawienia->cbDni->addItem(QString::number(i));
    pUstawienia->cbDni->setCurrentIndex(9);
    // 5. - 7.
    LoadBackupSettings(true);
    LoadProfiles();
    KuponManager = new TKuponManager(this);
    pKupony->AttachStore(KuponManager);
    // 8. The settings just loaded count as saved.
    pUstawienia->btnSave->setEnabled(false);
    // 9. The chart year lists, 2000 up to this year.
    const int year = Today().year();
    QStringList years;
    for (int y = 2000; y <= year; ++y)
        years << QString::number(y);
    for (QComboBox* cb : {pWykresy->cbRokMecze, pWykresy->cbRokKupony, pWykresy->cbRokZyski,
                          pWykresy->cbRokTrafnosc}) {
        cb->clear();
        cb->addItems(years);
        cb->setCurrentIndex(cb->count() - 1);
    }
    // 10. The money labels of the coupon page.
    pKupony->lblMozliwyZysk->setText(CurrToCurrencyStr(Currency()));
    pKupony->lblMozliwaWygrana->setText(CurrToCurrencyStr(Currency()));
    // 11. The profit chart's axis format is set by the charts page itself.
    m_started = true;
}

bool TfrmMain::TakeDataLock()
{
    // Two copies on one folder each save their own list over the other's.
    // Only a lock whose owner is gone is stale, however old it is: a copy
    // left open for days still holds it.
    m_lock = std::make_unique<QLockFile>(DataPath() + kDataLockName);
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    // The caller tells the reason of any other failure from errno.
    if (m_lock->error() != QLockFile::LockFailedError)
        return false;
    // A crash can leave the lock file without the owner it names (the power
    // went before its contents reached the disk): then no run holds it. One
    // just made may still be being written by a copy that is starting.
    qint64 pid = 0;
    QString host, app;
    if (m_lock->getLockInfo(&pid, &host, &app))
        return false;
    const qint64 age = QFileInfo(DataPath() + kDataLockName).lastModified().secsTo(QDateTime::currentDateTime());
    return qAbs(age) >= 10 && m_lock->removeStaleLockFile() && m_lock->tryLock(0);
}

bool TfrmMain::OpenDataFolder()
{
    const QString shown = QDir::cleanPath(DataPath());
    if (const int err = MakeFolderPath(DataPath())) {
        Dlg::MessageBox(QStringLiteral("Nie można utworzyć folderu danych \"%1\": %2").arg(shown, SystemErrorText(err)),
                        QStringLiteral("Błąd"), Dlg::MB_OK | Dlg::MB_ICONSTOP);
        return false;
    }
    errno = 0;
    if (TakeDataLock())
        return true;
    const int err = errno;
    if (m_lock->error() == QLockFile::LockFailedError) {
        Dlg::MessageBox(QStringLiteral("Tessarvino jest już uruchomiony i pracuje na folderze danych \"%1\".\n"
                                       "Naraz może go używać tylko jedna kopia programu.")
                            .arg(shown),
                        QStringLiteral("Tessarvino " TESSARVINO_VERSION), Dlg::MB_OK | Dlg::MB_ICONINFORMATION);
    } else {
        Dlg::MessageBox(QStringLiteral("Nie można zablokować folderu danych \"%1\": %2")
                            .arg(shown, SystemErrorText(err != 0 ? err : EACCES)),
                        QStringLiteral("Błąd"), Dlg::MB_OK | Dlg::MB_ICONSTOP);
    }
    m_lock.reset();
    return false;
}

void TfrmMain::FormDestroy()
{
    delete KuponManager;
    KuponManager = nullptr;
}

void TfrmMain::btnCloseClick()
{
    close();
}

void TfrmMain::btnMinimizeClick()
{
    showMinimized();
}

void TfrmMain::Image1Click()
{
    Dlg::OpenUrl(QStringLiteral("http://" TESSARVINO_WEB_HOST));
}

Currency TfrmMain::ComputeProfit(Currency stawka, Currency kurs, Currency podatek) const
{
    return ::ComputeProfit(FTypPodatku, stawka, kurs, podatek);
}

void TfrmMain::ShowMask(bool On)
{
    cbProfil->setVisible(!On);
    btnAddProfile->setVisible(!On);
    btnDelProfile->setVisible(!On);
    Maska->setVisible(On);
    pKupony->setVisible(!On);
    if (On)
        Maska->raise();
}

void TfrmMain::ShowStats(const TStatsTexts& texts)
{
    // A long step saves the statistics thousands of times a second; the
    // labels need only what a frame can show.
    m_statsTexts = texts;
    if (m_statsTimer->isActive())
        return;
    const qint64 since = m_statsShown.isValid() ? m_statsShown.elapsed() : kFrameMs;
    m_statsTimer->start(static_cast<int>(std::max<qint64>(0, kFrameMs - since)));
}

void TfrmMain::ShowPendingStats()
{
    m_statsShown.start();
    pStatystyki->ShowStats(m_statsTexts);
}

int TfrmMain::SelectedKuponRow() const
{
    return pKupony->lvKupony->FirstSelected();
}

void TfrmMain::ShowMeczeRows(const TKupon& kupon)
{
    pKupony->ShowMeczeRows(kupon);
}

void TfrmMain::RefreshSelected(int row)
{
    pKupony->lvKuponySelectItem(row, true);
}

void TfrmMain::ReportError(const QString& text)
{
    Dlg::MessageBox(text, QStringLiteral("Błąd"), Dlg::MB_ICONINFORMATION);
}
