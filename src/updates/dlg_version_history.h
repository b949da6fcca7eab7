#pragma once

#include "updates/web_page_window.h"

// The maker's version-history page of a product between two versions.
// Every caller makes its own window and shows it.
class Dlg_VersionHistory final : public WebPageWindow {
    Q_OBJECT
public:
    Dlg_VersionHistory(const QString& title, const QString& sku, const QString& fromVersion,
                       const QString& toVersion);

    QString mSKU;
    QString mFromVersion;
    QString mToVersion;

    // Loads the page again at every activation.
    void Event_Activated() override;
};
