#pragma once

namespace tw {
class Graphics;
class ListBox;
}

// The row background most lists share: the selection blue on a selected row,
// else light grey on even rows and white on odd ones. Fills the whole cell and
// answers true, so the list paints no background of its own.
bool Interface_PaintRowBackground(tw::ListBox* list, tw::Graphics& g, int row);
