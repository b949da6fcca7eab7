#pragma once

#include "kits/graffiti/graffiti_html_label.h"
#include "support/web/support_form_body.h"
#include "support/web/window_http_member.h"

#include "framework/core/ref.h"
#include "framework/gui/canvas.h"
#include "framework/gui/check_box.h"
#include "framework/gui/label.h"
#include "framework/gui/push_button.h"
#include "framework/gui/text_area.h"
#include "framework/gui/text_field.h"
#include "framework/gui/window_base.h"

namespace tw {
class Graphics;
}

// The rate-and-review form: one to five stars, a title, a review, a name and
// an e-mail address or "Anonymous Scoring", posted to the support service;
// the average rating and the number of ratings in its top right corner. A
// small fixed dialog without title-bar buttons, left through its two buttons,
// which keep the title and text for the next form. There is at most one.
class Dlg_Review final : public tw::WindowBase {
    Q_OBJECT
public:
    Dlg_Review();

    // The chosen rating, 0 until a star is pressed, then 1 to 5.
    qint64 Status_FinalRating = 0;
    // The star the pointer entered last while none was chosen.
    qint64 Status_PreSelected_Rating = 0;

#define X(name, type) \
    tw::Ref<type> name() const { return Control<type>(u"" #name); }
#include "support/review/dlg_review_controls.inc"
#undef X

    void Canvas1_Paint(tw::Graphics& g);
    void CV_Star_1_Paint(tw::Graphics& g);
    void CV_Star_1_MouseEnter();
    bool CV_Star_1_MouseDown(int x, int y);
    void CV_Star_2_Paint(tw::Graphics& g);
    void CV_Star_2_MouseEnter();
    bool CV_Star_2_MouseDown(int x, int y);
    void CV_Star_3_Paint(tw::Graphics& g);
    void CV_Star_3_MouseEnter();
    bool CV_Star_3_MouseDown(int x, int y);
    void CV_Star_4_Paint(tw::Graphics& g);
    void CV_Star_4_MouseEnter();
    bool CV_Star_4_MouseDown(int x, int y);
    void CV_Star_5_Paint(tw::Graphics& g);
    void CV_Star_5_MouseEnter();
    bool CV_Star_5_MouseDown(int x, int y);
    void ED_Review_TextChanged(tw::TextArea* sender);
    void PB_Cancel_Pressed(tw::PushButton* sender);
    void PB_Submit_Pressed(tw::PushButton* sender);
    void CK_Anonymous_ValueChanged(tw::CheckBox* sender);
    void GetRatingData_ContentReceived(WindowHttpMember* sender, const QString& url, int status, const QString& body);
    void Event_Opening() override;
    bool Event_CancelClosing(bool appQuitting) override;

    // A new multipart boundary for a post.
    QString GetBoundary();
    void EnableSubmitButton();


protected:
    void Layout() override;
    void CreateControls() override { _CreateControls0(); }

private:
    void _CreateControls0();
    // The nine fields of the review post, read from the controls now.
    SupportFields ReviewFields() const;
    tw::Ref<tw::Canvas> star(qint64 n) const;
    void starPaint(qint64 n, tw::Graphics& g);
    void starEnter(qint64 n);
    bool starPress(qint64 n);
    void repaintStars();
    void storeAndClose();
    // "Unable to post review.", with a beep.
    void unableToPostAlert();

    bool posting_ = false;
};

// The open review form, or a new one, built and opened but not shown.
Dlg_Review& Dlg_Review_Instance();
