#include "KuponyPage.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <algorithm>
#include <memory>
#include <vector>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "DodajKupon.h"
#include "Dialogs.h"
#include "EwCheckBox.h"
#include "KuponManagerU.h"
#include "ScopeExit.h"
#include "ListView.h"
#include "Main.h"
#include "PagePanel.h"
#include "UstawieniaPage.h"
#include "Widgets.h"
#include "Win1250.h"

namespace {

const QColor CaptionColor(0, 37, 74);
const QColor ValueColor(0, 128, 192);

QFont LabelFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    f.setBold(true);
    return f;
}

// A value starts where it is laid out and shows whole up to the page's edge.
void ShowValue(TLabel* l, const QString& text)
{
    l->setText(text);
    FitFontToRoom(l, LabelFont(), l->parentWidget()->width() - l->x());
}

QComboBox* MakeStatusBox(QWidget* parent, const QString& name, int x, int y)
{
    auto* cb = new QComboBox(parent);
    cb->setObjectName(name);
    cb->addItems({QStringLiteral("Trafiony"), QStringLiteral("Nierozstrzygnięty"),
                  QStringLiteral("Nietrafiony")});
    cb->setCurrentIndex(1);
    cb->setGeometry(x, y, 115, 21);
    cb->setEnabled(false);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    cb->setFont(f);
    cb->setStyleSheet(QStringLiteral("QComboBox { color: rgb(0,37,74); }"));
    return cb;
}

void StyleList(TListView* lv)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    lv->setFont(f);
    QPalette pal = lv->palette();
    pal.setColor(QPalette::Base, QColor(255, 251, 240));
    pal.setColor(QPalette::Text, Qt::black);
    lv->setPalette(pal);
    lv->SetTextOffset(2);
}


} // namespace

