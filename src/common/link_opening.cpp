#include "common/link_opening.h"

#include "common/message_dialog.h"
#include "common/texts/localized_texts.h"

#include "framework/gui/launcher.h"

void Interface_OpenUrl(const QUrl& url)
{
    tw::Launch().OpenUrlOrTell(url, [url] {
        Interface_ShowMessageDialog(AlertIcon::Caution, GenericStrings::kCaution(),
                                    kGenericAlerts::kAlert_LinkNotOpened(), url.toString(), kStandardButtons::kOkBtn(),
                                    QString(), QString(), false, false, nullptr, false);
    });
}
