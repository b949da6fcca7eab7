/*
 * Draws a single PNG for judging the art by eye. ContactSheet_Write first renders each manifest
 * image at both scales, then lays out the grid once and paints it twice, on a light section and on
 * a dark one below it. Under each grid, MockBar assembles navigation bars from the same renders.
 * Heights are worked out before painting, so the layout sums and the painting steps must agree.
 */
#include "startup/resources/artc/contact_sheet.h"

#include "startup/resources/artc/art_render.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMap>
#include <QPainter>

#include <array>

namespace {

constexpr int kSheetWidth = 1560;
constexpr int kMargin = 16;
constexpr int kGap = 12;
constexpr int kNameHeight = 14;
constexpr int kBarWidth = 430;
constexpr int kBarHeight = 24;

// Keyed by manifest name. Looking up an unknown name gives null images, which paint nothing, so a
// misspelt piece leaves a gap in the bar instead of an error.
struct Renders {
    // Index 0: 1x, index 1: 2x (its device pixel ratio set to 2).
    QMap<QString, std::array<QImage, 2>> images;
};

struct Background {
    QColor window;
    QColor text;
    QString title;
};

QFont nameFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    return font;
}

// The cells of the image grid, laid out in rows across the sheet.
struct Cell {
    QString name;
    QRect rect;
};

