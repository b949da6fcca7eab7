// The connection log window: its design, controls and life.

#include "mainwindow/servers/log/dlg_log.h"

#include "app/main.h"
#include "app/menu.h"
#include "common/texts/localized_texts.h"
#include "editor/textfield/select_menu_actions.h"
#include "framework/gui/anchor_layout.h"
#include "mainwindow/layout/dlg_main.h"

#include <QFontDatabase>
#include <QScrollBar>

using tw::LockBottom;
using tw::LockLeft;
using tw::LockRight;
using tw::LockTop;

namespace {

constexpr int kLogWindowWidth = 600;
constexpr int kLogWindowHeight = 400;
constexpr int kLogWindowLargest = 32000;
constexpr int kLogFontPixels = 12;

// Falls back to the system's fixed-width font when the preferred family is not installed, so
// columns still line up. The size is set in pixels, not points, for either font.
QFont logWindow_Font()
{
    const QString preferred = QStringLiteral("Courier New");
    QFont font = QFontDatabase::families().contains(preferred) ? QFont(preferred)
                                                              : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(kLogFontPixels);
    return font;
}

} // namespace

Dlg_Log::Dlg_Log()
{
    Super_Constructor();
}

void Dlg_Log::Layout()
{
    SetTitle(kStandardButtons::kLogBtn());
    SetWidth(kLogWindowWidth);
    SetHeight(kLogWindowHeight);
    // The least size equals the opening size, so the user can enlarge the window but not shrink it
    // below 600 by 400.
    SetMinimumContentSize(kLogWindowWidth, kLogWindowHeight);
    SetMaximumContentSize(kLogWindowLargest, kLogWindowLargest);
    SetResizable(true);
    SetHasMaximizeBox(false);
}

// Each name registered here is the key that the accessors in the class look the control up by, so
// the two must change together.
void Dlg_Log::CreateControls0()
{
    {
        auto* c = new Toolbar_Log;
        RegisterControl(QStringLiteral("ToolbarLog"), c);
        SetToolbar(c);
        c->setVisible(true);
        c->setEnabled(true);
        c->Events.Opening.Bind(this, &Dlg_Log::ToolbarLog_Opening);
        c->Events.Pressed.Bind(this, &Dlg_Log::ToolbarLog_Pressed);
    }
    {
        auto* c = new tw::Separator;
        RegisterControl(QStringLiteral("ToolbarSeparator"), c);
        // Only a provisional place: the separator stays hidden until ToolbarLog_Opening moves it
        // to the top edge and shows it.
        tw::Place(c, {1058, -19, 40, 21}, LockLeft | LockTop);
        c->setVisible(false);
    }
    {
        auto* c = new tw::TextArea;
        RegisterControl(QStringLiteral("ED_Log"), c);
        // Starts one pixel outside and is two larger each way: from -1 to 601 for a width of 600.
        // The area's border so falls outside the window, and the four locks keep it there on
        // resizing.
        tw::Place(c, {-1, -1, kLogWindowWidth + 2, kLogWindowHeight + 2}, LockLeft | LockTop | LockRight | LockBottom);
        c->setReadOnly(true);
        // A log only grows, and an undo history would keep a record of each change to it.
        c->setUndoRedoEnabled(false);
        c->setLineWrapMode(QPlainTextEdit::NoWrap);
        c->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        c->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves the focus on instead of being taken by the text area.
        c->setTabChangesFocus(true);
        c->setFont(logWindow_Font());
        QPalette colours = c->palette();
        colours.setColor(QPalette::Base, Qt::black);
        colours.setColor(QPalette::Text, QColor(0, 255, 0));
        c->setPalette(colours);
        SetTabIndex(c, 1);
        c->Events.Opening.Bind(this, &Dlg_Log::ED_Log_Opening);
    }
}

void Dlg_Log::ToolbarLog_Opening(tw::Toolbar*)
{
    const tw::Ref<tw::Separator> line = ToolbarSeparator();
    // Of the two pixel rows, at -1 and 0, only the lower one lies inside the window. The width is
    // read when the toolbar opens; the left and right locks stretch the line afterwards.
    tw::Place(&*line, {-1, -1, Width() + 1, 2}, LockLeft | LockRight);
    line->setVisible(true);
}

void Dlg_Log::ED_Log_Opening(tw::TextArea*)
{
}

void Dlg_Log::AddMenuHandlers()
{
    MenuHandlers.Add(QStringLiteral("EditSelectAllMenu"), [this] { return EditSelectAllMenu_Action(); });
    MenuHandlers.Add(QStringLiteral("EditSelectNoneMenu"), [this] { return EditSelectNoneMenu_Action(); });
    UseShortcutsOf(Menu_SharedInstance());
}

bool Dlg_Log::EditSelectAllMenu_Action()
{
    // The leading "::" is needed: without it the name finds this member, which takes no argument,
    // and the call does not compile.
    return ::EditSelectAllMenu_Action(*this);
}

bool Dlg_Log::EditSelectNoneMenu_Action()
{
    return ::EditSelectNoneMenu_Action(*this);
}

// App().ParentWindow must be set before this window opens. When it is null or no Dlg_Main, the
// title, the flag and the frame all stay as they are.
void Dlg_Log::Event_Opening()
{
    ParentWindow = qobject_cast<Dlg_Main*>(App().ParentWindow.get());
    if (!ParentWindow)
        return;
    ParentWindow->Status_Window_Log = true;
    const QString title = Title();
    // Cuts a main window's title added by an earlier opening, so that titles do not pile up: "Log
    // - A" becomes "Log - B". With no " - " the whole title is kept.
    const qsizetype dash = title.indexOf(QStringLiteral(" - "));
    SetTitle((dash < 0 ? title : title.left(dash)) + QStringLiteral(" - ") + ParentWindow->Title());
    Interface_Init();
}

void Dlg_Log::Interface_Init()
{
    Interface_RestoreState();
    const tw::Ref<tw::TextArea> area = ED_Log();
    // Flushed before the scroll bar's maximum is read, so that the maximum counts the text the
    // flush brings in.
    area->FlushAppends();
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
}

// True stops the closing, and the window is only hidden; when the program quits, false lets it go
// on to close. The frame is saved either way.
bool Dlg_Log::Event_CancelClosing(bool appQuitting)
{
    Interface_SaveState();
    if (appQuitting)
        return false;
    Hide();
    return true;
}

void Dlg_Log::Event_Closing()
{
    // The pointer also turns null when the main window is destroyed first, and then there is no
    // flag to clear.
    if (!ParentWindow)
        return;
    ParentWindow->Status_Window_Log = false;
    Interface_SaveState();
}
