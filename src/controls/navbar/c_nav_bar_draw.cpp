/*
 * Paints the bar into an off-screen image and hands that over as the backdrop, recording on the
 * way the positions the mouse code tests later. Draw lays the parts out from the left, the widths
 * returned by the heading and back/forward buttons pushing the next part along. The action button
 * is drawn before the tabs because they must know how much room it leaves. DrawNavBar then draws
 * the home section, works out which tabs fit and writes their extents back into the rows, so
 * clicks are judged against the last drawing.
 */
#include "controls/navbar/c_nav_bar.h"

#include "controls/navbar/nav_bar_drawing.h"
#include "framework/gui/graphics.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

using navbar::Look;

void cNavBar::Draw()
{
    QImage picture = GetImage(width(), height(), window());
    // A bar not yet laid out has no pixels; its geometry is still worked out.
    QImage scratch;
    if (picture.isNull())
        scratch = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    QImage& surface = picture.isNull() ? scratch : picture;
    {
        // The block destroys the painter at its end, so painting is finished before fromImage
        // reads the picture.
        QPainter painter(&surface);
        tw::Graphics g(painter, QRect(0, 0, width(), height()), navbar::LabelFont());
        const std::unique_ptr<NavBarTarget> target = MakeTarget(g);
        DrawBackground(*target);
        qint64 x = Status_Start_X;
        Status_NavBar_RightLimit = Status_Start_X;
        if (Status_ShowHeadingButton)
            x = x + DrawButton(*target, x, Status_HeadingButtonLabel) + Status_SpaceBetweenButtons;
        if (Status_ShowBackForwardButtons)
            x = x + DrawNavButtons(*target, x) + Status_SpaceBetweenButtons;
        // Must run before DrawNavBar, which subtracts Status_NavBar_RightLimit from the width.
        // Without an action button the limit stays at Status_Start_X, a right margin equal to the
        // left one.
        if (Status_ShowActionButton)
            Status_NavBar_RightLimit = DrawActionButton(*target, -1) + Status_SpaceBetweenButtons + Status_Start_X;
        if (Status_ShowNavigationBar)
            DrawNavBar(*target, x);
    }
    SetBackdrop(picture.isNull() ? tw::Picture() : tw::Picture(QPixmap::fromImage(picture)));
}

// Leaves the surface untouched. Draw calls it first, so a background would lie beneath the buttons
// and tabs.
void cNavBar::DrawBackground(NavBarTarget&) {}

