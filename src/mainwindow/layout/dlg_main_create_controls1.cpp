// The server, remote and history lists with their bars, the status bar, the
// splitter, the right pane with the local browser and the inline editor, and
// the leftover controls outside the window: one block per control, in
// creation order.

#include "mainwindow/layout/dlg_main.h"

#include "common/dialog_layout.h"
#include "common/texts/localized_texts.h"
#include "framework/gui/anchor_layout.h"
#include "kits/graffiti/text_editor_themes.h"
#include "startup/resources/resource_accessors.h"

using tw::LockBottom;
using tw::LockLeft;
using tw::LockRight;
using tw::LockTop;

namespace {

// System serves the lists, the path menu and the path label, and SmallSystem the status labels.
// The lists take the family by name through SetFontName, the others through Interface_FontOf.
const QString kSystemFont1 = QStringLiteral("System");
const QString kSmallFont1 = QStringLiteral("SmallSystem");
// A dark grey, 0x4C or 76 of 255 in each channel, shared by the four status labels through
// controls1StatusLabel.
const QColor kStatusTextColor(0x4C, 0x4C, 0x4C);

// What the four lists of the panes share.
void controls1PaneList(tw::ListBox& list)
{
    list.SetHasHeading(true);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without a horizontal bar, columns wider than the list could not be scrolled into view.
    // Column widths given to these lists therefore have to fit the pane, which is why each set
    // contains a star column that takes the remaining width.
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.SetDefaultRowHeight(20);
    list.SetFontName(kSystemFont1);
    list.SetFontSize(12);
}

// The file lists, remote and local: 16 columns of which the first four show.
void controls1FileList(cListBox& list)
{
    // The common settings come first and the file list settings build on them. LB_History repeats
    // the multiple selection and drag settings itself, because its widths and sorting column
    // differ.
    controls1PaneList(list);
    list.SetColumnCount(16);
    // One entry per column, so this string and the count of 16 must change together. The fixed
    // shares add up to 50%, which leaves the other half for the first column: about 267 of 534
    // pixels. The twelve columns of width 0 exist but take no room on screen.
    list.SetColumnWidths(QStringLiteral("*,30%,10%,10%,0,0,0,0,0,0,0,0,0,0,0,0"));
    // Sorting starts on the first column. Both file lists also bind RowComparison, so the window
    // decides how two rows compare.
    list.SetSortingColumn(0);
    list.SetRowSelectionType(tw::ListBox::RowSelection::Multiple);
    list.SetDragEnabled(true);
    list.SetKeepActiveLook(true);
}

// Gives a status bar label its text, grey colour, alignment and small font. The callers place the
// label themselves, because the locks differ from label to label.
void controls1StatusLabel(tw::Label& label, const QString& text, tw::Label::TextAlign align)
{
    label.SetText(text);
    label.SetTextColor(kStatusTextColor);
    label.SetAlignment(align);
    label.setFont(Interface_FontOf(kSmallFont1, 0, false));
}

} // namespace

