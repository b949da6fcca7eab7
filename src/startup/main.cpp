#include "app/folders.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwell"));
    QApplication::setApplicationVersion(QStringLiteral(TW_VERSION));

    AppFolders folders;
    Prefs_CreateFolders(folders);
    return 0;
}
