// The header's icon: the system's icon of a placeholder in the temporary
// folder standing for the remote item, at 32 and 64 pixels.

#include "dialogs/info/dlg_info.h"

#include "app/main.h"
#include "common/file_icons.h"
#include "framework/core/guarded.h"
#include "startup/resources/resource_accessors.h"

#include <QFile>
#include <QPainter>

#include <optional>

namespace {

constexpr int kIconSize = 32;
constexpr int kIconSizeDouble = 64;
// The link badge's distance above the bottom edge, at 32 and at 64 pixels.
constexpr int kBadgeMargin = 3;
constexpr int kBadgeMarginDouble = 6;

struct IconPair {
    QPixmap one;
    QPixmap two;
};

QPixmap iconsAtSize(const QPixmap& pixmap, int size)
{
    QPixmap sized = pixmap.size() == QSize(size, size)
                        ? pixmap
                        : pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    sized.setDevicePixelRatio(1);
    return sized;
}

// The system's icons of the placeholder at both sizes; a size the system has
// none for is made from the other, and with neither from fallback (none when
// it is nil).
std::optional<IconPair> iconsOfPlaceholder(const tw::FolderItem& placeholder, const tw::Ref<tw::Picture>& fallback)
{
    const tw::FolderItem folder = App().Folder_Temporary;
    const tw::Ref<tw::Picture> one = Icons_GetFileIcon(placeholder, kIconSize, 0, folder);
    const tw::Ref<tw::Picture> two = Icons_GetFileIcon(placeholder, kIconSizeDouble, 0, folder);
    if (!one && !two && !fallback)
        return std::nullopt;
    const auto pixmapOf = [&fallback](const tw::Ref<tw::Picture>& own, const tw::Ref<tw::Picture>& other) {
        return (own ? own : other ? other : fallback)->Best(1);
    };
    return IconPair{iconsAtSize(pixmapOf(one, two), kIconSize), iconsAtSize(pixmapOf(two, one), kIconSizeDouble)};
}

tw::Picture iconsPicture(const std::optional<IconPair>& pair)
{
    if (!pair)
        return {};
    QPixmap two = pair->two;
    two.setDevicePixelRatio(2);
    return tw::Picture(QList<QPixmap>{pair->one, two});
}

// The badge at the lower left, margin pixels above the bottom edge.
QPixmap iconsWithBadge(const QPixmap& folder, const tw::Ref<tw::Picture>& badge, int margin)
{
    QPixmap picture(folder.size());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, folder);
    if (badge) {
        const QPixmap art = badge->Best(1);
        painter.drawPixmap(0, folder.height() - art.height() - margin, art);
    }
    return picture;
}

// A placeholder that cannot be made gives no picture, logged; the window
// opens all the same.
template <class Build>
tw::Picture iconsReported(QStringView location, Build&& build)
{
    try {
        return tw::Guarded(location, std::forward<Build>(build));
    } catch (const tw::IOException& e) {
        App().Log_Exception(location.toString(), e.Kind());
        return {};
    }
}

tw::FolderItem iconsFolderPlaceholder()
{
    const tw::FolderItem placeholder = App().Folder_Temporary.Child(QStringLiteral("tempfolder"));
    if (placeholder && !placeholder.Exists() && !placeholder.CreateAsFolder())
        throw tw::IOException(QStringLiteral("the folder placeholder could not be made"));
    return placeholder;
}

} // namespace

tw::Picture Dlg_Info::Interface_GetFileIcon(const QString& name)
{
    return iconsReported(u"[Dlg_Info] Interface_GetFileIcon (method)", [&]() -> tw::Picture {
        // The placeholder's name keeps only safe characters of the extension,
        // so a name from the server cannot lead out of the folder.
        const QString extension = name.section(u'.', -1).toLower();
        const tw::FolderItem placeholder =
            App().Folder_Temporary.Child(Icons_PlaceholderName(u'.' + extension));
        if (!placeholder)
            return {};
        if (!placeholder.Exists()) {
            QFile file(placeholder.NativePath());
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                throw tw::IOException(file.errorString(), qint64(file.error()));
        }
        return iconsPicture(iconsOfPlaceholder(placeholder, nullptr));
    });
}

tw::Picture Dlg_Info::Interface_GetFolderIcon()
{
    return iconsReported(u"[Dlg_Info] Interface_GetFolderIcon (method)", [&]() -> tw::Picture {
        const tw::FolderItem placeholder = iconsFolderPlaceholder();
        if (!placeholder)
            return {};
        return iconsPicture(iconsOfPlaceholder(placeholder, Icon_Folder_Default()));
    });
}

tw::Picture Dlg_Info::Interface_GetLinkIcon()
{
    return iconsReported(u"[Dlg_Info] Interface_GetLinkIcon (method)", [&]() -> tw::Picture {
        const tw::FolderItem placeholder = iconsFolderPlaceholder();
        if (!placeholder)
            return {};
        std::optional<IconPair> pair = iconsOfPlaceholder(placeholder, Icon_Folder_Default());
        if (pair) {
            pair->one = iconsWithBadge(pair->one, Alias_Icon_32(), kBadgeMargin);
            pair->two = iconsWithBadge(pair->two, Alias_Icon_64(), kBadgeMarginDouble);
        }
        return iconsPicture(pair);
    });
}
