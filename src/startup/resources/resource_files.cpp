/*
 * Finds the resources folder and reads whole files from it. Resources_Files() hands out the object
 * the services hold, and callers go through it instead of using Production() directly. The folder
 * is looked up again at each read, so one that appears later is still found.
 */
#include "startup/resources/resource_files.h"

#include "framework/core/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ResourceFiles::Folder() const
{
    return Resources_FolderBeside(QCoreApplication::applicationDirPath());
}

std::optional<QByteArray> ResourceFiles::Read(const QString& fileName) const
{
    const QString folder = Folder();
    if (folder.isEmpty())
        return std::nullopt;
    QFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // readAll() returns what it got even when reading breaks off, so only the error state tells a
    // cut file from a whole one.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

ResourceFiles& ResourceFiles::Production()
{
    static ResourceFiles files;
    return files;
}

ResourceFiles& Resources_Files()
{
    return tw::Services::Get<ResourceFiles>();
}

QString Resources_FolderBeside(const QString& exeDir)
{
    const QDir dir(exeDir);
    for (const QString& place : {u"Tarnwell Resources"_qs, u"Resources"_qs, u"../share/tarnwell/Tarnwell Resources"_qs}) {
        // Resolves the ".." of the last place: from "/usr/bin", "../share" becomes "/usr/share".
        const QString path = QDir::cleanPath(dir.filePath(place));
        if (QFileInfo(path).isDir())
            return path;
    }
    return {};
}
