/*
 * Hands web addresses to the launcher and words the alert for what the system did not open.
 */
#include "common/link_opening.h"

#include "common/message_dialog.h"
#include "common/texts/localized_texts.h"

#include "framework/gui/launcher.h"

void Interface_OpenUrl(const QUrl& url)
{
    // The callback captures url by value, so it does not need the caller's object to be alive when
    // it runs.
    tw::Launch().OpenUrlOrTell(url, [url] { Interface_TellNotOpened(kGenericAlerts::kAlert_LinkNotOpened(), url.toString()); });
}

void Interface_TellNotOpened(const QString& text, const QString& what, tw::WindowBase* parent)
{
    Interface_ShowMessageDialog(AlertIcon::Caution, GenericStrings::kCaution(), text, what, kStandardButtons::kOkBtn(),
                                QString(), QString(), false, false, parent, false);
}
