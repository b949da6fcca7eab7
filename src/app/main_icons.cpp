/*
 * Builds the folder and alias icons once at opening and keeps them in Icon_Folder and Icon_Alias.
 * Both come from the system's icon of a placeholder folder in the temporary folder, with the
 * program's own folder picture as the fallback. Each is a pair of 16 and 32 pixel pictures.
 */
#include "app/main.h"

#include "common/file_icons.h"

#include "framework/core/guarded.h"
#include "startup/resources/resource_accessors.h"

#include <QPainter>

namespace {

// The folder's system icon at size pixels with the alias arrow over it; a
// size the system gives no icon for takes the program's own folder picture.
QPixmap aliasPicture(const tw::Ref<tw::Picture>& folderIcon, int size, const tw::Ref<tw::Picture>& arrow, int arrowTop)
{
    QPixmap picture(size, size);
    // A new QPixmap has undefined contents, so it is cleared before the icon and then the arrow
    // are painted over it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QPixmap icon = folderIcon ? folderIcon->Best(1) : Icon_Folder_Default()->Best(qreal(128) / size);
    painter.drawPixmap(QRect(0, 0, size, size), icon);
    painter.drawPixmap(0, arrowTop, arrow->Best(1));
    return picture;
}

QPixmap folderPicture(const tw::Ref<tw::Picture>& folderIcon, int size)
{
    if (folderIcon)
        return folderIcon->Best(1);
    // The factor is 8 for 16 pixels and 4 for 32. Keeping the aspect ratio means a picture that is
    // not square ends up shorter on one side.
    return Icon_Folder_Default()->Best(qreal(128) / size).scaled(size, size, Qt::KeepAspectRatio,
                                                                  Qt::SmoothTransformation);
}

} // namespace

void Main::Interface_InitIcons()
{
    tw::Guarded(u"[Main] Interface_InitIcons (method)", [&] {
        Prefs_AppIcon = *Icon_App_128x128();
        // A transparent picture stands in until one of the branches below replaces it.
        QPixmap empty(16, 16);
        empty.fill(Qt::transparent);
        Icon_Folder = tw::Picture(empty);

        const tw::FolderItem placeholder = Folder_Temporary.Child(QStringLiteral("tempfolder"));
        if (!placeholder) {
            Icon_Folder = *Icon_Folder_Default();
        } else {
            // The folder has to exist on disk before the system is asked for its icon.
            if (!placeholder.Exists())
                placeholder.CreateAsFolder();
            QPixmap one = folderPicture(Icons_GetFileIcon(placeholder, 16, 0, Folder_Temporary), 16);
            QPixmap two = folderPicture(Icons_GetFileIcon(placeholder, 32, 0, Folder_Temporary), 32);
            // At ratio 2 the 32 pixels count as 16 units, so both pictures have the same size on
            // screen.
            two.setDevicePixelRatio(2);
            Icon_Folder = tw::Picture(QList<QPixmap>{one, two});
        }

        const tw::Ref<tw::Picture> arrow16 = Alias_Icon_16();
        const tw::Ref<tw::Picture> arrow32 = Alias_Icon_32();
        QPixmap one = aliasPicture(Icons_GetFileIcon(placeholder, 16, 0, Folder_Temporary), 16, arrow16, 0);
        // The large arrow ends 3 pixels above the bottom edge: one 12 pixels high starts at 32 -
        // 12 - 3 = 17.
        QPixmap two = aliasPicture(Icons_GetFileIcon(placeholder, 32, 0, Folder_Temporary), 32, arrow32,
                                   32 - arrow32->Height() - 3);
        two.setDevicePixelRatio(2);
        Icon_Alias = tw::Picture(QList<QPixmap>{one, two});
    });
}
