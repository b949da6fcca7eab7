#include "common/link_alert.h"

#include "common/message_dialog.h"
#include "common/texts/localized_texts.h"

namespace {

constexpr int kCautionIcon = 1;

} // namespace

void Interface_ShowLinkNotOpened(const QUrl& url)
{
    Interface_ShowMessageDialog(kCautionIcon, GenericStrings::kCaution(), kGenericAlerts::kAlert_LinkNotOpened(),
                                url.toString(), kStandardButtons::kOkBtn(), QString(), QString(), false, false, nullptr,
                                false);
}
