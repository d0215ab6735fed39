// Draws every picture of the program's skin into resources/skin/ and writes
// resources/skin.qrc listing them, and the program icon into resources/icon/ with
// resources/icon.qrc. Run by hand after changing the look:
//   cmake --build <build> --target skin_generator && <build>/resources/skin_generator
// The outputs are committed; the normal build only packs them.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <QTextStream>
#include <QtMath>

#include <cstdio>
#include <functional>

#include "Version.h"

namespace {

// Palette shared by every picture.
const QColor kNavyDeep(10, 24, 38);
const QColor kNavy(18, 38, 58);
const QColor kNavyMid(26, 52, 76);
const QColor kTealDark(14, 84, 98);
const QColor kTeal(31, 162, 166);
const QColor kTealLight(94, 214, 202);
const QColor kText(238, 244, 248);
const QColor kMuted(160, 182, 200);
const QColor kPage(187, 187, 187);
const QColor kLabel(0, 37, 74);

QString g_outDir;
QStringList g_written;

QFont SansFont(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void Save(const QImage& img, const QString& name, int quality = -1)
{
    const QString path = g_outDir + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!img.save(path, nullptr, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    g_written << name;
}

QImage Transparent(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void Prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// ---- icons (drawn into a square box) -------------------------------------

void IconCoupon(QPainter& p, const QRectF& r, const QColor& c)
{
    // A ticket with notched sides and three printed lines.
    QPainterPath ticket;
    const QRectF t = r.adjusted(r.width() * 0.05, r.height() * 0.18, -r.width() * 0.05, -r.height() * 0.18);
    ticket.addRoundedRect(t, 3, 3);
    QPainterPath notch;
    const qreal nr = t.height() * 0.16;
    notch.addEllipse(QPointF(t.left(), t.center().y()), nr, nr);
    notch.addEllipse(QPointF(t.right(), t.center().y()), nr, nr);
    ticket = ticket.subtracted(notch);
    p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(ticket);
    const qreal x0 = t.left() + t.width() * 0.25, x1 = t.right() - t.width() * 0.22;
    p.setPen(QPen(c, 2.0, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const qreal y = t.top() + t.height() * (0.3 + 0.2 * i);
        p.drawLine(QPointF(x0, y), QPointF(i == 2 ? x0 + (x1 - x0) * 0.55 : x1, y));
    }
    p.setPen(QPen(c, 1.4, Qt::DashLine));
    const qreal xs = t.left() + t.width() * 0.14;
    p.drawLine(QPointF(xs, t.top() + 3), QPointF(xs, t.bottom() - 3));
}

void IconBars(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const qreal w = r.width() * 0.18, gap = r.width() * 0.09;
    const qreal heights[] = {0.38, 0.62, 0.88};
    qreal x = r.left() + r.width() * 0.1;
    for (qreal h : heights) {
        QRectF bar(x, r.bottom() - r.height() * h, w, r.height() * h - 3);
        p.drawRoundedRect(bar, 2, 2);
        x += w + gap;
    }
    p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.left() + 1, r.bottom() - 1), QPointF(r.right() - 1, r.bottom() - 1));
}

void IconLine(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(r.left() + 2, r.top() + 2), QPointF(r.left() + 2, r.bottom() - 1));
    p.drawLine(QPointF(r.left() + 2, r.bottom() - 1), QPointF(r.right() - 1, r.bottom() - 1));
    const QPointF pts[] = {
        {r.left() + r.width() * 0.18, r.top() + r.height() * 0.72},
        {r.left() + r.width() * 0.40, r.top() + r.height() * 0.45},
        {r.left() + r.width() * 0.60, r.top() + r.height() * 0.60},
        {r.left() + r.width() * 0.88, r.top() + r.height() * 0.18},
    };
    p.drawPolyline(pts, 4);
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    for (const QPointF& pt : pts)
        p.drawEllipse(pt, 2.8, 2.8);
}

QPainterPath GearPath(const QPointF& centre, qreal outer, qreal inner, qreal hole, int teeth)
{
    QPainterPath path;
    const int steps = teeth * 4;
    for (int i = 0; i < steps; ++i) {
        const qreal a = 2 * M_PI * i / steps - M_PI / 2;
        const qreal rad = (i % 4 == 0 || i % 4 == 1) ? outer : inner;
        const QPointF pt(centre.x() + rad * qCos(a), centre.y() + rad * qSin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    path.addEllipse(centre, hole, hole);
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

void IconGear(QPainter& p, const QRectF& r, const QColor& c)
{
    const qreal s = qMin(r.width(), r.height()) / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(GearPath(r.center(), s * 0.98, s * 0.74, s * 0.32, 8));
}

using IconFn = std::function<void(QPainter&, const QRectF&, const QColor&)>;

// ---- picture buttons ---------------------------------------------------------

// A press shows no change: every button's pressed look is its resting one.
enum class Look { Normal, Over, Down, Disabled };
const char* LookSuffix(Look l)
{
    switch (l) {
    case Look::Normal: return "_normal.png";
    case Look::Over: return "_over.png";
    case Look::Down: return "_down.png";
    case Look::Disabled: return "_disabled.png";
    }
    return "";
}

void SideButton(const QString& name, const QString& caption, const IconFn& icon)
{
    for (Look look : {Look::Normal, Look::Over, Look::Down, Look::Disabled}) {
        QImage img = Transparent(97, 82);
        QPainter p(&img);
        Prepare(p);
        const QRectF tile(4.5, 3.5, 89, 75);
        QColor iconColor = kMuted, textColor = kMuted;
        switch (look) {
        case Look::Normal:
        case Look::Down:
            break;
        case Look::Over: {
            p.setPen(QPen(QColor(255, 255, 255, 40), 1));
            p.setBrush(QColor(255, 255, 255, 26));
            p.drawRoundedRect(tile, 8, 8);
            iconColor = kTealLight;
            textColor = kText;
            break;
        }
        case Look::Disabled: {
            // The page on show: a lit tile with an accent bar at the edge.
            QLinearGradient g(tile.topLeft(), tile.bottomRight());
            g.setColorAt(0, QColor(31, 162, 166, 215));
            g.setColorAt(1, QColor(16, 96, 118, 215));
            p.setPen(QPen(QColor(94, 214, 202, 140), 1));
            p.setBrush(g);
            p.drawRoundedRect(tile, 8, 8);
            p.setPen(Qt::NoPen);
            p.setBrush(kTealLight);
            p.drawRoundedRect(QRectF(0, 12, 4, 58), 2, 2);
            iconColor = Qt::white;
            textColor = Qt::white;
            break;
        }
        }
        icon(p, QRectF(33.5, 12.5, 30, 30), iconColor);
        p.setPen(textColor);
        p.setFont(SansFont(12, look == Look::Disabled || look == Look::Over));
        p.drawText(QRectF(0, 50, 97, 20), Qt::AlignHCenter | Qt::AlignVCenter, caption);
        p.end();
        Save(img, name + QLatin1String(LookSuffix(look)));
    }
}

void TabButton(const QString& name, const QString& caption)
{
    for (Look look : {Look::Normal, Look::Over, Look::Down, Look::Disabled}) {
        QImage img = Transparent(145, 33);
        QPainter p(&img);
        Prepare(p);
        const QRectF pill(0.5, 0.5, 144, 32);
        QLinearGradient g(pill.topLeft(), pill.bottomLeft());
        QColor border, text = kText;
        bool bold = false;
        switch (look) {
        case Look::Normal:
        case Look::Down:
            g.setColorAt(0, QColor(62, 86, 110));
            g.setColorAt(1, QColor(44, 64, 86));
            border = QColor(30, 46, 64);
            text = QColor(222, 232, 240);
            break;
        case Look::Over:
            g.setColorAt(0, QColor(84, 116, 144));
            g.setColorAt(1, QColor(60, 88, 114));
            border = QColor(40, 62, 84);
            text = Qt::white;
            break;
        case Look::Disabled:
            g.setColorAt(0, QColor(40, 178, 178));
            g.setColorAt(1, QColor(20, 122, 132));
            border = QColor(12, 92, 100);
            text = Qt::white;
            bold = true;
            break;
        }
        p.setPen(QPen(border, 1));
        p.setBrush(g);
        p.drawRoundedRect(pill, 7, 7);
        // A soft highlight along the top edge.
        p.setPen(QPen(QColor(255, 255, 255, 45), 1));
        p.drawLine(QPointF(7, 1.5), QPointF(138, 1.5));
        if (look == Look::Disabled) {
            p.setPen(Qt::NoPen);
            p.setBrush(kTealLight);
            p.drawRoundedRect(QRectF(28, 28, 89, 3), 1.5, 1.5);
        }
        p.setFont(SansFont(13, bold));
        p.setPen(QColor(0, 0, 0, 70));
        p.drawText(QRectF(0, 1, 145, 32), Qt::AlignCenter, caption);
        p.setPen(text);
        p.drawText(QRectF(0, 0, 145, 32), Qt::AlignCenter, caption);
        p.end();
        Save(img, name + QLatin1String(LookSuffix(look)));
    }
}

// Close and minimise have no disabled look: they are never disabled.
void CloseButton(const QString& name)
{
    for (Look look : {Look::Normal, Look::Over, Look::Down}) {
        QImage img = Transparent(13, 15);
        QPainter p(&img);
        Prepare(p);
        QColor cross(200, 214, 226);
        if (look == Look::Over) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(222, 68, 68));
            p.drawRoundedRect(QRectF(0, 1, 13, 13), 3, 3);
            cross = Qt::white;
        }
        p.setPen(QPen(cross, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 4.5), QPointF(9.5, 10.5));
        p.drawLine(QPointF(9.5, 4.5), QPointF(3.5, 10.5));
        p.end();
        Save(img, name + QLatin1String(LookSuffix(look)));
    }
}

void MinimizeButton(const QString& name)
{
    for (Look look : {Look::Normal, Look::Over, Look::Down}) {
        QImage img = Transparent(20, 13);
        QPainter p(&img);
        Prepare(p);
        QColor bar(200, 214, 226);
        if (look == Look::Over) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 60));
            p.drawRoundedRect(QRectF(0, 0, 20, 13), 3, 3);
            bar = Qt::white;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(bar);
        p.drawRoundedRect(QRectF(5, 8, 10, 2), 1, 1);
        p.end();
        Save(img, name + QLatin1String(LookSuffix(look)));
    }
}

// ---- window backgrounds --------------------------------------------------

void HeaderBand(QPainter& p, const QRectF& band)
{
    QLinearGradient g(band.topLeft(), band.topRight());
    g.setColorAt(0, QColor(9, 28, 48));
    g.setColorAt(0.55, QColor(12, 48, 70));
    g.setColorAt(1, QColor(14, 82, 96));
    p.fillRect(band, g);
    // Faint diagonal sheen for depth.
    QLinearGradient sheen(band.topLeft(), band.bottomLeft());
    sheen.setColorAt(0, QColor(255, 255, 255, 22));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(band, sheen);
    p.fillRect(QRectF(band.left(), band.bottom() - 2, band.width(), 2), kTeal);
}

void Logo(QPainter& p, const QRectF& r)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, kTealLight);
    g.setColorAt(1, QColor(18, 110, 128));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, 10, 10);
    // A tick on the ticket: a won coupon.
    p.setPen(QPen(Qt::white, 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF pts[] = {{r.left() + r.width() * 0.27, r.top() + r.height() * 0.53},
                           {r.left() + r.width() * 0.44, r.top() + r.height() * 0.70},
                           {r.left() + r.width() * 0.74, r.top() + r.height() * 0.32}};
    p.drawPolyline(pts, 3);
}

QImage MainBackground()
{
    QImage img(800, 610, QImage::Format_RGB32);
    QPainter p(&img);
    Prepare(p);

    // Body.
    QLinearGradient body(0, 104, 0, 578);
    body.setColorAt(0, QColor(22, 42, 62));
    body.setColorAt(1, QColor(15, 30, 46));
    p.fillRect(QRect(0, 0, 800, 610), body);

    // Side bar.
    QLinearGradient side(0, 0, 99, 0);
    side.setColorAt(0, QColor(8, 19, 31));
    side.setColorAt(1, QColor(12, 26, 40));
    p.fillRect(QRect(0, 104, 99, 474), side);
    p.fillRect(QRect(99, 104, 1, 474), QColor(34, 64, 88));

    // Header.
    HeaderBand(p, QRectF(0, 0, 800, 104));
    Logo(p, QRectF(22, 28, 48, 48));
    p.setFont(SansFont(34, true));
    const QString title = QStringLiteral("Tessarvino");
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QPointF(86, 64), title);
    p.setPen(kText);
    p.drawText(QPointF(84, 62), title);
    const int tw = QFontMetrics(SansFont(34, true)).horizontalAdvance(title);
    p.setFont(SansFont(34, false));
    p.setPen(kTealLight);
    p.drawText(QPointF(84 + tw + 10, 62), QStringLiteral(TESSARVINO_VERSION));
    p.setFont(SansFont(13, false));
    p.setPen(kMuted);
    p.drawText(QPointF(86, 84), QStringLiteral("Dziennik kuponów bukmacherskich"));

    // Profile area: label at 616,29, combo at 657,26, buttons at 656/728,51.
    p.setPen(QPen(QColor(255, 255, 255, 46), 1));
    p.setBrush(QColor(255, 255, 255, 20));
    p.drawRoundedRect(QRectF(604.5, 19.5, 190, 60), 8, 8);

    // Content frame round the page area (130,129 640x439; the statistics
    // panel reaches 129..773 and down to 570).
    const QRectF frame(125.5, 124.5, 652, 450);
    for (int i = 6; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 14));
        p.drawRoundedRect(frame.adjusted(-i, -i + 2, i, i + 2), 6 + i, 6 + i);
    }
    p.setPen(QPen(QColor(58, 120, 140), 1));
    p.setBrush(kPage);
    p.drawRoundedRect(frame, 5, 5);
    p.fillRect(QRect(127, 126, 650, 448), kPage);

    // Bottom strip with the web link (Image1 at 315,579 271x28).
    p.fillRect(QRect(0, 578, 800, 32), QColor(7, 17, 28));
    p.fillRect(QRect(0, 578, 800, 1), QColor(31, 162, 166, 120));
    const QRectF link(315, 579, 271, 28);
    p.setFont(SansFont(13, true));
    const QString web = QStringLiteral(TESSARVINO_WEB_HOST);
    const QFontMetrics fm(SansFont(13, true));
    const int ww = fm.horizontalAdvance(web);
    const qreal globeX = link.center().x() - (ww + 20) / 2.0;
    const QPointF gc(globeX + 7, link.center().y());
    p.setPen(QPen(kTealLight, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(gc, 6.5, 6.5);
    p.drawEllipse(gc, 3, 6.5);
    p.drawLine(QPointF(gc.x() - 6.5, gc.y()), QPointF(gc.x() + 6.5, gc.y()));
    p.setPen(kTealLight);
    p.drawText(QRectF(globeX + 20, link.top(), ww + 2, link.height()), Qt::AlignLeft | Qt::AlignVCenter, web);
    p.setFont(SansFont(11, false));
    p.setPen(QColor(110, 132, 150));
    p.drawText(QRectF(12, 579, 200, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tessarvino " TESSARVINO_VERSION));

    // Window edge.
    p.setPen(QPen(QColor(40, 86, 110), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 799, 609));
    p.end();
    return img;
}

QImage MainMask(const QImage& background)
{
    QImage img = background.copy();
    QPainter p(&img);
    Prepare(p);
    p.fillRect(img.rect(), QColor(4, 10, 18, 165));
    QRadialGradient vignette(QPointF(400, 305), 480);
    vignette.setColorAt(0, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 90));
    p.fillRect(img.rect(), vignette);
    p.end();
    return img;
}

QImage EditorBackground()
{
    QImage img(437, 591, QImage::Format_RGB32);
    QPainter p(&img);
    Prepare(p);
    p.fillRect(img.rect(), QColor(15, 30, 46));
    HeaderBand(p, QRectF(0, 0, 437, 100));

    // Body holding the coupon fields and the match list.
    const QRectF body(9.5, 108.5, 418, 474);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, QColor(220, 226, 232));
    g.setColorAt(1, QColor(200, 208, 216));
    p.setPen(QPen(QColor(58, 120, 140), 1));
    p.setBrush(g);
    p.drawRoundedRect(body, 7, 7);

    // Separator between the coupon and its matches.
    p.setPen(QPen(QColor(150, 166, 182), 1));
    p.drawLine(QPointF(22, 297.5), QPointF(415, 297.5));
    p.setPen(QPen(QColor(250, 252, 253), 1));
    p.drawLine(QPointF(22, 298.5), QPointF(415, 298.5));

    p.setPen(QPen(QColor(40, 86, 110), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 436, 590));
    p.end();
    return img;
}

void IconPlus(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(r);
    p.setPen(QPen(kNavy, 3, Qt::SolidLine, Qt::RoundCap));
    const QPointF m = r.center();
    const qreal s = r.width() * 0.26;
    p.drawLine(QPointF(m.x() - s, m.y()), QPointF(m.x() + s, m.y()));
    p.drawLine(QPointF(m.x(), m.y() - s), QPointF(m.x(), m.y() + s));
}

void IconPencil(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(r);
    p.save();
    p.translate(r.center());
    p.rotate(-45);
    const qreal len = r.width() * 0.56, w = r.width() * 0.16;
    p.setBrush(kNavy);
    p.drawRect(QRectF(-len / 2, -w / 2, len * 0.8, w));
    QPolygonF tip;
    tip << QPointF(len * 0.3 + 1.5, -w / 2) << QPointF(len / 2 + 3, 0) << QPointF(len * 0.3 + 1.5, w / 2);
    p.drawPolygon(tip);
    p.restore();
}

QImage EditorTitle(int w, int h, const QString& text, const IconFn& icon)
{
    QImage img = Transparent(w, h);
    QPainter p(&img);
    Prepare(p);
    const QFont f = SansFont(26, true);
    const int tw = QFontMetrics(f).horizontalAdvance(text);
    const qreal iconSize = 28, gap = 12;
    const qreal x = (w - (iconSize + gap + tw)) / 2.0;
    icon(p, QRectF(x, (h - iconSize) / 2.0, iconSize, iconSize), kTealLight);
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QRectF(x + iconSize + gap + 1, 1, tw + 4, h), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.setPen(kText);
    p.drawText(QRectF(x + iconSize + gap, 0, tw + 4, h), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.end();
    return img;
}

QImage SettingsTitle()
{
    QImage img = Transparent(277, 36);
    QPainter p(&img);
    Prepare(p);
    const QFont f = SansFont(24, true);
    const QString text = QStringLiteral("Ustawienia");
    const int tw = QFontMetrics(f).horizontalAdvance(text);
    const qreal iconSize = 24, gap = 10;
    const qreal x = (277 - (iconSize + gap + tw)) / 2.0;
    IconGear(p, QRectF(x, 3, iconSize, iconSize), kTealDark);
    p.setFont(f);
    p.setPen(kLabel);
    p.drawText(QRectF(x + iconSize + gap, 0, tw + 4, 30), Qt::AlignLeft | Qt::AlignVCenter, text);
    QLinearGradient g(x, 0, x + iconSize + gap + tw, 0);
    g.setColorAt(0, QColor(31, 162, 166, 0));
    g.setColorAt(0.5, QColor(31, 162, 166, 255));
    g.setColorAt(1, QColor(31, 162, 166, 0));
    p.fillRect(QRectF(x - 10, 32, iconSize + gap + tw + 20, 3), g);
    p.end();
    return img;
}

QImage SettingsDecor()
{
    QImage img = Transparent(128, 128);
    QPainter p(&img);
    Prepare(p);
    // Two meshing gears in the page's colours.
    QLinearGradient big(0, 0, 128, 128);
    big.setColorAt(0, QColor(31, 162, 166, 210));
    big.setColorAt(1, QColor(14, 84, 98, 210));
    p.setPen(Qt::NoPen);
    p.setBrush(big);
    p.drawPath(GearPath(QPointF(54, 56), 46, 37, 15, 10));
    QLinearGradient small(60, 60, 128, 128);
    small.setColorAt(0, QColor(26, 52, 76, 220));
    small.setColorAt(1, QColor(10, 24, 38, 220));
    p.setBrush(small);
    p.save();
    p.translate(96, 96);
    p.rotate(12);
    p.drawPath(GearPath(QPointF(0, 0), 27, 21, 8, 8));
    p.restore();
    p.end();
    return img;
}

// ---- check-box bitmaps: 16 x 16, magenta is the transparent key --------------

const QRgb kKey = qRgb(255, 0, 255);
const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kSilver = qRgb(192, 192, 192);
const QRgb kWhite = qRgb(255, 255, 255);

QImage KeyImage()
{
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(kKey);
    return img;
}

// Sunken square 14 x 14 at 1..14: grey/black upper-left, silver/white lower-right.
QImage SunkenSquare(bool filled)
{
    QImage img = KeyImage();
    const int a = 1, b = 14;
    for (int i = a; i <= b; ++i) {
        img.setPixel(i, a, kGrey);      // outer top
        img.setPixel(a, i, kGrey);      // outer left
    }
    for (int i = a + 1; i <= b - 1; ++i) {
        img.setPixel(i, a + 1, kBlack); // inner top
        img.setPixel(a + 1, i, kBlack); // inner left
    }
    for (int i = a + 1; i <= b - 1; ++i) {
        img.setPixel(i, b - 1, kSilver); // inner bottom
        img.setPixel(b - 1, i, kSilver); // inner right
    }
    for (int i = a; i <= b; ++i) {
        img.setPixel(i, b, kWhite);     // outer bottom
        img.setPixel(b, i, kWhite);     // outer right
    }
    if (filled)
        for (int y = 3; y <= 12; ++y)
            for (int x = 3; x <= 12; ++x)
                img.setPixel(x, y, kWhite);
    return img;
}

// Flat square outline 12 x 12 at 2..13.
QImage FlatSquare(bool filled)
{
    QImage img = KeyImage();
    for (int i = 2; i <= 13; ++i) {
        img.setPixel(i, 2, kGrey);
        img.setPixel(i, 13, kGrey);
        img.setPixel(2, i, kGrey);
        img.setPixel(13, i, kGrey);
    }
    if (filled)
        for (int y = 3; y <= 12; ++y)
            for (int x = 3; x <= 12; ++x)
                img.setPixel(x, y, kWhite);
    return img;
}

// Sunken circle about 12 across, centred on the square box's centre.
QImage SunkenCircle(bool filled)
{
    QImage img = KeyImage();
    const qreal c = 7.5;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const qreal dx = x - c, dy = y - c;
            const qreal d = qSqrt(dx * dx + dy * dy);
            const bool upperLeft = dx + dy < 0;
            if (d <= 6.2 && d > 5.2)
                img.setPixel(x, y, upperLeft ? kGrey : kWhite);
            else if (d <= 5.2 && d > 4.2)
                img.setPixel(x, y, upperLeft ? kBlack : kSilver);
            else if (d <= 4.2 && filled)
                img.setPixel(x, y, kWhite);
        }
    return img;
}

// Flat circle outline of the given diameter (odd), centred at 7,7.
QImage FlatCircle(int diameter, bool filled)
{
    QImage img = KeyImage();
    const qreal r = (diameter - 1) / 2.0;
    const int c = 7;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const qreal d = qSqrt(qreal((x - c) * (x - c) + (y - c) * (y - c)));
            if (qAbs(d - r) < 0.5)
                img.setPixel(x, y, kGrey);
            else if (d < r && filled)
                img.setPixel(x, y, kWhite);
        }
    return img;
}

