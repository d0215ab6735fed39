#include "DodajKupon.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

#include "Currency.h"
#include "DatePicker.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "ScopeExit.h"
#include "EwCheckBox.h"
#include "ImgButton.h"
#include "ListView.h"
#include "Picture.h"
#include "Resources.h"
#include "Version.h"
#include "Widgets.h"
#include "Win1250.h"

TfrmDodajKupon* frmDodajKupon = nullptr;

namespace {

constexpr int kMaxMecze = 12;

const QColor kLabelColor(0, 37, 74);

QFont DialogFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    return f;
}

QFont ArialFont(bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    f.setBold(bold);
    return f;
}

QString DecimalSeparator()
{
    return QLocale().decimalPoint();
}

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Shows the picture, or nothing when the skin lacks it.
void LoadPicture(TPicture* picture, const QString& path)
{
    const QPixmap pixmap(path);
    if (!pixmap.isNull())
        picture->setPixmap(pixmap);
}

} // namespace

TfrmDodajKupon::TfrmDodajKupon(IDodajKuponHost* host, QWidget* parent)
    : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("frmDodajKupon"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Tessarvino " TESSARVINO_VERSION));
    setWindowIcon(ProgramIcon());
    setFixedSize(437, 591);
    setFont(DialogFont());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    BuildControls();
    FormCreate();
}

TfrmDodajKupon::~TfrmDodajKupon()
{
    if (frmDodajKupon == this)
        frmDodajKupon = nullptr;
}

