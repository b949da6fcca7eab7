// The toolbar, the left page panel with the server settings page, the remote
// path bar, the engine listener and the local busy bar: one block per
// control, in creation order.

#include "mainwindow/layout/dlg_main.h"

#include "common/button_row_list.h"
#include "common/dialog_layout.h"
#include "common/texts/localized_texts.h"
#include "framework/gui/anchor_layout.h"


using tw::LockBottom;
using tw::LockLeft;
using tw::LockRight;
using tw::LockTop;

namespace {

// Family names handed to Interface_FontOf. The settings page uses System for its labels, fields,
// check boxes and protocol menu, and SmallSystem for its three push buttons.
const QString kSystemFont = QStringLiteral("System");
const QString kSmallFont = QStringLiteral("SmallSystem");

// Shared look of the settings captions. Right alignment makes captions of different length end at
// the same distance from their fields: a label at x 28 with width 131 ends at 159, three pixels
// before the fields at 162.
void controls0SettingsLabel(tw::Label& label)
{
    label.SetAlignment(tw::Label::TextAlign::Right);
    label.SetTextColor(Qt::black);
}

// Shared look of the settings text fields. Both colours are set together, so the text stays
// readable whatever colours the desktop would otherwise supply.
void controls0SettingsField(tw::TextField& field)
{
    field.SetBackColor(Qt::white);
    field.SetTextColor(Qt::black);
}

} // namespace

