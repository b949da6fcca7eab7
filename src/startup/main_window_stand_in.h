#pragma once

#include "app/main_window_api.h"

// The main window until the real one exists: the designed frame, the shared
// menu bar and the duties a main window has towards the application object
// when it opens, activates and closes. It has no lists and connects nowhere.
class MainWindowStandIn final : public MainWindowApi {
    Q_OBJECT
public:
    MainWindowStandIn();

    void FTP_Connect(qint64, const QString&) override {}
    void Interface_SelectPanel(qint64) override {}
    bool Local_Directory_Restore() override { return false; }
    QList<tw::ListBox*> Lists() const override { return {}; }

protected:
    void Layout() override;
    void AddMenuHandlers() override;
    void Event_Opening() override;
    void Event_Activated() override;
    void Event_Deactivated() override;
    void Event_Closing() override;

private:
    void checkEntry(bool checked) const;
};
