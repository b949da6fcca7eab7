/*
 * Paints a vertical gradient line by line, mixing each colour channel by the line's distance from
 * both ends.
 */
#include "common/interface_draw_gradient.h"

namespace {

int component(quint32 rgb, int shift)
{
    return int((rgb >> shift) & 0xffu);
}

quint32 blend(quint32 start, quint32 end, double startShare, double endShare)
{
    quint32 rgb = 0;
    for (int shift : {16, 8, 0}) {
        // The cast cuts the fraction off: 0x00 to 0xFF at half shares gives 127.5, kept as 127.
        const auto value = quint32(component(start, shift) * startShare + component(end, shift) * endShare);
        rgb |= (value & 0xffu) << shift;
    }
    return rgb;
}

} // namespace

void Interface_DrawGradient(tw::Ref<tw::Graphics> g, int top, int height, quint32 startColor, quint32 endColor,
                            quint32 lineColor)
{
    tw::Graphics& graphics = *g;
    // Height 0 has no shares to blend with: only the top line is drawn.
    for (int i = 0; height > 0 && i <= height; ++i) {
        const double endShare = double(i) / height;
        // With height 4, line i = 1 takes 0.75 of the start colour and 0.25 of the end colour.
        const double startShare = double(height - i) / height;
        graphics.SetForeColor(blend(startColor, endColor, startShare, endShare));
        graphics.DrawLine(0, top + i, graphics.Width(), top + i);
    }
    // Drawn last, since the loop's line for i = 0 would otherwise cover it.
    graphics.SetForeColor(lineColor);
    graphics.DrawLine(0, top, graphics.Width(), top);
}
