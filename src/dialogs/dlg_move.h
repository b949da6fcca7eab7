#pragma once

#include "dialogs/prompt_window.h"

#include "framework/gui/combo_box.h"
#include "framework/gui/label.h"

#include <QStringList>

// Asks for the remote folder to move the selected items into. Its input in
// App().Transfer_Str_Data is the location record server name TAB address TAB
// current path; it offers the current path for editing, the folders recently
// visited on a server of the same address, and the current path's parent.
class Dlg_Move final : public PromptWindow {
    Q_OBJECT
public:
    Dlg_Move();

    // The parent of the current path, fixed when the window opens.
    QString ParentPath;

    tw::Ref<tw::ComboBox> CB_Destination() const { return Control<tw::ComboBox>(u"CB_Destination"); }
    tw::Ref<tw::Label> StaticText1() const { return Control<tw::Label>(u"StaticText1"); }
    tw::Ref<tw::PushButton> PB_Parent() const { return Control<tw::PushButton>(u"PB_Parent"); }

    void StaticText1_Opening(tw::Label* sender);
    void PB_Ok_Pressed(tw::PushButton* sender);
    void PB_Parent_Pressed(tw::PushButton* sender);

protected:
    void Layout() override;
    void CreateControls() override { CreateControls0(); }
    void CreateControls0();
    void Event_Opening() override;
};

Dlg_Move& Dlg_Move_Instance();

// The destinations offered for a server address: the distinct paths of the
// recent locations of that address (letter case ignored), trimmed, without the
// current path, sorted ascending without regard to case.
QStringList Move_RecentDestinations(const QString& address, const QString& currentPath);
