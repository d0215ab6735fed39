#include "StatystykiPage.h"
#include "PagePanel.h"
#include "Widgets.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

const QColor CaptionColor(0, 37, 74);
const QColor ValueColor(0, 128, 192);
const QColor GreenColor(0, 128, 0);
const QColor MaroonColor(128, 0, 0);
const QColor RedColor(255, 0, 0);
const QColor HeadingColor(50, 101, 101);
const QColor FootnoteColor(64, 0, 64);

constexpr int RowHeight = 16;
constexpr int CaptionWidth = 190;
constexpr int CaptionGap = 9;   // a caption ends this far before its value

QFont ArialBold(int pixels, bool underline = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(true);
    f.setUnderline(underline);
    return f;
}

void SetColor(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}

QWidget* MakeSubPage(QWidget* parent, const char* name, int x, int y)
{
    auto* p = new QWidget(parent);
    SetUpPanel(p, QString::fromLatin1(name), QRect(x, y, 638, 373));
    return p;
}

constexpr int ColumnGap = 8;   // the least space between a value and the next column

// A value label starts at its place and is as wide as its text, shown whole
// within the room it has.
void FitToText(QLabel* l, int room)
{
    FitFontToRoom(l, ArialBold(12), room);
    l->resize(std::max(1, l->sizeHint().width()), RowHeight);
}

struct Row
{
    int y;
    const char* caption;
    TStatLabel key;
    const char* left;
    const char* right;
    const char* initial;
    QColor color;
};

// One block of rows: captions right-aligned against their values, for both
// columns; each value label is entered under its key.
// A value on the left reaches no further than the text of its row's monthly
// caption; one on the right no further than the page's edge.
template <typename Column, typename Rooms>
void MakeRows(QWidget* page, int leftX, int rightX, Column& ogolne, Column& miesiac, Rooms& rooms,
              std::initializer_list<Row> rows)
{
    const QFont font = ArialBold(12);
    for (const Row& r : rows) {
        const QString caption = QString::fromUtf8(r.caption);
        const int captionStart = rightX - CaptionGap - QFontMetrics(font).horizontalAdvance(caption);
        rooms[0][static_cast<size_t>(r.key)] = captionStart - ColumnGap - leftX;
        rooms[1][static_cast<size_t>(r.key)] = page->width() - rightX;
        for (int side = 0; side < 2; ++side) {
            const int x = side == 0 ? leftX : rightX;
            MakeLabel(page, caption, QRect(x - CaptionGap - CaptionWidth, r.y, CaptionWidth, RowHeight), font,
                      CaptionColor, Qt::AlignRight);
            QLabel* v = MakeLabel(page, QString::fromUtf8(r.initial), QRect(x, r.y, 1, RowHeight), font, r.color,
                                  Qt::AlignLeft);
            v->setObjectName(QString::fromLatin1(side == 0 ? r.left : r.right));
            FitToText(v, rooms[side][static_cast<size_t>(r.key)]);
            (side == 0 ? ogolne : miesiac)[static_cast<size_t>(r.key)] = v;
        }
    }
}

void MakeHeadings(QWidget* page, int leftX, int rightX, int y, const char* left, const char* right)
{
    const QFont font = ArialBold(12, true);
    const int w = 260;
    MakeLabel(page, QString::fromUtf8(left), QRect(leftX - CaptionGap - w, y, w, RowHeight), font, HeadingColor,
              Qt::AlignRight);
    MakeLabel(page, QString::fromUtf8(right), QRect(rightX - CaptionGap - w, y, w, RowHeight), font,
              HeadingColor, Qt::AlignRight);
}

} // namespace

