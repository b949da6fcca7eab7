/*
 * Shows a status line and a bar that the caller drives through one of two UpdateStatus forms: one
 * counts steps, the other sets a percentage. The bar starts with a maximum of 0, drawn empty, and
 * no code here raises it. Cancel only records and announces the wish; the window stays open until
 * it is closed from outside.
 */
#include "dialogs/dlg_progress.h"

#include "common/dialog_layout.h"
#include "common/texts/localized_texts.h"
#include "dialogs/dialog_instance.h"
#include "framework/gui/anchor_layout.h"

namespace {

// The controls keep their place when the window changes size: no edges locked.
constexpr unsigned kProgressNoLocks = 0;

} // namespace

Dlg_Progress::Dlg_Progress()
{
    BelongsToOwner = true;
    Super_Constructor();
    Show();
}

void Dlg_Progress::Layout()
{
    SetTitle(GenericStrings::kProgress());
    resize(400, 64);
    SetResizable(false);
    SetHasCloseBox(false);
    SetHasMaximizeBox(false);
}

void Dlg_Progress::CreateControls0()
{
    auto* bar = RegisterControl(QStringLiteral("ProgressBar1"), new tw::ProgressBar);
    tw::Place(bar, {16, 14, 364, 18}, kProgressNoLocks);
    bar->SetZeroMaximumShows(tw::ProgressBar::ZeroMaximum::Empty);
    bar->SetValue(0);
    bar->SetMaximum(0);

    auto* status = RegisterControl(QStringLiteral("ST_Status"), new tw::Label(QStringLiteral(" ")));
    tw::Place(status, {16, 39, 364, 16}, kProgressNoLocks);
    status->setFont(Interface_FontOf(QStringLiteral("SmallSystem"), 0, false));
    status->SetTextColor(QColor(0x4C, 0x4C, 0x4C));

    auto* cancel = RegisterControl(QStringLiteral("PB_Cancel"), new tw::PushButton(kStandardButtons::kCancelBtn()));
    // The window is 400 wide, so at 422 the button lies beyond its right edge until
    // ShowCancelButton(true) moves it in.
    tw::Place(cancel, {422, 13, 90, 20}, kProgressNoLocks);
    cancel->setFont(Interface_FontOf(QStringLiteral("System"), 0, false));
    cancel->Cancel = true;
    cancel->Events.Pressed.Bind(this, &Dlg_Progress::PB_Cancel_Pressed);

    SetTabOrder({bar, status, cancel});
}

void Dlg_Progress::PB_Cancel_Pressed(tw::PushButton*)
{
    // Raised before the signal, so a directly connected slot that reads the flag already finds it
    // true. Nothing here lowers it again.
    isCancelled = true;
    Q_EMIT Cancelled();
}

void Dlg_Progress::UpdateStatus(const QString& text)
{
    ST_Status()->SetText(text);
    const tw::Ref<tw::ProgressBar> bar = ProgressBar1();
    bar->SetValue(bar->Value() + 1);
    update();
}

void Dlg_Progress::UpdateStatus(const QString& text, qint64 total, qint64 done)
{
    ST_Status()->SetText(text);
    // The test also keeps the division from a zero total. Dividing as double keeps the fraction: 1
    // of 8 gives 12.5, where whole numbers would give 0. The value suits a bar whose maximum is
    // 100.
    if (total > 0)
        ProgressBar1()->SetValue(double(done) / double(total) * 100.0);
    update();
}

void Dlg_Progress::ShowCancelButton(bool show)
{
    const tw::Ref<tw::PushButton> cancel = PB_Cancel();
    const tw::Ref<tw::ProgressBar> bar = ProgressBar1();
    if (show) {
        cancel->setVisible(true);
        // The button moves first because the bar's width is taken from its new place: in a window
        // 400 wide it lands at 290, and the bar at 16 becomes 260 wide, leaving a gap of 14.
        cancel->move(Width() - cancel->width() - 20, bar->y() - 1);
        bar->resize(cancel->x() - bar->x() - 14, bar->height());
        bar->update();
    } else {
        cancel->setVisible(false);
        bar->resize(Width() - 20, bar->height());
    }
}

Dlg_Progress& Dlg_Progress_Instance()
{
    return Dialog_OpenOrNew<Dlg_Progress>();
}
