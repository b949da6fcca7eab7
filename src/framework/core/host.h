#pragma once

#include "framework/core/folder_item.h"

#include <QString>

namespace tw {

// What the layers below the application object need of it. The application
// object installs itself as the host (Services); the engine and the core
// utilities reach it only through this interface, so they link without any
// window code.
class Host {
public:
    virtual ~Host() = default;

    // Records one failure in the day's error log and the system log; never throws.
    virtual void Log_Exception(const QString& location, const QString& kind) = 0;
    // The "Temporary Files" folder; a nil item until the folders are made.
    virtual FolderItem Folder_Temporary() const = 0;
    // The text-file extensions: lower case, no dots, comma separated.
    virtual QString Prefs_TextFile_Ext() const = 0;

    // The stand-in while no application object is installed: its reports go
    // to the system log only, and asking for a folder or a preference throws
    // NilObjectException.
    static Host& Production();
};

// The installed host, else the stand-in.
Host& host();
// Whether an application object (or a test's host) is installed.
bool hasHost();

// Logs through the installed host. Never throws.
void Log_Exception(const QString& location, const QString& kind);

} // namespace tw
