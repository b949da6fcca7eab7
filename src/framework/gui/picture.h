#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>

namespace tw {

// A picture with up to three resolutions of one image (1x, 2x, 3x).
class Picture {
public:
    Picture() = default;
    explicit Picture(const QPixmap& base);
    explicit Picture(const QIcon& icon, int size);

    // Another resolution of the same image; its device pixel ratio tells which.
    void AddRepresentation(const QPixmap& pixmap);
    // Logical size of the 1x image.
    int Width() const;
    int Height() const;
    bool IsNull() const { return representations_.isEmpty(); }
    const QList<QPixmap>& Representations() const { return representations_; }
    QIcon ToIcon() const;

private:
    QList<QPixmap> representations_;
};

} // namespace tw
