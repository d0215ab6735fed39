#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QPainter;

// A check box drawn from 16 x 16 bitmaps with a magenta key colour; it can show
// its parent's background beneath itself. SetChecked fires nothing; a user's
// toggle fires OnClick.
class TEwCustomCheck : public QWidget
{
    Q_OBJECT
public:
    enum TLeft { taRightJustify, taLeftJustify };
    enum TImageType { igCheck, igCross, igRound };
    enum TMargine { bmNone, bmLowered, bmRaised };

    explicit TEwCustomCheck(QWidget* parent = nullptr);

    bool Checked() const { return m_checked; }
    void SetChecked(bool value);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);

    void SetTransparent(bool value);
    void SetShowFocused(bool value);
    void SetFlat(bool value);
    void SetRound(bool value);
    void SetHot(bool value);
    void SetHotColor(const QColor& value);
    void SetColor(const QColor& value);
    void SetAlignment(TLeft value);
    void SetGlyph(TImageType value);
    void SetStyle(TMargine value);

signals:
    void OnClick();
    void OnMouseEnter();
    void OnMouseExit();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

    bool m_checked = false;
    QString m_caption;
    bool m_transparent = false;
    bool m_showFocused = true;
    bool m_flat = false;
    bool m_round = false;
    bool m_hot = false;
    QColor m_hotColor;
    QColor m_color;
    TLeft m_alignment = taRightJustify;
    TImageType m_glyph = igCheck;
    TMargine m_style = bmNone;
    int m_mouseIn = 0;

private:
    void PaintBitmap(QPainter& p, const QRect& paintRect, const char* name) const;
    void UpdateShortcut();
    bool CanTakeFocus() const;

    bool m_pressed = false;      // a left press began on the box
    bool m_skipRelease = false;  // the release after a double click fires no click
    int m_shortcutId = 0;
};

class TEwCheckBox : public TEwCustomCheck
{
    Q_OBJECT
public:
    using TEwCustomCheck::TEwCustomCheck;
};
