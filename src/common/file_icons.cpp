#include "common/file_icons.h"

#include "framework/core/exceptions.h"
#include "framework/gui/file_icon_source.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <map>
#include <memory>

namespace {

constexpr int kMaxExtension = 32;

// A kind no extension can spell: the folders', asked about on every call and
// kept apart so that a folder's icon never stands for a file's.
constexpr QStringView kFolderKind = u"/";

// A file's kind at a size. A file without an extension is a kind of its own
// (the empty one), so a folder of such names asks the system once.
struct IconKey {
    QString kind;
    int size = 0;
};

struct IconKeyView {
    QStringView kind;
    int size = 0;
};

// Compares stored keys with views of names, so that a look-up builds no string.
struct IconKeyLess {
    using is_transparent = void;
    static IconKeyView view(const IconKey& key) { return {key.kind, key.size}; }
    static IconKeyView view(const IconKeyView& key) { return key; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const
    {
        const IconKeyView x = view(a);
        const IconKeyView y = view(b);
        return x.size != y.size ? x.size < y.size : x.kind.compare(y.kind) < 0;
    }
};

// Node-based, so a picture handed out stays where it is while the cache grows;
// an entry replaced is overwritten in place.
using IconCache = std::map<IconKey, std::unique_ptr<tw::Picture>, IconKeyLess>;

IconCache& cache()
{
    static IconCache pictures;
    return pictures;
}

// The kind of a file name: the text after its last "." in lower case, reduced
// to letters, digits, "_", "-" and "+" (at most 32 of them); empty for none.
// A view of the name itself when its extension is that already, else of kind,
// written for it.
QStringView fileKind(QStringView fileName, QString& kind)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    const QStringView extension = fileName.mid(dot + 1);
    const auto kept = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'+'; };
    if (extension.size() <= kMaxExtension
        && std::all_of(extension.begin(), extension.end(), [&](QChar c) { return kept(c) && c.toLower() == c; }))
        return extension;
    for (const QChar c : extension.toString().toLower()) {
        if (kind.size() == kMaxExtension)
            break;
        if (kept(c))
            kind += c;
    }
    return kind;
}

void createEmptyFile(const tw::FolderItem& item)
{
    QFile file(item.NativePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw tw::IOException(file.errorString(), static_cast<qint64>(file.error()));
    file.close();
}

tw::Ref<tw::Picture> cachedIcon(QStringView kind, int size)
{
    const IconCache& pictures = cache();
    const auto it = pictures.find(IconKeyView{kind, size});
    return it == pictures.end() ? nullptr : it->second.get();
}

} // namespace

QString Icons_PlaceholderName(const QString& fileName)
{
    QString cleaned;
    const QStringView kind = fileKind(fileName, cleaned);
    return kind.isEmpty() ? QStringLiteral("temp") : QStringLiteral("temp.").append(kind);
}

tw::Ref<tw::Picture> Icons_CachedFileIcon(const QString& fileName, int size)
{
    QString cleaned;
    return cachedIcon(fileKind(fileName, cleaned), size);
}

QStringList Icons_CacheKeys()
{
    QStringList keys;
    for (const auto& entry : cache()) {
        const QString& kind = entry.first.kind;
        keys.append((kind.isEmpty() || kind == kFolderKind ? kind : u'.' + kind) + u'_'
                    + QString::number(entry.first.size));
    }
    return keys;
}

tw::Ref<tw::Picture> Icons_GetFileIcon(const tw::FolderItem& file, int size, int flags, const tw::FolderItem& folder)
{
    const tw::FolderItem placeholders = folder ? folder : tw::FolderItem(QDir::tempPath());
    if (!file)
        return nullptr;
    QString cleaned;
    const bool isFolder = file.IsFolder();
    const QString kind = isFolder ? kFolderKind.toString() : fileKind(file.Name(), cleaned).toString();
    // The key is the same whether the file is here or a placeholder stands in
    // for it, so a kind already known needs no look at the file system.
    if (!isFolder) {
        if (const tw::Ref<tw::Picture> known = cachedIcon(kind, size))
            return known;
    }
    tw::FolderItem subject = file;
    if (!file.Exists()) {
        subject = placeholders.Child(Icons_PlaceholderName(file.Name()));
        if (subject && !subject.Exists())
            createEmptyFile(subject);
        if (!subject || !subject.Exists())
            return nullptr;
    }
    std::optional<tw::Picture> icon = tw::FileIcons().IconOf(subject, size, flags);
    if (!icon)
        return nullptr;
    auto& slot = cache()[IconKey{kind, size}];
    if (slot)
        *slot = std::move(*icon);
    else
        slot = std::make_unique<tw::Picture>(std::move(*icon));
    return slot.get();
}
