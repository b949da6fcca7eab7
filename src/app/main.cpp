/*
 * Ties the one Main object to App() and to the lower layers. The constructor records the object
 * and installs hostLink_ as the host, which forwards each request back to it; the destructor
 * undoes both. Logging and folder creation are passed on to free functions.
 */
#include "app/main.h"

#include "app/error_log.h"
#include "app/preferences_format.h"

#include "framework/core/exceptions.h"
#include "framework/core/services.h"

#include <stdexcept>

namespace {

Main* theApp = nullptr;

} // namespace

Main& App()
{
    if (!theApp)
        throw tw::NilObjectException(QStringLiteral("no application object"));
    return *theApp;
}

Main::Main(PlatformFolders platform) : platform_(std::move(platform))
{
    // Throwing before anything is registered leaves the first object in place, since the
    // destructor of a half-built object does not run.
    if (theApp)
        throw std::logic_error("a second application object");
    theApp = this;
    previousHost_ = tw::Services::Replace<tw::Host>(&hostLink_);
}

Main::~Main()
{
    // A host installed meanwhile stays.
    if (&tw::host() == &hostLink_)
        tw::Services::Replace<tw::Host>(previousHost_);
    theApp = nullptr;
}

void Main::HostLink::Log_Exception(const QString& location, const QString& kind)
{
    app_.Log_Exception(location, kind);
}

tw::FolderItem Main::HostLink::Folder_Temporary() const
{
    return app_.Folder_Temporary;
}

QString Main::HostLink::Prefs_TextFile_Ext() const
{
    return app_.Prefs_TextFile_Ext;
}

void Main::Log_Exception(const QString& location, const QString& kind)
{
    ErrorLog_Write(Folder_ErrorLogs, location, kind);
}

bool Main::Prefs_CreateFolders()
{
    // Main is itself an AppFolders, so the free function fills this object's folder members
    // directly; the leading :: keeps the name from finding this method again.
    return ::Prefs_CreateFolders(*this, platform_);
}

tw::FolderItem Main::Prefs_GetAppSupportFolder()
{
    return ::Prefs_GetAppSupportFolder(platform_);
}

tw::FolderItem Main::GetFolderItem_Preferences()
{
    return Folder_Prefs.Child(kPreferencesFileName.toString());
}

tw::FolderItem Main::GetFolderItem_Accounts()
{
    return App().Folder_Prefs.Child(kAccountsFileName.toString());
}
