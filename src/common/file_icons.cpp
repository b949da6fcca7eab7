#include "common/file_icons.h"

#include "common/file_extension.h"
#include "framework/core/exceptions.h"
#include "framework/gui/file_icon_source.h"

#include <QDir>
#include <QFile>

#include <map>
#include <memory>

namespace {

constexpr int kMaxExtension = 32;

// Node-based, so a picture handed out stays where it is while the cache grows;
// an entry replaced is overwritten in place.
std::map<QString, std::unique_ptr<tw::Picture>>& cache()
{
    static std::map<QString, std::unique_ptr<tw::Picture>> pictures;
    return pictures;
}

QString cleanExtension(const QString& fileName)
{
    if (!fileName.contains(u'.'))
        return {};
    QString clean;
    for (const QChar c : Files_GetExtension(fileName)) {
        if (clean.size() == kMaxExtension)
            break;
        if (c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'+')
            clean += c;
    }
    return clean;
}

// "." + the cleaned extension, or empty.
QString extensionPart(const QString& fileName)
{
    const QString ext = cleanExtension(fileName);
    return ext.isEmpty() ? QString() : u'.' + ext;
}

void createEmptyFile(const tw::FolderItem& item)
{
    QFile file(item.NativePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw tw::IOException(file.errorString(), static_cast<qint64>(file.error()));
    file.close();
}

} // namespace

QString Icons_PlaceholderName(const QString& fileName)
{
    return QStringLiteral("temp") + extensionPart(fileName);
}

tw::Ref<tw::Picture> Icons_CachedFileIcon(const QString& fileName, int size)
{
    const QString ext = extensionPart(fileName);
    if (ext.isEmpty())
        return nullptr;
    const auto& pictures = cache();
    const auto it = pictures.find(ext + u'_' + QString::number(size));
    return it == pictures.end() ? nullptr : it->second.get();
}

QStringList Icons_CacheKeys()
{
    QStringList keys;
    for (const auto& entry : cache())
        keys.append(entry.first);
    return keys;
}

tw::Ref<tw::Picture> Icons_GetFileIcon(const tw::FolderItem& file, int size, int flags, const tw::FolderItem& folder)
{
    const tw::FolderItem placeholders = folder ? folder : tw::FolderItem(QDir::tempPath());
    if (!file)
        return nullptr;
    // The key is the same whether the file is here or a placeholder stands in
    // for it, so a kind already known needs no look at the file system.
    if (const tw::Ref<tw::Picture> known = Icons_CachedFileIcon(file.Name(), size))
        return known;
    tw::FolderItem subject = file;
    if (!file.Exists()) {
        subject = placeholders.Child(Icons_PlaceholderName(file.Name()));
        if (subject && !subject.Exists())
            createEmptyFile(subject);
        if (!subject || !subject.Exists())
            return nullptr;
    }
    const QString ext = subject == file ? extensionPart(file.Name()) : extensionPart(subject.Name());
    const QString key = ext + u'_' + QString::number(size);
    auto& pictures = cache();
    std::optional<tw::Picture> icon = tw::FileIcons().IconOf(subject, size, flags);
    if (!icon)
        return nullptr;
    auto& slot = pictures[key];
    if (slot)
        *slot = std::move(*icon);
    else
        slot = std::make_unique<tw::Picture>(std::move(*icon));
    return slot.get();
}
