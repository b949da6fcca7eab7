// The review form and its seventeen controls as designed.

#include "support/review/dlg_review.h"

#include "support/forms/support_white_field.h"

#include "common/dialog_layout.h"
#include "common/texts/localized_texts.h"

#include "framework/gui/anchor_layout.h"


namespace {

// The text fields start at x 101 and are 299 wide, so they end at 400 and leave a margin of 20 at
// the right.
constexpr int kReviewWidth = 420;
// The last control, CK_Anonymous, ends at 363 + 20 = 383, which leaves 8 below it.
constexpr int kReviewHeight = 391;
constexpr unsigned kReviewLocks = tw::LockLeft | tw::LockTop;
const QColor kRatingText(0x71, 0x79, 0x80);

// Shared set-up for Canvas1 and the five stars. The canvas is transparent, so the window shows
// through wherever the drawn picture does not cover it, and it refuses the focus, so pressing a
// star does not take the keyboard away from a text field.
void pictureCanvas(tw::Canvas* c, const QRect& design)
{
    tw::Place(c, design, kReviewLocks);
    c->SetTransparent(true);
    c->SetAcceptFocus(false);
}

// Shared set-up for the two rating labels. Both are placed at x 244 with a width of 156, so
// right-aligned text ends at 400, in line with the right edge of the text fields.
void ratingLabel(tw::Label* c, const QRect& design, const QFont& font)
{
    c->SetTextColor(kRatingText);
    tw::Place(c, design, kReviewLocks);
    c->setFont(font);
    c->SetAlignment(tw::Label::TextAlign::Right);
    c->SetMultiline(false);
    c->setAttribute(Qt::WA_TranslucentBackground);
    // Shown once a summary is written into it, never the design's made-up rating.
    c->setVisible(false);
}

} // namespace

// Sets up the window itself; the controls are made in _CreateControls0.
void Dlg_Review::Layout()
{
    SetTitle(GenericStrings::kWriteReview());
    SetWidth(kReviewWidth);
    SetHeight(kReviewHeight);
    // These limits are far wider than the form. What keeps the size at 420 by 391 is
    // SetResizable(false) below.
    SetMinimumContentSize(64, 64);
    SetMaximumContentSize(32000, 32000);
    SetResizable(false);
    // Without a close box the form is left through its buttons, whose handlers go through
    // storeAndClose and so keep the typed title and review.
    SetHasCloseBox(false);
    SetHasMinimizeBox(false);
    SetHasMaximizeBox(false);
    SetFullScreen(false);
}

