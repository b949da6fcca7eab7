#pragma once

#include "framework/core/host.h"
#include "framework/core/services.h"

#include <QStringList>

namespace twtest {

// Keeps what would go to the error log, each as "location kind"; the folder
// and the extensions as the host installed before it has them. Installs itself
// for its lifetime.
class RecordingHost final : public tw::Host {
public:
    void Log_Exception(const QString& location, const QString& kind) override { logged << location + u' ' + kind; }
    tw::FolderItem Folder_Temporary() const override { return inner.Folder_Temporary(); }
    QString Prefs_TextFile_Ext() const override { return inner.Prefs_TextFile_Ext(); }

    tw::Host& inner = tw::host();
    QStringList logged;

private:
    tw::ScopedService<tw::Host> use_{*this};
};

} // namespace twtest
