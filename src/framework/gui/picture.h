#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>

class QPainter;
class QPointF;

namespace tw {

// A picture with one representation per scale factor (1x first). A value type:
// copies share the pixel data. A default-constructed picture is "no picture".
class Picture {
public:
    Picture() = default;
    explicit Picture(const QPixmap& oneX);
    // Representations in rising scale (1x, 2x, ...); each keeps its own device pixel ratio.
    explicit Picture(const QList<QPixmap>& representations);

    bool IsNull() const { return reps_.isEmpty(); }
    explicit operator bool() const { return !IsNull(); }

    // Logical size: the 1x representation's.
    int Width() const;
    int Height() const;

    // Draws the representation that best fits the painter's device pixel ratio.
    void Draw(QPainter& painter, QPointF at) const;
    QPixmap Best(qreal devicePixelRatio) const;
    QIcon ToIcon() const;

    friend bool operator==(const Picture& a, const Picture& b);

private:
    QList<QPixmap> reps_;
};

} // namespace tw
