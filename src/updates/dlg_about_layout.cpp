// The about window and its eight controls as designed.

#include "updates/dlg_about.h"

#include "app/product_name.h"
#include "common/dialog_layout.h"
#include "common/texts/localized_texts.h"
#include "startup/resources/resource_accessors.h"

#include "framework/gui/anchor_layout.h"

namespace {

// The rectangles in _CreateControls0 are written for this 420 by 233 window. A label 420 wide
// centres its text on the window, and the 64 wide canvas at x 178 leaves 178 on either side, so a
// new width means new rectangles too.
constexpr int kAboutWidth = 420;
constexpr int kAboutHeight = 233;
constexpr unsigned kAboutLocks = tw::LockLeft | tw::LockTop;
const QColor kAboutVersionColor(0x2D, 0x53, 0x82);
const QColor kAboutNameColor(0x4F, 0x4F, 0x4F);

tw::Label* aboutLabel(tw::Label* c, const QRect& design, const QFont& font, const QColor& color)
{
    tw::Place(c, design, kAboutLocks);
    c->setFont(font);
    c->SetTextColor(color);
    c->SetAlignment(tw::Label::TextAlign::Center);
    return c;
}

// Transparent, so the window shows around what the paint handlers draw, and out of the focus
// order, since these canvases are worked by mouse or not at all.
void aboutCanvas(tw::Canvas* c, const QRect& design)
{
    tw::Place(c, design, kAboutLocks);
    c->SetTransparent(true);
    c->SetAcceptFocus(false);
}

} // namespace

void Dlg_About::Layout()
{
    SetWidth(kAboutWidth);
    SetHeight(kAboutHeight);
    SetResizable(false);
    SetHasCloseBox(true);
    SetHasMinimizeBox(true);
    SetHasMaximizeBox(false);
    SetFullScreen(false);
}

void Dlg_About::_CreateControls0()
{
    {
        // The dash is a starting text; the handler bound to Opening gets the label itself as
        // sender.
        auto* c = RegisterControl(QStringLiteral("ST_Version"), new tw::Label(QStringLiteral("-")));
        aboutLabel(c, {0, 106, 420, 20}, Interface_FontOf(QStringLiteral("System"), 10, false), kAboutVersionColor);
        c->Events.Opening.Bind(this, &Dlg_About::ST_Version_Opening);
    }
    {
        auto* c = RegisterControl(QStringLiteral("StaticText1"), new tw::Label(Version::kAppCopyright()));
        aboutLabel(c, {8, 171, 405, 20}, Interface_FontOf(QStringLiteral("SmallSystem"), 0, false),
                   kAboutVersionColor);
        // The design height of 20 holds one line; wrapping is what gives fitNotice a greater
        // height to measure.
        c->SetMultiline(true);
        c->Events.Opening.Bind(this, &Dlg_About::StaticText1_Opening);
    }
    {
        auto* c = RegisterControl(QStringLiteral("StaticText7"), new tw::Label(Product_Name()));
        aboutLabel(c, {0, 81, 420, 25}, Interface_FontOf(QStringLiteral("System"), 18, true), kAboutNameColor);
    }
    {
        auto* c = RegisterControl(QStringLiteral("Canvas1"), new tw::Canvas);
        aboutCanvas(c, {178, 16, 64, 64});
        c->Events.Paint.Bind(this, &Dlg_About::Canvas1_Paint);
    }
    {
        auto* c = RegisterControl(QStringLiteral("CV_Tools"), new tw::Canvas);
        aboutCanvas(c, {386, 11, 26, 18});
        c->SetBackdrop(*Btn_small_others());
        c->Events.MouseDown.Bind(this, &Dlg_About::CV_Tools_MouseDown);
    }
    {
        auto* c = RegisterControl(QStringLiteral("Canvas4"), new tw::Canvas);
        aboutCanvas(c, {165, 147, 90, 20});
        c->Events.Paint.Bind(this, &Dlg_About::Canvas4_Paint);
    }
    {
        auto* c = RegisterControl(QStringLiteral("Separator1"), new tw::Separator);
        tw::Place(c, {8, 191, 405, 4}, kAboutLocks);
    }
    {
        auto* c = RegisterControl(QStringLiteral("Separator2"), new tw::Separator);
        tw::Place(c, {8, 135, 405, 4}, kAboutLocks);
    }
}

void Dlg_About::fitNotice()
{
    tw::Label& notice = *StaticText1();
    // The height needed at the label's present width, less the height it has. If the text needs 48
    // at width 405, grown is 28: the label goes from 20 to 48, the line from y 191 to 219 and the
    // window from 233 to 261.
    const int grown = notice.heightForWidth(notice.width()) - notice.height();
    // A notice that fits keeps the design, and nothing ever shrinks. A second call with the same
    // text finds the label tall enough and stops here, so the growth is not added twice.
    if (grown <= 0)
        return;
    notice.resize(notice.width(), notice.height() + grown);
    tw::Separator& line = *Separator1();
    // By design the line starts at 191, just where the notice ends (171 + 20); moving it by the
    // same amount keeps the two touching.
    line.move(line.x(), line.y() + grown);
    SetHeight(Height() + grown);
}
