// The about window's tools menu: the licence agreement and the factory reset.

#include "updates/dlg_about.h"

#include "updates/dlg_license_agreement.h"

#include "app/main.h"
#include "app/product_name.h"
#include "common/message_dialog.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "startup/resources/resource_accessors.h"

#include "framework/gui/menu_item.h"
#include "framework/gui/modal_driver.h"

#include <QCursor>
#include <QMenu>

namespace {

// The item gets an empty first argument and only its text to tell it by, which is why the menu's
// handler compares texts.
tw::MenuItem* toolsItem(const QString& text, const tw::Ref<tw::Picture>& icon)
{
    auto* item = new tw::MenuItem(QString(), text);
    item->SetIcon(*icon);
    return item;
}

bool confirmFactoryReset()
{
    // Only the result 1 counts as consent; with any other result the settings stay as they are.
    return Interface_ShowMessageDialog(
               AlertIcon::Caution, GenericStrings::kWarning(),
               tw::Fill(kGenericAlerts::kAlert_ResetPreferencesToFactoryDefault(), Product_Name()),
               kGenericAlerts::kAlert_ResetPreferencesToFactoryDefaultComment(), kStandardButtons::kOkBtn(),
               kStandardButtons::kCancelBtn(), QString(), true, false, nullptr, true) == 1;
}

} // namespace

bool Dlg_About::CV_Tools_MouseDown(int, int)
{
    // The menu is built anew for each press and lives on the stack, so the chosen item must be
    // used before this method returns.
    tw::MenuItem base{QString()};
    base.Append(toolsItem(GenericStrings::kLicenseAgreement(), Icon_Menu_License_Show()));
    base.Append(new tw::MenuItem(QString(), QStringLiteral("-")));
    base.Append(toolsItem(kStandardButtons::kRestoreFactorySettingsBtn(), Icon_Menu_License_ResetPrefs()));

    const auto* chosen = qobject_cast<tw::MenuItem*>(tw::Modal().PopUp(*base.menu(), QCursor::pos()));
    // Null when the menu was dismissed without a choice, as qobject_cast passes a null pointer
    // through.
    if (!chosen)
        return false;
    const QString text = chosen->Text();
    // The texts come from the same calls that built the entries, so the match holds in whatever
    // language they return. Two entries with equal texts could not be told apart.
    if (text == GenericStrings::kLicenseAgreement()) {
        auto* license = new Dlg_LicenseAgreement(GenericStrings::kLicenseAgreement(), kProductCode);
        license->Show();
    } else if (text == kStandardButtons::kRestoreFactorySettingsBtn()) {
        if (confirmFactoryReset())
            App().Prefs_RestoreFactorySettings();
    }
    return false;
}
