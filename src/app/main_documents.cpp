/*
 * Opens main windows, places them from the stored geometry, shows dialogs and hands the list font
 * to open windows. Document_Create publishes the new window through SessionDlg before it calls
 * Document_SetSize, which takes no argument and sets the bounds of whatever SessionDlg holds.
 * Startingup is still true while the first window is made: it holds back the cascade step and
 * gives the review prompt its turn, then is cleared.
 */
#include "app/main.h"
#include "app/window_registry.h"

#include "common/review_prompt.h"
#include "common/window_placement.h"

#include "framework/core/guarded.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/screen_info.h"

#include <algorithm>

namespace {

// The smallest size a main window is given, and also the size it falls back to where the stored
// one exceeds the screen.
constexpr int kMinimumWidth = 1000;
constexpr int kMinimumHeight = 550;
constexpr int kCascade = 25;

} // namespace

void Main::Document_Create(const QString& location)
{
    tw::Guarded(u"[Main] Document_Create (method)", [&] {
        if (!Windows().MainWindow)
            throw tw::NilObjectException(QStringLiteral("no main window to make"));
        const tw::Ref<MainWindowApi> window = Windows().MainWindow();
        SessionDlg = window;
        Interface_UpdateWindowMenu(*window, QString());
        Document_SetSize();
        // Blanks alone count as no location, but a real location goes on to FTP_Connect untrimmed.
        const bool connect = !location.trimmed().isEmpty();
        if (connect)
            window->Interface_SelectPanel(2);
        window->Show();
        if (Startingup) {
            Review_ShowPromptIfDue(window.get());
            Startingup = false;
        }
        // The review form is modal: the window may have closed meanwhile.
        if (!window || window->IsClosed())
            throw tw::NilObjectException(QStringLiteral("the main window closed during the review prompt"));
        // The window's number is its index in the list, so the fifth entry gets 4. Connecting
        // comes after this, when the number is set.
        OpenedDoc.append(window);
        window->DocumentNumber = OpenedDoc.size() - 1;
        tw::Router().RequestRefresh();
        if (connect)
            window->FTP_Connect(0, location);
        if (Prefs_FullScreen == 1)
            window->SetFullScreen(true);
        window->Local_Directory_Restore();
    });
}

void Main::Document_SetSize()
{
    tw::Guarded(u"[Main] Document_SetSize (method)", [&] {
        // A window is shown in any case: a preferences file that cannot be
        // read leaves the geometry in memory as it is.
        try {
            Prefs_Load();
        } catch (const tw::IOException& e) {
            Log_Exception(QStringLiteral("[Main] Document_SetSize (method)"), e.Kind());
        }
        int left = int(Prefs_Window_Left);
        int top = int(Prefs_Window_Top);
        const bool held = Interface_FitWindowPosition(left, top);
        // The fitted position is kept even when the method returns just below without setting any
        // bounds.
        Prefs_Window_Left = left;
        Prefs_Window_Top = top;
        if (!held)
            return;
        // With another main window already there, a stored 100, 80 opens at 125, 105, so the two
        // do not lie exactly on each other.
        if (!Startingup && MainWindowCount >= 2) {
            left += kCascade;
            top += kCascade;
        }
        int width = std::max(int(Prefs_Window_Width), kMinimumWidth);
        int height = std::max(int(Prefs_Window_Height), kMinimumHeight);
        const QList<tw::ScreenArea> screens = tw::Screens().Screens();
        const int index = Interface_ScreenIndexAt(left, top);
        if (index >= 0 && index < screens.size()) {
            const QRect available = screens[index].available;
            // Each side is reduced on its own: 1400 x 600 on an available 1280 x 700 becomes 1000
            // x 600. The minimum stands even where the screen is smaller still.
            if (available.height() < height)
                height = kMinimumHeight;
            if (available.width() < width)
                width = kMinimumWidth;
        }
        SessionDlg->SetBounds(QRect(left, top, width, height));
        // What was applied, cascade step included, is what a following Prefs_Save writes.
        Prefs_Window_Left = left;
        Prefs_Window_Top = top;
        Prefs_Window_Height = height;
        Prefs_Window_Width = width;
    });
}

void Main::ShowDialog(tw::WindowBase& dialog, const tw::Ref<MainWindowApi>& parent, bool modal)
{
    tw::Guarded(u"[Main] ShowDialog (method)", [&] {
        ParentWindow = parent;
        // Centred frame over frame as it is shown, when its size and the
        // window manager's frame are final.
        dialog.CentreOver(parent.get());
        if (modal)
            dialog.ShowModal(parent.get());
        else
            dialog.Show();
    });
}

bool Main::_FileNew_Action()
{
    // The empty location makes Document_Create skip both the panel selection and the connection.
    Document_Create(QString());
    return false;
}

void Main::Document_SetListsFontAndSize()
{
    tw::Guarded(u"[Main] Document_SetListsFontAndSize (method)", [&] {
        for (qsizetype i = 1; i < OpenedDoc.size(); ++i) {
            const tw::Ref<MainWindowApi> window = OpenedDoc[i];
            if (!window)
                continue;
            for (tw::ListBox* list : window->Lists()) {
                list->SetFontName(Prefs_ListFont);
                list->SetFontSize(int(Prefs_ListFontSize));
            }
        }
    });
}
