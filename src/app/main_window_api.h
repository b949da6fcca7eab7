#pragma once

#include "app/window_menu_member.h"

#include "framework/gui/list_box.h"
#include "framework/gui/window_base.h"

#include <QList>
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
    // Shows the local folder saved last; false when it could not.
    virtual bool Local_Directory_Restore() = 0;

    // The window's lists that take the list font of the preferences.
    virtual QList<tw::ListBox*> Lists() const = 0;

    // The window's index in the application object's OpenedDoc.
    qint64 DocumentNumber = 0;
};