// Registers each control under the name by which the rest of the class looks it up, so a changed
// name must be changed in the lookups too. The blocks only limit the scope of c. The tab order
// comes last because it asks for controls that must already be registered.
void Dlg_Review::_CreateControls0()
{
    {
        auto* c = RegisterControl(QStringLiteral("Canvas1"), new tw::Canvas);
        pictureCanvas(c, {20, 18, 60, 60});
        c->Events.Paint.Bind(this, &Dlg_Review::Canvas1_Paint);
    }
    // The event handlers of a star carry no star number, so each star has its own three methods,
    // held here as member pointers.
    struct StarHandlers {
        void (Dlg_Review::*paint)(tw::Graphics&);
        void (Dlg_Review::*enter)();
        bool (Dlg_Review::*down)(int, int);
    };
    // Row i serves the star named CV_Star_(i + 1). A row out of place would make one star paint or
    // choose the rating of another.
    const StarHandlers stars[] = {
        {&Dlg_Review::CV_Star_1_Paint, &Dlg_Review::CV_Star_1_MouseEnter, &Dlg_Review::CV_Star_1_MouseDown},
        {&Dlg_Review::CV_Star_2_Paint, &Dlg_Review::CV_Star_2_MouseEnter, &Dlg_Review::CV_Star_2_MouseDown},
        {&Dlg_Review::CV_Star_3_Paint, &Dlg_Review::CV_Star_3_MouseEnter, &Dlg_Review::CV_Star_3_MouseDown},
        {&Dlg_Review::CV_Star_4_Paint, &Dlg_Review::CV_Star_4_MouseEnter, &Dlg_Review::CV_Star_4_MouseDown},
        {&Dlg_Review::CV_Star_5_Paint, &Dlg_Review::CV_Star_5_MouseEnter, &Dlg_Review::CV_Star_5_MouseDown},
    };
    // With i from 0 to 4 the names run from CV_Star_1 to CV_Star_5, the ones star() builds again
    // for its lookup. The left edges are 101, 128, 155, 182 and 209: each star is 23 wide with a
    // gap of 4, and the last ends at 232, clear of the rating labels at 244.
    for (int i = 0; i < 5; ++i) {
        auto* c = RegisterControl(QStringLiteral("CV_Star_%1").arg(i + 1), new tw::Canvas);
        pictureCanvas(c, {101 + 27 * i, 21, 23, 23});
        c->Events.Paint.Bind(this, stars[i].paint);
        c->Events.MouseEnter.Bind(this, stars[i].enter);
        c->Events.MouseDown.Bind(this, stars[i].down);
    }
    {
        auto* c = RegisterControl(QStringLiteral("ED_Title"), new tw::TextField);
        // The same white look is given to every text control of the form.
        Support_MakeWhiteField(*c);
        tw::Place(c, {101, 58, 299, 22}, kReviewLocks);
        // Not a translated text.
        c->SetHint(QStringLiteral("Title"));
    }
    {
        // The one text control here that reports its changes. Title, name and address are simply
        // read when ReviewFields gathers the post.
        auto* c = RegisterControl(QStringLiteral("ED_Review"), new tw::TextArea);
        Support_MakeWhiteField(*c);
        tw::Place(c, {101, 87, 299, 162}, kReviewLocks);
        // A bar that is always there keeps the wrap width constant. One that came and went would
        // rewrap the text as it grew past the visible height.
        c->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        c->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        c->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Tab goes on to the next control instead of putting a tab character into the review.
        c->SetTabMovesFocus(true);
        c->Events.TextChanged.Bind(this, &Dlg_Review::ED_Review_TextChanged);
    }
    {
        auto* c = RegisterControl(QStringLiteral("PB_Cancel"), new tw::PushButton);
        c->SetCaption(kStandardButtons::kNotYetBtn());
        tw::Place(c, {155, 339, 119, 20}, kReviewLocks);
        c->Cancel = true;
        c->Events.Pressed.Bind(this, &Dlg_Review::PB_Cancel_Pressed);
    }
    {
        auto* c = RegisterControl(QStringLiteral("PB_Submit"), new tw::PushButton);
        c->SetCaption(kStandardButtons::kSubmitReviewBtn());
        tw::Place(c, {281, 339, 119, 20}, kReviewLocks);
        c->Default = true;
        // Starts disabled, as no star is chosen yet. starPress calls EnableSubmitButton, which
        // settles the state from then on.
        c->setEnabled(false);
        c->Events.Pressed.Bind(this, &Dlg_Review::PB_Submit_Pressed);
    }
    {
        // Its value is read in ReviewFields, where it decides whether name and address are sent.
        auto* c = RegisterControl(QStringLiteral("CK_Anonymous"), new tw::CheckBox);
        c->SetCaption(GenericStrings::kAnonymousScoring());
        tw::Place(c, {10, 363, 390, 20}, kReviewLocks);
        c->setFont(Interface_FontOf(QStringLiteral("SmallSystem"), 0, false));
        c->Events.Action.Bind(this, &Dlg_Review::CK_Anonymous_ValueChanged);
    }
    {
        auto* c = RegisterControl(QStringLiteral("ED_Name"), new tw::TextField);
        Support_MakeWhiteField(*c);
        c->SetHint(GenericStrings::kYourName());
        tw::Place(c, {101, 276, 299, 22}, kReviewLocks);
    }
    {
        auto* c = RegisterControl(QStringLiteral("ED_Email"), new tw::TextField);
        Support_MakeWhiteField(*c);
        c->SetHint(GenericStrings::kEmailAddress());
        tw::Place(c, {101, 305, 299, 22}, kReviewLocks);
    }
    {
        // Stands 4 below the review area, which ends at 87 + 162 = 249. Lock value 0 ties it to no
        // edge, unlike the other placed controls.
        auto* c = RegisterControl(QStringLiteral("GL_CharCount"), new kits::GraffitiHTMLLabel);
        tw::Place(c, {101, 253, 32, 32}, 0);
    }
    {
        // Not a visible control, so it gets no place and no tab stop. It is registered like the
        // others and hands what it receives to GetRatingData_ContentReceived.
        auto* c = RegisterControl(QStringLiteral("GetRatingData"), new WindowHttpMember(this));
        c->SetWindow(this);
        c->Events.ContentReceived.Bind(this, &Dlg_Review::GetRatingData_ContentReceived);
    }
    {
        // The text given here is only the design's sample; ratingLabel hides the label straight
        // away.
        auto* c = RegisterControl(QStringLiteral("ST_Rating"), new tw::Label(QStringLiteral("5.0 \u2605\u2605\u2605\u2605\u2605")));
        ratingLabel(c, {244, 18, 156, 20}, Interface_FontOf(QStringLiteral("System"), 0, true));
    }
    {
        auto* c = RegisterControl(QStringLiteral("ST_RatingCount"), new tw::Label(QStringLiteral("1 rating")));
        ratingLabel(c, {244, 36, 156, 16}, Interface_FontOf(QStringLiteral("SmallSystem"), 0, false));
    }
    // Name and address come after the buttons and the check box in this order, although they stand
    // above them on the form. The canvases and labels are left out.
    SetTabOrder({ED_Title().get(), ED_Review().get(), PB_Cancel().get(), PB_Submit().get(), CK_Anonymous().get(),
                 ED_Name().get(), ED_Email().get()});
}
