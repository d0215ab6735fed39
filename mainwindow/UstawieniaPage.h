#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TEwCheckBox;
class TfrmMain;

// The settings page: both settings files' values, the unsaved-settings flag
// (the enabled state of btnSave), the bookmaker list, the buttons of backup,
// restore and import, and the conversion of the statistics to another tax type.
class TUstawieniaPage : public QWidget
{
    Q_OBJECT
public:
    explicit TUstawieniaPage(TfrmMain* main);
    ~TUstawieniaPage() override;

    // ---- handlers (UstawieniaPage.cpp) -------------------------------------
    void edtPathChange();
    // Saves both settings files; false when the backup-folder check refused.
    bool btnSaveClick();
    // True when the typed character may reach the default-tax field.
    static bool edtPodatekKeyPress(const QString& typed);
    void edtPodatekExit();
    void btnResetRekordowClick();
    void btnDotacjaClick();
    void cbTypPodatkuChange();
    // True while a tax-type conversion runs (input is held off meanwhile).
    bool Converting() const { return m_converting; }

    // ---- the bookmaker list (Bookmakers.cpp) ---------------------------------
    void btnAddBukClick();
    void btnDelBukClick();
    void btnPrzywrocBukClick();
    // Fills the list from the profile's "bukmacherzy.dat", or the defaults;
    // selects the first entry. Throws EFileError when the file cannot be read.
    void LoadBukmacherzy();
    // Writes the whole list; throws EFileError on failure.
    void SaveBukmacherzy() const;
    QStringList Bukmacherzy() const;

    // ---- controls --------------------------------------------------------------
    QLabel* Image2 = nullptr;
    TEwCheckBox* cbAktualizacja = nullptr;
    TEwCheckBox* cbPodatek = nullptr;
    QLineEdit* edtPodatek = nullptr;
    QLabel* Label44 = nullptr;
    TEwCheckBox* cbKopia = nullptr;
    QComboBox* cbDni = nullptr;
    QLabel* Label46 = nullptr;
    QLabel* Label48 = nullptr;
    QLineEdit* edtPath = nullptr;
    QPushButton* btnBrowse = nullptr;
    QPushButton* btnResetRekordow = nullptr;
    QPushButton* btnKopia = nullptr;
    QPushButton* btnPrzywroc = nullptr;
    QPushButton* btnImport = nullptr;
    QLabel* Label50 = nullptr;
    QPushButton* btnDotacja = nullptr;
    QPushButton* btnSave = nullptr;
    QLabel* Label55 = nullptr;
    QComboBox* cbBukmacherzy = nullptr;
    QPushButton* btnDelBuk = nullptr;
    QPushButton* btnAddBuk = nullptr;
    QPushButton* btnPrzywrocBuk = nullptr;
    QLabel* Label63 = nullptr;
    QComboBox* cbTypPodatku = nullptr;
    QLabel* Label64 = nullptr;
    QLabel* Image3 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmMain* m_main;
    bool m_converting = false;
};
