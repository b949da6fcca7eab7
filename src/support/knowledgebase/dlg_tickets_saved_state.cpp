// The knowledge-base window's geometry: the list and the viewer around the
// splitter, the Contact button fitted to its caption, and the frame and
// splitter kept in the preferences.

#include "support/knowledgebase/dlg_tickets.h"

#include "app/main.h"
#include "common/dialog_layout.h"
#include "common/window_placement.h"

#include "framework/core/exceptions.h"

#include <algorithm>

namespace {

constexpr int kTicketsListGap = 2;
constexpr int kTicketsViewerGap = 3;
constexpr int kTicketsButtonRow = 57;
constexpr int kContactPadding = 40;
constexpr int kContactRightMargin = 20;

} // namespace

void Dlg_Tickets::Window_Splitter_SplitterMoved(kits::WindowSplitter*, int, int)
{
    Interface_SplitterHasMoved();
}

void Dlg_Tickets::Event_Activated()
{
    tw::PushButton& contact = *PB_Contact();
    contact.resize(Interface_GetStringWidth(contact.Caption(), QStringLiteral("System"), 0, false) + kContactPadding,
                   contact.height());
    contact.move(Width() - contact.width() - kContactRightMargin, contact.y());
}

void Dlg_Tickets::Event_Resizing()
{
    Interface_Resized();
}

void Dlg_Tickets::Event_Resized()
{
    Interface_Resized();
}

void Dlg_Tickets::Event_Closing()
{
    // Nothing answers a closed window.
    KnowledgeBase_List()->Disconnect();
    KnowledgeBase_Entry()->Disconnect();
    // A preferences file that cannot be written must not keep the window open.
    try {
        Interface_SaveState();
    } catch (const tw::IOException& e) {
        App().Log_Exception(QStringLiteral("[Dlg_Tickets] Event_Closing (event)"), e.Kind());
    }
}

void Dlg_Tickets::Interface_Resized()
{
    kits::WindowSplitter& splitter = *Window_Splitter();
    const int limit = Height() - splitter.MinAfterArea;
    if (splitter.Top() <= limit)
        return;
    splitter.SetTop(limit);
    Interface_SplitterHasMoved();
}

void Dlg_Tickets::Interface_SplitterHasMoved()
{
    const kits::WindowSplitter& splitter = *Window_Splitter();
    tw::ListBox& list = *LB_KnowledgeBase();
    kits::HTMLViewer& viewer = *HTMLViewer_Ticket();
    list.resize(list.width(), std::max(0, splitter.Top() - list.y() - kTicketsListGap));
    const int viewerTop = splitter.Top() + splitter.height() + kTicketsViewerGap;
    // A saved splitter below the window's bottom leaves the viewer no height, never less.
    viewer.setGeometry(viewer.x(), viewerTop, viewer.width(), std::max(0, Height() - viewerTop - kTicketsButtonRow));
}

void Dlg_Tickets::Interface_SaveState()
{
    Main& app = App();
    const QRect frame = Bounds();
    app.Prefs_KnowledgeBaseWindow_Top = frame.top();
    app.Prefs_KnowledgeBaseWindow_Left = frame.left();
    app.Prefs_KnowledgeBaseWindow_Width = frame.width();
    app.Prefs_KnowledgeBaseWindow_Height = frame.height();
    app.Prefs_KnowledgeBaseWindow_Splitter_Top = Window_Splitter()->Top();
    app.Prefs_Save();
}

void Dlg_Tickets::Interface_RestoreState()
{
    Main& app = App();
    int left = int(app.Prefs_KnowledgeBaseWindow_Left);
    int top = int(app.Prefs_KnowledgeBaseWindow_Top);
    if (Interface_FitWindowPosition(left, top)) {
        const QSize minimum = MinimumContentSize();
        int width = std::max(int(app.Prefs_KnowledgeBaseWindow_Width), minimum.width());
        int height = std::max(int(app.Prefs_KnowledgeBaseWindow_Height), minimum.height());
        // Both tests read the content size before anything is set.
        const int presentWidth = Width();
        const int presentHeight = Height();
        const QList<tw::ScreenArea> screens = tw::Screens().Screens();
        const int index = Interface_ScreenIndexAt(left, top);
        if (index >= 0 && index < screens.size()) {
            const QRect available = screens[index].available;
            if (available.height() < presentHeight)
                height = minimum.height();
            if (available.width() < presentWidth)
                width = minimum.width();
        }
        SetBounds(QRect(left, top, width, height));
        app.Prefs_KnowledgeBaseWindow_Left = left;
        app.Prefs_KnowledgeBaseWindow_Top = top;
        app.Prefs_KnowledgeBaseWindow_Width = width;
        app.Prefs_KnowledgeBaseWindow_Height = height;
    }
    if (app.Prefs_KnowledgeBaseWindow_Splitter_Top == 0)
        return;
    Window_Splitter()->SetTop(int(app.Prefs_KnowledgeBaseWindow_Splitter_Top));
    Interface_SplitterHasMoved();
    // A splitter saved lower than this frame allows comes back up, so the
    // viewer keeps a height.
    Interface_Resized();
}
