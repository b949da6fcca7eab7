/*
 * Holds the pixmaps of one image at several resolutions, dropping null ones, so an empty list
 * means no picture; the first pixmap sets the size.
 */
#include "framework/gui/picture.h"

namespace tw {

Picture::Picture(const QPixmap& oneX)
{
    if (!oneX.isNull())
        reps_.append(oneX);
}

Picture::Picture(const QList<QPixmap>& representations)
{
    for (const QPixmap& p : representations) {
        if (!p.isNull())
            reps_.append(p);
    }
}

int Picture::Width() const
{
    // The size is in device-independent units: 32 pixels at ratio 2 give 16.
    return reps_.isEmpty() ? 0 : qRound(reps_.first().deviceIndependentSize().width());
}

int Picture::Height() const
{
    return reps_.isEmpty() ? 0 : qRound(reps_.first().deviceIndependentSize().height());
}

QIcon Picture::ToIcon() const
{
    QIcon icon;
    for (const QPixmap& p : reps_)
        icon.addPixmap(p);
    return icon;
}

} // namespace tw
