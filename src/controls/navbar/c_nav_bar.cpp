/*
 * Holds the path bar's construction, its queries and the making of its images. Hit testing works
 * on the extents that the last drawing left as text in each tab's row, so its answers are only as
 * fresh as that drawing. Text widths and image sizes are the measures the drawing code builds on.
 */
#include "controls/navbar/c_nav_bar.h"

#include "common/dialog_layout.h"
#include "controls/navbar/nav_bar_drawing.h"
#include "framework/gui/graphics.h"

#include <QPainter>

#include <cmath>

namespace {

qint64 cellNumber(const QString& cell)
{
    // An empty cell (a row never drawn) reads as 0, like any text that is no number.
    return cell.toLongLong();
}

qreal scaleOf(const QWidget* window)
{
    return window ? window->devicePixelRatioF() : 1.0;
}

} // namespace

cNavBar::cNavBar(QWidget* parent) : tw::Canvas(parent)
{
    // The default draws through the given Graphics; replacing this function sends the drawing to
    // another NavBarTarget.
    MakeTarget = [](tw::Graphics& g) -> std::unique_ptr<NavBarTarget> {
        return std::make_unique<NavBarGraphicsTarget>(g);
    };
}

bool cNavBar::IsEventImplemented(const QString& name) const
{
    // Built at each call, so it reflects the handlers bound now. An event missing from this list
    // would be reported as not implemented.
    const std::pair<const char*, bool> bound[] = {
        {"Change", Events.Change.IsBound()},
        {"Action", Events.Action.IsBound()},
        {"Open", Events.Open.IsBound()},
        {"Back", Events.Back.IsBound()},
        {"Forward", Events.Forward.IsBound()},
        {"Home", Events.Home.IsBound()},
        {"HeadingButton", Events.HeadingButton.IsBound()},
        {"ActionMenu", Events.ActionMenu.IsBound()},
        {"HomeMenu", Events.HomeMenu.IsBound()},
    };
    for (const auto& [eventName, isBound] : bound) {
        if (name == QLatin1String(eventName))
            return isBound;
    }
    return false;
}

qint64 cNavBar::GetTextWidthinPixels(const QString& text, const QString& fontName, qint64 fontSize) const
{
    return Interface_GetStringWidth(text, fontName, int(fontSize), false);
}

qint64 cNavBar::labelWidth(const QString& text) const
{
    // DrawButton sizes and centres its label by this width, so it must be measured in the font the
    // label is drawn in.
    return GetTextWidthinPixels(text, QStringLiteral("System"), navbar::LabelFontSize());
}

bool cNavBar::isTabPressed(qint64 index, qint64 x) const
{
    // Count() is the last index, not the number of tabs, so an index equal to it is still valid.
    if (index < 0 || index > Count())
        return false;
    const TabRow& row = Tab[index];
    // Both ends belong to the tab. A row never drawn reads as 0 to 0 and so matches x = 0.
    return cellNumber(row[7]) <= x && x <= cellNumber(row[8]);
}

qint64 cNavBar::TabPressed(qint64 x) const
{
    // Searches from the last tab back, so where two extents share an x the later tab wins. With no
    // tabs Count() is -1 and the loop does not run.
    for (qint64 r = Count(); r >= 0; --r) {
        if (isTabPressed(r, x))
            return r;
    }
    return -1;
}

QImage cNavBar::GetImage(qint64 width, qint64 height, const QWidget* window)
{
    const qreal s = scaleOf(window);
    // Fractions of a pixel are cut off: 101 x 23 points at scale 1.5 give 151 x 34 pixels.
    QImage image(int(std::trunc(s * width)), int(std::trunc(s * height)), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before anything is drawn over it.
    image.fill(Qt::transparent);
    // QImage keeps its resolution in dots per metre: scale 1.5 gives 108 dpi, and 108 / 0.0254
    // rounds to 4252.
    const qreal dpi = std::trunc(72.0 * s);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterY(dotsPerMeter);
    image.setDotsPerMeterX(dotsPerMeter);
    // A painter on the image then works in points.
    image.setDevicePixelRatio(s);
    return image;
}

QImage cNavBar::GetImage(const tw::Picture& picture, const QWidget* window)
{
    QImage image = GetImage(picture.Width(), picture.Height(), window);
    QPainter painter(&image);
    picture.Draw(painter, QPointF(0, 0));
    return image;
}

void cNavBar::InitIcons() {}

void cNavBar::Event_Paint(tw::Graphics&) {}
