/*
 * Carries out the application's menu commands by opening a window, a web page or a modal dialog.
 * Windows are made by factories held in Windows(), which may be unset, so each is tested before it
 * is called. Without its factory a window command does nothing, whereas the update check falls
 * back to noUpdateService.
 */
#include "app/main.h"
#include "app/maker_site.h"
#include "app/page_setup_text.h"
#include "app/product_name.h"
#include "app/window_registry.h"

#include "common/link_opening.h"
#include "common/message_dialog.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"

#include "framework/gui/modal_driver.h"

namespace {

// What the update check does when no service answers: quiet, nothing; asked
// for, the contact-error alert.
void noUpdateService(bool manual)
{
    if (!manual)
        return;
    Interface_ShowMessageDialog(AlertIcon::Stop, GenericStrings::kError(),
                                tw::Fill(kCheckForUpdates::kErrorContactingServer(), QStringLiteral("Corvane")),
                                GenericStrings::kError() + QStringLiteral(" #0"), kStandardButtons::kOkBtn(),
                                QString(), QString(), false, false, nullptr, true);
}

} // namespace

// The menu command passes true for manual, so with no checker installed the user still gets an
// alert; a call with false ends silently.
void Main::StartUpdateCheck(bool manual)
{
    if (Windows().cVersionChecker)
        Windows().cVersionChecker(kProductCode, Product_Name(), manual);
    else
        noUpdateService(manual);
}

bool Main::_AppleAboutMenu_Action()
{
    if (Windows().Dlg_About_Instance) {
        const tw::Ref<tw::WindowBase> about = Windows().Dlg_About_Instance();
        about->Show();
    }
    return true;
}

bool Main::_AppleCheckForUpdatesMenu_Action()
{
    StartUpdateCheck(true);
    return true;
}

bool Main::_EditPreferences_Action()
{
    if (Windows().Dlg_Prefs_Instance) {
        const tw::Ref<tw::WindowBase> prefs = Windows().Dlg_Prefs_Instance();
        // Shown modal and with no parent window, unlike the about box, which is simply shown.
        ShowDialog(*prefs, nullptr, true);
    }
    return true;
}

bool Main::_HelpAppMenu_Action()
{
    Help_Show();
    return true;
}

bool Main::_HelpHomePageMenu_Action()
{
    Interface_OpenUrl(MakerSite_Url(QStringLiteral("/")));
    return true;
}

bool Main::_HelpSupportMenu_Action()
{
    Interface_OpenUrl(MakerSite_Url(QStringLiteral("/site/support/dashboard.php")));
    return true;
}

bool Main::_FilePageSetup_Action()
{
    // The stored text becomes a layout that the dialog edits in place. Only when the dialog
    // returns true is it turned back into text and the preferences file rewritten; otherwise
    // setting and file stay as they were. The setting changes before the save, so it keeps the new
    // value in memory even if Prefs_Save throws.
    QPageLayout layout = PageSetup_FromText(Prefs_PrinterSettings);
    if (tw::Modal().PageSetup(layout)) {
        Prefs_PrinterSettings = PageSetup_ToText(layout);
        Prefs_Save();
    }
    return false;
}

bool Main::_HelpWhatsNewMenu_Action()
{
    ShowWhatsNew();
    return true;
}

void Main::Help_Show()
{
    Interface_OpenUrl(MakerSite_Url(QStringLiteral("/forum/viewforum.php"), QStringLiteral("f=19")));
}

void Main::ShowWhatsNew()
{
    if (!Windows().Dlg_VersionHistory)
        return;
    // The version is written out here, while Main holds 1, 5 and 3 as separate numbers, so a new
    // release has to change both.
    const tw::Ref<tw::WindowBase> window = Windows().Dlg_VersionHistory(
        kStandardButtons::kWhatsNewBtn(), kProductCode, QString(), QStringLiteral("1.5.3"));
    window->Show();
}