void TfrmDodajKupon::BuildControls()
{
    InitSkinResources();

    MainDesign = new TPicture(this);
    MainDesign->setObjectName(QStringLiteral("MainDesign"));
    MainDesign->setGeometry(0, 0, 437, 591);
    LoadPicture(MainDesign, QStringLiteral(":/skin/editor_bg.jpg"));

    imgAdd = new TPicture(this);
    imgAdd->setObjectName(QStringLiteral("imgAdd"));
    imgAdd->setGeometry(57, 44, 320, 37);
    LoadPicture(imgAdd, QStringLiteral(":/skin/editor_title_add.png"));
    imgAdd->hide();

    imgEdit = new TPicture(this);
    imgEdit->setObjectName(QStringLiteral("imgEdit"));
    imgEdit->setGeometry(52, 43, 332, 37);
    LoadPicture(imgEdit, QStringLiteral(":/skin/editor_title_edit.png"));
    imgEdit->hide();

    btnClose = new TImgButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(421, 3, 13, 15);
    btnClose->LoadSkin(QStringLiteral("editor_close"));
    connect(btnClose, &TImgButton::OnClick, this, &TfrmDodajKupon::btnCloseClick);

    // Labels, each starting where it is laid out and as wide as its text.
    auto label = [this](const QString& text, int x, int y) {
        return MakeLabel(this, text, x, y, ArialFont(true), kLabelColor);
    };
    label(QStringLiteral("Data kuponu:"), 110, 138);
    label(QStringLiteral("Własna nazwa kuponu:"), 53, 168);
    label(QStringLiteral("Bukmacher:"), 115, 195);
    label(QStringLiteral("Stawka:"), 138, 222);
    lblWaluta = label(QStringLiteral("zł"), 265, 223);
    lblWaluta->setObjectName(QStringLiteral("lblWaluta"));
    label(QStringLiteral("Kupon:"), 146, 249);
    label(QStringLiteral("%"), 231, 275);
    label(QStringLiteral("Mecz:"), 28, 303);
    label(QStringLiteral("Typ:"), 267, 303);
    label(QStringLiteral("Wynik:"), 316, 303);
    label(QStringLiteral("Kurs:"), 366, 303);

    const QString editStyle = QStringLiteral(
        "QLineEdit { background: rgb(255,251,240); border: 1px solid rgb(127,157,185);"
        " padding: 0px 1px; }");
    auto edit = [this, &editStyle](const char* name, int x, int y, int w, int max) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(x, y, w, 19);
        e->setMaxLength(max);
        e->setStyleSheet(editStyle);
        e->installEventFilter(this);
        return e;
    };
    auto combo = [this](const char* name, int x, int y, int w) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(false);
        c->setGeometry(x, y, w, 21);
        return c;
    };
    auto button = [this](const char* name, const QString& text, int x, int y, int w, int h) {
        QPushButton* b = MakeButton(this, QString::fromLatin1(name), text, x, y, w, h);
        // Enter is handled by the fields' key filters, never by a default button.
        b->setAutoDefault(false);
        b->setDefault(false);
        return b;
    };

    DataPicker = new TDatePicker(this);
    DataPicker->setObjectName(QStringLiteral("DataPicker"));
    DataPicker->setGeometry(191, 134, 97, 23);
    DataPicker->setFont(ArialFont(false));
    DataPicker->setStyleSheet(QStringLiteral("QDateEdit { background: rgb(255,251,240); }"));
    DataPicker->setDate(Today());

    edtNazwa = edit("edtNazwa", 191, 166, 149, 80);

    cbBukmacher = combo("cbBukmacher", 191, 192, 149);
    cbBukmacher->installEventFilter(this);

    edtStawka = edit("edtStawka", 191, 220, 71, 50);

    const QString statusStyle = QStringLiteral("QComboBox { color: rgb(0,37,74); }");
    cbKStatus = combo("cbKStatus", 190, 246, 150);
    cbKStatus->setFont(DialogFont());
    cbKStatus->setStyleSheet(statusStyle);
    cbKStatus->addItems({QStringLiteral("Trafiony"), QStringLiteral("Nierozstrzygnięty"),
                         QStringLiteral("Nietrafiony")});
    cbKStatus->setCurrentIndex(1);
    cbKStatus->installEventFilter(this);

    cbPodatek = new TEwCheckBox(this);
    cbPodatek->setObjectName(QStringLiteral("cbPodatek"));
    cbPodatek->setGeometry(66, 273, 122, 19);
    cbPodatek->SetCaption(QStringLiteral("Odliczaj podatek:"));
    cbPodatek->SetTransparent(true);
    cbPodatek->SetFlat(true);
    cbPodatek->SetHotColor(palette().color(QPalette::Highlight));
    cbPodatek->setFont(ArialFont(true));
    {
        QPalette p = cbPodatek->palette();
        p.setColor(QPalette::WindowText, kLabelColor);
        cbPodatek->setPalette(p);
    }
    cbPodatek->SetChecked(false);

    edtPodatek = edit("edtPodatek", 191, 273, 36, 50);
    edtMecz = edit("edtMecz", 26, 319, 230, 80);
    edtTyp = edit("edtTyp", 266, 319, 41, 10);
    edtWynik = edit("edtWynik", 315, 319, 41, 10);
    edtKurs = edit("edtKurs", 365, 319, 41, 10);

    cbMStatus = combo("cbMStatus", 25, 342, 282);
    cbMStatus->setFont(DialogFont());
    cbMStatus->setStyleSheet(statusStyle);
    cbMStatus->addItems({QStringLiteral("Mecz trafiony"), QStringLiteral("Mecz nierozstrzygnięty"),
                         QStringLiteral("Mecz nietrafiony")});
    cbMStatus->setCurrentIndex(1);

    btnAddMecz = button("btnAddMecz", QStringLiteral("Dodaj"), 314, 341, 93, 23);

    const QStringList headers{QStringLiteral("LP"), QStringLiteral("Mecz"), QStringLiteral("Typ"),
                              QStringLiteral("Wynik"), QStringLiteral("Kurs")};
    const std::vector<Qt::Alignment> aligns{Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter,
                                            Qt::AlignHCenter, Qt::AlignHCenter};
    lvMecze = new TListView(this);
    lvMecze->setObjectName(QStringLiteral("lvMecze"));
    m_rows = new TRowsModel(headers, aligns, lvMecze);
    lvMecze->setModel(m_rows);
    lvMecze->SetColumnWidths({30, 180, 50, 50, 50});
    lvMecze->SetMultiSelect(true);
    lvMecze->SetTextOffset(3);
    lvMecze->setFont(DialogFont());
    lvMecze->setGeometry(25, 369, 381, 172);
    lvMecze->SetStatusOf([this](int row) {
        return row >= 0 && row < MeczCount() ? int(m_mecze[row].Status) : -1;
    });
    lvMecze->OnSelectItem = [this](int row, bool selected) { lvMeczeSelectItem(row, selected); };

    btnDelMecz = button("btnDelMecz", QStringLiteral("Usuń mecz(e)"), 24, 544, 109, 27);
    btnDelMecz->setEnabled(false);
    btnEdit = button("btnEdit", QStringLiteral("Edytuj mecz"), 138, 544, 109, 27);
    btnEdit->setEnabled(false);
    btnAction = button("btnAction", QStringLiteral("Dodaj kupon"), 293, 544, 114, 27);

    connect(btnAddMecz, &QPushButton::clicked, this, &TfrmDodajKupon::btnAddMeczClick);
    connect(btnEdit, &QPushButton::clicked, this, &TfrmDodajKupon::btnEditClick);
    connect(btnDelMecz, &QPushButton::clicked, this, &TfrmDodajKupon::btnDelMeczClick);
    connect(btnAction, &QPushButton::clicked, this, &TfrmDodajKupon::btnActionClick);

    // The dialog's black background colour is for the dialog alone; the
    // bookmaker list and the list's header keep the usual frame colours.
    for (QWidget* w : {static_cast<QWidget*>(cbBukmacher), static_cast<QWidget*>(lvMecze->header())}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
        w->setPalette(p);
    }

    // Tab order
    QWidget* order[] = {DataPicker, edtNazwa, cbBukmacher, edtStawka, cbKStatus, cbPodatek,
                        edtPodatek, edtMecz, edtTyp, edtWynik, edtKurs, cbMStatus,
                        btnAddMecz, lvMecze, btnDelMecz, btnEdit, btnAction};
    for (QWidget* w : order) {
        if (w->focusPolicy() == Qt::NoFocus)
            w->setFocusPolicy(Qt::StrongFocus);
    }
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void TfrmDodajKupon::FormCreate()
{
    // The background and both title pictures drag the dialog with the main
    // window's handlers.
    for (TPicture* picture : {MainDesign, imgEdit, imgAdd}) {
        connect(picture, &TPicture::OnMouseDown, this, [this, picture](QMouseEvent* e) {
            if (m_host)
                m_host->DragDown(picture, e);
        });
        connect(picture, &TPicture::OnMouseMove, this, [this, picture](QMouseEvent* e) {
            if (m_host)
                m_host->DragMove(picture, e);
        });
        connect(picture, &TPicture::OnMouseUp, this, [this, picture](QMouseEvent* e) {
            if (m_host)
                m_host->DragUp(picture, e);
        });
    }
    SetBukmacherzy(m_host ? m_host->Bukmacherzy() : QStringList());
    // It grows to the right, away from the stake field.
    lblWaluta->setText(QLocale().currencySymbol());
}

