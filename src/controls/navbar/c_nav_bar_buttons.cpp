/*
 * Draws the bar's heading, back and forward, and action buttons from image pieces: a left end, a
 * repeated middle and a right end, with an icon or label on top. Each method first turns the
 * pressed, enabled and active flags into a look, which selects the pieces. It then records the
 * button's horizontal extent in the Status fields and returns its width. The extents therefore
 * describe the last drawing, and must be set again whenever a button moves.
 */
#include "controls/navbar/c_nav_bar.h"

#include "controls/navbar/nav_bar_drawing.h"

#include <cmath>

using navbar::Look;

qint64 cNavBar::DrawButton(NavBarTarget& g, qint64 x, const QString& label)
{
    const bool labelForm = !label.isEmpty();
    const qint64 labelW = labelForm ? labelWidth(label) : 0;
    const qint64 margin = labelForm ? 20 : 4;
    const Look look = navbar::ButtonLook(Status_HeadingButtonClicked, Status_HeadingEnabled, Status_Active);
    const qint64 top = Status_Start_Y;

    const QString left = navbar::PieceName(QStringLiteral("navbar_left"), look);
    const QString middle = navbar::PieceName(QStringLiteral("navbar_background"), look);
    const QString right = navbar::PieceName(QStringLiteral("navbar_right"), look);
    navbar::DrawPiece(g, left, x, top);
    const qint64 lw = navbar::PieceWidth(left);
    const qint64 rw = navbar::PieceWidth(right);
    qint64 W = 0;
    if (labelForm) {
        qint64 count = 0;
        // The middle piece is repeated at each step of 1. With a label 50 wide and end pieces 4
        // wide, i runs from 4 to 70, which is 67 steps. Adding rw makes count 71, the offset of
        // the right piece, and W becomes 4 + 71 + 4 - 1 = 78.
        for (qint64 i = lw; i <= lw + labelW + margin - rw; ++i) {
            navbar::DrawPiece(g, middle, x + i, top);
            ++count;
        }
        count += rw;
        navbar::DrawPiece(g, right, x + count, top);
        W = navbar::PieceWidth(QStringLiteral("navbar_left_enabled")) + count
            + navbar::PieceWidth(QStringLiteral("navbar_right_enabled")) - 1;
    } else {
        // Without a label the button shows an icon, set 4 after the left piece. The right piece
        // starts one past the end of the fill, at lw + iw + 5. W is summed from the enabled
        // pieces, so it stays the same in every look.
        const QString icon = navbar::IconName(QStringLiteral("navbar_favorites_icon"), look);
        const qint64 iw = navbar::PieceWidth(icon);
        navbar::FillMiddle(g, middle, x + lw, x + lw + iw + 4, top);
        navbar::DrawIcon(g, icon, x + lw + 4, top);
        navbar::DrawPiece(g, right, x + lw + iw + 4 + 1, top);
        W = navbar::PieceWidth(QStringLiteral("navbar_right_enabled"))
            + navbar::PieceWidth(QStringLiteral("navbar_favorites_icon_enabled"))
            + navbar::PieceWidth(QStringLiteral("navbar_left_enabled")) + 4 + 1;
    }
    // The label is drawn after the pieces, which would otherwise cover it.
    if (labelForm) {
        // Half of x, as the bar has always placed it: left of the exact centre.
        const qint64 textX = qint64(std::trunc(x / 2.0 + W / 2.0 - labelW / 2.0));
        // Half the piece's height plus a third of the ascent puts the text near the vertical
        // middle: top 0, height 22 and ascent 12 give a baseline of 15.
        const qreal baseline =
            top + navbar::PieceHeight(QStringLiteral("navbar_left_enabled")) / 2.0 + navbar::LabelAscent() / 3.0;
        // The colour follows the heading's own enabled flag alone, not whether the bar is active.
        g.DrawLabel(label, QPointF(textX, baseline),
            Status_HeadingEnabled ? navbar::LabelEnabledColor : navbar::LabelDisabledColor);
    }
    Status_Heading_Start = x;
    Status_Heading_Stop = x + W;
    return W;
}