// Positions are relative to the top of the grid, so both sections can share the cells; the grid's
// height comes back through the parameter.
QList<Cell> layOut(const Manifest& manifest, int& height)
{
    const QFontMetrics metrics(nameFont());
    QList<Cell> cells;
    int x = kMargin, y = 0, rowHeight = 0;
    for (const ManifestImage& image : manifest.images) {
        // Room for the 1x and 2x pictures side by side with half a gap between them: an image 16
        // wide needs 48 + 6 = 54, or more if its name is longer.
        const int pictures = image.size.width() * 3 + kGap / 2;
        const int w = std::max(pictures, metrics.horizontalAdvance(image.name));
        const int h = image.size.height() * 2 + kNameHeight + 4;
        if (x + w > kSheetWidth - kMargin) {
            x = kMargin;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        cells.append({image.name, QRect(x, y, w, h)});
        x += w + kGap * 2;
        rowHeight = std::max(rowHeight, h);
    }
    height = y + rowHeight;
    return cells;
}

// The pieces put together the way the navigation bar does, in points.
struct BarLook {
    QString title;
    bool active = true;
    bool backPressed = false, forwardPressed = false, homePressed = false, actionPressed = false;
    // Index into the path tabs, -1 for none.
    int pressedTab = -1;
};

// Works in points. The caller has already scaled the painter, and the scale kept here only picks
// which render to draw; the 2x render's device pixel ratio makes it cover the same area as the 1x
// one.
class MockBar {
public:
    MockBar(const Renders& renders, QPainter& painter, int scale) : renders_(renders), p_(painter), scale_(scale) {}

    void Draw(const BarLook& look)
    {
        const QString navState = look.active ? u"enabled"_qs : u"disabled"_qs;
        int x = 5;
        // Back and forward.
        const QString back = look.backPressed && look.active ? u"pressed"_qs : navState;
        put(u"navbtn_border_left_"_qs + back, x);
        fill(u"navbtn_background_"_qs + back, x + 5, x + 24);
        // Back and forward share one separator, which has its own picture for a press on its left
        // side.
        put(back == u"pressed" ? u"navbtn_separator_pressed_left"_qs : u"navbtn_separator_"_qs + back, x + 25);
        icon(u"navbtn_back_"_qs + navState, x + 7);
        const QString forward = look.forwardPressed ? u"pressed"_qs : navState;
        // Painted over the separator drawn for back, as the press is now on its right side.
        if (forward == u"pressed")
            put(u"navbtn_separator_pressed_right"_qs, x + 25);
        fill(u"navbtn_background_"_qs + forward, x + 26, x + 45);
        put(u"navbtn_border_right_"_qs + forward, x + 46);
        icon(u"navbtn_forward_"_qs + navState, x + 32);
        x += 51 + 6;

        // Home tab and two path tabs.
        const QString home = !look.active ? u"disabled"_qs : look.homePressed ? u"pressed"_qs : u"enabled"_qs;
        put(u"navbar_left_"_qs + home, x);
        fill(u"navbar_background_"_qs + home, x + 5, x + 26);
        icon(u"navbar_home_icon_"_qs + navState, x + 10);
        const QStringList tabs{u"public_html"_qs, u"images"_qs};
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        p_.setFont(font);
        const QFontMetricsF metrics(font);
        int s = x + 23;
        for (int j = 0; j < tabs.size(); ++j) {
            // The text width plus 20 is the tab's width. The fill ends at s + 4 + w, and s then
            // advances by w + 1, so the next separator, or the right border after the last tab,
            // falls on the very next column. With s = 85 and w = 60 the fill covers 89 to 149 and
            // the next piece starts at 150.
            const int w = int(metrics.horizontalAdvance(tabs[j])) + 20;
            const QString tab = !look.active ? u"disabled"_qs : look.pressedTab == j ? u"pressed"_qs : u"enabled"_qs;
            fill(u"navbar_background_"_qs + tab, s + 4, s + 4 + w);
            // The first tab's left neighbour is the home button, not another tab.
            const bool leftHeld = j == 0 ? look.homePressed : look.pressedTab == j - 1;
            if (tab == u"pressed")
                put(u"navbar_separator_pressed_right"_qs, s + 4);
            else if (tab == u"enabled" && leftHeld)
                put(u"navbar_separator_pressed_left"_qs, s + 4);
            else
                put(u"navbar_separator_"_qs + tab, s + 4);
            if (j == tabs.size() - 1)
                put(u"navbar_right_"_qs + tab, s + w + 5);
            p_.setPen(look.active ? QColor(0x2d, 0x2d, 0x2d) : QColor(0x64, 0x64, 0x64));
            p_.drawText(QPointF(s + 19, kBarHeight / 2.0 + metrics.ascent() / 3), tabs[j]);
            s += w + 1;
        }

        // The action button against the right end.
        const int a = kBarWidth - 28 - 5 - 1;
        const QString action = look.actionPressed && look.active ? u"pressed"_qs : navState;
        put(u"navbar_left_"_qs + action, a);
        fill(u"navbar_background_"_qs + action, a + 5, a + 5 + 13 + 4);
        // A pressed button keeps the enabled icon; only its background and borders change.
        icon(u"navbar_action_icon_"_qs + (action == u"pressed" ? u"enabled"_qs : action), a + 9);
        put(u"navbar_right_"_qs + action, a + 5 + 13 + 5);
    }

private:
    void put(const QString& name, int x, qreal y = 0) { p_.drawImage(QPointF(x, y), renders_.images[name][scale_ - 1]); }
    // Repeats a piece at every point from the first to the last position, both included.
    void fill(const QString& name, int from, int to)
    {
        for (int x = from; x <= to; ++x)
            put(name, x);
    }
    void icon(const QString& name, int x)
    {
        // Taken from the 1x image because its height in pixels equals its height in points; the 2x
        // image would give double.
        const qreal h = renders_.images[name][0].height();
        put(name, x, h / 2 + 1.5);
    }

    const Renders& renders_;
    QPainter& p_;
    int scale_;
};

// Values follow the field order of BarLook, so a field added in the middle there shifts the
// meaning of these.
const BarLook kLooks[] = {
    {u"enabled"_qs},
    {u"back, first tab and action pressed"_qs, true, true, false, false, true, 0},
    {u"forward and home pressed"_qs, true, false, true, true, false, -1},
    {u"inactive"_qs, false},
};

// Four looks of 48 + 12 + 14 = 74 make 296. This must match the steps by which paintSection moves
// down for each look, or the last bars would run out of the section.
int barsHeight()
{
    return int(std::size(kLooks)) * (kBarHeight * 2 + kGap + kNameHeight);
}

void paintSection(QPainter& p, const Renders& renders, const QList<Cell>& cells, const Background& bg, int top,
                  int height)
{
    p.fillRect(QRect(0, top, kSheetWidth, height), bg.window);
    p.setPen(bg.text);
    QFont title = nameFont();
    title.setPixelSize(14);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QPoint(kMargin, top + kMargin + 12), bg.title);
    const int gridTop = top + kMargin + 24;
    p.setFont(nameFont());
    int gridBottom = gridTop;
    for (const Cell& cell : cells) {
        const QRect r = cell.rect.translated(0, gridTop);
        const auto& images = renders.images[cell.name];
        const QImage& one = images[0];
        // Lowered by half its height to sit centred beside the 2x picture: 16 high, it fills 8 to
        // 24 of 32.
        p.drawImage(QPoint(r.left(), r.top() + one.height() / 2), one);
        // The copy gets a ratio of 1 so that it shows pixel for pixel at double size; the stored
        // render keeps its ratio of 2 for the bars.
        QImage two = images[1];
        two.setDevicePixelRatio(1);
        p.drawImage(QPoint(r.left() + one.width() + kGap / 2, r.top()), two);
        p.setPen(bg.text);
        p.drawText(QPoint(r.left(), r.bottom() - 2), cell.name);
        gridBottom = std::max(gridBottom, r.bottom());
    }
    int y = gridBottom + kGap * 2;
    for (const BarLook& look : kLooks) {
        p.setPen(bg.text);
        p.setFont(nameFont());
        p.drawText(QPoint(kMargin, y + 10), look.title);
        y += kNameHeight;
        for (int scale = 1; scale <= 2; ++scale) {
            QImage bar(QSize(kBarWidth, kBarHeight) * scale, QImage::Format_ARGB32_Premultiplied);
            bar.fill(Qt::transparent);
            {
                QPainter bp(&bar);
                bp.setRenderHint(QPainter::TextAntialiasing);
                bp.scale(scale, scale);
                MockBar(renders, bp, scale).Draw(look);
            }
            // Both scales share a line, the 2x bar starting at 16 + 430 + 24 = 470.
            p.drawImage(QPoint(scale == 1 ? kMargin : kMargin + kBarWidth + kGap * 2, y), bar);
        }
        y += kBarHeight * 2 + kGap;
    }
}

} // namespace

