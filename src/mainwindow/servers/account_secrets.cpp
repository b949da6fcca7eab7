/*
 * Gives the server list its access to the secret store and keeps writes to those that change
 * something. Accounts_StorePassword goes through Accounts_Secrets, which sets the failure handler
 * before handing out the store.
 */
#include "mainwindow/servers/account_secrets.h"

#include "common/message_dialog.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "mainwindow/servers/accounts_fields.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// Posted: the failure may come from a save inside an engine handler.
void accountsCautionStoreUnavailable(const QString& error)
{
    // The text is captured by copy, since the reference may no longer be valid when the timer
    // fires.
    QTimer::singleShot(0, qApp, [error] {
        Interface_ShowMessageDialog(AlertIcon::Caution, GenericStrings::kWarning(),
                                    tw::Fill(kAlerts::kAlert_SecretStoreUnavailable(), error), QString(),
                                    kStandardButtons::kOkBtn(), QString(), QString(), false, false, nullptr, false);
    });
}

} // namespace

tw::SecretStore& Accounts_Secrets()
{
    tw::SecretStore::SetUnavailableHandler(&accountsCautionStoreUnavailable);
    return tw::Secrets();
}

void Accounts_StorePassword(const QString& id, const QString& typed)
{
    tw::SecretStore& secrets = Accounts_Secrets();
    const QString password = Accounts_StripLineEnds(typed);
    const std::optional<QString> known = secrets.Known(id);
    if (!password.isEmpty()) {
        // An unknown entry is an empty optional, which differs from any password, so it is written
        // too.
        if (known != password)
            secrets.Write(id, password);
    } else if (known && !known->isEmpty()) {
        secrets.Remove(id);
    }
}