void cNavBar::DrawNavBar(NavBarTarget& g, qint64 X)
{
    Status_NavBar_Start = X;
    const bool enabled = Status_NavigationBarEnabled && Status_Active;
    const qint64 top = Status_Start_Y;

    Look home = Look::Disabled;
    // Without tabs a held home button looks pressed even on a disabled bar; with tabs the disabled
    // look wins.
    if (Tab.isEmpty())
        home = Status_HomeButtonClicked ? Look::Pressed : enabled ? Look::Enabled : Look::Disabled;
    else
        home = !enabled ? Look::Disabled : Status_HomeButtonClicked ? Look::Pressed : Look::Enabled;
    navbar::DrawPiece(g, navbar::PieceName(QStringLiteral("navbar_left"), home), X, top);
    // With X = 5 this fills columns 10 to 31, so the right cap or the first tab can start at X +
    // 27 = 32 without a gap.
    navbar::FillMiddle(g, navbar::PieceName(QStringLiteral("navbar_background"), home), X + 5, X + 26, top);
    navbar::DrawIcon(g, navbar::IconName(QStringLiteral("navbar_home_icon"), home), X + 10, top);
    if (Tab.isEmpty())
        navbar::DrawPiece(g, navbar::PieceName(QStringLiteral("navbar_right"), home), X + 27, top);
    const qint64 rw = navbar::PieceWidth(QStringLiteral("navbar_right_enabled"));
    // Event_MouseDown takes a press up to this x as the home button and anything beyond as the
    // tabs, so it is set even when there are no tabs.
    Status_Separator_Home = X + 27 + rw;
    if (Tab.isEmpty())
        return;

    // Which tabs fit: all from `first` to the last, with room for a "..." tab.
    const qint64 last = Count();
    const qint64 available = width() - Status_Separator_Home - Status_NavBar_RightLimit;
    qint64 needed = labelWidth(QStringLiteral("...")) + rw + 20;
    qint64 first = last;
    // Walks back from the newest tab; Count() serves as the last row's index. If "..." and the cap
    // need 35, three tabs need 60, 70 and 80, and 170 is available, the sums are 115, 185 and 245,
    // so first is 2. When nothing fits, first stays at last and the last tab is drawn anyway.
    for (qint64 i = last; i >= 0; --i) {
        needed = needed + labelWidth(Tab[i][0]) + 20;
        if (needed < available)
            first = i;
    }

    const qreal baseline =
        top + navbar::PieceHeight(QStringLiteral("navbar_right_enabled")) / 2.0 + navbar::LabelAscent() / 3.0;
    Status_FirstTabCondensed = false;
    qint64 S = X + 23;
    // Starts one row early: that row becomes the "..." tab. When all tabs fit, first is 0 and the
    // row -1 is skipped.
    for (qint64 j = first - 1; j <= last; ++j) {
        if (j < 0)
            continue;
        const bool condensed = first > 0 && j == first - 1;
        if (condensed)
            Status_FirstTabCondensed = true;
        const QString label = condensed ? QStringLiteral("...") : Tab[j][0];
        const qint64 W = labelWidth(label) + 20;

        Look look = Look::Enabled;
        if (!enabled)
            look = Look::Disabled;
        else if (Status_BarClicked && isTabPressed(j, Status_BarClickedAt))
            look = Look::Pressed;

        // With S = 28 and W = 60 the fill covers 32 to 92. S then moves on to 89, so the next fill
        // starts at 93, right beside it.
        navbar::FillMiddle(g, navbar::PieceName(QStringLiteral("navbar_background"), look), S + 4, S + 4 + W, top);
        QString separator = QStringLiteral("navbar_separator_disabled");
        if (look == Look::Pressed) {
            separator = QStringLiteral("navbar_separator_pressed_right");
        } else if (look == Look::Enabled) {
            // The first drawn tab begins at X + 27, never right of Status_Separator_Home, so a
            // held home button also changes that tab's separator.
            const bool leftHeld = (Status_BarClicked && isTabPressed(j - 1, Status_BarClickedAt))
                || (Status_HomeButtonClicked && S + 4 <= Status_Separator_Home);
            separator = leftHeld ? QStringLiteral("navbar_separator_pressed_left")
                                 : QStringLiteral("navbar_separator_enabled");
        }
        navbar::DrawPiece(g, separator, S + 4, top);
        if (j == last)
            navbar::DrawPiece(g, navbar::PieceName(QStringLiteral("navbar_right"), look), S + W + 5, top);
        g.DrawLabel(label, QPointF(S + 19, baseline), enabled ? navbar::LabelEnabledColor : navbar::LabelDisabledColor);

        // Neighbouring extents meet without sharing a column: for S = 28 and W = 60 they are 38 to
        // 98, and the next begins at 99.
        const QString left = QString::number(S + 10);
        const QString right = QString::number(S + 10 + W);
        Tab[j][7] = left;
        Tab[j][8] = right;
        // The rows hidden behind "..." answer to its extent, so a click lands
        // only on what the bar shows.
        if (condensed) {
            for (qint64 hidden = 0; hidden < j; ++hidden) {
                Tab[hidden][7] = left;
                Tab[hidden][8] = right;
            }
        }
        S = S + W + 1;
    }
}

void cNavBar::DrawGradient(tw::Graphics& g, qint64 top, qint64 count, const QColor& start, const QColor& end,
    const QColor& cap)
{
    const auto blend = [&](int endChannel, int startChannel, qint64 i) {
        return int(std::trunc(double(endChannel) * i / count + double(startChannel) * (count - i) / count));
    };
    for (qint64 i = 0; i <= count; ++i) {
        g.SetForeColor(QColor(blend(end.red(), start.red(), i), blend(end.green(), start.green(), i),
            blend(end.blue(), start.blue(), i)));
        g.DrawLine(0, int(top + i), g.Width(), int(top + i));
    }
    // Drawn last because it replaces the gradient's first line.
    g.SetForeColor(cap);
    g.DrawLine(0, int(top), g.Width(), int(top));
}