QImage Pattern(const char* const rows[], int n, int left, int top)
{
    QImage img = KeyImage();
    for (int y = 0; y < n; ++y)
        for (int x = 0; rows[y][x]; ++x)
            if (rows[y][x] == 'X')
                img.setPixel(left + x, top + y, kBlack);
    return img;
}

void CheckBitmaps()
{
    Save(SunkenSquare(true), QStringLiteral("check/BLANK.png"));
    Save(FlatSquare(true), QStringLiteral("check/BLANKFLAT.png"));
    Save(SunkenCircle(true), QStringLiteral("check/BLANKROUND.png"));
    Save(FlatCircle(11, true), QStringLiteral("check/BLANKFLATROUND.png"));
    Save(SunkenSquare(false), QStringLiteral("check/DISABLED.png"));
    Save(FlatSquare(false), QStringLiteral("check/DISABLEDFLAT.png"));
    Save(FlatCircle(13, false), QStringLiteral("check/DISABLEDFLATROUND.png"));
    // No box of the program is round and raised while disabled; the outline
    // of the sunken circle keeps such a box readable.
    Save(SunkenCircle(false), QStringLiteral("check/DISABLEDROUND.png"));

    static const char* const tick[] = {
        ".......X",
        "......XX",
        ".....XXX",
        "X...XXX.",
        "XX.XXX..",
        "XXXXX...",
        ".XXX....",
        "..X.....",
    };
    Save(Pattern(tick, 8, 4, 4), QStringLiteral("check/IMCHECK.png"));
    static const char* const cross[] = {
        "XX....XX",
        "XXX..XXX",
        ".XXXXXX.",
        "..XXXX..",
        "..XXXX..",
        ".XXXXXX.",
        "XXX..XXX",
        "XX....XX",
    };
    Save(Pattern(cross, 8, 4, 4), QStringLiteral("check/IMCROSS.png"));
    static const char* const dot[] = {
        ".XXX.",
        "XXXXX",
        "XXXXX",
        "XXXXX",
        ".XXX.",
    };
    Save(Pattern(dot, 5, 5, 5), QStringLiteral("check/IMROUND.png"));
}

