/*
 * Turns presses and releases into the bar's events. Event_MouseDown compares x with the positions
 * left by the last drawing and only sets flags; Event_MouseUp raises at most one event from them
 * and then clears them. The exception is the "..." tab, whose menu opens during the press and
 * finishes that press itself, because no release follows.
 */
#include "controls/navbar/c_nav_bar.h"

#include "framework/gui/menu_item.h"
#include "framework/gui/modal_driver.h"
#include "startup/resources/resource_accessors.h"

#include <QMenu>
#include <QPointer>

#include <memory>
#include <vector>

bool cNavBar::Event_MouseDown(int x, int y)
{
    if (x < Status_Start_X)
        return false;
    if (Status_ShowHeadingButton && Status_HeadingEnabled && Status_Heading_Start <= x && x <= Status_Heading_Stop)
        Status_HeadingButtonClicked = true;
    // The enabled state is not checked here: a disabled button still gets its flag, and
    // Event_MouseUp refuses the event.
    if (Status_ShowBackForwardButtons && x >= Status_NavButtons_Start) {
        if (x <= Status_NavButtons_Mid)
            Status_BackButtonClicked = true;
        else if (x <= Status_NavButtons_Stop)
            Status_ForwardButtonClicked = true;
    }
    if (Status_ShowNavigationBar && Status_NavigationBarEnabled && x >= Status_NavBar_Start) {
        // Everything right of the home section counts as the bar, even where no tab lies. The
        // action button's flag may be set as well, which is why Event_MouseUp tests that flag
        // before looking for a tab.
        if (x > Status_Separator_Home) {
            Status_BarClicked = true;
            Status_BarClickedAt = x;
        } else {
            Status_HomeButtonClicked = true;
            if (IsContextualClick())
                Status_HomeRightButtonClicked = true;
        }
    }
    if (Status_ShowActionButton && Status_ActionButtonEnabled && Status_Action_Start <= x && x <= Status_Action_Stop)
        Status_ActionButtonClicked = true;
    Update(true);
    // Row 0 carries the extent of the "..." tab while tabs are condensed, so testing row 0 tells
    // whether that tab was hit. Update comes first so that the pressed look shows while the menu
    // is open.
    if (Status_ShowNavigationBar && Status_NavigationBarEnabled && Status_FirstTabCondensed && isTabPressed(0, x))
        showCondensedTabs(x, y);
    return true;
}

void cNavBar::showCondensedTabs(qint64 x, qint64 y)
{
    Status_FirstTabMenuDisplayed = true;
    QMenu menu;
    // QMenu::addAction takes no ownership, so this list keeps the items alive until the chosen one
    // has been read.
    std::vector<std::unique_ptr<tw::MenuItem>> items;
    for (qint64 i = 0; i <= TabPressed(x); ++i) {
        auto item = std::make_unique<tw::MenuItem>(QString(), Tab[i][0]);
        // Row, path and tag travel as separate values: a TAB inside one survives.
        item->Tag = QVariantList{i, Tab[i][1], Tab[i][2]};
        item->setIcon(Icon_Menu_Folder()->ToIcon());
        menu.addAction(item.get());
        items.push_back(std::move(item));
    }

    // The menu runs its own event loop, in which the bar or its window may be destroyed. No member
    // may be touched before self has been checked.
    QPointer<cNavBar> self(this);
    QPointer<QWidget> owner(window());
    QAction* chosen = tw::Modal().PopUp(menu, mapToGlobal(QPoint(int(x), int(y))));
    if (!self)
        return;
    // The menu swallowed the release: finish the press here, so the bar is not
    // left drawn pressed and the next click works.
    EndPress();
    clearPressFlags();
    // Nothing is raised for a window that closed while the menu was open.
    if (!owner || !owner->isVisible())
        return;
    Update(true);
    const auto* item = qobject_cast<tw::MenuItem*>(chosen);
    if (!item)
        return;
    const QVariantList values = item->Tag.toList();
    // The final false marks a choice from the menu; a tab clicked directly passes true.
    Events.Action(values.value(0).toLongLong(), item->Text(), values.value(1).toString(), QVariant(values.value(2).toString()),
        false);
}

void cNavBar::Event_MouseUp(int x, int y)
{
    // Releasing below the bar cancels the press: the flags are cleared but no event is raised.
    if (y <= height()) {
        if (Status_HeadingEnabled && Status_HeadingButtonClicked) {
            Events.HeadingButton();
        } else if (Status_BackButtonEnabled && Status_BackButtonClicked) {
            Events.Back();
        } else if (Status_ForwardButtonEnabled && Status_ForwardButtonClicked) {
            Events.Forward();
        } else if (Status_HomeButtonEnabled && Status_HomeButtonClicked) {
            if (Status_HomeRightButtonClicked)
                Events.HomeMenu();
            else
                Events.Home();
        } else if (Status_ActionButtonEnabled && Status_ActionButtonClicked) {
            Events.ActionMenu();
        } else if (Status_NavigationBarEnabled) {
            // The tab under the release counts, not the one under the press; -1 means there is
            // none.
            Status_PressedTab = TabPressed(x);
            if (!Status_FirstTabMenuDisplayed && Status_PressedTab != -1) {
                const TabRow& row = Tab[Status_PressedTab];
                Events.Action(Status_PressedTab, row[0], row[1], QVariant(row[2]), true);
            }
        }
    }
    clearPressFlags();
    Update(true);
}

// Status_BarClickedAt keeps its old value, which is harmless because DrawNavBar reads it only
// while Status_BarClicked is true.
void cNavBar::clearPressFlags()
{
    Status_HeadingButtonClicked = false;
    Status_BackButtonClicked = false;
    Status_ForwardButtonClicked = false;
    Status_HomeButtonClicked = false;
    Status_HomeRightButtonClicked = false;
    Status_BarClicked = false;
    Status_ActionButtonClicked = false;
    Status_FirstTabMenuDisplayed = false;
}