TKuponyPage::TKuponyPage(TfrmMain* main)
    : QWidget(main), m_main(main)
{
    SetUpPanel(this, QStringLiteral("pKupony"), QRect(130, 129, 640, 439));

    MakeLabel(this, QStringLiteral("Lista kuponów:"), 7, 6, LabelFont(), CaptionColor);
    lvKupony = new TListView(this);
    lvKupony->setObjectName(QStringLiteral("lvKupony"));
    lvKupony->setGeometry(6, 24, 511, 178);
    StyleList(lvKupony);
    lvKupony->SetMultiSelect(true);

    MakeLabel(this, QStringLiteral("Lista meczy:"), 7, 208, LabelFont(), CaptionColor);
    lvMecze = new TListView(this);
    lvMecze->setObjectName(QStringLiteral("lvMecze"));
    lvMecze->setGeometry(6, 225, 511, 207);
    StyleList(lvMecze);
    const std::vector<Qt::Alignment> meczeAlign{Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter,
                                                Qt::AlignHCenter, Qt::AlignHCenter};
    m_mecze = new TRowsModel({QStringLiteral("LP"), QStringLiteral("Mecz"), QStringLiteral("Typ"),
                              QStringLiteral("Wynik"), QStringLiteral("Kurs")},
                             meczeAlign, this);
    lvMecze->setModel(m_mecze);
    lvMecze->SetColumnWidths({40, 270, 60, 60, 60});

    btnAdd = MakeButton(this, QStringLiteral("btnAdd"), QStringLiteral("Dodaj"), 523, 24, 117, 28);
    btnDel = MakeButton(this, QStringLiteral("btnDel"), QStringLiteral("Usuń"), 523, 59, 117, 28);
    btnEdit = MakeButton(this, QStringLiteral("btnEdit"), QStringLiteral("Edytuj"), 523, 95, 117, 28);
    btnDuplikat = MakeButton(this, QStringLiteral("btnDuplikat"), QStringLiteral("Duplikat kuponu"),
                             523, 131, 117, 28);
    btnDel->setEnabled(false);
    btnEdit->setEnabled(false);
    btnDuplikat->setEnabled(false);

    MakeLabel(this, QStringLiteral("Kupon:"), 525, 165, LabelFont(), CaptionColor);
    cbKStatus = MakeStatusBox(this, QStringLiteral("cbKStatus"), 524, 181);

    MakeLabel(this, QStringLiteral("Kurs akumulacyjny:"), 526, 222, LabelFont(), CaptionColor);
    lblKurs = MakeLabel(this, QStringLiteral("0,00"), 526, 240, LabelFont(), ValueColor, QStringLiteral("lblKurs"));
    MakeLabel(this, QStringLiteral("Możliwa wygrana:"), 526, 267, LabelFont(), CaptionColor);
    lblMozliwaWygrana = MakeLabel(this, QString(), 526, 285, LabelFont(), ValueColor,
                                  QStringLiteral("lblMozliwaWygrana"));
    MakeLabel(this, QStringLiteral("Możliwy zysk:"), 526, 313, LabelFont(), CaptionColor);
    lblMozliwyZysk = MakeLabel(this, QString(), 526, 331, LabelFont(), ValueColor,
                               QStringLiteral("lblMozliwyZysk"));

    btnWynik = MakeButton(this, QStringLiteral("btnWynik"), QStringLiteral("Wprowadź wynik"), 523,
                          357, 117, 21);
    btnWynik->setEnabled(false);
    MakeLabel(this, QStringLiteral("Mecz:"), 525, 392, LabelFont(), CaptionColor);
    cbMStatus = MakeStatusBox(this, QStringLiteral("cbMStatus"), 524, 411);

    // Tab order of the page.
    QWidget* order[] = {lvKupony, btnAdd, btnDel, btnEdit, btnDuplikat, cbKStatus, lvMecze,
                        btnWynik, cbMStatus};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(btnAdd, &QPushButton::clicked, this, &TKuponyPage::btnAddClick);
    connect(btnDel, &QPushButton::clicked, this, &TKuponyPage::btnDelClick);
    connect(btnEdit, &QPushButton::clicked, this, &TKuponyPage::btnEditClick);
    connect(btnDuplikat, &QPushButton::clicked, this, &TKuponyPage::btnDuplikatClick);
    connect(btnWynik, &QPushButton::clicked, this, &TKuponyPage::btnWynikClick);
    connect(cbKStatus, QOverload<int>::of(&QComboBox::activated), this,
            [this](int) { cbKStatusChange(); });
    connect(cbMStatus, QOverload<int>::of(&QComboBox::activated), this,
            [this](int) { cbMStatusChange(); });
    lvKupony->OnSelectItem = [this](int row, bool sel) { lvKuponySelectItem(row, sel); };
    lvKupony->OnDblClick = [this] { btnEditClick(); };
    lvMecze->OnSelectItem = [this](int row, bool sel) { lvMeczeSelectItem(row, sel); };
    lvMecze->OnDblClick = [this] { btnWynikClick(); };

    // A match row takes its colour from the selected coupon's match.
    lvMecze->SetStatusOf([this](int row) {
        const TKupon* k = SelectedKupon();
        if (!k || row < 0 || row >= UsedMecze(*k))
            return -1;
        return int(k->Mecze[row].Status);
    });
}

void TKuponyPage::AttachStore(TKuponManager* store)
{
    TKuponyModel* model = store->Model();
    lvKupony->setModel(model);
    lvKupony->SetColumnWidths({40, 80, 110, 70, 190});
    lvKupony->SetStatusOf([model](int row) {
        return row >= 0 && row < model->Count() ? int(model->At(row).Status) : -1;
    });
    // A reload empties the list without reporting deselections: show no coupon then.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { ShowNoKupon(); });
}

TKupon* TKuponyPage::SelectedKupon() const
{
    if (!KuponManager)
        return nullptr;
    const int row = lvKupony->FirstSelected();
    if (row < 0 || row >= KuponManager->Model()->Count())
        return nullptr;
    return &KuponManager->Model()->At(row);
}

void TKuponyPage::ShowNoKupon()
{
    m_mecze->Clear();
    ShowValue(lblKurs, CurrToStrF2(Currency()));
    ShowValue(lblMozliwyZysk, CurrToCurrencyStr(Currency()));
    ShowValue(lblMozliwaWygrana, CurrToCurrencyStr(Currency()));
    if (lvKupony->SelCount() == 0) {
        btnDel->setEnabled(false);
        btnEdit->setEnabled(false);
        btnDuplikat->setEnabled(false);
        cbKStatus->setEnabled(false);
    }
}

