/*
 * Answers an icon request by asking Qt's icon provider about the file's native path and gathering
 * the result at two pixel ratios in one Picture. FileIcons goes through Services at each call
 * instead of naming the Qt source.
 */
#include "framework/gui/file_icon_source.h"

#include "framework/core/services.h"

#include <QFileIconProvider>
#include <QFileInfo>

namespace tw {

namespace {

class QtFileIconSource final : public FileIconSource {
public:
    std::optional<Picture> IconOf(const FolderItem& file, int size, int) override
    {
        const QIcon icon = provider_.icon(QFileInfo(file.NativePath()));
        if (icon.isNull())
            return std::nullopt;
        QList<QPixmap> representations;
        // A size of 16 asks for pixmaps of up to 16 and 32 pixels.
        for (const qreal ratio : {1.0, 2.0})
            representations.append(icon.pixmap(QSize(size, size), ratio));
        Picture picture(representations);
        if (picture.IsNull())
            return std::nullopt;
        return picture;
    }

private:
    QFileIconProvider provider_;
};

} // namespace

FileIconSource& FileIconSource::Production()
{
    static QtFileIconSource source;
    return source;
}

FileIconSource& FileIcons()
{
    return Services::Get<FileIconSource>();
}

} // namespace tw