// Any drawing that fails to render stops the run before the sheet is written.
QString ContactSheet_Write(const Manifest& manifest, const QString& artDir, const QString& path)
{
    Renders renders;
    for (const ManifestImage& image : manifest.images) {
        std::array<QImage, 2> both;
        for (int scale = 1; scale <= 2; ++scale) {
            RenderResult r = Art_Render(artDir, image.source, image.size, scale, image.effect);
            if (r.image.isNull())
                return r.error;
            r.image.setDevicePixelRatio(scale);
            both[size_t(scale - 1)] = r.image;
        }
        renders.images.insert(image.name, both);
    }
    int gridHeight = 0;
    const QList<Cell> cells = layOut(manifest, gridHeight);
    // Adds up the title, the grid, the gap and the bars in the order paintSection places them,
    // with a margin at each end.
    const int sectionHeight = kMargin + 24 + gridHeight + kGap * 2 + barsHeight() + kMargin;
    const Background light{QColor(0xf6, 0xf6, 0xf6), QColor(0x20, 0x20, 0x20), u"On #f6f6f6"_qs};
    const Background dark{QColor(0x2b, 0x2b, 0x2b), QColor(0xe6, 0xe6, 0xe6), u"On #2b2b2b"_qs};

    QImage sheet(kSheetWidth, sectionHeight * 2, QImage::Format_RGB32);
    {
        // The block finishes the painter before the sheet is saved.
        QPainter p(&sheet);
        p.setRenderHint(QPainter::TextAntialiasing);
        paintSection(p, renders, cells, light, 0, sectionHeight);
        paintSection(p, renders, cells, dark, sectionHeight, sectionHeight);
    }
    if (!sheet.save(path, "PNG"))
        return QStringLiteral("%1: cannot write the contact sheet").arg(path);
    return {};
}
