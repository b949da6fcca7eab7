/*
 * Renders the manifest's images at each of their scales, saves them and the sounds, and then
 * sweeps the folder. The names collected while writing decide what the sweep keeps, so it has to
 * come last. An error returns before the sweep, which leaves the older files in place beside those
 * already replaced.
 */
#include "startup/resources/artc/resource_writer.h"

#include "startup/resources/artc/art_render.h"
#include "startup/resources/artc/chime.h"
#include "startup/resources/artc/save_file.h"
#include "startup/resources/image_file_names.h"

#include <QDir>
#include <QSet>

QString Resources_Write(const Manifest& manifest, const QString& artDir, const QString& outDir)
{
    QDir out(outDir);
    if (!out.mkpath(QStringLiteral(".")))
        return QStringLiteral("%1: cannot make the folder").arg(outDir);

    QSet<QString> written;
    for (const ManifestImage& image : manifest.images) {
        for (int scale = 1; scale <= image.fileCount; ++scale) {
            const RenderResult rendered = Art_Render(artDir, image.source, image.size, scale, image.effect);
            if (rendered.image.isNull())
                return QStringLiteral("%1: %2").arg(image.name, rendered.error);
            const QString name = Resources_ImageFileName(image.name, scale);
            if (!rendered.image.save(out.filePath(name), "PNG"))
                return QStringLiteral("%1: cannot write").arg(out.filePath(name));
            written.insert(name);
        }
    }
    for (const ManifestSound& sound : manifest.sounds) {
        const QString name = sound.name + u".wav"_qs;
        if (const QString error = Artc_SaveFile(out.filePath(name), Chime_Wav()); !error.isEmpty())
            return error;
        written.insert(name);
    }
    // Only PNG and WAV files directly in the folder are candidates; other files and subfolders
    // stay. An image whose fileCount drops from 3 to 2 loses its "@3x" file here, because that
    // name was not collected above.
    const QStringList present = out.entryList({QStringLiteral("*.png"), QStringLiteral("*.wav")}, QDir::Files);
    for (const QString& name : present) {
        if (!written.contains(name) && !out.remove(name))
            return QStringLiteral("%1: cannot remove the stale file").arg(out.filePath(name));
    }
    return {};
}
