#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QRect>
#include <QStringList>
#include <vector>

#include "EwCheckBox.h"
#include "KuponManagerU.h"
#include "Widgets.h"

class QComboBox;
class QDateEdit;
class QMouseEvent;
class QPushButton;
class TImgButton;
class TListView;
class TPicture;
class TRowsModel;

// What the coupon editor needs of the main window. The main window implements
// it (EditorHost.cpp); tests give a fake.
class IDodajKuponHost
{
public:
    virtual ~IDodajKuponHost() = default;
    // Position of the first selected row of the coupon list (the store's
    // model), -1 when none.
    virtual int SelectedKuponRow() const = 0;
    // The rows of the main window's match list (caption, Mecz, Typ, Wynik,
    // odds with two decimals), which show the selected coupon's matches.
    virtual QList<QStringList> MainMeczeRows() const = 0;
    // The main window's place and size on the screen.
    virtual QRect MainWindowGeometry() const = 0;
    // The bookmaker list of the settings page.
    virtual QStringList Bukmacherzy() const = 0;
    // The main window's drag handlers, which also move the editor.
    virtual void DragDown(QWidget* picture, QMouseEvent* event) = 0;
    virtual void DragMove(QWidget* picture, QMouseEvent* event) = 0;
    virtual void DragUp(QWidget* picture, QMouseEvent* event) = 0;
};

// The coupon editor: one coupon with its date, name, bookmaker, stake, status,
// tax and one to twelve matches, handed to the store on saving.
class TfrmDodajKupon : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDodajKupon(IDodajKuponHost* host, QWidget* parent = nullptr);
    ~TfrmDodajKupon() override;

    // True while editing the selected coupon; set by the main window before
    // every showing.
    bool EditMode = false;

    // Modal showing; returns when the dialog has closed.
    int ShowModal();
    // Replaces the bookmaker entries and selects the first.
    void SetBukmacherzy(const QStringList& entries);

    void FormCreate();
    void FormShow();
    void FormClose();
    void LoadFromSelected();
    void btnActionClick();
    void btnCloseClick();

    // Key filters; true when the key is swallowed.
    bool edtPodatekKeyPress(QWidget* sender, const QString& key);
    bool edtKursKeyPress(QWidget* sender, const QString& key);
    bool edtTypKeyPress(QWidget* sender, const QString& key);
    bool edtWynikKeyPress(QWidget* sender, const QString& key);

    // Match entry
    void btnAddMeczClick();
    void btnEditClick();
    void btnDelMeczClick();
    void lvMeczeSelectItem(int row, bool selected);
    void lvMeczeDeletion(int row);
    // The record owned by a match row.
    const TMecz& MeczAt(int row) const { return m_mecze[row]; }
    int MeczCount() const { return static_cast<int>(m_mecze.size()); }
    TRowsModel* MeczeModel() const { return m_rows; }

    // Controls
    TPicture* MainDesign = nullptr;
    TPicture* imgAdd = nullptr;
    TPicture* imgEdit = nullptr;
    TImgButton* btnClose = nullptr;
    TLabel* lblWaluta = nullptr;
    QDateEdit* DataPicker = nullptr;
    QLineEdit* edtNazwa = nullptr;
    QComboBox* cbBukmacher = nullptr;
    QLineEdit* edtStawka = nullptr;
    QComboBox* cbKStatus = nullptr;
    TEwCheckBox* cbPodatek = nullptr;
    QLineEdit* edtPodatek = nullptr;
    QLineEdit* edtMecz = nullptr;
    QLineEdit* edtTyp = nullptr;
    QLineEdit* edtWynik = nullptr;
    QLineEdit* edtKurs = nullptr;
    QComboBox* cbMStatus = nullptr;
    QPushButton* btnAddMecz = nullptr;
    TListView* lvMecze = nullptr;
    QPushButton* btnDelMecz = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnAction = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void AppendMeczRow(const QStringList& cells, const TMecz& mecz);
    void DeleteMeczRow(int row);
    void Renumber();

    IDodajKuponHost* m_host;
    TRowsModel* m_rows = nullptr;
    std::vector<TMecz> m_mecze;   // the record of each match row, in row order
};

// The one coupon editor, created at start right after the main window.
extern TfrmDodajKupon* frmDodajKupon;