// Builds the second half of the window and relies on CreateControls0 having registered PagePanel1.
// Within the function LB_Files, LB_History, PP_ViewEdit and CV_BackGroundEnd1 must come before the
// blocks that name them as parent. Handlers are bound near the end of a block, after the
// properties are set, so events raised by the setters do not reach the window.
void Dlg_Main::CreateControls1()
{
    {
        auto* c = new cListBox;
        RegisterControl(QStringLiteral("LB_Files"), c, &*PagePanel1(), 2);
        // Begins at y 50, under the bar that ends at 37, and reaches 50 + 624 = 674, the bottom of
        // the panel. The lists on pages 0 and 3 use the same rectangle, so changing page does not
        // shift the layout.
        tw::Place(c, {20, 50, 534, 624}, LockLeft | LockTop | LockRight | LockBottom);
        SetTabIndex(c, 1);
        // Starts disabled, unlike the local list, and nothing in this function enables it. Other
        // code has to do so before the user can work in the list.
        c->setEnabled(false);
        controls1FileList(*c);
        c->Events.MouseMove.Bind(this, &Dlg_Main::LB_Files_MouseMove);
        c->Events.PaintCellText.Bind(this, &Dlg_Main::LB_Files_PaintCellText);
        c->Events.PaintCellBackground.Bind(this, &Dlg_Main::LB_Files_PaintCellBackground);
        c->Events.DoublePressed.Bind(this, &Dlg_Main::LB_Files_DoublePressed);
        c->Events.Opening.Bind(this, &Dlg_Main::LB_Files_Opening);
        // DropObject and DragOver deal with what is dragged onto this list, while DragRow and
        // RowDragEnded further down deal with rows dragged out of it. A change to what DragRow
        // supplies has to be matched where the drop is received.
        c->Events.DropObject.Bind(this, &Dlg_Main::LB_Files_DropObject);
        c->Events.MouseEnter.Bind(this, &Dlg_Main::LB_Files_MouseEnter);
        c->Events.CellFocusLost.Bind(this, &Dlg_Main::LB_Files_CellFocusLost);
        // This hook belongs to the list class itself and not to its Events group, so it is bound
        // separately.
        c->MenuHandler_Copy.Bind(this, &Dlg_Main::LB_Files_MenuHandler_Copy);
        c->Events.SelectionChanged.Bind(this, &Dlg_Main::LB_Files_SelectionChanged);
        c->Events.RowComparison.Bind(this, &Dlg_Main::LB_Files_RowComparison);
        c->Events.MouseDown.Bind(this, &Dlg_Main::LB_Files_MouseDown);
        c->Events.KeyDown.Bind(this, &Dlg_Main::LB_Files_KeyDown);
        c->Events.DragOver.Bind(this, &Dlg_Main::LB_Files_DragOver);
        c->Events.DragRow.Bind(this, &Dlg_Main::LB_Files_DragRow);
        c->Events.RowDragEnded.Bind(this, &Dlg_Main::LB_Files_RowDragEnded);
        c->Events.FocusReceived.Bind(this, &Dlg_Main::LB_Files_FocusReceived);
        c->Events.FocusLost.Bind(this, &Dlg_Main::LB_Files_FocusLost);
        c->Events.CellKeyDown.Bind(this, &Dlg_Main::LB_Files_CellKeyDown);
        c->Events.CellFocusReceived.Bind(this, &Dlg_Main::LB_Files_CellFocusReceived);
    }
    {
        // A line one pixel high along the top edge of the list, at the same y of 50. It is a child
        // of the list and is therefore shown and hidden with it.
        auto* c = new tw::Separator;
        RegisterControl(QStringLiteral("Separator4"), c, &*LB_Files());
        tw::Place(c, {20, 50, 534, 1}, LockLeft | LockTop | LockRight);
    }
    {
        // Page 0 is the page PagePanel1 starts on, so this is the first list the user sees.
        auto* c = new tw::ListBox;
        RegisterControl(QStringLiteral("LB_Servers"), c, &*PagePanel1(), 0);
        tw::Place(c, {20, 50, 534, 624}, LockLeft | LockTop | LockRight | LockBottom);
        SetTabIndex(c, 0);
        controls1PaneList(*c);
        c->SetColumnCount(3);
        // The outer columns are fixed at 180 and 150 and the middle one takes the rest: 534 - 330
        // = 204 pixels at the starting width. At a list width of 330 or less nothing would remain
        // for it.
        c->SetColumnWidths(QStringLiteral("180,*,150"));
        // The columns are numbered 0 to 2, so -1 selects none of them and the rows start without a
        // sorting column.
        c->SetSortingColumn(-1);
        c->SetRowSelectionType(tw::ListBox::RowSelection::Single);
        // Turns off the list's own row dragging. DragOver and DropObject are still bound below, so
        // the window can answer to things dragged onto the list.
        c->SetDragEnabled(false);
        c->Events.DoublePressed.Bind(this, &Dlg_Main::LB_Servers_DoublePressed);
        c->Events.PaintCellText.Bind(this, &Dlg_Main::LB_Servers_PaintCellText);
        c->Events.Opening.Bind(this, &Dlg_Main::LB_Servers_Opening);
        c->Events.SelectionChanged.Bind(this, &Dlg_Main::LB_Servers_SelectionChanged);
        c->Events.ConstructContextualMenu.Bind(this, &Dlg_Main::LB_Servers_ConstructContextualMenu);
        c->Events.MouseDown.Bind(this, &Dlg_Main::LB_Servers_MouseDown);
        c->Events.KeyDown.Bind(this, &Dlg_Main::LB_Servers_KeyDown);
        c->Events.CellFocusLost.Bind(this, &Dlg_Main::LB_Servers_CellFocusLost);
        c->Events.CellPressed.Bind(this, &Dlg_Main::LB_Servers_CellPressed);
        c->Events.DropObject.Bind(this, &Dlg_Main::LB_Servers_DropObject);
        c->Events.MouseMove.Bind(this, &Dlg_Main::LB_Servers_MouseMove);
        c->Events.MouseUp.Bind(this, &Dlg_Main::LB_Servers_MouseUp);
        c->Events.DragOver.Bind(this, &Dlg_Main::LB_Servers_DragOver);
        c->Events.RowComparison.Bind(this, &Dlg_Main::LB_Servers_RowComparison);
        c->Events.PaintCellBackground.Bind(this, &Dlg_Main::LB_Servers_PaintCellBackground);
        c->Events.FocusReceived.Bind(this, &Dlg_Main::LB_Servers_FocusReceived);
        c->Events.FocusLost.Bind(this, &Dlg_Main::LB_Servers_FocusLost);
    }
    {
        auto* c = new cNavBar;
        // The bars of pages 0 to 3 share one rectangle, so the bar keeps its place when PagePanel1
        // changes page. A change to the position or height should be made in all four blocks.
        RegisterControl(QStringLiteral("NavBar_Servers"), c, &*PagePanel1(), 0);
        tw::Place(c, {20, 3, 534, 34}, LockLeft | LockTop | LockRight);
        c->SetTransparent(true);
        c->SetAcceptFocus(false);
        c->Events.HeadingButton.Bind([this, c] { NavBar_Servers_HeadingButton(c); });
        c->Events.ActionMenu.Bind([this, c] { NavBar_Servers_ActionMenu(c); });
        c->Events.Open.Bind([this, c] { NavBar_Servers_Open(c); });
    }
    {
        // A child of the panel and not of GroupBox1, although both are on page 1. It ends at y 37,
        // and the box begins at 52.
        auto* c = new cNavBar;
        RegisterControl(QStringLiteral("NavBar_Settings"), c, &*PagePanel1(), 1);
        tw::Place(c, {20, 3, 534, 34}, LockLeft | LockTop | LockRight);
        c->SetTransparent(true);
        c->SetAcceptFocus(false);
        c->Events.HeadingButton.Bind([this, c] { NavBar_Settings_HeadingButton(c); });
        c->Events.ActionMenu.Bind([this, c] { NavBar_Settings_ActionMenu(c); });
        c->Events.Open.Bind([this, c] { NavBar_Settings_Open(c); });
    }
    {
        auto* c = new cListBox;
        // Page 3 is the last page of PagePanel1, which was created with four.
        RegisterControl(QStringLiteral("LB_History"), c, &*PagePanel1(), 3);
        tw::Place(c, {20, 50, 534, 624}, LockLeft | LockTop | LockRight | LockBottom);
        SetTabIndex(c, 0);
        controls1PaneList(*c);
        c->SetColumnCount(16);
        // Three columns show. Two take 23% each, which leaves 54% for the first; the other
        // thirteen have width 0. The entries must match the column count of 16.
        c->SetColumnWidths(QStringLiteral("*,23%,23%,0,0,0,0,0,0,0,0,0,0,0,0,0"));
        // Starts sorted by the third column, the second of the two 23% ones, where the file lists
        // start with the first column.
        c->SetSortingColumn(2);
        c->SetRowSelectionType(tw::ListBox::RowSelection::Multiple);
        c->SetDragEnabled(true);
        c->SetKeepActiveLook(true);
        c->Events.PaintCellText.Bind(this, &Dlg_Main::LB_History_PaintCellText);
        c->Events.PaintCellBackground.Bind(this, &Dlg_Main::LB_History_PaintCellBackground);
        c->Events.Opening.Bind(this, &Dlg_Main::LB_History_Opening);
        c->Events.MouseEnter.Bind(this, &Dlg_Main::LB_History_MouseEnter);
        c->Events.SelectionChanged.Bind(this, &Dlg_Main::LB_History_SelectionChanged);
        c->Events.RowComparison.Bind(this, &Dlg_Main::LB_History_RowComparison);
        c->Events.MouseDown.Bind(this, &Dlg_Main::LB_History_MouseDown);
        c->Events.FocusReceived.Bind(this, &Dlg_Main::LB_History_FocusReceived);
        c->Events.FocusLost.Bind(this, &Dlg_Main::LB_History_FocusLost);
        c->Events.KeyDown.Bind(this, &Dlg_Main::LB_History_KeyDown);
    }
    {
        // The same one pixel line as Separator4, here for the history list and with the list as
        // its parent.
        auto* c = new tw::Separator;
        RegisterControl(QStringLiteral("Separator9"), c, &*LB_History());
        tw::Place(c, {20, 50, 534, 1}, LockLeft | LockTop | LockRight);
    }
    {
        auto* c = new cNavBar;
        RegisterControl(QStringLiteral("NavBar_History"), c, &*PagePanel1(), 3);
        tw::Place(c, {20, 3, 534, 34}, LockLeft | LockTop | LockRight);
        c->SetTransparent(true);
        c->SetAcceptFocus(false);
        c->Events.HeadingButton.Bind([this, c] { NavBar_History_HeadingButton(c); });
        // The Action arguments are passed on unchanged after the bar. The path bar and the local
        // bar use the same signature, so a change to the event affects all three lambdas.
        c->Events.Action.Bind([this, c](qint64 index, const QString& label, const QString& path, const QVariant& tag,
                                        bool inBar) { NavBar_History_Action(c, index, label, path, tag, inBar); });
        c->Events.Open.Bind([this, c] { NavBar_History_Open(c); });
    }
    {
        auto* c = new tw::DisclosureTriangle;
        RegisterControl(QStringLiteral("DisclosureTriangle1"), c);
        // The right pane ends at 580 + 546 = 1126, so x 1146 lies 20 pixels beyond it. The right
        // lock keeps that distance when the window gets wider, so the control does not come into
        // view.
        tw::Place(c, {1146, 307, 12, 12}, LockRight | LockBottom);
        c->SetFacing(tw::DisclosureTriangle::Facing::Right);
        c->SetValue(false);
    }
    {
        auto* c = new tw::PopupMenu;
        RegisterControl(QStringLiteral("PopupMenu_PathSelector"), c);
        tw::Place(c, {1237, 297, 240, 20}, LockRight | LockBottom);
        c->setFont(Interface_FontOf(kSystemFont1, 0, false));
        SetTabIndex(c, 7);
        // The menu starts at 1237, beyond the right pane, but it is still connected: a selection
        // made from code can reach this handler.
        c->Events.SelectionChanged.Bind(this, &Dlg_Main::PopupMenu_PathSelector_SelectionChanged);
    }
    {
        auto* c = new tw::Label;
        RegisterControl(QStringLiteral("ST_Status"), c);
        // The panels end at y 674, and the status row starts just below at 676. The bottom lock
        // keeps it there when the window height changes.
        tw::Place(c, {45, 676, 362, 20}, LockLeft | LockBottom);
        controls1StatusLabel(*c, GenericStatus::kStatus_Idle(), tw::Label::TextAlign::Left);
    }
    {
        auto* c = new tw::Canvas;
        RegisterControl(QStringLiteral("CV_ConnectionStatus"), c);
        // Sits left of ST_Status, ending at 20 + 22 = 42 where the label starts at 45. Its
        // vertical middle, 686.5, is nearly that of the label, 686.
        tw::Place(c, {20, 681, 22, 11}, LockLeft | LockBottom);
        c->SetTransparent(true);
        c->SetAcceptFocus(false);
        // No Paint handler is bound here. The Opening handler receives the canvas and is where its
        // first content can be set.
        c->Events.Opening.Bind([this, c] { CV_ConnectionStatus_Opening(c); });
    }
    {
        auto* c = new tw::Label;
        RegisterControl(QStringLiteral("StaticText5"), c);
        c->SetText(QStringLiteral("/"));
        c->SetTextColor(Qt::black);
        tw::Place(c, {1146, 220, 361, 16}, LockRight | LockBottom);
        c->setFont(Interface_FontOf(kSystemFont1, 11, false));
    }
    {
        auto* c = new kits::WindowSplitter;
        RegisterControl(QStringLiteral("WS_Horizontal"), c);
        // Fills the space between the panes: it covers 557 to 577, three pixels away from the left
        // panel's edge at 554 and from the right pane at 580. It begins at y 50 like the lists, so
        // the bars above stay clear of it.
        tw::Place(c, {557, 50, 20, 624}, LockLeft | LockTop | LockBottom);
        // Smallest sizes for the two sides. From the starting x of 557 the left side can give up
        // 557 - 380 = 177 pixels. The settings page is laid out for that narrowest width, so a
        // smaller value here calls for a check of its buttons and check boxes.
        c->MinBeforeArea = 380;
        c->MinAfterArea = 380;
        c->DockBefore = false;
        c->DockAfter = false;
        c->DockBeforeSize = 40;
        c->DockAfterSize = 40;
        c->DoubleClickAction = 0;
        c->CursorSmoothing = false;
        c->WinLiveMove = false;
        c->WinStyle = 0;
        // The panes are not attached to the splitter in this block. The window learns of a move
        // through this event, and the panels on both sides have to be resized in response.
        c->Events.SplitterMoved.Bind(this, &Dlg_Main::WS_Horizontal_SplitterMoved);
    }
    {
        // Shares its place with ST_Items: the bar covers x 412 to 550 and the label 421 to 551. It
        // starts hidden so that the label can be read, and showing both at once would make them
        // overlap.
        auto* c = new tw::ProgressBar;
        RegisterControl(QStringLiteral("ProgressBar1"), c);
        tw::Place(c, {412, 680, 138, 10}, LockBottom);
        c->setVisible(false);
        c->SetMaximum(0);
        c->SetValue(0);
    }
    {
        auto* c = new tw::Label;
        RegisterControl(QStringLiteral("ST_Items_Local"), c);
        tw::Place(c, {972, 676, 130, 20}, LockRight | LockBottom);
        // The dash stands in until a real item count is written. Right alignment keeps the end of
        // the text in place as the number grows.
        controls1StatusLabel(*c, QStringLiteral("-"), tw::Label::TextAlign::Right);
    }
    {
        auto* c = new tw::Label;
        RegisterControl(QStringLiteral("ST_LocalFiles"), c);
        // Starts at 580, in line with the left edge of the right pane at the starting size.
        tw::Place(c, {580, 676, 332, 20}, LockRight | LockBottom);
        controls1StatusLabel(*c, Multilingua::kLocalFiles(), tw::Label::TextAlign::Left);
    }
    {
        auto* c = new tw::Separator;
        RegisterControl(QStringLiteral("ToolbarSeparator"), c);
        tw::Place(c, {1138, 0, 40, 21}, LockLeft | LockTop);
        // Placed at x 1138, beyond the right pane's edge at 1126, and hidden as well.
        c->setVisible(false);
    }
    {
        auto* c = new tw::Label;
        RegisterControl(QStringLiteral("ST_Items"), c);
        tw::Place(c, {421, 676, 130, 20}, LockBottom);
        controls1StatusLabel(*c, QStringLiteral("-"), tw::Label::TextAlign::Right);
    }
    {
        // Two pages share the right side: page 0 holds the local bar and list, page 1 the editor,
        // its header strip and the inline picture. Being locked on all four sides, the panel takes
        // the width gained or lost when the window is resized.
        auto* c = new tw::PagePanel(2);
        RegisterControl(QStringLiteral("PP_ViewEdit"), c);
        tw::Place(c, {580, 0, 546, 674}, LockLeft | LockTop | LockRight | LockBottom);
        SetTabIndex(c, 24);
        // Starts on the local browser. Showing the editor or a picture requires a switch to page
        // 1.
        c->SetValue(0);
    }
    {
        auto* c = new cNavBar;
        RegisterControl(QStringLiteral("NavBar_Local"), c, &*PP_ViewEdit(), 0);
        // Ends at 580 + 524 = 1104, which leaves 22 pixels to the panel's edge at 1126. The local
        // list and the editor use the same width.
        tw::Place(c, {580, 3, 524, 34}, LockLeft | LockTop | LockRight);
        c->SetTransparent(true);
        c->SetAcceptFocus(false);
        c->Events.Action.Bind([this, c](qint64 index, const QString& label, const QString& path, const QVariant& tag,
                                        bool inBar) { NavBar_Local_Action(c, index, label, path, tag, inBar); });
        c->Events.Home.Bind([this, c] { NavBar_Local_Home(c); });
        c->Events.Back.Bind([this, c] { NavBar_Local_Back(c); });
        c->Events.Forward.Bind([this, c] { NavBar_Local_Forward(c); });
        c->Events.ActionMenu.Bind([this, c] { NavBar_Local_ActionMenu(c); });
        c->Events.HeadingButton.Bind([this, c] { NavBar_Local_HeadingButton(c); });
        // Among the bars, this one alone has its home menu connected.
        c->Events.HomeMenu.Bind([this, c] { NavBar_Local_HomeMenu(c); });
        c->Events.Open.Bind([this, c] { NavBar_Local_Open(c); });
    }
    {
        auto* c = new kits::GraffitiSyntaxEditor;
        RegisterControl(QStringLiteral("GSE_Edit"), c, &*PP_ViewEdit(), 1);
        // Ends at y 654, 20 pixels above the bottom of the panel, whereas the local list on page 0
        // runs down to 674.
        tw::Place(c, {580, 50, 524, 604}, LockLeft | LockTop | LockRight | LockBottom);
        SetTabIndex(c, 0);
        c->SetAutocomplete(true);
        c->AutoMatching = false;
        c->SetDisplayIndentGuides(true);
        c->FadeFoldWidgets = false;
        // Works together with FileDropped below: this allows the drop, and the handler tells the
        // window that it happened. The two captions that follow are the texts for the drop.
        c->SetFileDropAllowed(true);
        c->FileDropCaption = QStringLiteral("Drop file to load");
        c->FileDropCaptionWorking = QStringLiteral("Loading file...");
        c->SetFontFamily(QStringLiteral("Monospace"));
        c->SetFontSize(12);
        c->SetMode(49);
        // The column is set although the margin line is switched off on the next line. It would
        // take visible effect once the line is turned on.
        c->SetPrintMarginColumn(80);
        c->SetShowPrintMargin(false);
        c->Renderer = 1;
        c->SetShowFoldWidgets(true);
        c->SetShowInvisibles(false);
        c->ShowLoaderOnEvents = false;
        c->SetTabSize(4);
        // Tabs stay tab characters and are shown four columns wide, so editing a file does not
        // turn its indentation into spaces.
        c->SetUseSoftTabs(false);
        c->SetTheme(kTextEditorDesignTheme);
        c->SetWordWrap(true);
        // The text is cleared before Change is bound, so this first assignment is not reported to
        // GSE_Edit_Change as an edit by the user.
        c->SetText(QString());
        c->Events.Change.Bind(this, &Dlg_Main::GSE_Edit_Change);
        c->Events.BreakpointAdded.Bind(this, &Dlg_Main::GSE_Edit_BreakpointAdded);
        c->Events.BreakpointRemoved.Bind(this, &Dlg_Main::GSE_Edit_BreakpointRemoved);
        c->Events.SelChange.Bind(this, &Dlg_Main::GSE_Edit_SelChange);
        c->Events.FileDropped.Bind(this, &Dlg_Main::GSE_Edit_FileDropped);
        c->Events.Opening.Bind(this, &Dlg_Main::GSE_Edit_Opening);
        c->Events.FocusReceived.Bind(this, &Dlg_Main::GSE_Edit_FocusReceived);
        c->Events.FocusLost.Bind(this, &Dlg_Main::GSE_Edit_FocusLost);
    }
    {
        // Header strip of page 1, in the row that the local bar occupies on page 0. It reaches the
        // panel's edge, 580 + 546 = 1126, and not just the 1104 of the editor. What it shows is
        // drawn by the Paint handler.
        auto* c = new tw::Canvas;
        RegisterControl(QStringLiteral("CV_BackGroundEnd1"), c, &*PP_ViewEdit(), 1);
        tw::Place(c, {580, 3, 546, 34}, LockTop | LockRight);
        c->SetTransparent(true);
        c->SetAcceptFocus(false);
        c->Events.Paint.Bind([this, c](tw::Graphics& g) { CV_BackGroundEnd1_Paint(c, g); });
    }
    {
        auto* c = new tw::Canvas;
        // Nested two levels deep: the button lies on the strip, which lies on page 1 of
        // PP_ViewEdit, so it is visible only while that page is.
        RegisterControl(QStringLiteral("Canvas1"), c, &*CV_BackGroundEnd1());
        // The accessor's result is dereferenced at once, so the icon must be available when the
        // window is built.
        c->SetBackdrop(*Icon_Remove_Pressed());
        // Centred in the strip, which spans y 3 to 37: the button covers 11 to 29 and leaves eight
        // pixels above and below. It has the same locks as the strip, so the two move together.
        tw::Place(c, {1088, 11, 18, 18}, LockTop | LockRight);
        c->SetTransparent(true);
        c->SetAcceptFocus(false);
        // This lambda returns the handler's result, because the event expects an answer to the
        // mouse press. MouseUp has none to give back, so its lambda returns nothing.
        c->Events.MouseDown.Bind([this, c](int x, int y) { return Canvas1_MouseDown(c, x, y); });
        c->Events.MouseUp.Bind([this, c](int x, int y) { Canvas1_MouseUp(c, x, y); });
    }
    {
        // A picture opened inline shows here, in the editor's place.
        auto* c = new tw::Canvas;
        RegisterControl(QStringLiteral("CV_InlinePicture"), c, &*PP_ViewEdit(), 1);
        // Exactly the editor's rectangle, so the picture covers the same area. It starts hidden;
        // whoever shows it must also see to the editor, since both are on page 1.
        tw::Place(c, {580, 50, 524, 604}, LockLeft | LockTop | LockRight | LockBottom);
        c->SetAcceptFocus(false);
        c->setVisible(false);
        c->Events.Paint.Bind([this, c](tw::Graphics& g) { CV_InlinePicture_Paint(c, g); });
    }
    {
        auto* c = new cListBox;
        RegisterControl(QStringLiteral("LB_Files_Local"), c, &*PP_ViewEdit(), 0);
        tw::Place(c, {580, 50, 524, 624}, LockLeft | LockTop | LockRight | LockBottom);
        SetTabIndex(c, 2);
        // The same column layout as the remote list, so both must keep the same meaning for a
        // column where rows pass from one list to the other.
        controls1FileList(*c);
        c->Events.PaintCellText.Bind(this, &Dlg_Main::LB_Files_Local_PaintCellText);
        c->Events.PaintCellBackground.Bind(this, &Dlg_Main::LB_Files_Local_PaintCellBackground);
        c->Events.Opening.Bind(this, &Dlg_Main::LB_Files_Local_Opening);
        c->Events.SelectionChanged.Bind(this, &Dlg_Main::LB_Files_Local_SelectionChanged);
        c->Events.MouseMove.Bind(this, &Dlg_Main::LB_Files_Local_MouseMove);
        c->Events.MouseEnter.Bind(this, &Dlg_Main::LB_Files_Local_MouseEnter);
        c->MenuHandler_Copy.Bind(this, &Dlg_Main::LB_Files_Local_MenuHandler_Copy);
        c->Events.RowComparison.Bind(this, &Dlg_Main::LB_Files_Local_RowComparison);
        c->Events.DoublePressed.Bind(this, &Dlg_Main::LB_Files_Local_DoublePressed);
        c->Events.DragRow.Bind(this, &Dlg_Main::LB_Files_Local_DragRow);
        // Bound to the remote list's handler on purpose of sharing: LB_Files uses the same method,
        // so a change there affects the end of a drag from either side.
        c->Events.RowDragEnded.Bind(this, &Dlg_Main::LB_Files_RowDragEnded);
        c->Events.MouseDown.Bind(this, &Dlg_Main::LB_Files_Local_MouseDown);
        c->Events.DragOver.Bind(this, &Dlg_Main::LB_Files_Local_DragOver);
        c->Events.DropObject.Bind(this, &Dlg_Main::LB_Files_Local_DropObject);
        c->Events.KeyDown.Bind(this, &Dlg_Main::LB_Files_Local_KeyDown);
        c->Events.CellFocusLost.Bind(this, &Dlg_Main::LB_Files_Local_CellFocusLost);
        c->Events.FocusReceived.Bind(this, &Dlg_Main::LB_Files_Local_FocusReceived);
        c->Events.FocusLost.Bind(this, &Dlg_Main::LB_Files_Local_FocusLost);
        c->Events.CellKeyDown.Bind(this, &Dlg_Main::LB_Files_Local_CellKeyDown);
        c->Events.CellFocusReceived.Bind(this, &Dlg_Main::LB_Files_Local_CellFocusReceived);
        // Connected for this list and for no other, so a row can be opened in place here and the
        // window told to react.
        c->Events.RowExpanded.Bind(this, &Dlg_Main::LB_Files_Local_RowExpanded);
    }
}