void TfrmDodajKupon::SetBukmacherzy(const QStringList& entries)
{
    cbBukmacher->clear();
    cbBukmacher->addItems(entries);
    cbBukmacher->setCurrentIndex(entries.isEmpty() ? -1 : 0);
}

int TfrmDodajKupon::ShowModal()
{
    return exec();
}

void TfrmDodajKupon::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmDodajKupon::FormShow()
{
    if (m_host) {
        const QRect main = m_host->MainWindowGeometry();
        move(main.x() + main.width() / 2 - width() / 2, main.y() + 10);
    }
    if (EditMode) {
        btnAction->setText(QStringLiteral("Edytuj kupon"));
        imgEdit->show();
        imgAdd->hide();
        LoadFromSelected();
    } else {
        btnAction->setText(QStringLiteral("Dodaj kupon"));
        // A duplicate has its matches already and keeps the copied date.
        if (m_rows->Count() == 0)
            DataPicker->setDate(Today());
        imgAdd->show();
        imgEdit->hide();
    }
    // Each use starts at the first field, not at the button the last one
    // ended on, so the date typed at once is the coupon's.
    DataPicker->setFocus(Qt::TabFocusReason);
}

void TfrmDodajKupon::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TfrmDodajKupon::FormClose()
{
    edtNazwa->clear();
    edtStawka->clear();
    edtPodatek->clear();
    edtMecz->clear();
    edtTyp->clear();
    edtWynik->clear();
    edtKurs->clear();
    cbPodatek->SetChecked(false);
    lvMecze->BeginUpdate();
    while (m_rows->Count() > 0)
        DeleteMeczRow(m_rows->Count() - 1);
    lvMecze->EndUpdate();
    DataPicker->setDate(Today());
    cbBukmacher->setCurrentIndex(cbBukmacher->count() > 0 ? 0 : -1);
    cbKStatus->setCurrentIndex(1);
    cbMStatus->setCurrentIndex(1);
}