void TKuponyPage::ShowMeczeRows(const TKupon& kupon)
{
    lvMecze->BeginUpdate();
    m_mecze->Clear();
    const int n = UsedMecze(kupon);
    for (int k = 0; k < n; ++k) {
        const TMecz& m = kupon.Mecze[k];
        m_mecze->Append({QString::number(k + 1), MeczText(m), MeczTyp(m), MeczWynik(m),
                         CurrToStrF2(CurrOf(m.Kurs))});
    }
    lvMecze->EndUpdate();
}

void TKuponyPage::lvKuponySelectItem(int row, bool selected)
{
    const int n = lvKupony->SelCount();
    // A deselection that leaves one coupon selected shows that coupon, so that
    // edit and duplicate always see the coupon they act on.
    if (!selected && n == 1) {
        row = lvKupony->FirstSelected();
        selected = true;
    }
    cbKStatus->setEnabled(n == 1);
    if (n == 1 && KuponManager && row >= 0 && row < KuponManager->Model()->Count()) {
        const int status = KuponManager->Model()->At(row).Status;
        cbKStatus->setCurrentIndex(status <= 2 ? status : -1);
    }
    btnDel->setEnabled(selected);
    btnEdit->setEnabled(n == 1);
    btnDuplikat->setEnabled(n == 1);
    if (selected) {
        TKupon* k = SelectedKupon();
        if (!k)
            return;
        const Currency stawka = CurrOf(k->Stawka);
        const Currency kurs = CurrOf(k->Kurs);
        const Currency p = m_main->ComputeProfit(stawka, kurs, CurrOf(k->Podatek));
        KuponManager->ShowMecze();
        ShowValue(lblKurs, CurrToStrF2(kurs));
        ShowValue(lblMozliwyZysk, CurrToCurrencyStr(p));
        // A stored coupon can hold any amounts: beyond the range the payout
        // wraps, as the statistics sum it.
        ShowValue(lblMozliwaWygrana, CurrToCurrencyStr(Currency::WrapScaled(MulScaled(stawka, kurs))));
    } else {
        m_mecze->Clear();
        ShowValue(lblKurs, CurrToStrF2(Currency()));
        ShowValue(lblMozliwyZysk, CurrToCurrencyStr(Currency()));
        ShowValue(lblMozliwaWygrana, CurrToCurrencyStr(Currency()));
    }
    lvMecze->viewport()->update();
}

void TKuponyPage::lvMeczeSelectItem(int row, bool)
{
    const int m = lvMecze->SelCount();
    btnWynik->setEnabled(m == 1);
    cbMStatus->setEnabled(m == 1);
    const TKupon* k = SelectedKupon();
    if (m == 1 && k) {
        const int p = lvMecze->FirstSelected() >= 0 ? lvMecze->FirstSelected() : row;
        if (p >= 0 && p < UsedMecze(*k)) {
            const int status = k->Mecze[p].Status;
            cbMStatus->setCurrentIndex(status <= 2 ? status : -1);
        }
    }
}

void TKuponyPage::cbKStatusChange()
{
    TKupon* k = SelectedKupon();
    if (!k || cbKStatus->currentIndex() < 0)
        return;
    KuponManager->RemoveKuponStats(*k);
    auto rebook = OnScopeExit([k] {
        KuponManager->AddKuponStats(*k);
        KuponManager->SaveKupony();
    });
    k->Status = static_cast<TStatus>(cbKStatus->currentIndex());
}

void TKuponyPage::cbMStatusChange()
{
    TKupon* k = SelectedKupon();
    const int i = lvMecze->FirstSelected();
    if (!k || i < 0 || i >= UsedMecze(*k) || cbMStatus->currentIndex() < 0)
        return;
    KuponManager->RemoveKuponStats(*k);
    auto rebook = OnScopeExit([k] {
        KuponManager->AddKuponStats(*k);
        KuponManager->SaveKupony();
    });
    if (int32_t* old = MeczeCounter(*k, k->Mecze[i].Status))
        --*old;
    k->Mecze[i].Status = static_cast<TStatus>(cbMStatus->currentIndex());
    if (int32_t* now = MeczeCounter(*k, k->Mecze[i].Status))
        ++*now;
}

