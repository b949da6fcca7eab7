#pragma once

#include <QString>
#include <QStringList>

class FTP_CommandSocket;
class QObject;

// What the main window's rename and folder-size handlers need of an
// information window (Dlg_Info implements it).
class InfoWindowApi {
public:
    // How the size label looks.
    enum class SizeLook {
        Result,  // the size text, black, not underlined
        Link,    // "Calculate", the link colour, underlined
        Failure, // "Error", red, not underlined
    };

    virtual ~InfoWindowApi() = default;
    // Sets the Name of the item the window describes; nothing else.
    virtual void Update_SelectedItemName(const QString& name) = 0;
    // Gives ST_Size a look; text is used by the result look only.
    virtual void ShowSize(SizeLook look, const QString& text) = 0;
    // Hides ProgressWheel_Size.
    virtual void HideSizeWheel() = 0;
    // The server refused changes of the named entries on the connection: a
    // window describing one of them shows the permissions, owner and group
    // as listed again, which the server kept, not what was typed.
    virtual void ShowListedValuesAfterRefusal(const FTP_CommandSocket* connection, const QStringList& names) = 0;
};

// The information window an engine event's caller names, while it is open;
// nullptr for any other caller and for a window that has closed.
InfoWindowApi* InfoWindow_Open(QObject* caller);
