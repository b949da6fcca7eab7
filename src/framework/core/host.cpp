#include "framework/core/host.h"

#include "framework/core/exceptions.h"
#include "framework/core/services.h"
#include "framework/core/system_log.h"

namespace tw {

namespace {
class NoApplicationHost final : public Host {
public:
    void Log_Exception(const QString& location, const QString& kind) override
    {
        SystemLog_Write(QStringLiteral("*** EXCEPTION - ") + location + QStringLiteral(" - ") + kind);
    }
    // This is one of the five kinds, so a caller inside Guarded logs it and gets a default value.
    FolderItem Folder_Temporary() const override { throw NilObjectException(QStringLiteral("no application object")); }
    QString Prefs_TextFile_Ext() const override { throw NilObjectException(QStringLiteral("no application object")); }
};
} // namespace

Host& Host::Production()
{
    static NoApplicationHost standIn;
    return standIn;
}

Host& host()
{
    return Services::Get<Host>();
}

bool hasHost()
{
    return &host() != &Host::Production();
}

void Log_Exception(const QString& location, const QString& kind)
{
    host().Log_Exception(location, kind);
}

} // namespace tw
