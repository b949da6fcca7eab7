/*
 * Turns a part's state into a piece name and places that piece on the target. Pieces are fetched
 * by name through NavBar_Piece at each call, while the font helpers give measuring and drawing the
 * same pixel size.
 */
#include "controls/navbar/nav_bar_drawing.h"

#include "common/dialog_layout.h"
#include "controls/navbar/nav_bar_pieces.h"

#include <QFontInfo>
#include <QFontMetricsF>

namespace navbar {

Look ButtonLook(bool held, bool enabled, bool active)
{
    if (!enabled || !active)
        return Look::Disabled;
    return held ? Look::Pressed : Look::Enabled;
}

QString PieceName(const QString& stem, Look look)
{
    switch (look) {
    case Look::Pressed:
        return stem + QStringLiteral("_pressed");
    case Look::Enabled:
        return stem + QStringLiteral("_enabled");
    case Look::Disabled:
        break;
    }
    return stem + QStringLiteral("_disabled");
}

QString IconName(const QString& stem, Look look)
{
    // Passing Pressed on would ask for a piece that does not exist.
    return PieceName(stem, look == Look::Pressed ? Look::Enabled : look);
}

int PieceWidth(const QString& name)
{
    return NavBar_Piece(name)->Width();
}

int PieceHeight(const QString& name)
{
    return NavBar_Piece(name)->Height();
}

void DrawPiece(NavBarTarget& g, const QString& name, qreal x, qreal y)
{
    const tw::Ref<tw::Picture> piece = NavBar_Piece(name);
    g.DrawPiece(name, *piece, QPointF(x, y));
}

void FillMiddle(NavBarTarget& g, const QString& name, qint64 from, qint64 to, qint64 top)
{
    // Returning before the fetch means an empty range needs no piece. From 32 to 35 draws it four
    // times.
    if (from > to)
        return;
    const tw::Ref<tw::Picture> piece = NavBar_Piece(name);
    for (qint64 x = from; x <= to; ++x)
        g.DrawPiece(name, *piece, QPointF(x, top));
}

void DrawIcon(NavBarTarget& g, const QString& name, qint64 x, qint64 top)
{
    const tw::Ref<tw::Picture> icon = NavBar_Piece(name);
    // For top 4 and an icon 16 high, the top edge lands at 4 + 8 + 1.5 = 13.5.
    g.DrawPiece(name, *icon, QPointF(x, top + icon->Height() / 2.0 + 1.5));
}

int LabelFontSize()
{
    const QFont system = Interface_FontOf(QStringLiteral("System"), 0, false);
    // QFont::pixelSize is -1 for a font set in points; QFontInfo then supplies the size actually
    // resolved.
    return system.pixelSize() > 0 ? system.pixelSize() : QFontInfo(system).pixelSize();
}

QFont LabelFont()
{
    return Interface_FontOf(QStringLiteral("System"), LabelFontSize(), false);
}

qreal LabelAscent()
{
    return QFontMetricsF(LabelFont()).ascent();
}

} // namespace navbar
