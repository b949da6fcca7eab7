#include "framework/gui/picture.h"

#include <QPainter>
#include <QPaintDevice>

#include <cmath>

namespace tw {

Picture::Picture(const QPixmap& oneX)
{
    if (!oneX.isNull())
        reps_.append(oneX);
}

Picture::Picture(const QList<QPixmap>& representations)
{
    for (qsizetype i = 0; i < representations.size(); ++i) {
        if (representations[i].isNull())
            continue;
        QPixmap p = representations[i];
        p.setDevicePixelRatio(qreal(i + 1));
        reps_.append(p);
    }
}

int Picture::Width() const
{
    return reps_.isEmpty() ? 0 : qRound(reps_.first().deviceIndependentSize().width());
}

int Picture::Height() const
{
    return reps_.isEmpty() ? 0 : qRound(reps_.first().deviceIndependentSize().height());
}

QPixmap Picture::Best(qreal devicePixelRatio) const
{
    if (reps_.isEmpty())
        return {};
    // Round the ratio up, so 1.25 takes the 2x picture rather than blurring the 1x one.
    const auto wanted = qsizetype(std::ceil(devicePixelRatio - 0.001));
    return reps_[qBound<qsizetype>(0, wanted - 1, reps_.size() - 1)];
}

void Picture::Draw(QPainter& painter, QPointF at) const
{
    if (reps_.isEmpty())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.drawPixmap(at, Best(ratio));
}

QIcon Picture::ToIcon() const
{
    QIcon icon;
    for (const QPixmap& p : reps_)
        icon.addPixmap(p);
    return icon;
}

bool operator==(const Picture& a, const Picture& b)
{
    if (a.reps_.size() != b.reps_.size())
        return false;
    for (qsizetype i = 0; i < a.reps_.size(); ++i) {
        if (a.reps_[i].cacheKey() != b.reps_[i].cacheKey())
            return false;
    }
    return true;
}

} // namespace tw
