/*
 * Sets the bar's starting state and offers the calls that change its tabs, colours, position and
 * buttons. Each change is stored first and followed by Draw, which also renews the positions used
 * for clicks. Changes to the tab list raise Events.Change between the two, so a handler sees the
 * new list before it is drawn.
 */
#include "controls/navbar/c_nav_bar.h"

#include "common/system_info.h"
#include "controls/navbar/nav_bar_drawing.h"

#include <cmath>

// Overwrites earlier settings with defaults, then raises Events.Open so that its handler can
// change them before the final Draw.
void cNavBar::Event_Opening()
{
    Status_SystemVersion = System_GetSystemVersion();
    InitIcons();
    Status_Start_X = 5;
    // Centres the pieces vertically: a height of 40 and a piece of 25 give 7.5, cut to 7.
    Status_Start_Y = qint64(std::trunc((height() - navbar::PieceHeight(QStringLiteral("navbar_left_enabled"))) / 2.0));
    Status_Background_CustomColors = false;
    Status_Background_StartColor = QColor(220, 220, 220);
    Status_Background_EndColor = QColor(149, 148, 149);
    Status_Background_CapColor = QColor(233, 233, 233);
    Status_SpaceBetweenButtons = 5;
    Status_HeadingEnabled = true;
    Status_BackButtonEnabled = true;
    Status_ForwardButtonEnabled = true;
    Status_HomeButtonEnabled = true;
    Status_NavigationBarEnabled = true;
    Status_ActionButtonEnabled = true;
    Status_ShowHeadingButton = true;
    Status_ShowBackForwardButtons = true;
    Status_ShowNavigationBar = true;
    Status_ShowActionButton = true;
    Events.Open();
    Draw();
}

void cNavBar::Update(bool active)
{
    Status_Active = active;
    Draw();
}

// Columns 7 and 8 of a new row stay empty until DrawNavBar fills in its extent.
void cNavBar::appendRow(TabRow row)
{
    Tab.append(std::move(row));
    Events.Change(Count());
    Draw();
}

void cNavBar::AppendTab(const QString& label, const QString& path)
{
    TabRow row;
    row[0] = label;
    row[1] = path;
    appendRow(std::move(row));
}

void cNavBar::AppendTab(const QString& label)
{
    TabRow row;
    row[0] = label;
    appendRow(std::move(row));
}

// The tag is kept as text, so events return a string whatever type was given; a value QVariant
// cannot convert becomes empty.
void cNavBar::AppendTab(const QString& label, const QString& path, const QVariant& tag)
{
    TabRow row;
    row[0] = label;
    row[1] = path;
    row[2] = tag.toString();
    appendRow(std::move(row));
}

void cNavBar::DeleteAllTabs()
{
    Tab.clear();
    Events.Change(Count());
    Draw();
}

void cNavBar::RemoveTab(qint64 index)
{
    // An index that names no tab changes nothing.
    if (index < 0 || index > Count())
        return;
    Tab.removeAt(index);
    Events.Change(Count());
    Draw();
}

// Hidden buttons take no width, so the tabs move left into their place.
void cNavBar::ShowBackForwardButtons(bool show)
{
    Status_ShowBackForwardButtons = show;
    Draw();
}

void cNavBar::EnableForwardButton(bool enable)
{
    Status_ForwardButtonEnabled = enable;
    Draw();
}

void cNavBar::EnableBackButton(bool enable)
{
    Status_BackButtonEnabled = enable;
    Draw();
}

void cNavBar::ShowNavigationBar(bool show)
{
    Status_ShowNavigationBar = show;
    Draw();
}

void cNavBar::EnableHeadingButton(bool enable)
{
    Status_HeadingEnabled = enable;
    Draw();
}

void cNavBar::ShowHeadingButton(bool show, const QString& label)
{
    Status_ShowHeadingButton = show;
    Status_HeadingButtonLabel = label;
    Draw();
}

// A negative coordinate keeps the current one: Move(-1, 4) changes only the height at which the
// parts are drawn.
void cNavBar::Move(qint64 x, qint64 y)
{
    if (x >= 0)
        Status_Start_X = x;
    if (y >= 0)
        Status_Start_Y = y;
    Draw();
}

void cNavBar::SetBackgroundColor(const QColor& start, const QColor& end, const QColor& cap)
{
    Status_Background_CustomColors = true;
    Status_Background_StartColor = start;
    Status_Background_EndColor = end;
    Status_Background_CapColor = cap;
    Draw();
}

void cNavBar::EnableActionButton(bool enable)
{
    Status_ActionButtonEnabled = enable;
    Draw();
}

void cNavBar::EnableNavigationBar(bool enable)
{
    Status_NavigationBarEnabled = enable;
    Draw();
}

// Hiding the button lowers Status_NavBar_RightLimit, which may let more tabs fit.
void cNavBar::ShowActionButton(bool show)
{
    Status_ShowActionButton = show;
    Draw();
}
