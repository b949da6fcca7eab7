#pragma once

#include "framework/core/folder_item.h"

#include <QString>

namespace tw {

// What the layers below the application object need of it. The application
// object registers itself with SetHost(); the engine and the core utilities
// reach it only through this interface, so they link without any window code.
class Host {
public:
    virtual ~Host() = default;

    // Records one failure in the day's error log and the system log; never throws.
    virtual void Log_Exception(const QString& location, const QString& kind) = 0;
    // The "Temporary Files" folder; a nil item until the folders are made.
    virtual FolderItem Folder_Temporary() const = 0;
    // The text-file extensions: lower case, no dots, comma separated.
    virtual QString Prefs_TextFile_Ext() const = 0;
};

// The registered host; throws NilObjectException when none is registered.
Host& host();
bool hasHost();
// Registers (or, with nullptr, removes) the host. Not owned.
void SetHost(Host* h);

// Logs through the registered host; without one, the report goes to the
// system log only. Never throws.
void Log_Exception(const QString& location, const QString& kind);

} // namespace tw
