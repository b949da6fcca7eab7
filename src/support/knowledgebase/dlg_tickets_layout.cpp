// The knowledge-base window and its seven controls as designed.

#include "support/knowledgebase/dlg_tickets.h"

#include "support/web/support_address.h"

#include "app/maker_site.h"
#include "app/menu.h"
#include "common/dialog_layout.h"
#include "common/texts/localized_texts.h"

#include "framework/core/services.h"
#include "framework/gui/anchor_layout.h"

namespace {

constexpr int kTicketsWidth = 800;
constexpr int kTicketsHeight = 600;
constexpr int kTicketsMinimumWidth = 600;
constexpr int kTicketsMaximumSide = 32000;
constexpr int kTicketsRowHeight = 20;
// Used for both sides of the splitter. Interface_Resized subtracts the lower one from the window's
// height: at 600 high the splitter's top may be at most 350.
constexpr int kTicketsSplitterArea = 250;
constexpr int kTicketsDockSize = 40;
// Left and right locks together make a control follow the window's width; without a bottom lock
// the list's height changes only in Interface_SplitterHasMoved.
constexpr unsigned kTicketsAcross = tw::LockLeft | tw::LockTop | tw::LockRight;

} // namespace

void Dlg_Tickets::Layout()
{
    SetTitle(GenericStrings::kRecentQuestions());
    SetWidth(kTicketsWidth);
    SetHeight(kTicketsHeight);
    // The width may shrink from 800 to 600, the height not below the designed one.
    // Interface_RestoreState uses the same minimum as the floor for a saved frame, so a saved
    // width of 500 opens as 600.
    SetMinimumContentSize(kTicketsMinimumWidth, kTicketsHeight);
    SetMaximumContentSize(kTicketsMaximumSide, kTicketsMaximumSide);
    SetResizable(true);
    SetHasCloseBox(true);
    SetHasMinimizeBox(true);
    SetHasMaximizeBox(true);
    SetFullScreen(false);
}

