#pragma once

#include <QColor>
#include <QPointF>

class QPainter;

namespace tw {

// A busy wheel: spokes round centre between the two radii, the one at step
// drawn in ink, those behind it fading by up to fade (0..1) of its opacity.
struct SpokeWheel {
    int spokes = 12;
    qreal inner = 0;
    qreal outer = 0;
    qreal penWidth = 1;
    qreal fade = 0.75;
};

void SpokeWheel_Draw(QPainter& painter, const SpokeWheel& wheel, QPointF centre, QColor ink, int step);

} // namespace tw
