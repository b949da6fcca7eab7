// The panes laid out from the splitter, the left pane's pages and the inline
// pane's header bar.

#include "mainwindow/layout/dlg_main.h"

#include "common/interface_draw_gradient.h"
#include "framework/gui/graphics.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/window_geometry.h"

// Lays out on each step of a drag of the window's edge, so the panes follow at once rather than
// only when Event_Resized comes.
void Dlg_Main::Event_Resizing()
{
    Event_Resized();
}

void Dlg_Main::Event_Resized()
{
    Interface_Resize();
}

void Dlg_Main::WS_Horizontal_SplitterMoved(kits::WindowSplitter*, qint64, qint64)
{
    Interface_Resize();
}

// Order matters throughout: widths are worked out from left edges already set, and later controls
// are aligned to panes placed earlier. Moving a SetWindowWidth above its SetWindowLeft would size
// the control from its old position.
void Dlg_Main::Interface_Resize()
{
    using tw::SetWindowLeft;
    using tw::SetWindowWidth;
    using tw::WindowRect;

    const int width = Width();
    kits::WindowSplitter* splitter = &*WS_Horizontal();
    // The splitter may stand no further right than two thirds of the window less 25: at a width of
    // 900 the limit is 575, and a splitter at 640 is pulled back there when the window shrinks.
    const double limit = width / 3.0 * 2 - 25;
    if (splitter->Left() > limit)
        splitter->SetLeft(int(limit));
    const int paneLeft = splitter->Left() + splitter->width() + 3;

    tw::PagePanel* left = &*PagePanel1();
    SetWindowWidth(left, splitter->Left() - WindowRect(left).left() - 3);

    tw::PagePanel* right = &*PP_ViewEdit();
    SetWindowLeft(right, paneLeft);
    SetWindowWidth(right, width - WindowRect(right).left());

    cListBox* local = &*LB_Files_Local();
    SetWindowLeft(local, paneLeft);
    SetWindowWidth(local, width - WindowRect(local).left() - 20);

    tw::Canvas* header = &*CV_BackGroundEnd1();
    SetWindowLeft(header, WindowRect(right).left());
    SetWindowWidth(header, right->width());

    tw::SetWindowHeight(&*GSE_Edit(), local->height());
    tw::SetWindowHeight(&*CV_InlinePicture(), local->height());
    SetWindowLeft(&*ST_LocalFiles(), WindowRect(local).left());

    const QRect remote = WindowRect(&*LB_Files());
    tw::ProgressBar* progress = &*ProgressBar1();
    SetWindowLeft(progress, remote.left() + remote.width() - progress->width());
    tw::Label* items = &*ST_Items();
    SetWindowLeft(items, remote.left() + remote.width() - items->width());
    tw::Label* status = &*ST_Status();
    // The status text stops 10 short of the progress bar, so the bar has to be in place first.
    SetWindowWidth(status, WindowRect(progress).left() - WindowRect(status).left() - 10);

    cNavBar* localBar = &*NavBar_Local();
    SetWindowLeft(localBar, WindowRect(local).left());
    SetWindowWidth(localBar, local->width());

    // The bars are drawn active whether or not the window is.
    for (const tw::Ref<cNavBar>& bar : {NavBar(), NavBar_Servers(), NavBar_Settings(), NavBar_History(), NavBar_Local()})
        bar->Update(true);
    update();
}

// Page -1 goes back to the remembered page, except that 2 and 3 give way to 0. Going back leaves
// the remembered page as it was: from page 1, a call with 4 remembers 1, and -1 then shows 1
// again.
void Dlg_Main::Interface_SelectPanel(qint64 page)
{
    tw::PagePanel& panel = *PagePanel1();
    if (page == -1) {
        const qint64 previous = Status_PreviousPanel;
        panel.SetValue(previous == 2 || previous == 3 ? 0 : int(previous));
    } else {
        Status_PreviousPanel = panel.Value();
        panel.SetValue(int(page));
    }
    // Focus moves to the page's list only when no control holds it, so switching pages doesn't
    // take it from a field in use.
    if (!Focus()) {
        if (panel.Value() == 0)
            LB_Servers()->setFocus();
        else if (panel.Value() == 2)
            LB_Files()->setFocus();
    }
    tw::Router().RequestRefresh();
}

void Dlg_Main::Interface_DrawBackground(tw::Graphics& g)
{
    // Multiplying by 0x010101 repeats the level in red, green and blue: 169 gives 0xA9A9A9 for an
    // active window, 216 the lighter 0xD8D8D8.
    const quint32 grey = Status_WindowActivated ? 169 : 216;
    Interface_DrawGradient(&g, 0, g.Height(), 0xFFFFFF, grey * 0x010101, 0xFFFFFF);
    g.SetForeColor(0xCDDAEAu);
    g.DrawRect(0, 0, g.Width(), 1);
}

void Dlg_Main::setCocoaToolbar(tw::WindowBase*, double, double)
{
}
