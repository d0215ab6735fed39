#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "Currency.h"
#include "DateTime.h"
#include "KuponManagerU.h"

class QComboBox;
class QLabel;
class QLockFile;
class QMouseEvent;
class QPushButton;
class QTimer;
class TImgButton;
class TPicture;
class TFolderBrowse;
class TKuponyPage;
class TStatystykiPage;
class TWykresyPage;
class TUstawieniaPage;

// The main window: skin, side bar, profile area and the four pages. Each page
// is a class of its own (KuponyPage, StatystykiPage, WykresyPage,
// UstawieniaPage); the window's own operations are split over files by topic.
class TfrmMain : public QWidget, public IKuponHost
{
    Q_OBJECT
public:
    // Builds the window and runs FormCreate; frmMain is set before FormCreate runs.
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;   // FormDestroy

    // ---- Main.cpp: start-up and shell --------------------------------------
    void FormCreate();
    // False when start-up stopped at the data folder (it could not be made, or
    // another copy of the program works on it); the message has been shown
    // and the program should end.
    bool Started() const { return m_started; }

    void FormDestroy();
    void btnCloseClick();
    void btnMinimizeClick();
    void Image1Click();
    Currency ComputeProfit(Currency stawka, Currency kurs, Currency podatek) const;
    // Covers the window with the mask while the coupon editor is open.
    void ShowMask(bool On);

    // ---- Pages.cpp: dragging and page switching --------------------------------
    void MainDesignMouseDown(QWidget* sender, QMouseEvent* event);
    void MainDesignMouseMove(QWidget* sender, QMouseEvent* event);
    void MainDesignMouseUp(QWidget* sender, QMouseEvent* event);
    void ShowPage(int page);
    void btnKuponyClick();
    void btnStatystykiClick();
    void btnUstawieniaClick();
    void btnKosztaClick();
    void btnStatKuponyClick();
    // The charts page (WykresyPage.cpp)
    void btnWykresyClick();

    // ---- SettingsFiles.cpp: the two ini files and the automatic backup -------
    void LoadBackupSettings(bool RunAutoBackup);
    void SaveBackupSettings();
    void LoadProfileSettings(TDateTime& miesiac) override;
    void SaveProfileSettings(TDateTime miesiac) override;

    // ---- Profiles.cpp ------------------------------------------------------------
    void LoadProfiles();
    void SaveProfiles();
    void AddProfileToList(const QString& name);
    void cbProfilChange();
    // Reads the current profile's settings, coupons and statistics again,
    // rewrites the profile list when asked (a profile switch), gives the editor
    // its bookmakers and marks the settings saved.
    void ReloadProfile(bool saveProfileList);
    void btnAddProfileClick();
    void btnDelProfileClick();
    void DeleteCurrentProfile();

    // ---- BackupRestore.cpp, Import.cpp (buttons on the settings page) --------
    void btnKopiaClick();
    void btnBrowseClick();
    void btnPrzywrocClick();
    void btnImportClick();

    // ---- Bookmakers.cpp: gives the coupon editor the bookmaker list -----------
    void PassBukmacherzyToEditor();

    // One painted frame at 60 Hz: the statistics labels take new texts at
    // most this often.
    static constexpr qint64 kFrameMs = 16;

    // ---- IKuponHost (Main.cpp) ------------------------------------------------
    uint8_t TypPodatku() const override { return FTypPodatku; }
    // Keeps the texts; the labels take the latest of them once per frame.
    void ShowStats(const TStatsTexts& texts) override;
    int SelectedKuponRow() const override;
    void ShowMeczeRows(const TKupon& kupon) override;
    void RefreshSelected(int row) override;
    void ReportError(const QString& text) override;

    // ---- controls ---------------------------------------------------------------
    TPicture* Maska = nullptr;
    TPicture* MainDesign = nullptr;
    TImgButton* btnKupony = nullptr;
    TImgButton* btnStatystyki = nullptr;
    TImgButton* btnWykresy = nullptr;
    TImgButton* btnUstawienia = nullptr;
    TImgButton* btnClose = nullptr;
    TImgButton* btnMinimize = nullptr;
    TPicture* Image1 = nullptr;
    QLabel* Label33 = nullptr;
    QComboBox* cbProfil = nullptr;
    QPushButton* btnDelProfile = nullptr;
    QPushButton* btnAddProfile = nullptr;
    TImgButton* btnKoszta = nullptr;
    TImgButton* btnStatKupony = nullptr;
    TImgButton* btnWykKupony = nullptr;
    TImgButton* btnWykMecze = nullptr;
    TImgButton* btnWykZyski = nullptr;
    TImgButton* btnWykTrafnosc = nullptr;
    TKuponyPage* pKupony = nullptr;
    TStatystykiPage* pStatystyki = nullptr;
    TWykresyPage* pWykresy = nullptr;
    TUstawieniaPage* pUstawienia = nullptr;
    TFolderBrowse* FolderBrowse1 = nullptr;

    // The profile's tax type: 0 tax on the profit, 1 tax on the winnings.
    uint8_t FTypPodatku = 0;
    QPoint FDragPoint;

private:
    void BuildChrome();
    bool OpenDataFolder();
    bool TakeDataLock();
    bool m_started = false;
    // This copy's claim on the data folder, held while the window lives.
    std::unique_ptr<QLockFile> m_lock;
    void ShowPendingStats();

    TStatsTexts m_statsTexts;          // the latest statistics texts
    QTimer* m_statsTimer = nullptr;    // runs while m_statsTexts wait for the labels
    QElapsedTimer m_statsShown;        // since the labels last took texts
    QWidget* m_dragging = nullptr;   // the picture whose drag is under way
};

extern TfrmMain* frmMain;
