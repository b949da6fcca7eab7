#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

namespace tw {

// The edges a control keeps its distance to when its container is resized.
enum Lock : unsigned { LockLeft = 1, LockTop = 2, LockRight = 4, LockBottom = 8 };

// The framework's edge locking for the controls of one container. On a resize
// by (dw, dh) a control locked left and right grows by dw, one locked right
// only moves by dw, and likewise vertically; the rest stay. The rule is
// applied to where the controls are now, so positions changed at run time are
// kept. Nested containers follow at once, also while the window is hidden.
class AnchorLayout : public QLayout {
    Q_OBJECT
public:
    explicit AnchorLayout(QWidget* container);
    ~AnchorLayout() override;

    void Add(QWidget* control, unsigned locks);
    unsigned LocksOf(const QWidget* control) const;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return entries_.size(); }
    QSize sizeHint() const override { return {}; }
    QSize minimumSize() const override { return {0, 0}; }
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        unsigned locks;
    };
    QList<Entry> entries_;
    QSize last_;
};

// Lays out the controls inside a container for the container's size now,
// and those of the containers within it: an anchored container, or each page
// of a page panel. Qt would do this only once a hidden widget is shown.
void FollowContainer(QWidget* container);

// Places a control at a design rectangle given in its window's content
// coordinates, inside the control's container (its parent), and locks it to
// the given edges. A control without a container throws NilObjectException.
void Place(QWidget* control, const QRect& designRect, unsigned locks);

} // namespace tw
