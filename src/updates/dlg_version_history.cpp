/*
 * Stores the product code and both version texts at construction and builds the page's address
 * from them at activation, so a change to these fields shows at the next activation.
 */
#include "updates/dlg_version_history.h"

#include "updates/web_page_addresses.h"

Dlg_VersionHistory::Dlg_VersionHistory(const QString& title, const QString& sku, const QString& fromVersion,
                                       const QString& toVersion)
{
    BelongsToOwner = true;
    Super_Constructor();
    SetTitle(title);
    mSKU = sku;
    mFromVersion = fromVersion;
    mToVersion = toVersion;
}

void Dlg_VersionHistory::Event_Activated()
{
    HTML_Viewer()->LoadURL(VersionHistory_Url(mSKU, mFromVersion, mToVersion).toString(QUrl::FullyEncoded));
}
