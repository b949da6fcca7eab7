/*
 * Extends QLabel with role-aware text colour, mouse events and its own line layout for multiline
 * text. A single-line label is measured and painted by QLabel; a multiline one goes through
 * shownLines and layOutLines both in heightForWidth and in paintEvent, so the measured height
 * matches what is drawn. The colour set by the caller is kept apart from the palette and worked
 * out again whenever the palette changes.
 */
#include "framework/gui/label.h"

#include "framework/gui/appearance.h"
#include "framework/gui/qt_boundary.h"

#include <QEnterEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace tw {

namespace {

// Shared by QLabel's alignment and the label's own layout, so both ways of painting agree. Default
// counts as left.
Qt::Alignment labelHorizontalOf(Label::TextAlign align)
{
    switch (align) {
    case Label::TextAlign::Center: return Qt::AlignHCenter;
    case Label::TextAlign::Right: return Qt::AlignRight;
    case Label::TextAlign::Default:
    case Label::TextAlign::Left: break;
    }
    return Qt::AlignLeft;
}

} // namespace

Label::Label(const QString& text) : QLabel(text)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void Label::SetAlignment(TextAlign align)
{
    align_ = align;
    setAlignment(labelHorizontalOf(align) | (multiline_ ? Qt::AlignTop : Qt::AlignVCenter));
}

QColor Label::TextColor() const
{
    return palette().color(QPalette::WindowText);
}

void Label::SetTextColor(const QColor& color)
{
    designColor_ = color;
    applyTextColor();
}

void Label::applyTextColor()
{
    // Without a colour of its own the label keeps the palette's.
    if (!designColor_)
        return;
    // A label paints no background: what shows under it is the window's.
    const QColor shown = TextColorOn(*designColor_, palette().color(QPalette::Window));
    // setPalette sends a PaletteChange, which leads back here through changeEvent. The second pass
    // finds the colour already in place and stops; without this test the calls would not end.
    if (palette().color(QPalette::WindowText) == shown)
        return;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, shown);
    setPalette(p);
}

void Label::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyTextColor();
}

void Label::SetMultiline(bool on)
{
    multiline_ = on;
    setWordWrap(on);
    // The vertical part of the alignment depends on multiline_, so it is applied again after that
    // changes: top for several lines, centred for one.
    SetAlignment(align_);
}

void Label::SetBold(bool on)
{
    QFont f = font();
    f.setBold(on);
    setFont(f);
}

void Label::SetUnderline(bool on)
{
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}

void Label::SetPointerShape(Pointer shape)
{
    pointer_ = shape;
    setCursor(shape == Pointer::PointingHand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void Label::mousePressEvent(QMouseEvent* event)
{
    // The handler's answer goes back to press_, which mouseReleaseEvent also uses, so press and
    // release must both pass through it.
    press_.Pressed(this, event, [this](int x, int y) { return Events.MouseDown(this, x, y); });
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    press_.Released(this, event, [this](int x, int y) { Events.MouseUp(this, x, y); });
}

void Label::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    AtQtBoundary(this, [this] { Events.MouseEnter(this); });
}

void Label::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    AtQtBoundary(this, [this] { Events.MouseExit(this); });
}

int Label::heightForWidth(int width) const
{
    if (!multiline_)
        return QLabel::heightForWidth(width);
    // Measured as the label draws its lines: the frame and margins around them.
    const QSize chrome = size() - contentsRect().size();
    QTextLayout layout(shownLines(), font());
    // With 10 pixels of frame and margins, a width of 200 leaves 190 for text. The height is
    // rounded up because paintEvent drops a line that passes the edge by even a fraction: 46.5
    // becomes 47.
    return int(std::ceil(layOutLines(layout, width - chrome.width()))) + chrome.height();
}

QString Label::shownLines() const
{
    // A text layout breaks lines only at the line separator, where the
    // label's text has its line ends.
    QString lines = text();
    // The pair is replaced first so that it makes one break; the other order would leave a stray
    // carriage return on the line.
    return lines.replace(QStringLiteral("\r\n"), QChar(QChar::LineSeparator))
        .replace(u'\n', QChar(QChar::LineSeparator));
}

qreal Label::layOutLines(QTextLayout& layout, int width) const
{
    QTextOption option(labelHorizontalOf(align_));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the height is read, since it decides which text falls on
        // the line.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

void Label::paintEvent(QPaintEvent* event)
{
    if (!multiline_) {
        QLabel::paintEvent(event);
        return;
    }
    // QLabel's own wrapping breaks at blanks only, so a long name would run
    // past the edge; the label lays out and draws its lines itself, each
    // line whole or not at all.
    const QRect area = contentsRect();
    QTextLayout layout(shownLines(), font());
    layOutLines(layout, area.width());
    QPainter painter(this);
    // An enabled label uses the active colour even in an inactive window.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // In an area 40 high, lines of 15 end at 15, 30 and 45, so two are drawn and the third
        // ends the loop.
        if (line.y() + line.height() > area.height())
            break;
        line.draw(&painter, area.topLeft());
    }
}

} // namespace tw
