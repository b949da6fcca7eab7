/*
 * Passes pieces and labels on to the graphics context, setting the colour first because DrawString
 * takes none.
 */
#include "controls/navbar/nav_bar_target.h"

#include "framework/gui/graphics.h"

void NavBarGraphicsTarget::DrawPiece(QStringView, const tw::Picture& piece, QPointF at)
{
    g_.DrawPicture(piece, at);
}

void NavBarGraphicsTarget::DrawLabel(const QString& text, QPointF baseline, const QColor& color)
{
    g_.SetForeColor(color);
    g_.DrawString(text, baseline);
}
