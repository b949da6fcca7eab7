/*
 * Renders the program's drawing to one PNG per icon size, then copies the vector file beside them.
 * Each size picks a drawing and a scale, goes through Art_Render and is resized only if the result
 * is not yet the wanted width. The first failure returns its text and leaves the icons already
 * written in place.
 */
#include "startup/resources/artc/app_icons.h"

#include "startup/resources/artc/art_render.h"

#include <QDir>
#include <QFile>

namespace {

constexpr int kAppIconPoints = 128;
constexpr int kSmallIconPoints = 16;

} // namespace

QString AppIcons_Write(const QString& artDir, const QString& iconsDir)
{
    QDir icons(iconsDir);
    for (const int pixels : {16, 32, 48, 256}) {
        // The small drawing is made for 16 points; 32 is its 2x.
        const bool small = pixels <= 32;
        const QString source = small ? QStringLiteral("Icon_App_Small") : QStringLiteral("Icon_App");
        const int points = small ? kSmallIconPoints : kAppIconPoints;
        // 48 is not a whole multiple of 128: render at 256 and scale down smoothly.
        const int scale = small ? pixels / kSmallIconPoints : 2;
        RenderResult rendered = Art_Render(artDir, source, QSize(points, points), scale, ArtEffect::None);
        if (rendered.image.isNull())
            return rendered.error;
        QImage image = rendered.image;
        if (image.width() != pixels)
            image = image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QString folder = QStringLiteral("%1x%1/apps").arg(pixels);
        if (!icons.mkpath(folder) || !image.save(icons.filePath(folder + u"/tarnwell.png"_qs), "PNG"))
            return QStringLiteral("%1: cannot write the %2 px icon").arg(iconsDir).arg(pixels);
    }
    const QString scalable = icons.filePath(QStringLiteral("scalable/apps/tarnwell.svg"));
    if (!icons.mkpath(QStringLiteral("scalable/apps")))
        return QStringLiteral("%1: cannot make the scalable folder").arg(iconsDir);
    // QFile::copy does not overwrite, so a copy from an earlier run has to go first.
    QFile::remove(scalable);
    if (!QFile::copy(artDir + u"/Icon_App.svg"_qs, scalable))
        return QStringLiteral("%1: cannot copy the drawing").arg(scalable);
    return {};
}
