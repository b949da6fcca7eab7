#pragma once

#include "updates/web_page_window.h"

// The program's licence agreement, a page of the maker's site. It only
// shows the page: nothing is accepted, returned or stored.
class Dlg_LicenseAgreement final : public WebPageWindow {
    Q_OBJECT
public:
    Dlg_LicenseAgreement(const QString& title, const QString& sku);

    QString mSKU;

    // Loads the page again at every activation.
    void Event_Activated() override;
};
