#pragma once

#include "controls/navbar/nav_bar_target.h"
#include "framework/core/event.h"
#include "framework/gui/canvas.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>

namespace tw {
class Graphics;
}

// The path bar: a heading button, back and forward buttons, a home tab with one
// tab per path component (the leading ones condensed into "..." when they do
// not fit) and an action button against the right edge. Every change of state
// redraws the whole bar into a new backdrop; clicks become the bar's events,
// raised at the release.
class cNavBar : public tw::Canvas {
    Q_OBJECT
public:
    explicit cNavBar(QWidget* parent = nullptr);

    // The owner's handlers; an unbound event does nothing.
    struct NavBarEvents {
        tw::Event<void(qint64 count)> Change;
        tw::Event<void(qint64 index, const QString& label, const QString& path, const QVariant& tag, bool inBar)>
            Action;
        tw::Event<void()> Open;
        tw::Event<void()> Back;
        tw::Event<void()> Forward;
        tw::Event<void()> Home;
        tw::Event<void()> HeadingButton;
        tw::Event<void()> ActionMenu;
        tw::Event<void()> HomeMenu;
    };
    NavBarEvents Events;

    // One row per path tab: 0 label, 1 path, 2 tag as text, 7 and 8 the
    // clickable extent of its last drawing as decimal text; the rest spare.
    static constexpr int TabColumns = 11;
    using TabRow = std::array<QString, TabColumns>;

    // Public operations.
    void Update(bool active);
    void AppendTab(const QString& label, const QString& path);
    void AppendTab(const QString& label);
    void AppendTab(const QString& label, const QString& path, const QVariant& tag);
    void DeleteAllTabs();
    void RemoveTab(qint64 index);
    // The index of the last tab: -1 when there is none.
    qint64 Count() const { return qint64(Tab.size()) - 1; }
    void ShowBackForwardButtons(bool show);
    void EnableForwardButton(bool enable);
    void EnableBackButton(bool enable);
    void ShowNavigationBar(bool show);
    void EnableHeadingButton(bool enable);
    void ShowHeadingButton(bool show, const QString& label);
    void Move(qint64 x, qint64 y);
    void SetBackgroundColor(const QColor& start, const QColor& end, const QColor& cap);
    void EnableActionButton(bool enable);
    void EnableNavigationBar(bool enable);
    void ShowActionButton(bool show);
    bool BackButtonEnabled() const { return Status_BackButtonEnabled; }
    bool ForwardButtonEnabled() const { return Status_ForwardButtonEnabled; }

    // A new picture of the given one scaled to the window's scale factor s, and
    // a new transparent one of width x height points: trunc(s·w) x trunc(s·h)
    // pixels at trunc(72·s) dpi, drawn on in points.
    static QImage GetImage(const tw::Picture& picture, const QWidget* window);
    static QImage GetImage(qint64 width, qint64 height, const QWidget* window);

    bool IsEventImplemented(const QString& name) const;
    qint64 GetTextWidthinPixels(const QString& text, const QString& fontName, qint64 fontSize) const;
    bool isTabPressed(qint64 index, qint64 x) const;
    qint64 TabPressed(qint64 x) const;

    // Drawing, as the bar does it; public so its geometry can be checked.
    void Draw();
    void DrawNavBar(NavBarTarget& g, qint64 x);
    void DrawBackground(NavBarTarget& g);
    void DrawGradient(tw::Graphics& g, qint64 top, qint64 count, const QColor& start, const QColor& end,
        const QColor& cap);
    qint64 DrawButton(NavBarTarget& g, qint64 x, const QString& label);
    qint64 DrawNavButtons(NavBarTarget& g, qint64 x);
    qint64 DrawActionButton(NavBarTarget& g, qint64 x);

    // What each drawing draws on; production draws into the off-screen picture.
    std::function<std::unique_ptr<NavBarTarget>(tw::Graphics&)> MakeTarget;

    // Fields, with their start values.
    QList<TabRow> Tab;
    qint64 Status_Separator_Home = 0;
    bool Status_HomeButtonClicked = false;
    qint64 Status_BarClickedAt = 0;
    bool Status_BarClicked = false;
    qint64 Status_PressedTab = -1;
    qint64 Status_Start_X = 0;
    qint64 Status_Start_Y = 0;
    bool Status_BackButtonClicked = false;
    bool Status_BackButtonEnabled = false;
    bool Status_ForwardButtonClicked = false;
    bool Status_ForwardButtonEnabled = false;
    qint64 Status_NavButtons_Mid = 0;
    qint64 Status_NavBar_Start = 0;
    bool Status_HomeButtonEnabled = false;
    qint64 Status_NavButtons_Stop = 0;
    bool Status_ShowBackForwardButtons = false;
    bool Status_FirstTabCondensed = false;
    bool Status_FirstTabMenuDisplayed = false;
    bool Status_ShowNavigationBar = false;
    bool Status_ShowHeadingButton = false;
    bool Status_HeadingButtonClicked = false;
    qint64 Status_SpaceBetweenButtons = 0;
    qint64 Status_NavButtons_Start = 0;
    bool Status_HeadingEnabled = false;
    qint64 Status_Heading_Start = 0;
    qint64 Status_Heading_Stop = 0;
    qint64 Status_NavBar_RightLimit = 0;
    bool Status_ActionButtonClicked = false;
    qint64 Status_Action_Start = 0;
    qint64 Status_Action_Stop = 0;
    bool Status_ShowActionButton = false;
    bool Status_ActionButtonEnabled = false;
    QColor Status_Background_StartColor = QColor(0, 0, 0);
    QColor Status_Background_EndColor = QColor(0, 0, 0);
    QColor Status_Background_CapColor = QColor(0, 0, 0);
    bool Status_NavigationBarEnabled = false;
    QString Status_HeadingButtonLabel;
    bool Status_Background_CustomColors = false;
    bool Status_Active = false;
    qint64 Status_SystemVersion = 0;
    bool Status_HomeRightButtonClicked = false;

protected:
    void Event_Opening() override;
    void Event_Paint(tw::Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;

private:
    void InitIcons();
    void appendRow(TabRow row);
    void showCondensedTabs(qint64 x, qint64 y);
    void clearPressFlags();
    // w(text) of the drawing: the bar's one font, "System" at size 0.
    qint64 labelWidth(const QString& text) const;
};
