/*
 * Sizes each button before placing it, and cancel before submit, whose position is counted back
 * from cancel's new left edge.
 */
#include "support/forms/support_button_row.h"

#include "common/dialog_layout.h"

#include "framework/gui/push_button.h"
#include "framework/gui/window_base.h"

#include <algorithm>

namespace {

constexpr int kButtonPadding = 20;
constexpr int kButtonMinimumWidth = 100;
constexpr int kRightMargin = 20;
constexpr int kButtonGap = 8;

int captionWidth(const tw::PushButton& button)
{
    // A caption 95 wide gives 115, one 60 wide gives 100.
    return std::max(Interface_GetStringWidth(button.Caption(), QStringLiteral("System"), 0, false) + kButtonPadding,
                    kButtonMinimumWidth);
}

} // namespace

void Support_FitButtonRow(const tw::WindowBase& form, tw::PushButton& cancel, tw::PushButton& submit)
{
    cancel.resize(captionWidth(cancel), cancel.height());
    // In a form 500 wide, a cancel 115 wide lands at 365 and a submit 100 wide at 257.
    cancel.move(form.Width() - cancel.width() - kRightMargin, cancel.y());
    submit.resize(captionWidth(submit), submit.height());
    submit.move(cancel.x() - submit.width() - kButtonGap, submit.y());
}