// Builds the first half of the window and has to run before CreateControls1, which places more
// controls on PagePanel1. The order inside matters as well: PagePanel1() and GroupBox1() are
// dereferenced to get a parent, so both containers must be registered before the blocks that name
// them. A control registered without a parent argument belongs to no container named here.
void Dlg_Main::CreateControls0()
{
    {
        // Stands in the same spot as ST_Items_Local from CreateControls1: the bar spans x 965 to
        // 1103 and the label 972 to 1102. It therefore starts hidden, and code that shows it has
        // to deal with the label beneath.
        auto* c = new tw::ProgressBar;
        RegisterControl(QStringLiteral("ProgressBar2"), c);
        tw::Place(c, {965, 680, 138, 10}, LockRight | LockBottom);
        SetTabIndex(c, 0);
        c->setVisible(false);
        c->SetMaximum(0);
        c->SetValue(0);
    }
    {
        // Owned by the member smart pointer and not by a local raw pointer as the other controls
        // here are. A second run of this function would destroy the previous handler at this
        // reset, so pointers to it must not be kept across such a call.
        ftpHandler_.reset(new _wrapper_FTP_Handler);
        RegisterControl(QStringLiteral("FTP_Handler"), ftpHandler_.get());
        // The handler gets its window before its events are bound, so no bound handler can run
        // while the window is still unset.
        ftpHandler_->SetWindow(this);
        FTP_Handler_BindEvents(*ftpHandler_);
    }
    {
        auto* c = new Toolbar_Main;
        RegisterControl(QStringLiteral("ToolbarMain"), c);
        // The toolbar is attached through SetToolbar and gets no rectangle, lock or tab index,
        // unlike the controls placed with tw::Place.
        SetToolbar(c);
        c->setVisible(true);
        c->setEnabled(true);
        c->Events.Opening.Bind(this, &Dlg_Main::ToolbarMain_Opening);
        c->Events.Pressed.Bind(this, &Dlg_Main::ToolbarMain_Pressed);
        c->Events.MenuItemSelected.Bind(this, &Dlg_Main::ToolbarMain_MenuItemSelected);
    }
    {
        // Four pages, numbered 0 to 3. Page 1 takes the settings box and page 2 the remote path
        // bar in this function; CreateControls1 adds the lists and the other bars. The right edge
        // is not locked, so a wider window leaves this panel's width alone and the extra room goes
        // to the right pane.
        auto* c = new tw::PagePanel(4);
        RegisterControl(QStringLiteral("PagePanel1"), c);
        tw::Place(c, {-1, 0, 555, 674}, LockLeft | LockTop | LockBottom);
        SetTabIndex(c, 1);
        // Starts on page 0, the page that receives LB_Servers in CreateControls1.
        c->SetValue(0);
    }
    {
        auto* c = new tw::GroupBox;
        // The last argument is the page of PagePanel1, here page 1. Controls inside the box name
        // only the box as their parent and so follow it onto that page.
        RegisterControl(QStringLiteral("GroupBox1"), c, &*PagePanel1(), 1);
        // Rectangles are in window coordinates, also for nested controls. The box runs from y 52
        // to 674, and the Save button at y 632 with height 22 ends at 654, inside it; counted from
        // the top of the box it would fall outside. The right edge, 20 + 534 = 554, meets that of
        // the panel, -1 + 555.
        tw::Place(c, {20, 52, 534, 622}, LockLeft | LockTop | LockRight | LockBottom);
        c->setFont(Interface_FontOf(kSystemFont, 0, false));
        SetTabIndex(c, 20);
    }
    {
        auto* c = new tw::TextField;
        RegisterControl(QStringLiteral("ED_BaseURL"), c, &*GroupBox1());
        controls0SettingsField(*c);
        // This row is locked to the bottom, like the other rows below the path list, so they move
        // together when the height changes. The left and right locks stretch the field from its
        // starting span of 162 to 492.
        tw::Place(c, {162, 539, 330, 22}, LockLeft | LockRight | LockBottom);
        c->setFont(Interface_FontOf(kSystemFont, 0, false));
        SetTabIndex(c, 28);
    }
    {
        auto* c = new tw::Label;
        RegisterControl(QStringLiteral("StaticText6"), c, &*GroupBox1());
        c->SetText(GenericLabels::kWebURLLabel());
        controls0SettingsLabel(*c);
        tw::Place(c, {28, 540, 131, 20}, LockLeft | LockBottom);
        c->setFont(Interface_FontOf(kSystemFont, 0, false));
        SetTabIndex(c, 31);
    }
    {
        // Shares its row with ED_Port. The port field ends at 162 + 60 = 222, which leaves nine
        // pixels before this box at 231.
        auto* c = new tw::CheckBox;
        RegisterControl(QStringLiteral("CK_PassiveMode"), c, &*GroupBox1());
        c->SetCaption(Multilingua::kPassiveMode());
        // Wide enough for its caption at the narrowest splitter position too.
        tw::Place(c, {231, 506, 300, 21}, LockLeft | LockRight | LockBottom);
        c->setFont(Interface_FontOf(kSystemFont, 12, false));
        SetTabIndex(c, 27);
        c->SetValue(true);
    }
    {
        // Keeps a fixed width of 60. With a right lock it would grow over the passive mode check
        // box on the same row.
        auto* c = new tw::TextField;
        RegisterControl(QStringLiteral("ED_Port"), c, &*GroupBox1());
        controls0SettingsField(*c);
        tw::Place(c, {162, 505, 60, 22}, LockLeft | LockBottom);
        c->setFont(Interface_FontOf(kSystemFont, 0, false));
        SetTabIndex(c, 26);
        // 21 is the standard FTP control port, offered as the starting value.
        c->SetText(QStringLiteral("21"));
    }
    {
        auto* c = new tw::Label;
        RegisterControl(QStringLiteral("StaticText7"), c, &*GroupBox1());
        c->SetText(GenericStrings::kPortLabel());
        controls0SettingsLabel(*c);
        tw::Place(c, {28, 507, 130, 20}, LockLeft | LockBottom);
        c->setFont(Interface_FontOf(kSystemFont, 0, false));
        SetTabIndex(c, 32);
    }
    {
        // No rows are added in this block. Opening is the hook for the menu's start-up work, and
        // SelectionChanged tells the window about a new choice.
        auto* c = new tw::PopupMenu;
        RegisterControl(QStringLiteral("PM_Protocol"), c, &*GroupBox1());
        tw::Place(c, {162, 472, 200, 20}, LockLeft | LockBottom);
        c->setFont(Interface_FontOf(kSystemFont, 0, false));
        SetTabIndex(c, 25);
        c->Events.Opening.Bind(this, &Dlg_Main::PM_Protocol_Opening);
        c->Events.SelectionChanged.Bind(this, &Dlg_Main::PM_Protocol_SelectionChanged);
    }
    {
        auto* c = new tw::Label;
        RegisterControl(QStringLiteral("StaticText8"), c, &*GroupBox1());
        c->SetText(GenericLabels::kProtocolLabel());
        controls0SettingsLabel(*c);
        tw::Place(c, {28, 473, 130, 20}, LockLeft | LockBottom);
        c->setFont(Interface_FontOf(kSystemFont, 0, false));
        SetTabIndex(c, 33);
    }
    {
        auto* c = new tw::Label;
        RegisterControl(QStringLiteral("StaticText9"), c, &*GroupBox1());
        c->SetText(GenericLabels::kPathLabel());
        controls0SettingsLabel(*c);
        // Starts at y 231 like LB_Paths and is locked to the top, so the caption stays beside the
        // first rows while the list grows downwards.
        tw::Place(c, {28, 231, 130, 20}, LockLeft | LockTop);
        c->setFont(Interface_FontOf(kSystemFont, 12, false));
        SetTabIndex(c, 34);
    }
    {
        auto* c = new tw::TextField;
        RegisterControl(QStringLiteral("ED_Password"), c, &*GroupBox1());
        controls0SettingsField(*c);
        tw::Place(c, {162, 196, 330, 22}, LockLeft | LockTop | LockRight);
        c->setFont(Interface_FontOf(kSystemFont, 12, false));
        SetTabIndex(c, 23);
        c->SetPassword(true);
    }
    {
        auto* c = new tw::Label;
        RegisterControl(QStringLiteral("StaticText1"), c, &*GroupBox1());
        c->SetText(GenericStrings::kPasswordLabel());
        controls0SettingsLabel(*c);
        tw::Place(c, {28, 197, 131, 20}, LockLeft | LockTop);
        c->setFont(Interface_FontOf(kSystemFont, 12, false));
        SetTabIndex(c, 35);
    }
    {
        auto* c = new tw::TextField;
        RegisterControl(QStringLiteral("ED_User"), c, &*GroupBox1());
        controls0SettingsField(*c);
        tw::Place(c, {162, 162, 330, 22}, LockLeft | LockTop | LockRight);
        c->setFont(Interface_FontOf(kSystemFont, 12, false));
        SetTabIndex(c, 22);
    }
    {
        auto* c = new tw::Label;
        RegisterControl(QStringLiteral("StaticText2"), c, &*GroupBox1());
        c->SetText(GenericStrings::kUserNameLabel());
        controls0SettingsLabel(*c);
        tw::Place(c, {28, 165, 131, 18}, LockLeft | LockTop);
        c->setFont(Interface_FontOf(kSystemFont, 12, false));
        SetTabIndex(c, 36);
    }
    {
        auto* c = new tw::TextField;
        RegisterControl(QStringLiteral("ED_Site"), c, &*GroupBox1());
        controls0SettingsField(*c);
        tw::Place(c, {162, 129, 330, 22}, LockLeft | LockTop | LockRight);
        c->setFont(Interface_FontOf(kSystemFont, 12, false));
        SetTabIndex(c, 21);
    }
    {
        auto* c = new tw::Label;
        RegisterControl(QStringLiteral("StaticText3"), c, &*GroupBox1());
        c->SetText(GenericStrings::kHostLabel());
        controls0SettingsLabel(*c);
        tw::Place(c, {28, 131, 131, 20}, LockLeft | LockTop);
        c->setFont(Interface_FontOf(kSystemFont, 12, false));
        SetTabIndex(c, 37);
    }
    {
        // Ends at 412 + 80 = 492, flush with the right edge of the text fields. Both share the
        // right lock, so they stay aligned when the pane changes width.
        auto* c = new tw::BevelButton;
        RegisterControl(QStringLiteral("PB_Save"), c, &*GroupBox1());
        c->SetCaption(kStandardButtons::kSaveBtn());
        c->SetTextColor(Qt::black);
        tw::Place(c, {412, 632, 80, 22}, LockRight | LockBottom);
        c->setFont(Interface_FontOf(kSmallFont, 0, false));
        SetTabIndex(c, 30);
        c->Events.Pressed.Bind(this, &Dlg_Main::PB_Save_Pressed);
    }
    {
        // Carries the Cancel caption and ends at 324 + 80 = 404, eight pixels before Save. The two
        // buttons need the same locks to keep that gap.
        auto* c = new tw::BevelButton;
        RegisterControl(QStringLiteral("PB_Delete11"), c, &*GroupBox1());
        c->SetCaption(kStandardButtons::kCancelBtn());
        c->SetTextColor(Qt::black);
        tw::Place(c, {324, 632, 80, 22}, LockRight | LockBottom);
        c->setFont(Interface_FontOf(kSmallFont, 0, false));
        SetTabIndex(c, 29);
        c->Events.Pressed.Bind(this, &Dlg_Main::PB_Delete11_Pressed);
    }
    {
        auto* c = new tw::Separator;
        RegisterControl(QStringLiteral("Separator1"), c, &*GroupBox1());
        // Divides the web address row, which ends at 539 + 22 = 561, from the hidden files check
        // box at 592.
        tw::Place(c, {50, 575, 475, 4}, LockLeft | LockRight | LockBottom);
        SetTabIndex(c, 40);
    }
    {
        auto* c = new tw::Separator;
        RegisterControl(QStringLiteral("Separator2"), c, &*GroupBox1());
        // Divides the path list, which ends at 439, from the protocol row at 472. It is locked to
        // the bottom so that it moves with the rows below it.
        tw::Place(c, {50, 453, 475, 4}, LockLeft | LockRight | LockBottom);
        SetTabIndex(c, 41);
    }
    {
        auto* c = new tw::Label;
        RegisterControl(QStringLiteral("Label1"), c, &*GroupBox1());
        c->SetText(Multilingua::kNameLabel());
        controls0SettingsLabel(*c);
        tw::Place(c, {28, 74, 131, 20}, LockLeft);
        c->setFont(Interface_FontOf(kSystemFont, 0, false));
        SetTabIndex(c, 42);
    }
    {
        auto* c = new tw::Separator;
        RegisterControl(QStringLiteral("Separator3"), c, &*GroupBox1());
        // Divides the name row, which ends at 72 + 22 = 94, from the host row at 129.
        tw::Place(c, {50, 109, 475, 4}, LockLeft | LockTop | LockRight);
        SetTabIndex(c, 43);
    }
    {
        // Created after the other fields, yet its tab index of 20 puts it ahead of host 21, user
        // 22 and password 23. Tab order follows these indexes and not the order of the blocks.
        auto* c = new tw::TextField;
        RegisterControl(QStringLiteral("ED_Name"), c, &*GroupBox1());
        controls0SettingsField(*c);
        tw::Place(c, {162, 72, 330, 22}, LockLeft | LockRight);
        c->setFont(Interface_FontOf(kSystemFont, 0, false));
        SetTabIndex(c, 20);
    }
    {
        auto* c = new tw::ListBox;
        RegisterControl(QStringLiteral("LB_Paths"), c, &*GroupBox1());
        // The one control inside the box that is locked on all four sides, so it takes up changes
        // in height. Rows above hold to the top and rows below to the bottom; in a box 100 pixels
        // taller the list grows from 208 to 308.
        tw::Place(c, {162, 231, 330, 208}, LockLeft | LockTop | LockRight | LockBottom);
        cButtonRowList::ApplyDesign(*c);
        SetTabIndex(c, 15);
        // Bound after the design is applied, so events raised by that set-up would not reach the
        // window. Painting, mouse and cell focus all go to Dlg_Main, which must handle them
        // together for the row buttons to look and act alike.
        c->Events.Opening.Bind(this, &Dlg_Main::LB_Paths_Opening);
        c->Events.MouseMove.Bind(this, &Dlg_Main::LB_Paths_MouseMove);
        c->Events.MouseExit.Bind(this, &Dlg_Main::LB_Paths_MouseExit);
        c->Events.MouseDown.Bind(this, &Dlg_Main::LB_Paths_MouseDown);
        c->Events.MouseUp.Bind(this, &Dlg_Main::LB_Paths_MouseUp);
        c->Events.MouseDrag.Bind(this, &Dlg_Main::LB_Paths_MouseDrag);
        c->Events.PaintCellText.Bind(this, &Dlg_Main::LB_Paths_PaintCellText);
        c->Events.CellFocusLost.Bind(this, &Dlg_Main::LB_Paths_CellFocusLost);
        c->Events.CellFocusReceived.Bind(this, &Dlg_Main::LB_Paths_CellFocusReceived);
        c->Events.CellKeyDown.Bind(this, &Dlg_Main::LB_Paths_CellKeyDown);
        c->Events.CellPressed.Bind(this, &Dlg_Main::LB_Paths_CellPressed);
        c->Events.PaintCellBackground.Bind(this, &Dlg_Main::LB_Paths_PaintCellBackground);
    }
    {
        auto* c = new tw::CheckBox;
        RegisterControl(QStringLiteral("CK_ShowHiddenFiles"), c, &*GroupBox1());
        c->SetCaption(kMenus::kShowInvisibleFilesMenu());
        tw::Place(c, {162, 592, 330, 20}, LockLeft | LockRight | LockBottom);
        c->setFont(Interface_FontOf(kSystemFont, 0, false));
        SetTabIndex(c, 44);
        c->SetValue(true);
    }
    {
        // With the splitter moved from 557 to 380, Cancel shifts by 177 from 324 to 147, still
        // right of this button's end at 28 + 100 = 128. A longer caption needing more than 19
        // extra pixels would break that.
        auto* c = new tw::BevelButton;
        RegisterControl(QStringLiteral("PB_BuyWebSpace"), c, &*GroupBox1());
        c->SetCaption(Multilingua::kBuywebspaceBtn());
        c->SetTextColor(Qt::black);
        // Clear of Cancel, which follows the right edge, at the narrowest splitter position.
        tw::Place(c, {28, 632, 100, 22}, LockLeft | LockBottom);
        c->setFont(Interface_FontOf(kSmallFont, 0, false));
        SetTabIndex(c, 45);
        c->Events.Pressed.Bind(this, &Dlg_Main::PB_BuyWebSpace_Pressed);
    }
    {
        // The bar of page 2. It ends at y 37, above LB_Files, which CreateControls1 places at 50
        // on the same page.
        auto* c = new cNavBar;
        RegisterControl(QStringLiteral("NavBar"), c, &*PagePanel1(), 2);
        tw::Place(c, {20, 3, 534, 34}, LockLeft | LockTop | LockRight);
        SetTabIndex(c, 0);
        c->SetTransparent(true);
        // Using the bar leaves the keyboard focus where it was, for example in the file list
        // below.
        c->SetAcceptFocus(false);
        // The lambdas hand the bar itself to the handlers, which the member bindings used
        // elsewhere do not. They hold the raw pointer c, which stays valid as long as the bar that
        // holds these bindings exists.
        c->Events.Change.Bind([this, c](qint64 count) { NavBar_Change(c, count); });
        c->Events.Action.Bind([this, c](qint64 index, const QString& label, const QString& path, const QVariant& tag,
                                        bool inBar) { NavBar_Action(c, index, label, path, tag, inBar); });
        c->Events.Open.Bind([this, c] { NavBar_Open(c); });
        c->Events.Back.Bind([this, c] { NavBar_Back(c); });
        c->Events.Forward.Bind([this, c] { NavBar_Forward(c); });
        c->Events.Home.Bind([this, c] { NavBar_Home(c); });
        c->Events.HeadingButton.Bind([this, c] { NavBar_HeadingButton(c); });
        c->Events.ActionMenu.Bind([this, c] { NavBar_ActionMenu(c); });
    }
}
