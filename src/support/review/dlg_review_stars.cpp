// The review form's five stars: highlighted while the pointer moves over
// them, chosen by a press.

#include "support/review/dlg_review.h"

#include "startup/resources/resource_accessors.h"

#include "framework/gui/graphics.h"

// n must be 1 to 5, since only those names are registered by _CreateControls0.
tw::Ref<tw::Canvas> Dlg_Review::star(qint64 n) const
{
    return Control<tw::Canvas>(QStringLiteral("CV_Star_%1").arg(n));
}

// A chosen rating wins over the highlight. With a final rating of 3, stars 1 to 3 are on and 4 and
// 5 off, whatever was highlighted before. With none chosen (0) and the pointer last on star 2,
// stars 1 and 2 are blue and the rest off. The picture is stretched to the canvas.
void Dlg_Review::starPaint(qint64 n, tw::Graphics& g)
{
    tw::Ref<tw::Picture> picture;
    if (Status_FinalRating >= n)
        picture = Icon_Star_Rating_on();
    else if (Status_PreSelected_Rating >= n && Status_FinalRating == 0)
        picture = Icon_Star_Rating_blue();
    else
        picture = Icon_Star_Rating_off();
    g.DrawPicture(*picture, 0, 0, g.Width(), g.Height());
}

// Follows the pointer only until a star has been pressed. The highlight stays at the star last
// entered, as nothing here resets it when the pointer leaves.
void Dlg_Review::starEnter(qint64 n)
{
    if (Status_FinalRating != 0)
        return;
    Status_PreSelected_Rating = n;
    repaintStars();
}

// A later press replaces the earlier choice, but no press leads back to 0. The rating is set first
// because the repaint reads it.
bool Dlg_Review::starPress(qint64 n)
{
    Status_FinalRating = n;
    EnableSubmitButton();
    repaintStars();
    return false;
}

// One change can alter several stars: going from 2 to 5 changes three of them. So all five are
// asked to repaint.
void Dlg_Review::repaintStars()
{
    for (qint64 n = 1; n <= 5; ++n)
        star(n)->update();
}

// These handlers only add the star's number; their addresses fill the table in _CreateControls0.
void Dlg_Review::CV_Star_1_Paint(tw::Graphics& g) { starPaint(1, g); }
void Dlg_Review::CV_Star_1_MouseEnter() { starEnter(1); }
bool Dlg_Review::CV_Star_1_MouseDown(int, int) { return starPress(1); }
void Dlg_Review::CV_Star_2_Paint(tw::Graphics& g) { starPaint(2, g); }
void Dlg_Review::CV_Star_2_MouseEnter() { starEnter(2); }
bool Dlg_Review::CV_Star_2_MouseDown(int, int) { return starPress(2); }
void Dlg_Review::CV_Star_3_Paint(tw::Graphics& g) { starPaint(3, g); }
void Dlg_Review::CV_Star_3_MouseEnter() { starEnter(3); }
bool Dlg_Review::CV_Star_3_MouseDown(int, int) { return starPress(3); }
void Dlg_Review::CV_Star_4_Paint(tw::Graphics& g) { starPaint(4, g); }
void Dlg_Review::CV_Star_4_MouseEnter() { starEnter(4); }
bool Dlg_Review::CV_Star_4_MouseDown(int, int) { return starPress(4); }
void Dlg_Review::CV_Star_5_Paint(tw::Graphics& g) { starPaint(5, g); }
void Dlg_Review::CV_Star_5_MouseEnter() { starEnter(5); }
bool Dlg_Review::CV_Star_5_MouseDown(int, int) { return starPress(5); }