void TfrmDodajKupon::btnCloseClick()
{
    reject();
}

void TfrmDodajKupon::LoadFromSelected()
{
    if (!m_host || !KuponManager)
        return;
    const int row = m_host->SelectedKuponRow();
    const TKuponyModel* model = KuponManager->Model();
    if (row < 0 || row >= model->Count())
        return;
    const TKupon& k = model->At(row);

    DataPicker->setDate(DateTimeToDate(k.DataKuponu));
    edtNazwa->setText(KuponNazwa(k));
    edtStawka->setText(CurrToStrF2(CurrOf(k.Stawka)));
    edtPodatek->setText(CurrToStrF2(CurrOf(k.Podatek)));
    cbPodatek->SetChecked(k.Podatek > 0);
    cbBukmacher->setCurrentIndex(
        cbBukmacher->findText(KuponBukmacher(k), Qt::MatchFixedString));   // case ignored
    cbKStatus->setCurrentIndex(k.Status <= 2 ? int(k.Status) : -1);

    const QList<QStringList> mainRows = m_host->MainMeczeRows();
    const int n = UsedMecze(k);
    for (int i = 0; i < n && m_rows->Count() < kMaxMecze; ++i) {
        const TMecz& m = k.Mecze[i];
        QStringList cells = mainRows.value(i);
        // The main window's list shows this coupon's matches; should it not, the
        // record itself gives the same texts.
        if (cells.size() < 5)
            cells = {QString::number(i + 1), MeczText(m), MeczTyp(m), MeczWynik(m),
                     CurrToStrF2(CurrOf(m.Kurs))};
        // A coupon from an older file may carry stray bytes: the row holds its values only.
        TMecz clean = m;
        CleanMecz(clean);
        AppendMeczRow(cells, clean);
    }
}

