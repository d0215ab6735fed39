#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class TfrmMain;
class TKuponManager;
class TListView;
class TRowsModel;
struct TKupon;

// The coupons page: the coupon list, the selected coupon's matches, its odds,
// possible win and profit, the statuses, results, deletion, and the way into
// the coupon editor.
class TKuponyPage : public QWidget
{
    Q_OBJECT
public:
    explicit TKuponyPage(TfrmMain* main);

    // Shows the store's coupons in the coupon list.
    void AttachStore(TKuponManager* store);
    // Fills the match list with a coupon's matches, none selected.
    void ShowMeczeRows(const TKupon& kupon);
    TRowsModel* MeczeModel() const { return m_mecze; }

    // Handlers
    void lvKuponySelectItem(int row, bool selected);
    void lvMeczeSelectItem(int row, bool selected);
    void cbKStatusChange();
    void cbMStatusChange();
    void btnAddClick();
    void btnEditClick();
    void btnDuplikatClick();
    void btnDelClick();
    void btnWynikClick();

    TListView* lvKupony = nullptr;
    TListView* lvMecze = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDuplikat = nullptr;
    QPushButton* btnWynik = nullptr;
    QComboBox* cbKStatus = nullptr;
    QComboBox* cbMStatus = nullptr;
    QLabel* lblKurs = nullptr;
    QLabel* lblMozliwaWygrana = nullptr;
    QLabel* lblMozliwyZysk = nullptr;

private:
    // The coupon behind the first selected row, or null.
    TKupon* SelectedKupon() const;
    void ShowNoKupon();

    TfrmMain* m_main;
    TRowsModel* m_mecze;
};
