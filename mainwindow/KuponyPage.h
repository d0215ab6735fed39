#pragma once

#include <QWidget>

#include "Widgets.h"

class QComboBox;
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
    // Each value grows with its text.
    TLabel* lblKurs = nullptr;
    TLabel* lblMozliwaWygrana = nullptr;
    TLabel* lblMozliwyZysk = nullptr;

private:
    // The coupon behind the first selected row, or null.
    TKupon* SelectedKupon() const;
    void ShowNoKupon();

    TfrmMain* m_main;
    TRowsModel* m_mecze;
};
