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
    Prefs_CreateFolders(folders);
    return 0;
}
