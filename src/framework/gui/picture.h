#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>

namespace tw {

// A picture with one representation per scale factor (1x first); a
// default-constructed picture is "no picture".
class Picture {
public:
    Picture() = default;
    explicit Picture(const QPixmap& oneX);
    // Representations in rising scale; each keeps its own device pixel ratio.
    explicit Picture(const QList<QPixmap>& representations);

    bool IsNull() const { return reps_.isEmpty(); }
    explicit operator bool() const { return !IsNull(); }

    // Logical size: the 1x representation's.
    int Width() const;
    int Height() const;
    QIcon ToIcon() const;

private:
    QList<QPixmap> reps_;
};

} // namespace tw
