#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"

#include <QList>
#include <QStackedWidget>

namespace tw {

// A panel of pages, one shown at a time (Value, 0-based). Each page is a
// container of its own, with its own AnchorLayout; controls go onto a page by
// taking Page(i) as their container. Every page has the panel's size at every
// moment, also while the window is hidden, so controls placed on a page that
// is not shown keep their places when the panel is resized.
class PagePanel : public QStackedWidget, public ControlBase {
    Q_OBJECT
public:
    explicit PagePanel(int pageCount);

    int PageCount() const { return count(); }
    // The container of page i; OutOfBoundsException for a page the panel lacks.
    QWidget* Page(int i) const;
    int Value() const { return currentIndex(); }
    // A page the panel lacks changes nothing.
    void SetValue(int page);

    // Sizes every page to the panel now, and their controls with them.
    void FitPages();

    struct EventsT {
        Event<void(PagePanel*)> Opening;
        // The page shown changed, by the program.
        Event<void(PagePanel*)> Change;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace tw
