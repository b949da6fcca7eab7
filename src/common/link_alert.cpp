/*
 * Shows a one-button alert with the address of a link that was not opened as its explanation.
 */
#include "common/link_alert.h"

#include "common/message_dialog.h"
#include "common/texts/localized_texts.h"

namespace {

constexpr int kLinkAlertIcon = 1;

} // namespace

void Interface_ShowLinkNotOpened(const QUrl& url)
{
    // The empty captions belong to the cancel and alternate buttons, which the two flags keep
    // hidden.
    Interface_ShowMessageDialog(kLinkAlertIcon, GenericStrings::kCaution(), kGenericAlerts::kAlert_LinkNotOpened(),
                                url.toString(), kStandardButtons::kOkBtn(), QString(), QString(), false, false, nullptr,
                                false);
}
