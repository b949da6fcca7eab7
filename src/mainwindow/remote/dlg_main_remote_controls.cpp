// The remote browser, the history page and the status bar: their control events.

#include "mainwindow/layout/dlg_main.h"

#include "app/file_types.h"
#include "common/size_text.h"
#include "common/texts/localized_texts.h"
#include "framework/gui/menu_router.h"

// Sets up the list columns, the history page's bar and the connection picture as each control
// opens, and routes the history page's events. History painting and mouse entry go to handlers
// written for the other lists, so a change there shows here too. Focus passes through
// Interface_SetFocusedControl, and the history mouse handler later compares the clicked list with
// FocusedControl before it opens a menu.
void Dlg_Main::LB_Files_Opening(tw::ListBox* sender)
{
    sender->SetHeading(0, GenericStrings::kFileName());
    sender->SetHeading(1, GenericStrings::kDateModified());
    sender->SetHeading(2, GenericStrings::kFileSize());
    sender->SetHeading(3, GenericStrings::kFileKind());
    sender->SetColumnAlignment(2, Qt::AlignRight);
    // Wide enough for the sizes and kinds the rows are given.
    sender->SetColumnUsualTexts(2, Interface_WidestSizeTexts());
    // These are the three texts Remote_ListRow puts into column 3; a new kind of row would need
    // its text added here to be counted in the width.
    sender->SetColumnUsualTexts(3, {GenericStrings::kFolder(), GenericStrings::kAlias(), GenericStrings::kFile()});
    sender->AcceptFileDrop(FileTypeSet_All());
    sender->AcceptRawDataDrop(QStringLiteral("rows"));
}




void Dlg_Main::LB_Files_FocusReceived(tw::ListBox* sender)
{
    Interface_SetFocusedControl(sender);
}

void Dlg_Main::LB_Files_FocusLost(tw::ListBox*)
{
}

bool Dlg_Main::LB_History_PaintCellText(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64 column, qint64 x,
                                        qint64 y)
{
    return LB_Files_PaintCellText(sender, g, row, column, x, y);
}

bool Dlg_Main::LB_History_PaintCellBackground(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64 column)
{
    return LB_Paths_PaintCellBackground(sender, g, row, column);
}

void Dlg_Main::LB_History_Opening(tw::ListBox* sender)
{
    sender->SetHeading(0, GenericStrings::kFileName());
    sender->SetHeading(1, GenericStrings::kAction());
    sender->SetHeading(2, Dates::kDate());
}

void Dlg_Main::LB_History_MouseEnter(tw::ListBox* sender)
{
    LB_Files_MouseEnter(sender);
}

void Dlg_Main::LB_History_SelectionChanged(tw::ListBox*)
{
    // While isControlLocked is set, selection changes made by the program ask for no menu refresh.
    if (!isControlLocked)
        tw::Router().RequestRefresh();
}

bool Dlg_Main::LB_History_RowComparison(tw::ListBox* sender, qint64 row1, qint64 row2, qint64 column, int& result)
{
    return LB_Files_RowComparison(sender, row1, row2, column, result);
}

bool Dlg_Main::LB_History_MouseDown(tw::ListBox* sender, qint64, qint64)
{
    // The menu opens only for a contextual click on a list that already has the focus. In the
    // other cases false is returned and the click is left to the list.
    if (!sender->IsContextualClick() || FocusedControl.get() != sender)
        return false;
    Interface_SetFocusedControl(sender);
    Interface_CM_History(false);
    return true;
}

void Dlg_Main::LB_History_FocusReceived(tw::ListBox* sender)
{
    Interface_SetFocusedControl(sender);
}

void Dlg_Main::LB_History_FocusLost(tw::ListBox*)
{
}

// Codes 8 and 127 are backspace and delete. Both count as handled only while a row is selected;
// other keys return false.
bool Dlg_Main::LB_History_KeyDown(tw::ListBox* sender, QChar key)
{
    // The page lists nothing it could delete: the key is only kept from the list.
    return sender->ListIndex() >= 0 && (key.unicode() == 8 || key.unicode() == 127);
}

void Dlg_Main::NavBar_History_HeadingButton(cNavBar*)
{
    Interface_SelectPanel(0);
}

void Dlg_Main::NavBar_History_Action(cNavBar*, qint64, const QString&, const QString&, const QVariant&, bool)
{
    // The action button passes true where the contextual click in LB_History_MouseDown passes
    // false.
    Interface_CM_History(true);
}

void Dlg_Main::NavBar_History_Open(cNavBar* sender)
{
    sender->ShowHeadingButton(true, kStandardButtons::kCloseBtn());
    sender->ShowActionButton(true);
    sender->ShowBackForwardButtons(false);
    sender->ShowNavigationBar(false);
    sender->Move(0, 8);
    sender->EnableHeadingButton(true);
}

void Dlg_Main::CV_ConnectionStatus_Opening(tw::Canvas*)
{
    Interface_UpdatePlugStatus(false);
}
