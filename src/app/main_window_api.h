#pragma once

#include "app/window_menu_member.h"

#include "framework/core/ref.h"
#include "framework/gui/list_box.h"
#include "framework/gui/window_base.h"

#include <QString>

// What the application object needs of a main window; the window itself lives
// in a higher layer and is made through the window registry.
class MainWindowApi : public tw::WindowBase, public WindowMenuMember {
    Q_OBJECT
public:
    WindowKind MenuWindowKind() const final { return WindowKind::Main; }

    // Connects with a location record (name TAB address TAB path ...).
    virtual void FTP_Connect(qint64 connectionType, const QString& location) = 0;
    virtual void Interface_SelectPanel(qint64 page) = 0;
    virtual void Local_Directory_Restore() = 0;

    // The window's four lists; nil where the window has none.
    virtual tw::Ref<tw::ListBox> LB_Servers() const = 0;
    virtual tw::Ref<tw::ListBox> LB_Files() const = 0;
    virtual tw::Ref<tw::ListBox> LB_History() const = 0;
    virtual tw::Ref<tw::ListBox> LB_Files_Local() const = 0;

    // The window's index in the application object's OpenedDoc.
    qint64 DocumentNumber = 0;
};