void TKuponyPage::btnWynikClick()
{
    TKupon* k = SelectedKupon();
    const int i = lvMecze->FirstSelected();
    if (!k || i < 0 || i >= UsedMecze(*k))
        return;
    const QString answer = Dlg::InputBox(QStringLiteral("Wynik meczu"),
                                         QStringLiteral("Wprowadź wynik meczu:"), QString());
    if (answer.isEmpty())
        return;
    if (answer.size() > 10) {
        Dlg::MessageBox(QStringLiteral("Zbyt długi wynik!"), QStringLiteral("Informacja"),
                        Dlg::MB_ICONINFORMATION);
        return;
    }
    SetShortString(k->Mecze[i].Wynik, 10, answer);
    // What the code page could not hold shows as stored, as after a reload.
    m_mecze->SetCell(i, 3, MeczWynik(k->Mecze[i]));
    KuponManager->SaveKupony();
}

void TKuponyPage::btnDelClick()
{
    if (!KuponManager)
        return;
    TKuponyModel* model = KuponManager->Model();
    lvKupony->BeginUpdate();
    auto resume = OnScopeExit([this] { lvKupony->EndUpdate(); });

    // Rows go top to bottom, each deleted coupon taken out of the statistics
    // by itself with the record it had, as a row-by-row deletion would. The
    // rows leave the list a block of neighbours at a time, and the handler
    // runs once for the state the per-row reports would end in: with tens of
    // thousands of rows, per-row view work is what froze the window.
    const std::vector<std::pair<int, int>> blocks = lvKupony->SelectedBlocks();
    int deleted = 0;
    int lastStatus = -1;   // the last selected coupon's status
    {
        auto onSelect = std::move(lvKupony->OnSelectItem);
        lvKupony->OnSelectItem = nullptr;
        auto restore = OnScopeExit([&] { lvKupony->OnSelectItem = std::move(onSelect); });
        KuponManager->BeginStatsBatch();
        auto show = OnScopeExit([] { KuponManager->EndStatsBatch(); });
        // One save of the statistics per coupon: forced to the disk once, below.
        KuponManager->SetFileSync(FileSync::Unsynced);
        auto synced = OnScopeExit([] { KuponManager->SetFileSync(FileSync::Synced); });
        if (!blocks.empty())
            lvKupony->selectionModel()->clearSelection();
        for (const auto& [top, bottom] : blocks) {
            const int first = top - deleted;
            if (first >= model->Count())
                break;
            const int count = std::min(bottom - top + 1, model->Count() - first);
            const std::vector<std::unique_ptr<TKupon>> taken = model->TakeRows(first, count);
            deleted += count;
            for (const auto& k : taken) {
                lastStatus = k->Status;
                KuponManager->RemoveKuponStats(*k);
            }
        }
    }
    // The per-row reports: the one before the last deletion left a single
    // coupon selected and showed its status; the last one left none.
    if (deleted >= 2)
        cbKStatus->setCurrentIndex(lastStatus <= 2 ? lastStatus : -1);
    if (deleted >= 1)
        lvKuponySelectItem(-1, false);

    model->Renumber(blocks.empty() ? 0 : blocks.front().first);
    KuponManager->SaveKupony();
    KuponManager->SyncToDisk();
}

void TKuponyPage::btnAddClick()
{
    m_main->ShowMask(true);
    auto unmask = OnScopeExit([this] { m_main->ShowMask(false); });
    if (!frmDodajKupon)
        return;
    frmDodajKupon->EditMode = false;
    if (m_main->pUstawienia->cbPodatek->Checked()) {
        frmDodajKupon->cbPodatek->SetChecked(true);
        frmDodajKupon->edtPodatek->setText(m_main->pUstawienia->edtPodatek->text());
    }
    frmDodajKupon->ShowModal();
}

void TKuponyPage::btnEditClick()
{
    if (!SelectedKupon())
        return;
    m_main->ShowMask(true);
    auto unmask = OnScopeExit([this] { m_main->ShowMask(false); });
    if (!frmDodajKupon)
        return;
    frmDodajKupon->EditMode = true;
    frmDodajKupon->ShowModal();
}

void TKuponyPage::btnDuplikatClick()
{
    if (!SelectedKupon())
        return;
    m_main->ShowMask(true);
    auto unmask = OnScopeExit([this] { m_main->ShowMask(false); });
    if (!frmDodajKupon)
        return;
    frmDodajKupon->EditMode = false;
    frmDodajKupon->LoadFromSelected();
    frmDodajKupon->ShowModal();
}