void TfrmDodajKupon::btnActionClick()
{
    const bool podatekOn = cbPodatek->Checked();
    if (edtStawka->text().isEmpty() || (podatekOn && edtPodatek->text().isEmpty())
        || m_rows->Count() == 0) {
        Dlg::MessageBox(QStringLiteral("Uzupełnij pola \"stawka\" i \"podatek\"(jeżeli dotyczy) "
                                       "oraz dodaj mecze."),
                        QStringLiteral("Brak danych"), Dlg::MB_ICONINFORMATION);
        return;
    }
    Currency stawka, podatek;
    bool ok = TryStrToCurr(edtStawka->text(), stawka);
    if (ok && podatekOn)
        ok = TryStrToCurr(edtPodatek->text(), podatek);
    if (!ok) {
        Dlg::MessageBox(QStringLiteral("Błędnie podana stawka lub podatek."), QStringLiteral("Błąd"),
                        Dlg::MB_ICONINFORMATION);
        return;
    }

    // The accumulated odds first, match by match in list order, each step
    // rounded: a product beyond the range is refused while every row is
    // still in the list.
    const int n = std::min(m_rows->Count(), kMaxMecze);
    Currency kurs = Currency::FromInt(1);
    for (int i = 0; i < n; ++i) {
        if (!TryMul(kurs, CurrOf(m_mecze[i].Kurs), kurs)) {
            Dlg::MessageBox(QStringLiteral("Kurs kuponu przekracza zakres. Sprawdź kursy meczy."),
                            QStringLiteral("Błąd"), Dlg::MB_ICONINFORMATION);
            return;
        }
    }

    TKupon k = EmptyKupon();
    k.MeczeTrafione = 0;
    k.MeczeNietrafione = 0;
    k.MeczeNierozstrzygniete = 0;
    k.Kurs = kurs.raw;
    k.IloscMeczy = n;
    {
        lvMecze->BeginUpdate();
        auto endUpdate = OnScopeExit([this] { lvMecze->EndUpdate(); });
        for (int i = 0; i < n; ++i) {
            const TMecz m = m_mecze[0];
            k.Mecze[i] = m;
            if (int32_t* counter = MeczeCounter(k, m.Status))
                ++*counter;
            DeleteMeczRow(0);
        }
    }

    k.DataKuponu = DateToDateTime(DataPicker->date());
    SetShortString(k.Bukmacher, 50, cbBukmacher->currentIndex() >= 0 ? cbBukmacher->currentText()
                                                                      : QString());
    k.Stawka = stawka.raw;
    SetShortString(k.Nazwa, 80, edtNazwa->text());
    k.Podatek = podatekOn ? podatek.raw : 0;
    k.Status = static_cast<TStatus>(std::clamp(cbKStatus->currentIndex(), 0, 2));

    if (KuponManager) {
        if (EditMode)
            KuponManager->EditKupon(k);
        else
            KuponManager->AddKupon(k);
    }
    done(QDialog::Accepted);
}

// ---- key filters ------------------------------------------------------------

bool TfrmDodajKupon::edtPodatekKeyPress(QWidget* sender, const QString& key)
{
    if (key == QLatin1String("\r")) {
        btnAction->click();
        return true;
    }
    if (sender == edtNazwa)
        return false;
    const QString sep = DecimalSeparator();
    for (QChar c : key) {
        if (!(c == QChar(8) || IsDigit(c) || sep == QString(c)))
            return true;
    }
    return false;
}

bool TfrmDodajKupon::edtKursKeyPress(QWidget* sender, const QString& key)
{
    if (key == QLatin1String("\r")) {
        if (sender->objectName() == QLatin1String("edtStawka"))
            btnAction->click();
        else
            btnAddMecz->click();
        return true;
    }
    const QString sep = DecimalSeparator();
    for (QChar c : key) {
        if (!(c == QChar(8) || IsDigit(c) || sep == QString(c)))
            return true;
    }
    return false;
}

bool TfrmDodajKupon::edtTypKeyPress(QWidget*, const QString& key)
{
    if (key == QLatin1String("\r")) {
        btnAddMecz->click();
        return true;
    }
    return false;
}

bool TfrmDodajKupon::edtWynikKeyPress(QWidget*, const QString& key)
{
    if (key == QLatin1String("\r")) {
        btnAddMecz->click();
        return true;
    }
    for (QChar c : key) {
        if (!(c == QChar(8) || IsDigit(c) || c == QLatin1Char('-') || c == QLatin1Char(':')))
            return true;
    }
    return false;
}

bool TfrmDodajKupon::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* ke = static_cast<QKeyEvent*>(event);
    // Focus moves and keys that type no character never reach the filters.
    if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab || ke->key() == Qt::Key_Delete)
        return false;
    QString key = ke->text();
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
        key = QStringLiteral("\r");
    if (key.isEmpty())
        return false;
    QWidget* w = qobject_cast<QWidget*>(watched);
    if (w == edtNazwa || w == cbBukmacher || w == cbKStatus || w == edtPodatek)
        return edtPodatekKeyPress(w, key);
    if (w == edtStawka || w == edtKurs)
        return edtKursKeyPress(w, key);
    if (w == edtMecz || w == edtTyp)
        return edtTypKeyPress(w, key);
    if (w == edtWynik)
        return edtWynikKeyPress(w, key);
    return QDialog::eventFilter(watched, event);
}

