#include "app/error_log_alert.h"
#include "app/folders.h"
#include "framework/gui/application.h"

int main(int argc, char* argv[])
{
    tw::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwell"));
    QApplication::setApplicationVersion(QStringLiteral(TW_VERSION));

    ErrorLog_UseModalAlert();

    AppFolders folders;
    return Prefs_CreateFolders(folders) ? 0 : 1;
}
