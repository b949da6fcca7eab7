#pragma once

#include "controls/navbar/nav_bar_target.h"

#include <QFont>
#include <QString>

// The drawing rules the bar's parts share.
namespace navbar {

// A part's look, named after the ending of the pieces it draws.
enum class Look { Pressed, Enabled, Disabled };

// A button's look: pressed while held, enabled and active; enabled while
// enabled and active; disabled otherwise.
Look ButtonLook(bool held, bool enabled, bool active);

// "navbar_left" and Pressed give "navbar_left_pressed".
QString PieceName(const QString& stem, Look look);
// Icons have no pressed piece: the pressed look shows the enabled one.
QString IconName(const QString& stem, Look look);

// Sizes of a piece in points; a missing piece throws NilObjectException.
int PieceWidth(const QString& name);
int PieceHeight(const QString& name);

// The piece whole at its own size, top-left corner at (x, y).
void DrawPiece(NavBarTarget& g, const QString& name, qreal x, qreal y);
// A middle section: the piece once at every x from `from` to `to`, both included.
void FillMiddle(NavBarTarget& g, const QString& name, qint64 from, qint64 to, qint64 top);
// An icon's top edge sits half its own height plus 1.5 below the pieces' top.
void DrawIcon(NavBarTarget& g, const QString& name, qint64 x, qint64 top);

// The one font the bar measures and draws its labels in: "System" at size 0,
// read back as the pixel size it resolves to. A size in points would be drawn
// at the off-screen picture's own resolution and no longer match its measure.
int LabelFontSize();
QFont LabelFont();
qreal LabelAscent();

inline const QColor LabelEnabledColor{0x2D, 0x2D, 0x2D};
inline const QColor LabelDisabledColor{0x64, 0x64, 0x64};

} // namespace navbar