qint64 cNavBar::DrawNavButtons(NavBarTarget& g, qint64 x)
{
    const qint64 top = Status_Start_Y;

    Look back = Look::Disabled;
    // Pressed needs all three flags. Otherwise the look follows only whether the bar is active, so
    // a disabled back button in an active bar has the enabled background, and its icon alone shows
    // the difference.
    if (Status_BackButtonClicked && Status_BackButtonEnabled && Status_Active)
        back = Look::Pressed;
    else if (Status_Active)
        back = Look::Enabled;
    navbar::DrawPiece(g, navbar::PieceName(QStringLiteral("navbtn_border_left"), back), x, top);
    // The offsets are fixed: left border at 0, back half from 5 to 24, separator at 25, forward
    // half from 26 to 45, right border at 46. A piece of another width would need them all
    // checked.
    navbar::FillMiddle(g, navbar::PieceName(QStringLiteral("navbtn_background"), back), x + 5, x + 24, top);
    navbar::DrawPiece(g,
        back == Look::Pressed ? QStringLiteral("navbtn_separator_pressed_left")
                              : navbar::PieceName(QStringLiteral("navbtn_separator"), back),
        x + 25, top);
    const bool backIconEnabled = back == Look::Pressed || (back == Look::Enabled && Status_BackButtonEnabled);
    navbar::DrawIcon(g, backIconEnabled ? QStringLiteral("navbtn_back_enabled") : QStringLiteral("navbtn_back_disabled"),
        x + 7, top);

    // The forward half's pressed look does not ask whether the bar is active.
    Look forward = Look::Disabled;
    if (Status_ForwardButtonClicked && Status_ForwardButtonEnabled)
        forward = Look::Pressed;
    else if (Status_Active)
        forward = Look::Enabled;
    // Goes over the separator the back half has already drawn at the same place, so it must come
    // after it.
    if (forward == Look::Pressed)
        navbar::DrawPiece(g, QStringLiteral("navbtn_separator_pressed_right"), x + 25, top);
    navbar::FillMiddle(g, navbar::PieceName(QStringLiteral("navbtn_background"), forward), x + 26, x + 45, top);
    navbar::DrawPiece(g, navbar::PieceName(QStringLiteral("navbtn_border_right"), forward), x + 46, top);
    // The enabled icon needs the button itself enabled: the pressed look already implies that,
    // while the enabled look has to ask.
    const bool forwardIconEnabled =
        forward == Look::Pressed || (forward == Look::Enabled && Status_ForwardButtonEnabled);
    navbar::DrawIcon(g,
        forwardIconEnabled ? QStringLiteral("navbtn_forward_enabled") : QStringLiteral("navbtn_forward_disabled"),
        x + 32, top);

    const qint64 separatorW = navbar::PieceWidth(QStringLiteral("navbtn_separator_enabled"));
    const qint64 rightW = navbar::PieceWidth(QStringLiteral("navbtn_border_right_enabled"));
    Status_NavButtons_Start = x;
    // The point that divides the back half from the forward half. The division drops the
    // remainder, so a separator 1 wide gives x + 24.
    Status_NavButtons_Mid = x + 24 + separatorW / 2;
    Status_NavButtons_Stop = x + 46 + rightW;
    // With a left border 5 wide and a separator 1 wide this is 46 + rightW, the same as
    // Status_NavButtons_Stop - x.
    return navbar::PieceWidth(QStringLiteral("navbtn_border_left_enabled")) + 20 + separatorW + 20 + rightW;
}

qint64 cNavBar::DrawActionButton(NavBarTarget& g, qint64 x)
{
    // Taken from the enabled pieces, so the width, and with it the right-aligned position, does
    // not shift when the look changes.
    const qint64 W = navbar::PieceWidth(QStringLiteral("navbar_left_enabled"))
        + navbar::PieceWidth(QStringLiteral("navbar_action_icon_enabled")) + 4
        + navbar::PieceWidth(QStringLiteral("navbar_right_enabled")) + 1;
    // An x of -1 asks for the right edge, with the bar's start offset kept free there as well. For
    // a bar 600 wide, W = 30 and an offset of 5, S is 600 - 30 - 5 - 1 = 564.
    const qint64 S = x == -1 ? width() - W - Status_Start_X - 1 : x;
    Status_Action_Start = S;
    Status_Action_Stop = S + W;

    const Look look = navbar::ButtonLook(Status_ActionButtonClicked, Status_ActionButtonEnabled, Status_Active);
    const qint64 top = Status_Start_Y;
    const QString left = navbar::PieceName(QStringLiteral("navbar_left"), look);
    const QString icon = navbar::IconName(QStringLiteral("navbar_action_icon"), look);
    const qint64 L = navbar::PieceWidth(left);
    const qint64 I = navbar::PieceWidth(icon);
    navbar::DrawPiece(g, left, S, top);
    // With L = 4 and I = 16 the fill goes from S + 4 to S + 24, the icon stands at S + 8 and the
    // right piece at S + 25.
    navbar::FillMiddle(g, navbar::PieceName(QStringLiteral("navbar_background"), look), S + L, S + L + I + 4, top);
    navbar::DrawIcon(g, icon, S + L + 4, top);
    navbar::DrawPiece(g, navbar::PieceName(QStringLiteral("navbar_right"), look), S + L + I + 5, top);
    // A caller that passed -1 finds the position chosen in Status_Action_Start; the return value
    // is only the width.
    return W;
}