TStatystykiPage::TStatystykiPage(QWidget* parent) : QWidget(parent)
{
    SetUpPanel(this, QStringLiteral("pStatystyki"), QRect(129, 207, 645, 364));

    const char* zl = "0,00 zł";
    pKoszta = MakeSubPage(this, "pKoszta", 4, -12);
    MakeHeadings(pKoszta, 199, 502, 13, "Koszta ogólne:", "Koszta miesięczne:");
    MakeRows(pKoszta, 199, 502, m_ogolne, m_miesiac, m_room,
             {{34, "Wygrana:", TStatLabel::Wygrana, "lblWygrana", "lblWygranaM", zl, GreenColor},
              {57, "Zysk:", TStatLabel::Zysk, "lblZysk", "lblZyskM", zl, GreenColor},
              {80, "Straty:", TStatLabel::Straty, "lblStraty", "lblStratyM", zl, MaroonColor},
              {103, "Bilans:", TStatLabel::Bilans, "lblBilans", "lblBilansM", zl, RedColor},
              {126, "Yield:", TStatLabel::Yield, "lblYield", "lblYieldM", "0%", ValueColor},
              {149, "Wydane pieniądze:", TStatLabel::Wydane, "lblWydane", "lblWydaneM", zl, ValueColor}});
    MakeHeadings(pKoszta, 199, 502, 208, "Rekordy ogólne:", "Rekordy miesięczne:");
    MakeRows(pKoszta, 199, 502, m_ogolne, m_miesiac, m_room,
             {{229, "Najdroższy kupon:", TStatLabel::Najdrozszy, "lblNajdrozszy", "lblNajdrozszyM", zl, ValueColor},
              {253, "Najtańszy kupon:", TStatLabel::Najtanszy, "lblNajtanszy", "lblNajtanszyM", zl, ValueColor},
              {277, "Najwyższy zysk:", TStatLabel::MaxZysk, "lblMaxZysk", "lblMaxZyskM", zl, ValueColor},
              {301, "Najwyższa wygrana:", TStatLabel::MaxWygrana, "lblMaxWygrana", "lblMaxWygranaM", zl, ValueColor},
              {325, "Najwyższa przegrana:", TStatLabel::MaxPrzegrana,
                "lblMaxPrzegrana", "lblMaxPrzegranaM", zl, ValueColor}});
    const QFont small = ArialBold(9);
    MakeLabel(pKoszta, QStringLiteral("zysk = wygrana - stawka - ew. podatek wg. ustawień"),
              QRect(9, 358, 300, 13), small, FootnoteColor, Qt::AlignLeft);
    MakeLabel(pKoszta, QStringLiteral("wygrana = stawka * kurs akumulacyjny"), QRect(453, 358, 184, 13), small,
              FootnoteColor, Qt::AlignLeft);

    pStatKupony = MakeSubPage(this, "pStatKupony", 4, -15);
    MakeHeadings(pStatKupony, 226, 529, 15, "Ogólne statystyki kuponów:", "Miesięczne statystyki kuponów:");
    MakeRows(pStatKupony, 226, 529, m_ogolne, m_miesiac, m_room,
             {{35, "Postawione kupony:", TStatLabel::PostawioneK,
                "lblPostawioneK", "lblMPostawioneK", "0", ValueColor},
              {58, "Nierozstrzygnięte:", TStatLabel::NierozstrzygnieteK,
                "lblNierozstrzygnieteK", "lblMNierozstrzygnieteK", "0", ValueColor},
              {82, "Trafione kupony:", TStatLabel::TrafioneK, "lblTrafioneK", "lblMTrafioneK", "0", ValueColor},
              {106, "Nietrafione kupony:", TStatLabel::NietrafioneK,
                "lblNietrafioneK", "lblMNietrafioneK", "0", ValueColor},
              {130, "Trafność:", TStatLabel::TrafnoscK, "lblTrafnoscK", "lblMTrafnoscK", "0%", ValueColor}});
    MakeHeadings(pStatKupony, 226, 529, 186, "Ogólne statystyki meczy:", "Miesięczne statystyki meczy:");
    MakeRows(pStatKupony, 226, 529, m_ogolne, m_miesiac, m_room,
             {{207, "Podstawione mecze:", TStatLabel::PostawioneM,
                "lblPostawioneM", "lblMPostawioneM", "0", ValueColor},
              {231, "Nierozstrzygnięte:", TStatLabel::NierozstrzygnieteM,
                "lblNierozstrzygnieteM", "lblMNierozstrzygnieteM", "0", ValueColor},
              {255, "Trafione mecze:", TStatLabel::TrafioneM, "lblTrafioneM", "lblMTrafioneM", "0", ValueColor},
              {279, "Nietrafione mecze:", TStatLabel::NietrafioneM,
                "lblNietrafioneM", "lblMNietrafioneM", "0", ValueColor},
              {303, "Trafność:", TStatLabel::TrafnoscM, "lblTrafnoscM", "lblMTrafnoscM", "0%", ValueColor}});
    pStatKupony->hide();
}

QLabel* TStatystykiPage::Label(TStatLabel key, bool month) const
{
    return (month ? m_miesiac : m_ogolne)[static_cast<size_t>(key)];
}

QLabel* TStatystykiPage::Label(const QString& name) const
{
    for (const Column* c : {&m_ogolne, &m_miesiac})
        for (QLabel* l : *c)
            if (l && l->objectName() == name)
                return l;
    return nullptr;
}

void TStatystykiPage::ShowStats(const TStatsTexts& texts)
{
    // All time first, then the month, each in the order of the keys.
    for (bool month : {false, true}) {
        const TStatsColumn& column = month ? texts.miesiac : texts.ogolne;
        for (int i = 0; i < StatLabelCount; ++i) {
            const auto key = static_cast<TStatLabel>(i);
            QLabel* l = Label(key, month);
            Q_ASSERT(l);   // every key has its label
            if (!l)
                continue;
            l->setText(column[key]);
            FitToText(l, m_room[month ? 1 : 0][static_cast<size_t>(key)]);
            if (key == TStatLabel::Yield)
                SetColor(Label(TStatLabel::Bilans, month), column.bilansPositive ? GreenColor : RedColor);
        }
    }
}
