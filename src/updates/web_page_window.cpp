/*
 * Builds the common frame of the page windows and answers its viewer's events. Layout sets the
 * sizes, and CreateControls registers the controls and binds their events to the handlers below.
 * Nothing here asks for a page: a derived class loads one into the viewer, and the outcome comes
 * back as an event. Completion hides the wheel, a failure puts a notice in the viewer, and a
 * clicked link is passed on to Interface_OpenUrl.
 */
#include "updates/web_page_window.h"

#include "updates/program_labels.h"

#include "app/main.h"
#include "app/maker_site.h"
#include "app/menu.h"
#include "app/product_name.h"
#include "common/dialog_layout.h"
#include "common/link_opening.h"
#include "common/texts/localized_texts.h"
#include "dialogs/program_icon.h"

#include "framework/core/services.h"
#include "framework/gui/anchor_layout.h"

namespace {

// The control rectangles in CreateControls are written for this 900 by 500 size, so they have to
// change together with it.
constexpr int kWebPageWidth = 900;
constexpr int kWebPageHeight = 500;
constexpr int kWebPageMinimumWidth = 600;
constexpr int kWebPageMinimumHeight = 300;
// Far larger than ordinary screens, so in practice the user can enlarge the window freely.
constexpr int kWebPageMaximumSide = 32000;
constexpr unsigned kWebPageRightBottom = tw::LockRight | tw::LockBottom;
constexpr unsigned kWebPageLeftBottom = tw::LockLeft | tw::LockBottom;
const QColor kWebPageNameColor(0x4F, 0x4F, 0x4F);
const QColor kWebPageVersionColor(0x2D, 0x53, 0x82);

} // namespace

void WebPageWindow::Layout()
{
    SetResizable(true);
    SetWidth(kWebPageWidth);
    SetHeight(kWebPageHeight);
    SetMinimumContentSize(kWebPageMinimumWidth, kWebPageMinimumHeight);
    SetMaximumContentSize(kWebPageMaximumSide, kWebPageMaximumSide);
    SetHasCloseBox(true);
    SetHasMinimizeBox(true);
    SetHasMaximizeBox(true);
    SetFullScreen(false);
}

void WebPageWindow::CreateControls()
{
    {
        auto* c = RegisterControl(QStringLiteral("HTML_Viewer"), new kits::HTMLViewer);
        // Locked on all four sides, the viewer takes up all growth, while the controls in the 57
        // high strip below it keep their size and follow their corner. At 1000 by 600 the viewer
        // is 1000 by 543 and Close stands at 880, 560.
        tw::Place(c, {0, 0, 900, 443}, tw::LockLeft | tw::LockTop | tw::LockRight | tw::LockBottom);
        // Looked up while the controls are made, so a MakerSite must be registered before any such
        // window is created. The viewer gets its host, port and time limit here, ahead of the
        // first page a derived class loads.
        const MakerSite& site = tw::Services::Get<MakerSite>();
        c->SetSite(site.Host(), site.Port());
        c->SetLoadTimeLimit(site.PageTimeoutSeconds());
        // The tab indexes run from 0 to 5 in the order of creation, so the viewer comes first and
        // Close second; a control put in between means renumbering those after it.
        SetTabIndex(c, 0);
        c->Events.DocumentComplete.Bind(this, &WebPageWindow::HTML_Viewer_DocumentComplete);
        c->Events.LoadFailed.Bind(this, &WebPageWindow::HTML_Viewer_LoadFailed);
        c->Events.LinkClicked.Bind(this, &WebPageWindow::HTML_Viewer_LinkClicked);
    }
    {
        auto* c = RegisterControl(QStringLiteral("PB_Close"), new tw::PushButton(kStandardButtons::kCloseBtn()));
        tw::Place(c, {780, 460, 100, 20}, kWebPageRightBottom);
        c->setFont(Interface_FontOf(QStringLiteral("System"), 0, false));
        c->Default = true;
        SetTabIndex(c, 1);
        c->Events.Pressed.Bind(this, &WebPageWindow::PB_Close_Pressed);
    }
    {
        auto* c = RegisterControl(QStringLiteral("Progress_Wheel"), new tw::ProgressWheel);
        tw::Place(c, {752, 463, tw::ProgressWheel::kSize, tw::ProgressWheel::kSize}, kWebPageRightBottom);
        SetTabIndex(c, 2);
    }
    {
        auto* c = RegisterControl(QStringLiteral("Canvas1"), new tw::Canvas);
        tw::Place(c, {9, 456, 32, 32}, kWebPageLeftBottom);
        c->SetTransparent(true);
        c->SetAcceptFocus(false);
        SetTabIndex(c, 3);
        c->Events.Paint.Bind(this, &WebPageWindow::Canvas1_Paint);
    }
    {
        auto* c = RegisterControl(QStringLiteral("StaticText7"), new tw::Label(Product_Name()));
        tw::Place(c, {50, 454, 420, 20}, kWebPageLeftBottom);
        c->setFont(Interface_FontOf(QStringLiteral("System"), 0, true));
        c->SetTextColor(kWebPageNameColor);
        c->SetAlignment(tw::Label::TextAlign::Left);
        SetTabIndex(c, 4);
    }
    {
        // The dash stands until StaticText4_Opening writes the version.
        auto* c = RegisterControl(QStringLiteral("StaticText4"), new tw::Label(QStringLiteral("-")));
        tw::Place(c, {50, 472, 420, 20}, kWebPageLeftBottom);
        c->setFont(Interface_FontOf(QStringLiteral("System"), 10, false));
        c->SetTextColor(kWebPageVersionColor);
        c->SetAlignment(tw::Label::TextAlign::Left);
        SetTabIndex(c, 5);
        c->Events.Opening.Bind(this, &WebPageWindow::StaticText4_Opening);
    }
}

void WebPageWindow::AddMenuHandlers()
{
    // No bar of its own: the view's Edit commands keep the bar's keys.
    UseShortcutsOf(Menu_SharedInstance());
}

void WebPageWindow::HTML_Viewer_DocumentComplete(kits::HTMLViewer*, const QString&)
{
    // The wheel is tested before use, so a completion without one does nothing. No handler here
    // shows it again, so reloading at a later activation runs without it.
    if (const tw::Ref<tw::ProgressWheel> wheel = Progress_Wheel())
        wheel->setVisible(false);
}

void WebPageWindow::HTML_Viewer_LoadFailed(kits::HTMLViewer* sender, const QString&)
{
    // The notice is a page too: once it has loaded, the wheel is gone.
    sender->ShowNotice(kGenericAlerts::kAlert_PageNotLoaded());
}

void WebPageWindow::HTML_Viewer_LinkClicked(kits::HTMLViewer*, const QUrl& url)
{
    // The link is handed on and the viewer is not told to load it, so this handler leaves the page
    // shown in place.
    Interface_OpenUrl(url);
}

void WebPageWindow::PB_Close_Pressed(tw::PushButton* sender)
{
    Interface_CloseOwnerWindow(this, sender);
}

// The leading "::" picks the free function of the same name; without it the method would call
// itself without end.
void WebPageWindow::Canvas1_Paint(tw::Graphics& g)
{
    ::Canvas1_Paint(g);
}

void WebPageWindow::StaticText4_Opening(tw::Label* sender)
{
    // Read from the application object as the label opens, not when the window is designed, so the
    // label shows the version held at that moment.
    sender->SetText(VersionLabel_Text(App().Prefs_AppVersion));
}
