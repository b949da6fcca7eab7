/*
 * Keeps the product code at construction and turns it into the agreement's address when the window
 * is activated.
 */
#include "updates/dlg_license_agreement.h"

#include "updates/web_page_addresses.h"

Dlg_LicenseAgreement::Dlg_LicenseAgreement(const QString& title, const QString& sku)
{
    BelongsToOwner = true;
    Super_Constructor();
    SetTitle(title);
    mSKU = sku;
}

void Dlg_LicenseAgreement::Event_Activated()
{
    HTML_Viewer()->LoadURL(LicenseAgreement_Url(mSKU).toString(QUrl::FullyEncoded));
}