void WriteQrc(const QString& qrcPath)
{
    QFile f(qrcPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(qrcPath));
        std::exit(1);
    }
    QStringList names = g_written;
    names.sort();
    QTextStream out(&f);
    out << "<!-- Written by generator/generate_skin.cpp; do not edit by hand. -->\n";
    out << "<RCC>\n  <qresource prefix=\"/skin\">\n";
    for (const QString& n : names)
        out << "    <file alias=\"" << n << "\">skin/" << n << "</file>\n";
    out << "  </qresource>\n</RCC>\n";
}

// The program's icon: the logo of the header, alone, at the sizes a desktop
// asks for. It lives in resources/icon/ with a resource file of its own.
void ProgramIcon(const QString& resourcesDir)
{
    const int sizes[] = {16, 24, 32, 48, 64, 128, 256};
    const QString dir = resourcesDir + QStringLiteral("/icon");
    QDir().mkpath(dir);
    QStringList names;
    for (int n : sizes) {
        QImage img = Transparent(n, n);
        QPainter p(&img);
        Prepare(p);
        p.scale(n / 48.0, n / 48.0);
        // A dark rim keeps the tile apart from a light panel.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(9, 28, 48, 200));
        p.drawRoundedRect(QRectF(0.5, 0.5, 47, 47), 11, 11);
        Logo(p, QRectF(2, 2, 44, 44));
        p.end();
        const QString name = QStringLiteral("tessarvino_%1.png").arg(n);
        if (!img.save(dir + QLatin1Char('/') + name)) {
            std::fprintf(stderr, "cannot write %s/%s\n", qPrintable(dir), qPrintable(name));
            std::exit(1);
        }
        names << name;
    }
    QFile f(resourcesDir + QStringLiteral("/icon.qrc"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
    QTextStream out(&f);
    out << "<!-- Written by generator/generate_skin.cpp; do not edit by hand. -->\n";
    out << "<RCC>\n  <qresource prefix=\"/icon\">\n";
    for (const QString& n : names)
        out << "    <file alias=\"" << n << "\">icon/" << n << "</file>\n";
    out << "  </qresource>\n</RCC>\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString resourcesDir = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                          : QStringLiteral(SKIN_RESOURCES_DIR);
    g_outDir = resourcesDir + QStringLiteral("/skin");
    QDir().mkpath(g_outDir + QStringLiteral("/check"));

    const QImage bg = MainBackground();
    Save(bg, QStringLiteral("main_bg.jpg"), 92);
    Save(MainMask(bg), QStringLiteral("main_mask.jpg"), 92);
    Save(EditorBackground(), QStringLiteral("editor_bg.jpg"), 92);

    SideButton(QStringLiteral("side_kupony"), QStringLiteral("Kupony"), IconCoupon);
    SideButton(QStringLiteral("side_statystyki"), QStringLiteral("Statystyki"), IconBars);
    SideButton(QStringLiteral("side_wykresy"), QStringLiteral("Wykresy"), IconLine);
    SideButton(QStringLiteral("side_ustawienia"), QStringLiteral("Ustawienia"), IconGear);

    TabButton(QStringLiteral("tab_koszta"), QStringLiteral("Koszta"));
    TabButton(QStringLiteral("tab_statkupony"), QStringLiteral("Kupony i mecze"));
    TabButton(QStringLiteral("tab_wykkupony"), QStringLiteral("Kupony"));
    TabButton(QStringLiteral("tab_wykmecze"), QStringLiteral("Mecze"));
    TabButton(QStringLiteral("tab_wykzyski"), QStringLiteral("Zyski"));
    TabButton(QStringLiteral("tab_wyktrafnosc"), QStringLiteral("Trafność"));

    CloseButton(QStringLiteral("close"));
    CloseButton(QStringLiteral("editor_close"));
    MinimizeButton(QStringLiteral("minimize"));

    Save(EditorTitle(320, 37, QStringLiteral("Dodaj kupon"), IconPlus), QStringLiteral("editor_title_add.png"));
    Save(EditorTitle(332, 37, QStringLiteral("Edytuj kupon"), IconPencil), QStringLiteral("editor_title_edit.png"));
    Save(SettingsTitle(), QStringLiteral("settings_title.png"));
    Save(SettingsDecor(), QStringLiteral("settings_decor.png"));

    CheckBitmaps();

    WriteQrc(resourcesDir + QStringLiteral("/skin.qrc"));
    ProgramIcon(resourcesDir);
    std::printf("%lld pictures written to %s\n", static_cast<long long>(g_written.size()),
                qPrintable(g_outDir));
    return 0;
}
