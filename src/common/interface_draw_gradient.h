#pragma once

#include "framework/core/ref.h"
#include "framework/gui/graphics.h"

#include <QtGlobal>

// Paints the vertical gradient of a window background: height + 1 lines from the
// start colour at top to the end colour at top + height, then the line colour over
// the top line. Colours are 24-bit RGB. A nil context throws NilObjectException.
void Interface_DrawGradient(tw::Ref<tw::Graphics> g, int top, int height, quint32 startColor, quint32 endColor,
                            quint32 lineColor);
