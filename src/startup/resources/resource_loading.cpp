/*
 * Turns files of the resources folder into picture and sound objects. A picture is decoded from
 * bytes in memory, while a sound has its header checked and is then passed on as a path.
 */
#include "startup/resources/resource_loading.h"

#include "startup/resources/resource_files.h"
#include "startup/resources/wav_format.h"

#include <QDir>
#include <QImage>
#include <QPixmap>

PictureLoad Resources_OpenPicture(const QStringList& fileNames)
{
    ResourceFiles& files = Resources_Files();
    QList<QPixmap> representations;
    for (const QString& name : fileNames) {
        const std::optional<QByteArray> bytes = files.Read(name);
        QImage image;
        // One bad file drops the scales already decoded; its name goes back for the caller's log
        // line.
        if (!bytes || !image.loadFromData(*bytes, "PNG"))
            return {nullptr, name};
        representations.append(QPixmap::fromImage(std::move(image)));
    }
    // Reached with an empty name list, so there is no failed file to name.
    if (representations.isEmpty())
        return {nullptr, {}};
    return {std::make_unique<tw::Picture>(representations), {}};
}

std::unique_ptr<tw::SoundFile> Resources_OpenSound(const QString& fileName)
{
    ResourceFiles& files = Resources_Files();
    const std::optional<QByteArray> bytes = files.Read(fileName);
    if (!bytes || !Wav_ReadFormat(*bytes))
        return nullptr;
    return std::make_unique<tw::SoundFile>(tw::FolderItem(QDir(files.Folder()).filePath(fileName)));
}