void Dlg_Tickets::_CreateControls0()
{
    {
        // The accessor LB_KnowledgeBase() looks the control up by this name, so the two must
        // change together.
        auto* c = RegisterControl(QStringLiteral("LB_KnowledgeBase"), new tw::ListBox);
        tw::Place(c, {20, 20, 760, 250}, kTicketsAcross);
        c->setFont(Interface_FontOf(QStringLiteral("System"), 0, false));
        c->SetColumnCount(3);
        // The title takes what the 30 wide columns for the kind picture and the flag leave. The
        // handlers address columns by number, so their order matters.
        c->SetColumnWidths(QStringLiteral("*, 30, 30"));
        c->SetHasHeading(false);
        c->SetSortingColumn(-1);
        c->SetDefaultRowHeight(kTicketsRowHeight);
        c->SetRowSelectionType(tw::ListBox::RowSelection::Single);
        c->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        c->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        c->SetDragEnabled(false);
        c->Events.PaintCellBackground.Bind(this, &Dlg_Tickets::LB_KnowledgeBase_PaintCellBackground);
        c->Events.PaintCellText.Bind(this, &Dlg_Tickets::LB_KnowledgeBase_PaintCellText);
        c->Events.SelectionChanged.Bind(this, &Dlg_Tickets::LB_KnowledgeBase_SelectionChanged);
    }
    {
        // List and article have a request object each, so each reply reaches its own handler and a
        // new article request drops only an older article's answer.
        auto* c = RegisterControl(QStringLiteral("KnowledgeBase_List"), new WindowHttpMember(this));
        c->SetWindow(this);
        c->SetContentLimit(kReplyContentLimit);
        c->Events.ContentReceived.Bind(this, &Dlg_Tickets::KnowledgeBase_List_ContentReceived);
        c->Events.Error.Bind(this, &Dlg_Tickets::KnowledgeBase_List_Error);
    }
    {
        auto* c = RegisterControl(QStringLiteral("HTMLViewer_Ticket"), new kits::HTMLViewer);
        // The bottom lock gives added window height to the viewer. The numbers agree with
        // Interface_SplitterHasMoved: 272 + 17 + 3 = 292 for the top, 600 - 292 - 57 = 251 for the
        // height.
        tw::Place(c, {20, 292, 760, 251}, kTicketsAcross | tw::LockBottom);
        const MakerSite& site = tw::Services::Get<MakerSite>();
        c->SetSite(site.Host(), site.Port());
        c->Events.LinkClicked.Bind(this, &Dlg_Tickets::HTMLViewer_Ticket_LinkClicked);
        // Blank, and a page that takes the focus in its turn.
        c->LoadPage(QString(), QUrl(Support_Address(u"/")));
    }
    {
        auto* c = RegisterControl(QStringLiteral("KnowledgeBase_Entry"), new WindowHttpMember(this));
        c->SetWindow(this);
        c->SetContentLimit(kReplyContentLimit);
        c->Events.ContentReceived.Bind(this, &Dlg_Tickets::KnowledgeBase_Entry_ContentReceived);
        c->Events.Error.Bind(this, &Dlg_Tickets::KnowledgeBase_Entry_Error);
    }
    {
        auto* c = RegisterControl(QStringLiteral("PB_Contact"), new tw::PushButton);
        c->SetCaption(StandardMenus::kHelpSupportMenu());
        // The width of 127 is provisional: Event_Activated fits it to the caption and keeps the
        // right edge 20 from the window's, as 653 + 127 = 780 has it here.
        tw::Place(c, {653, 560, 127, 20}, tw::LockRight | tw::LockBottom);
        c->setFont(Interface_FontOf(QStringLiteral("System"), 0, false));
        c->Default = true;
        c->Events.Pressed.Bind(this, &Dlg_Tickets::PB_Contact_Pressed);
    }
    {
        auto* c = RegisterControl(QStringLiteral("Window_Splitter"),
                                  new kits::WindowSplitter(kits::WindowSplitter::Orientation::Horizontal));
        // Starts 2 below the list's end at 20 + 250 = 270, the gap Interface_SplitterHasMoved
        // keeps.
        tw::Place(c, {0, 272, 800, 17}, kTicketsAcross);
        c->MinBeforeArea = kTicketsSplitterArea;
        c->MinAfterArea = kTicketsSplitterArea;
        c->DockBefore = false;
        c->DockAfter = false;
        c->DockBeforeSize = kTicketsDockSize;
        c->DockAfterSize = kTicketsDockSize;
        c->CursorSmoothing = true;
        c->WinLiveMove = false;
        c->DoubleClickAction = 0;
        c->WinStyle = 0;
        c->Events.SplitterMoved.Bind(this, &Dlg_Tickets::Window_Splitter_SplitterMoved);
    }
    {
        auto* c = RegisterControl(QStringLiteral("Progress_Bar"), new tw::ProgressBar);
        tw::Place(c, {20, 0, 760, 20}, kTicketsAcross);
        c->SetValue(0);
        // A maximum of 0 makes the bar show busy instead of a share done. It is not hidden here:
        // the list's reply or a notice does that.
        c->SetMaximum(0);
        c->SetZeroMaximumShows(tw::ProgressBar::ZeroMaximum::Busy);
    }
    // Comes last because the accessors find a control only once it is registered. The two request
    // objects have nothing to focus and are left out.
    SetTabOrder({LB_KnowledgeBase().get(), HTMLViewer_Ticket().get(), PB_Contact().get(), Window_Splitter().get(),
                 Progress_Bar().get()});
}

void Dlg_Tickets::AddMenuHandlers()
{
    // No bar of its own and no handler: the shared bar's keys reach the
    // commands the view binds (its Copy). The bar's Select All is another
    // item, so Ctrl+A stays the page's own.
    UseShortcutsOf(Menu_SharedInstance());
}
