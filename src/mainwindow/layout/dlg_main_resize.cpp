// The panes laid out from the splitter, the left pane's pages and the inline
// pane's header bar.

#include "mainwindow/layout/dlg_main.h"

#include "common/interface_draw_gradient.h"
#include "framework/gui/anchor_layout.h"
#include "framework/gui/graphics.h"
#include "framework/gui/menu_router.h"

namespace {

// Geometry in the window's content coordinates, also for a control on a page
// or in another container; the control's own controls follow at once.
QRect resizeWindowRect(const Dlg_Main& window, const QWidget& control)
{
    return QRect(control.parentWidget()->mapTo(window.Content(), control.pos()), control.size());
}

void resizeSetLeft(const Dlg_Main& window, QWidget& control, int left)
{
    const int x = control.parentWidget()->mapFrom(window.Content(), QPoint(left, 0)).x();
    control.move(x, control.y());
}

void resizeSetWidth(QWidget& control, int width)
{
    control.resize(width, control.height());
    tw::FollowContainer(&control);
}

void resizeSetHeight(QWidget& control, int height)
{
    control.resize(control.width(), height);
    tw::FollowContainer(&control);
}

} // namespace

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

void Dlg_Main::Interface_Resize()
{
    const int width = Width();
    kits::WindowSplitter& splitter = *WS_Horizontal();
    const double limit = width / 3.0 * 2 - 25;
    if (splitter.Left() > limit)
        splitter.SetLeft(int(limit));
    const int paneLeft = splitter.Left() + splitter.width() + 3;

    tw::PagePanel& left = *PagePanel1();
    resizeSetWidth(left, splitter.Left() - resizeWindowRect(*this, left).left() - 3);

    tw::PagePanel& right = *PP_ViewEdit();
    resizeSetLeft(*this, right, paneLeft);
    resizeSetWidth(right, width - resizeWindowRect(*this, right).left());

    cListBox& local = *LB_Files_Local();
    resizeSetLeft(*this, local, paneLeft);
    resizeSetWidth(local, width - resizeWindowRect(*this, local).left() - 20);

    tw::Canvas& header = *CV_BackGroundEnd1();
    resizeSetLeft(*this, header, resizeWindowRect(*this, right).left());
    resizeSetWidth(header, right.width());

    resizeSetHeight(*GSE_Edit(), local.height());
    resizeSetLeft(*this, *ST_LocalFiles(), resizeWindowRect(*this, local).left());

    const QRect remote = resizeWindowRect(*this, *LB_Files());
    tw::ProgressBar& progress = *ProgressBar1();
    resizeSetLeft(*this, progress, remote.left() + remote.width() - progress.width());
    tw::Label& items = *ST_Items();
    resizeSetLeft(*this, items, remote.left() + remote.width() - items.width());
    tw::Label& status = *ST_Status();
    resizeSetWidth(status, resizeWindowRect(*this, progress).left() - resizeWindowRect(*this, status).left() - 10);

    cNavBar& localBar = *NavBar_Local();
    const QRect localList = resizeWindowRect(*this, local);
    resizeSetLeft(*this, localBar, localList.left());
    resizeSetWidth(localBar, localList.width());

    // The bars are drawn active whether or not the window is.
    for (cNavBar* bar : {NavBar().get(), NavBar_Servers().get(), NavBar_Settings().get(), NavBar_History().get(),
                         NavBar_Local().get()})
        tw::Ref<cNavBar>(bar)->Update(true);
    update();
}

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
    const quint32 grey = Status_WindowActivated ? 169 : 216;
    Interface_DrawGradient(&g, 0, g.Height(), 0xFFFFFF, grey * 0x010101, 0xFFFFFF);
    g.SetForeColor(0xCDDAEAu);
    g.DrawRect(0, 0, g.Width(), 1);
}

void Dlg_Main::setCocoaToolbar(tw::WindowBase*, double, double)
{
}