void TfrmDodajKupon::keyPressEvent(QKeyEvent* event)
{
    // The dialog closes by its close button, a save or the window system;
    // Escape would silently drop everything entered.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- match entry ------------------------------------------------------------

void TfrmDodajKupon::AppendMeczRow(const QStringList& cells, const TMecz& mecz)
{
    m_mecze.push_back(mecz);
    m_rows->Append(cells);
}

void TfrmDodajKupon::lvMeczeDeletion(int row)
{
    if (row >= 0 && row < MeczCount())
        m_mecze.erase(m_mecze.begin() + row);
}

void TfrmDodajKupon::DeleteMeczRow(int row)
{
    if (row < 0 || row >= m_rows->Count())
        return;
    lvMeczeDeletion(row);
    m_rows->Remove(row);
}

void TfrmDodajKupon::Renumber()
{
    m_rows->Renumber();
}

void TfrmDodajKupon::btnAddMeczClick()
{
    if (edtMecz->text().isEmpty() || edtKurs->text().isEmpty()) {
        Dlg::MessageBox(QStringLiteral("Uzupełnij pola \"mecz\" i \"kurs\"."),
                        QStringLiteral("Brak danych"), Dlg::MB_ICONINFORMATION);
        return;
    }
    Currency kurs;
    if (!TryStrToCurr(edtKurs->text(), kurs)) {
        Dlg::MessageBox(QStringLiteral("Błędnie podany kurs."), QStringLiteral("Błąd"),
                        Dlg::MB_ICONINFORMATION);
        return;
    }
    if (m_rows->Count() >= kMaxMecze) {
        Dlg::MessageBox(QStringLiteral("Nie można dodać więcej niż 12 meczy w kuponie."),
                        QStringLiteral("Informacja"), Dlg::MB_ICONINFORMATION);
        return;
    }
    TMecz m{};
    SetShortString(m.Mecz, 80, edtMecz->text());
    SetShortString(m.Typ, 10, edtTyp->text());
    SetShortString(m.Wynik, 10, edtWynik->text());
    m.Kurs = kurs.raw;
    m.Status = static_cast<TStatus>(std::clamp(cbMStatus->currentIndex(), 0, 2));

    edtMecz->clear();
    edtTyp->clear();
    edtWynik->clear();
    edtKurs->clear();

    AppendMeczRow({QString::number(m_rows->Count() + 1), MeczText(m), MeczTyp(m), MeczWynik(m),
                   CurrToStrF2(kurs)},
                  m);
}

void TfrmDodajKupon::btnEditClick()
{
    const int row = lvMecze->FirstSelected();
    if (row < 0 || row >= m_rows->Count())
        return;
    edtMecz->setText(m_rows->Cell(row, 1));
    edtTyp->setText(m_rows->Cell(row, 2));
    edtWynik->setText(m_rows->Cell(row, 3));
    edtKurs->setText(m_rows->Cell(row, 4));
    cbMStatus->setCurrentIndex(m_mecze[row].Status <= 2 ? int(m_mecze[row].Status) : -1);
    DeleteMeczRow(row);
    Renumber();
}

void TfrmDodajKupon::btnDelMeczClick()
{
    std::vector<int> rows;
    for (int r = 0; r < m_rows->Count(); ++r) {
        if (lvMecze->IsSelected(r))
            rows.push_back(r);
    }
    lvMecze->BeginUpdate();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        DeleteMeczRow(*it);
    lvMecze->EndUpdate();
    Renumber();
}

void TfrmDodajKupon::lvMeczeSelectItem(int, bool selected)
{
    btnEdit->setEnabled(lvMecze->SelCount() == 1);
    btnDelMecz->setEnabled(selected);
}
