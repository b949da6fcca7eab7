#include "framework/gui/picture.h"

namespace tw {

Picture::Picture(const QPixmap& base)
{
    AddRepresentation(base);
}

Picture::Picture(const QIcon& icon, int size)
{
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap p = icon.pixmap(QSize(size, size), ratio);
        if (!p.isNull())
            AddRepresentation(p);
    }
}

void Picture::AddRepresentation(const QPixmap& pixmap)
{
    if (!pixmap.isNull())
        representations_.append(pixmap);
}

int Picture::Width() const
{
    return representations_.isEmpty() ? 0 : qRound(representations_.first().deviceIndependentSize().width());
}

int Picture::Height() const
{
    return representations_.isEmpty() ? 0 : qRound(representations_.first().deviceIndependentSize().height());
}

QIcon Picture::ToIcon() const
{
    QIcon icon;
    for (const QPixmap& p : representations_)
        icon.addPixmap(p);
    return icon;
}

} // namespace tw
