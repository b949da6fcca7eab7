/*
 * Decides at launch whether to look for updates, at most once per calendar date.
 * Prefs_CheckForUpdatesAtLaunch steers it: 0 does nothing, 1 checks without asking, and another
 * value, such as the default -1, asks the user.
 */
#include "app/main.h"
#include "app/product_name.h"

#include "common/dates.h"
#include "common/message_dialog.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"

#include "framework/core/clock.h"
#include "framework/core/guarded.h"

namespace {

// The dialog's result is cast straight to this type, so the numbers must stay those the dialog
// returns for its buttons.
enum class LaunchAnswer { Deactivate = 0, Activate = 1, CheckNow = 2 };

} // namespace

void Main::Prefs_CheckForUpdates()
{
    tw::Guarded(u"[Main] Prefs_CheckForUpdates (method)", [&] {
        const qint64 today = Dates_ToNumber(tw::Clock_Now());
        if (today == Prefs_LastUpdateCheckDate || Prefs_CheckForUpdatesAtLaunch == 0)
            return;
        // The date is set before the question, so asking also uses up the day.
        Prefs_LastUpdateCheckDate = today;
        if (Prefs_CheckForUpdatesAtLaunch == 1) {
            StartUpdateCheck(false);
            return;
        }
        const QString product = Product_Name();
        const auto answer = LaunchAnswer(Interface_ShowMessageDialog(
            AlertIcon::Question, kCheckForUpdates::kSoftwareUpdate(),
            tw::Fill(kCheckForUpdates::kCheckforUpdatesatLaunchMessage(), product),
            tw::Fill(kCheckForUpdates::kCheckforUpdatesatLaunchComment(), product), kStandardButtons::kActivateBtn(),
            kStandardButtons::kDeactivateBtn(), kCheckForUpdates::kCheckNowBtn(), true, true, nullptr, false));
        switch (answer) {
        case LaunchAnswer::Activate:
            Prefs_CheckForUpdatesAtLaunch = 1;
            break;
        // The setting keeps its value, so after a single check the question returns on another
        // day.
        case LaunchAnswer::CheckNow:
            break;
        case LaunchAnswer::Deactivate:
        // A result outside the three answers is treated as a refusal.
        default:
            Prefs_CheckForUpdatesAtLaunch = 0;
            break;
        }
        // Saved at once: the next main window's reload of the file would
        // otherwise undo the answer and the date.
        Prefs_Save();
        if (answer == LaunchAnswer::Activate)
            StartUpdateCheck(false);
        else if (answer == LaunchAnswer::CheckNow)
            StartUpdateCheck(true);
    });
}
