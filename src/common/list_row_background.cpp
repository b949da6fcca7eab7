/*
 * Fills a list cell with one colour, picked by selection first and then by row parity.
 */
#include "common/list_row_background.h"

#include "framework/gui/graphics.h"
#include "framework/gui/list_box.h"

bool Interface_PaintRowBackground(tw::ListBox* list, tw::Graphics& g, int row)
{
    constexpr quint32 kSelectedRow = 0x2E8AF7;
    constexpr quint32 kEvenRow = 0xF5F5F5;
    constexpr quint32 kOddRow = 0xFFFFFF;
    if (list->Selected(row))
        g.SetForeColor(kSelectedRow);
    else
        g.SetForeColor(row % 2 == 0 ? kEvenRow : kOddRow);
    // Paints over the whole cell, so a cell's text has to be drawn after this call.
    g.FillRect(0, 0, g.Width(), g.Height());
    return true;
}
