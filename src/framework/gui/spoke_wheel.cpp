/*
 * Draws every spoke as the same upright line, turned about the centre and paler the further it
 * trails step.
 */
#include "framework/gui/spoke_wheel.h"

#include <QPainter>

namespace tw {

void SpokeWheel_Draw(QPainter& painter, const SpokeWheel& wheel, QPointF centre, QColor ink, int step)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(centre);
    const qreal opacity = ink.alphaF();
    for (int i = 0; i < wheel.spokes; ++i) {
        // With 12 spokes and step 0, spoke 11 is 1 behind and spoke 1 is 11 behind, which at fade
        // 0.75 leaves 0.25 of the opacity.
        const int behind = (step - i + wheel.spokes) % wheel.spokes;
        ink.setAlphaF(opacity * (1.0 - wheel.fade * behind / (wheel.spokes - 1)));
        painter.setPen(QPen(ink, wheel.penWidth, Qt::SolidLine, Qt::RoundCap));
        painter.save();
        painter.rotate(360.0 * i / wheel.spokes);
        painter.drawLine(QPointF(0, -wheel.inner), QPointF(0, -wheel.outer));
        painter.restore();
    }
    painter.restore();
}

} // namespace tw
