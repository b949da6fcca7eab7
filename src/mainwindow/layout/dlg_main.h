#pragma once

#include "app/main_window_api.h"
#include "app/menu_item_kinds.h"
#include "common/c_list_box.h"
#include "common/toolbar_main.h"
#include "controls/navbar/c_nav_bar.h"
#include "dialogs/info/info_owner.h"
#include "editor/editor_owner.h"
#include "editor/textfield/find_window_owner.h"
#include "engine/ftp_directory_item.h"
#include "engine/ftp_interface_handler.h"
#include "engine/ftp_server.h"
#include "framework/core/array.h"
#include "framework/core/folder_item.h"
#include "framework/core/ref.h"
#include "framework/gui/bevel_button.h"
#include "framework/gui/canvas.h"
#include "framework/gui/check_box.h"
#include "framework/gui/disclosure_triangle.h"
#include "framework/gui/group_box.h"
#include "framework/gui/label.h"
#include "framework/gui/list_box.h"
#include "framework/gui/page_panel.h"
#include "framework/gui/popup_menu.h"
#include "framework/gui/progress_bar.h"
#include "framework/gui/qt_boundary.h"
#include "framework/gui/separator.h"
#include "framework/gui/text_field.h"
#include "kits/graffiti/graffiti_syntax_editor.h"
#include "kits/splitter/window_splitter.h"
#include "mainwindow/layout/dlg_main_ftp_handler.h"
#include "mainwindow/local/local_pending_load.h"
#include "mainwindow/servers/log/connection_log_clock.h"
#include "mainwindow/servers/log/connection_log_latest_entry.h"
#include "mainwindow/servers/log/connection_log_writer.h"
#include "mainwindow/shell/editor_saves_in_flight.h"
#include "mainwindow/shell/entered_link.h"
#include "mainwindow/shell/file_exists_memory.h"
#include "mainwindow/shell/rename_row.h"
#include "mainwindow/shell/transfer_progress_pacer.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringConverter>

#include <memory>
#include <optional>

class FTP_CommandSocket;
class cButtonRowList;
struct AccountsSync;
class cNavigationHistory;
class Dlg_Log;
class Dlg_Info;
class Dlg_Edit;
class Dlg_FindReplace;
enum class AlertIcon;
enum class FocusedList;
enum class MenuPage;
enum class MenuCommandRoute;
struct MenuEnablingResult;

namespace tw {
class DragItem;
class Graphics;
class MenuItem;
class Picture;
class ToolbarItem;
}

// The main window: the server list and its settings page, the remote and the
// local file browsers, the inline viewer and editor, the status bar and the
// toolbar, and every connection the window opens. Each window has its own
// state and its own connections; they share only the menu bar.
//
// The members are grouped by the part of the program that gives them their
// behaviour; their bodies live in the folder of that part:
//   layout/        the controls, their creation and resizing, the menu handlers' binding,
//                  the connections' listener, the find window
//   shell/         the window's and the engine's events, the busy state, alerts, the status
//                  line, opening, closing and the saved state, the editors the window owns
//   remote/        the remote list: rows, navigation, transfers, copies, favourites, the inline pane
//   local/         the local list: rows, navigation, file commands, copies, drags
//   servers/       the server list and its settings page, the accounts file, connecting,
//                  the toolbar, the connection log
//   menus/         the menu commands, their routing and enabling
//   contextmenus/  the context menus
class Dlg_Main final : public MainWindowApi, public InfoOwner, public FindWindowOwner, public EditorOwner {
    Q_OBJECT
public:
    Dlg_Main();
    ~Dlg_Main() override;

    // The window's state, in declared order.
    qint64 Transfered = 0;
    QString CurrentPath;
    tw::Array<QSharedPointer<FTP_CommandSocket>> FTP_Command;
    QSharedPointer<cNavigationHistory> Status_NavigationHistory;
    QString Status_HomeDirectory;
    qint64 Status_TransferStart = 0;
    qint64 Status_TransferLast = 0;
    tw::Array<FTP_ServerPtr> FTPServer;
    bool Status_Window_Log = false;
    QPointer<Dlg_Log> Dialog_Log;
    QString Status_Upload_TargetFolder;
    qint64 Status_LogMark_Count = 0;
    // The window's information and editor windows; closed ones read nil.
    tw::Array<QPointer<tw::WindowBase>> Dialog_Info;
    qint64 Status_SelectedFilesCount = 0;

protected:
    tw::Ref<QObject> FocusedControl;

public:
    bool Status_ApplyToAll = false;
    tw::FolderItem ConnectionLogFile;
    qint64 Status_ConnectionID = 0;
    qint64 Status_SelectedServerIndex = 0;
    bool Status_LoadingList = false;

private:
    qint64 LastMouseOverRow = -1;
    bool Status_MouseDown = false;
    qint64 Status_MouseDown_Row = 0;

public:
    QString Status_RemovedFromPath;
    tw::Array<QPointer<tw::WindowBase>> Dialog_Edit;
    bool Status_WindowIsClosing = false;
    qint64 FTPServerID = 0;
    qint64 Status_ConnectionType = 0;
    bool Status_Upload_AbortBtnRolledOver = false;
    qint64 Status_Upload_AbortBtnRow = 0;
    bool Status_Upload_AbortBtnDepressed = false;
    bool Status_Upload_AbortBtnMouseDown = false;
    qint64 FTPCommandID = 0;
    bool Status_ShowInvisibleFiles = false;

private:
    tw::Array<FTP_DirectoryItemPtr> Status_DraggedItems;

public:
    QSharedPointer<cNavigationHistory> NavigationHistory_Local;
    tw::Array<tw::FolderItem> Status_Dragged_FolderItems;
    QString Status_CurrentPath_Local;
    tw::FolderItem Status_Download_TargetFolder;
    bool Status_FileRenamingCancelled = false;
    bool Status_EnableMenuItems = true;
    tw::Array<tw::FolderItem> LocalFileDeletion;
    bool Status_Idle = true;
    // The operations the window's connections refused, counted for its life.
    qint64 Status_TasksRefused = 0;
    bool Status_SelectionHasAFolder = false;
    QString Status_SelectedItemName;

private:
    bool Status_WindowActivated = false;
    // The close question was answered OK in this closing: the window its
    // editors held open closes later without asking again.
    bool Status_CloseConfirmed = false;

public:
    bool isOpening = false;
    qint64 Status_ProcessType = 0;
    qint64 Status_PreviousPanel = 0;
    QPointer<Dlg_FindReplace> DlgFind;
    bool Status_FindWindowVisible = false;
    qint64 Status_TransferType = 0;
    QString Status_ServerDefaultStartPath;
    bool gForceSaveList = false;
    qint64 Status_CurrentProcess = -1;
    bool isControlLocked = false;
    bool Status_EditInline = false;
    // The editors' saves on their way: each one's file-exists question is
    // answered with replace, once, leaving the window's remembered answer alone.
    EditorSavesInFlight Status_EditorSaves;
    // A save's failure was told in the upload process now ending.
    bool Status_SaveFailureTold = false;
    QString Status_LastVersion;
    std::optional<QStringConverter::Encoding> ItemEncoding;
    tw::FolderItem ItemFile;
    qint64 ItemType = 0;
    QString Status_HomePath_Local;

    // The controls, each as its class.
#define X(name, type) \
    tw::Ref<type> name() const { return Control<type>(u"" #name); }
#include "mainwindow/layout/dlg_main_controls.inc"
#undef X

    // The window's designed listener (FTP_Handler); each connection the
    // window opens gets a listener of its own (FTP_OpenConnection).
    QSharedPointer<_wrapper_FTP_Handler> FTP_HandlerShared() const { return ftpHandler_; }
    // A listener for the connection at index of FTP_Command, bound like the
    // window's own, so that each event tells which connection raised it.
    QSharedPointer<_wrapper_FTP_Handler> FTP_NewListener(qint64 index);

    // Opens a connection of this window with a listener of its own, bound to
    // this window, and appends it and its record to FTP_Command and FTPServer.
    // row -1: the window's own connection, which becomes the current one;
    // else the server row of a one-shot upload.
    QSharedPointer<FTP_CommandSocket> FTP_OpenConnection(const FTP_ServerPtr& server, qint64 row);

    // True while FTP_Disconnect runs: the disconnection events it causes ask nothing more.
    bool Status_Disconnecting = false;
    // Counts the refills of the remote list, so that a late result finds out
    // whether its row is still the row it was asked for.
    qint64 Status_RemoteListGeneration = 0;
    // The link a double-click is entering, and the keys held at the click.
    EnteredLink Status_LinkEntered;
    // The name cell's text when its edit began: an edit ended unchanged renames nothing.
    QString Status_RenameStartText;
    // The items of the selected remote rows, in row order, without the parent row.
    tw::Array<FTP_DirectoryItemPtr> Remote_SelectedItems() const;
    // The folder inside the temporary folder that mirrors a server's folder,
    // made as needed; names that are no safe local names become "_".
    static tw::FolderItem Remote_TemporaryMirror(const QString& address, const QString& path);
    // The file items of the selected local rows, in row order.
    QList<tw::FolderItem> Local_SelectedItems() const;
    // The record of the selected server row; nil when none is selected.
    FTP_ServerPtr Server_SelectedRecord() const;
    // Records the items of the remote rows being dragged, in row order.
    void Remote_SetDraggedItems(const tw::Array<FTP_DirectoryItemPtr>& items) { Status_DraggedItems = items; }

    // Engine events, with the window's listener first.
    void FTP_Handler_DataTransferProgress(FTP_InterfaceHandler* sender, const QString& name, qint64 bytes, qint64 size, const QString& task, qint64 row, qint64 position, qint64 count);
    void FTP_Handler_DataTransferResponse(FTP_InterfaceHandler* sender, const QString& line);
    void FTP_Handler_DataTransferError(FTP_InterfaceHandler* sender, qint64 code);
    void FTP_Handler_CurrentPathUpdated(FTP_InterfaceHandler* sender, const QString& path);
    void FTP_Handler_ServerResponse(FTP_InterfaceHandler* sender, const QString& text, const QString& stage);
    void FTP_Handler_ServiceDisconnected(FTP_InterfaceHandler* sender, qint64 row);
    void FTP_Handler_ServiceReady(FTP_InterfaceHandler* sender);
    void FTP_Handler_FileUploadAccepted(FTP_InterfaceHandler* sender, const tw::FolderItem& file);
    void FTP_Handler_FileUploadStoring(FTP_InterfaceHandler* sender, const tw::FolderItem& file);
    void FTP_Handler_CommandError(FTP_InterfaceHandler* sender, qint64 code, const QString& text);
    void FTP_Handler_CommandResponse(FTP_InterfaceHandler* sender, const QString& text);
    void FTP_Handler_ServiceConnected(FTP_InterfaceHandler* sender, const FTP_ServerPtr& server);
    void FTP_Handler_ServiceSecured(FTP_InterfaceHandler* sender);
    void FTP_Handler_FileUploadInitiated(FTP_InterfaceHandler* sender, const tw::FolderItem& file, qint64 row);
    void FTP_Handler_UploadProcessComplete(FTP_InterfaceHandler* sender, bool success);
    FTP_OverwriteAnswer FTP_Handler_FileUploadOverwrite(FTP_InterfaceHandler* sender, const tw::FolderItem& file);
    void FTP_Handler_FileUploadComplete(FTP_InterfaceHandler* sender, const tw::FolderItem& file, const QString& path, bool success, const QString& error, const FTP_Window& editor);
    void FTP_Handler_DirectoryListItem(FTP_InterfaceHandler* sender, const FTP_DirectoryItemPtr& item);
    void FTP_Handler_DirectoryListComplete(FTP_InterfaceHandler* sender);
    void FTP_Handler_DirectoryListInitiated(FTP_InterfaceHandler* sender);
    void FTP_Handler_DeletionProcessInitiated(FTP_InterfaceHandler* sender);
    void FTP_Handler_DeletionProcessComplete(FTP_InterfaceHandler* sender);
    void FTP_Handler_FileDownloadInitiated(FTP_InterfaceHandler* sender, const QString& name, qint64 size);
    void FTP_Handler_DownloadProcessComplete(FTP_InterfaceHandler* sender, bool success);
    void FTP_Handler_FileDownloadComplete(FTP_InterfaceHandler* sender, const QString& name, const QString& path, const tw::FolderItem& file, bool success, const QString& error);
    void FTP_Handler_DownloadProcessInitiated(FTP_InterfaceHandler* sender);
    void FTP_Handler_FileDownloadAccepted(FTP_InterfaceHandler* sender, const QString& name);
    void FTP_Handler_CommandSent(FTP_InterfaceHandler* sender, const QString& text, const QString& stage);
    void FTP_Handler_FileRenamingComplete(FTP_InterfaceHandler* sender, const QString& oldName, const QString& newName, qint64 index, const FTP_Window& caller);
    bool FTP_Handler_FileRenamingOverwrite(FTP_InterfaceHandler* sender, const QString& oldName, const QString& newName, qint64 index, const FTP_Window& caller);
    void FTP_Handler_FileRenamingCancelled(FTP_InterfaceHandler* sender, const QString& oldName, const QString& newName, qint64 index, const FTP_Window& caller);
    void FTP_Handler_FolderSizeComplete(FTP_InterfaceHandler* sender, qint64 size, const FTP_Window& caller, qint64 index);
    void FTP_Handler_SocketError(FTP_InterfaceHandler* sender, qint64 code);
    void FTP_Handler_UploadProcessCancelled(FTP_InterfaceHandler* sender);
    void FTP_Handler_FileUploadCancelled(FTP_InterfaceHandler* sender, const tw::FolderItem& file, const QString& path);
    void FTP_Handler_FileDeletionError(FTP_InterfaceHandler* sender, const QString& name, const QString& text);
    void FTP_Handler_HomeDirectoryFound(FTP_InterfaceHandler* sender, const QString& serverUserRootPath, const QString& pathPartRemoved, const QString& pathBeforeSettingInitialPath);
    QString FTP_Handler_TransferType(FTP_InterfaceHandler* sender);
    void FTP_Handler_DownloadProcessCancelled(FTP_InterfaceHandler* sender);
    void FTP_Handler_FileRenamingError(FTP_InterfaceHandler* sender, const QString& oldName, const QString& text, const FTP_Window& caller);
    void FTP_Handler_BatchProcessInitiated(FTP_InterfaceHandler* sender, const QString& changes);
    void FTP_Handler_BatchProcessComplete(FTP_InterfaceHandler* sender);
    void FTP_Handler_BatchProcessCancelled(FTP_InterfaceHandler* sender);
    void FTP_Handler_DeletionProcessCancelled(FTP_InterfaceHandler* sender);
    void FTP_Handler_FolderSizeInitiated(FTP_InterfaceHandler* sender);
    void FTP_Handler_UploadProcessInitiated(FTP_InterfaceHandler* sender);
    void FTP_Handler_FolderSizeCancelled(FTP_InterfaceHandler* sender, const FTP_Window& caller);
    void FTP_Handler_FolderSizeError(FTP_InterfaceHandler* sender, const FTP_Window& caller, qint64 index,
                                     const QString& reason);
    void FTP_Handler_DirectoryCreationComplete(FTP_InterfaceHandler* sender, const QString& name);
    void FTP_Handler_DirectoryCreationError(FTP_InterfaceHandler* sender, const QString& name, const QString& text);
    void FTP_Handler_DirectoryCreationInitiated(FTP_InterfaceHandler* sender, const QString& name);
    FTP_OverwriteAnswer FTP_Handler_FileDownloadOverwrite(FTP_InterfaceHandler* sender, const tw::FolderItem& file);
    FTP_Window FTP_Handler_FileOpen(FTP_InterfaceHandler* sender, const QString& name, const QString& path, const tw::FolderItem& file);
    void FTP_Handler_FileRenamingInitiated(FTP_InterfaceHandler* sender, const QString& oldName, const QString& newName, qint64 index, const FTP_Window& caller);
    void FTP_Handler_ServiceLoginError(FTP_InterfaceHandler* sender, const QString& text, const QString& stage, const QString& initialPath);
    void FTP_Handler_FileDownloadSkipped(FTP_InterfaceHandler* sender, const QString& name);
    void FTP_Handler_FileResumeSkipped(FTP_InterfaceHandler* sender, const QString& name, qint64 localLength,
                                       qint64 remoteLength, bool upload);
    void FTP_Handler_FileDownloadLocalError(FTP_InterfaceHandler* sender, const QString& name, const QString& path, const QString& reason);
    void FTP_Handler_FileDownloadRefused(FTP_InterfaceHandler* sender, const QString& name, const QString& path, const QString& reason);
    void FTP_Handler_DownloadConnectionLost(FTP_InterfaceHandler* sender, const QString& name, const tw::FolderItem& file);
    void FTP_Handler_TaskRefused(FTP_InterfaceHandler* sender, const QString& operation, const QString& stage);
    void FTP_Handler_LinkResolved(FTP_InterfaceHandler* sender, const QString& path, const QString& name, bool folder);
    void FTP_Handler_FolderRevisited(FTP_InterfaceHandler* sender, const QString& path, const QString& reportedPath);
    void FTP_Handler_ListingUnread(FTP_InterfaceHandler* sender, const QString& path, const QStringList& lines);
    void FTP_Handler_UploadConnectionLost(FTP_InterfaceHandler* sender, const tw::FolderItem& file, bool partial);
    void FTP_Handler_FileBatchProcessRefused(FTP_InterfaceHandler* sender, const QString& name, const QString& command,
                                             const QString& reply);

    // What the engine handlers know of the connection that raised an event.
    // A listener of no connection of this window speaks for the current one.
    qint64 FTP_SenderIndex(FTP_InterfaceHandler* sender) const;
    bool FTP_SenderIsOneShot(FTP_InterfaceHandler* sender);
    // The sender's server row; -1 for the window's own connection.
    qint64 FTP_SenderRow(FTP_InterfaceHandler* sender);
    FTP_ServerPtr FTP_SenderServer(FTP_InterfaceHandler* sender) const;
    // After a modal: the window is still open and the sender still its listener.
    bool FTP_EventTargetsAlive(FTP_InterfaceHandler* sender) const;
    // Ends a one-shot upload's connection and clears its server row.
    void FTP_CloseOneShot(FTP_InterfaceHandler* sender);
    // The server-list row whose record is server; -1 for none.
    qint64 Server_RowOf(const FTP_ServerPtr& server) const;
    // Drops a one-shot upload's progress record from its row and redraws it.
    void Server_ClearTransferRow(qint64 row);
    // The text of this window's Window-menu entry, when it has one.
    void Interface_SetWindowMenuText(const QString& text);

    // Where the sender's file-exists answer is remembered.
    FileExistsMemory FTP_FileExistsMemory(FTP_InterfaceHandler* sender);
    void Batch_TellRefusals(FTP_InterfaceHandler* sender);
    // The listing the sender was making, if any, ends unfinished and its rows
    // are dropped; true when there was one.
    bool Listing_Cut(FTP_InterfaceHandler* sender);
    // The remote list's listing had lines that gave no entry: one alert says
    // how many, and shows them.
    void Listing_TellUnread(FTP_InterfaceHandler* sender);
    // The notes of the running walk's folders with such lines, taken out; an
    // alert of message shows them, if there are any.
    QStringList Walk_TakeUnread(FTP_InterfaceHandler* sender);
    void Walk_TellUnread(FTP_InterfaceHandler* sender, const QString& message);
    // An alert that lists items: all of them go to the log of the connection
    // that raised the event, the alert shows at most a screenful of them.
    void EngineEvents_ListAlert(FTP_InterfaceHandler* sender, AlertIcon icon, const QString& message,
                                const QStringList& items);
    // The remembered answer, or the user's from the file-exists prompt.
    FTP_OverwriteAnswer FTP_AnswerFileExists(FTP_InterfaceHandler* sender, const tw::FolderItem& file);

    // The row of a renamed item: the row given while it still holds the item
    // under its old name (trusted), else the first row whose item has the old
    // name and whose cell shows the new one; -1 for none.
    RenameRow Rename_FindRow(const QString& oldName, const QString& newName, qint64 index) const;

    // Control events, with the control first.
    void ToolbarMain_Pressed(tw::Toolbar* sender, tw::ToolbarItem* item);
    void ToolbarMain_Opening(tw::Toolbar* sender);
    void ToolbarMain_MenuItemSelected(tw::Toolbar* sender, tw::ToolbarItem* item, tw::MenuItem* selected);
    void PM_Protocol_Opening(tw::PopupMenu* sender);
    void PM_Protocol_SelectionChanged(tw::PopupMenu* sender, qint64 row);
    void PB_Save_Pressed(tw::BevelButton* sender);
    void PB_Delete11_Pressed(tw::BevelButton* sender);
    void LB_Paths_Opening(tw::ListBox* sender);
    void LB_Paths_MouseMove(tw::ListBox* sender, qint64 x, qint64 y);
    void LB_Paths_MouseExit(tw::ListBox* sender);
    bool LB_Paths_MouseDown(tw::ListBox* sender, qint64 x, qint64 y);
    void LB_Paths_MouseUp(tw::ListBox* sender, qint64 x, qint64 y);
    void LB_Paths_MouseDrag(tw::ListBox* sender, qint64 x, qint64 y);
    bool LB_Paths_PaintCellText(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64 column, qint64 x, qint64 y);
    void LB_Paths_CellFocusLost(tw::ListBox* sender, qint64 row, qint64 column);
    void LB_Paths_CellFocusReceived(tw::ListBox* sender, qint64 row, qint64 column);
    bool LB_Paths_CellKeyDown(tw::ListBox* sender, qint64 row, qint64 column, QChar key);
    bool LB_Paths_CellPressed(tw::ListBox* sender, qint64 row, qint64 column, qint64 x, qint64 y);
    bool LB_Paths_PaintCellBackground(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64 column);
    void PB_BuyWebSpace_Pressed(tw::BevelButton* sender);
    void NavBar_Change(cNavBar* sender, qint64 count);
    void NavBar_Action(cNavBar* sender, qint64 index, const QString& label, const QString& path, const QVariant& tag,
                       bool inBar);
    void NavBar_Home(cNavBar* sender);
    void NavBar_ActionMenu(cNavBar* sender);
    void NavBar_HeadingButton(cNavBar* sender);
    void NavBar_Back(cNavBar* sender);
    void NavBar_Forward(cNavBar* sender);
    void NavBar_Open(cNavBar* sender);
    void LB_Files_MouseMove(tw::ListBox* sender, qint64 x, qint64 y);
    bool LB_Files_PaintCellText(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64 column, qint64 x, qint64 y);
    bool LB_Files_PaintCellBackground(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64 column);
    void LB_Files_DoublePressed(tw::ListBox* sender);
    void LB_Files_Opening(tw::ListBox* sender);
    void LB_Files_DropObject(tw::ListBox* sender, tw::DragItem& drag, qint64 action);
    void LB_Files_MouseEnter(tw::ListBox* sender);
    void LB_Files_CellFocusLost(tw::ListBox* sender, qint64 row, qint64 column);
    bool LB_Files_MenuHandler_Copy(cListBox* sender);
    void LB_Files_SelectionChanged(tw::ListBox* sender);
    bool LB_Files_RowComparison(tw::ListBox* sender, qint64 row1, qint64 row2, qint64 column, int& result);
    bool LB_Files_MouseDown(tw::ListBox* sender, qint64 x, qint64 y);
    bool LB_Files_KeyDown(tw::ListBox* sender, QChar key);
    bool LB_Files_DragOver(tw::ListBox* sender, qint64 x, qint64 y, tw::DragItem& drag, qint64 action);
    bool LB_Files_DragRow(tw::ListBox* sender, tw::DragItem& drag, qint64 row);
    void LB_Files_FocusReceived(tw::ListBox* sender);
    void LB_Files_FocusLost(tw::ListBox* sender);
    bool LB_Files_CellKeyDown(tw::ListBox* sender, qint64 row, qint64 column, QChar key);
    void LB_Files_CellFocusReceived(tw::ListBox* sender, qint64 row, qint64 column);
    void LB_Servers_DoublePressed(tw::ListBox* sender);
    bool LB_Servers_PaintCellText(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64 column, qint64 x,
                                  qint64 y);
    void LB_Servers_Opening(tw::ListBox* sender);
    void LB_Servers_SelectionChanged(tw::ListBox* sender);
    bool LB_Servers_ConstructContextualMenu(tw::ListBox* sender, tw::MenuItem& base, qint64 x, qint64 y);
    bool LB_Servers_MouseDown(tw::ListBox* sender, qint64 x, qint64 y);
    bool LB_Servers_KeyDown(tw::ListBox* sender, QChar key);
    void LB_Servers_CellFocusLost(tw::ListBox* sender, qint64 row, qint64 column);
    bool LB_Servers_CellPressed(tw::ListBox* sender, qint64 row, qint64 column, qint64 x, qint64 y);
    void LB_Servers_DropObject(tw::ListBox* sender, tw::DragItem& drag, qint64 action);
    void LB_Servers_MouseMove(tw::ListBox* sender, qint64 x, qint64 y);
    void LB_Servers_MouseUp(tw::ListBox* sender, qint64 x, qint64 y);
    bool LB_Servers_DragOver(tw::ListBox* sender, qint64 x, qint64 y, tw::DragItem& drag, qint64 action);
    bool LB_Servers_RowComparison(tw::ListBox* sender, qint64 row1, qint64 row2, qint64 column, int& result);
    bool LB_Servers_PaintCellBackground(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64 column);
    void LB_Servers_FocusReceived(tw::ListBox* sender);
    void LB_Servers_FocusLost(tw::ListBox* sender);
    void NavBar_Servers_HeadingButton(cNavBar* sender);
    void NavBar_Servers_ActionMenu(cNavBar* sender);
    void NavBar_Servers_Open(cNavBar* sender);
    void NavBar_Settings_HeadingButton(cNavBar* sender);
    void NavBar_Settings_ActionMenu(cNavBar* sender);
    void NavBar_Settings_Open(cNavBar* sender);
    bool LB_History_PaintCellText(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64 column, qint64 x,
                                  qint64 y);
    bool LB_History_PaintCellBackground(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64 column);
    void LB_History_Opening(tw::ListBox* sender);
    void LB_History_MouseEnter(tw::ListBox* sender);
    void LB_History_SelectionChanged(tw::ListBox* sender);
    bool LB_History_RowComparison(tw::ListBox* sender, qint64 row1, qint64 row2, qint64 column, int& result);
    bool LB_History_MouseDown(tw::ListBox* sender, qint64 x, qint64 y);
    void LB_History_FocusReceived(tw::ListBox* sender);
    void LB_History_FocusLost(tw::ListBox* sender);
    bool LB_History_KeyDown(tw::ListBox* sender, QChar key);
    void NavBar_History_HeadingButton(cNavBar* sender);
    void NavBar_History_Action(cNavBar* sender, qint64 index, const QString& label, const QString& path,
                               const QVariant& tag, bool inBar);
    void NavBar_History_Open(cNavBar* sender);
    void PopupMenu_PathSelector_SelectionChanged(tw::PopupMenu* sender, qint64 row);
    void CV_ConnectionStatus_Opening(tw::Canvas* sender);
    void WS_Horizontal_SplitterMoved(kits::WindowSplitter* sender, qint64 left, qint64 top);
    void NavBar_Local_Action(cNavBar* sender, qint64 index, const QString& label, const QString& path,
                             const QVariant& tag, bool inBar);
    void NavBar_Local_Home(cNavBar* sender);
    void NavBar_Local_Back(cNavBar* sender);
    void NavBar_Local_Forward(cNavBar* sender);
    void NavBar_Local_ActionMenu(cNavBar* sender);
    void NavBar_Local_HeadingButton(cNavBar* sender);
    void NavBar_Local_HomeMenu(cNavBar* sender);
    void NavBar_Local_Open(cNavBar* sender);
    void GSE_Edit_Change(kits::GraffitiSyntaxEditor* sender);
    void GSE_Edit_BreakpointAdded(kits::GraffitiSyntaxEditor* sender, qint64 line);
    void GSE_Edit_BreakpointRemoved(kits::GraffitiSyntaxEditor* sender, qint64 line);
    void GSE_Edit_SelChange(kits::GraffitiSyntaxEditor* sender);
    void GSE_Edit_FileDropped(kits::GraffitiSyntaxEditor* sender, const QString& first, const QString& second);
    void GSE_Edit_Opening(kits::GraffitiSyntaxEditor* sender);
    void GSE_Edit_FocusReceived(kits::GraffitiSyntaxEditor* sender);
    void GSE_Edit_FocusLost(kits::GraffitiSyntaxEditor* sender);
    void CV_BackGroundEnd1_Paint(tw::Canvas* sender, tw::Graphics& g);
    bool Canvas1_MouseDown(tw::Canvas* sender, qint64 x, qint64 y);
    void Canvas1_MouseUp(tw::Canvas* sender, qint64 x, qint64 y);
    void CV_InlinePicture_Paint(tw::Canvas* sender, tw::Graphics& g);
    bool LB_Files_Local_PaintCellText(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64 column, qint64 x,
                                      qint64 y);
    bool LB_Files_Local_PaintCellBackground(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64 column);
    void LB_Files_Local_Opening(tw::ListBox* sender);
    void LB_Files_Local_SelectionChanged(tw::ListBox* sender);
    void LB_Files_Local_MouseMove(tw::ListBox* sender, qint64 x, qint64 y);
    void LB_Files_Local_MouseEnter(tw::ListBox* sender);
    bool LB_Files_Local_MenuHandler_Copy(cListBox* sender);
    bool LB_Files_Local_RowComparison(tw::ListBox* sender, qint64 row1, qint64 row2, qint64 column, int& result);
    void LB_Files_Local_DoublePressed(tw::ListBox* sender);
    bool LB_Files_Local_DragRow(tw::ListBox* sender, tw::DragItem& drag, qint64 row);
    bool LB_Files_Local_MouseDown(tw::ListBox* sender, qint64 x, qint64 y);
    bool LB_Files_Local_DragOver(tw::ListBox* sender, qint64 x, qint64 y, tw::DragItem& drag, qint64 action);
    void LB_Files_Local_DropObject(tw::ListBox* sender, tw::DragItem& drag, qint64 action);
    bool LB_Files_Local_KeyDown(tw::ListBox* sender, QChar key);
    void LB_Files_Local_CellFocusLost(tw::ListBox* sender, qint64 row, qint64 column);
    void LB_Files_Local_FocusReceived(tw::ListBox* sender);
    void LB_Files_Local_FocusLost(tw::ListBox* sender);
    bool LB_Files_Local_CellKeyDown(tw::ListBox* sender, qint64 row, qint64 column, QChar key);
    void LB_Files_Local_CellFocusReceived(tw::ListBox* sender, qint64 row, qint64 column);
    void LB_Files_Local_RowExpanded(tw::ListBox* sender, qint64 row);
    // A row drag of either file list ended, dropped or abandoned: no later
    // drop may act on its items.
    void LB_Files_RowDragEnded(tw::ListBox* sender);

    // The items of the shared menu bar, each as its class; nil for an item the bar lacks.
#define X(name, type) \
    tw::Ref<type> name() const { return menuItem<type>(u"" #name); }
#include "mainwindow/layout/dlg_main_menu_items.inc"
#undef X

    // Window events.
    void Event_Opening() override;
    void Event_Activated() override;
    void Event_Deactivated() override;
    void Event_Closing() override;
    void Event_MenuBarSelected() override;
    void Event_Resizing() override;
    void Event_Resized() override;
    void Event_Moved() override;
    bool Event_CancelClosing(bool appQuitting) override;

    // Menu commands; true when handled.
#define X(name) bool name##_Action();
#include "mainwindow/layout/dlg_main_menu_actions.inc"
#undef X

    // The window's methods.
    void FTP_Connect(qint64 connectionType, const QString& location) override;
    void FTP_Disconnect(bool force);
    tw::Ref<tw::Picture> File_GetIcon(const QString& name, qint64 size);
    void Interface_UpdatePathSelector(const QString& path);
    void Interface_UpdatePlugStatus(bool plugged);
    FTP_ServerPtr FTP_GetServer();
    // No settings field holds what the server list cannot: else says which, and false.
    bool Settings_FieldsCanBeStored();
    void Interface_UpdateNavigationHistory(const QString& path);
    void FTP_ChangeDirectory(const QString& path, bool addToHistory);
    // Enters the listed link at path when it leads to a folder; one that does
    // not is opened as the file it names, as a double-click with modifiers opens one.
    void FTP_EnterLink(const FTP_DirectoryItemPtr& link, const QString& path, Qt::KeyboardModifiers modifiers);
    // The busy state of a change of remote folder; showStatus says so in the status line too.
    void FTP_ShowChangingDirectory(bool showStatus);
    void Interface_ShowProgressBar(bool show);
    void Interface_UpdateNavBar(const QString& path);
    // The row of a listed entry, its date told by the listing's dates; none for an entry the list hides.
    // Its four columns' texts, its picture and, as column 0's tag, the item.
    std::optional<tw::ListRow> Remote_ListRow(const FTP_DirectoryItemPtr& item, RemoteListingDates& dates);
    // The rows as the list's last ones; whoever adds rows counts them once after the last.
    void AddItemsToList(std::vector<tw::ListRow> rows);
    // The rows of the link name in the folder path take what it leads to:
    // one to a file is shown and acted on as a file from now on.
    void Interface_ShowLinkTarget(const QString& path, const QString& name, bool folder);
    void Interface_UpdateItemCount();
    void Server_LoadList();
    void Interface_UpdateStatus(const QString& text, bool error);
    void Interface_UpdateLog(const QString& text, const QString& stage, bool sent);
    // The same for what a connection of the window exchanged: it goes to that
    // connection's own log file (nil: the latest connection's).
    void Interface_UpdateLog(const QString& text, const QString& stage, bool sent,
                             const FTP_CommandSocket* connection);
    void File_Delete(bool confirm);
    void Interface_Resize();
    void File_SetPermissions(const QString& name, bool isFolder, const QString& value, bool recursive,
                             const QString& path) override;
    void File_Rename(const QString& oldName, const QString& newName, qint64 index, const FTP_Window& caller) override;
    void Interface_Init();
    void Interface_CM_Servers(bool atButton);
    void File_GetInfo();
    // What an information window of this window asks of it.
    tw::Ref<cListBox> Info_RemoteList() const override { return LB_Files(); }
    bool Info_AbortEnabled() const override;
    bool Info_Idle() const override { return Status_Idle; }
    qint64 Info_TasksRefused() const override { return Status_TasksRefused; }
    // What the find window of this window asks of it: Status_FindWindowVisible and DlgFind.
    bool FindWindowVisible() const override;
    void SetFindWindowVisible(bool visible) override;
    Dlg_FindReplace* FindWindow() const override;
    void SetFindWindow(Dlg_FindReplace* window) override;
    // What an editor window of this window asks of it.
    bool Editor_OwnerIdle() const override { return Status_Idle; }
    bool Editor_OwnerClosing() const override { return Status_WindowIsClosing; }
    void Editor_SetOwnerClosing(bool closing) override { Status_WindowIsClosing = closing; }
    void Editor_ReleaseSlot(qint64 windowID) override;
    void Editor_EnableMenuItems() override { Interface_EnableMenuItems(); }
    bool Editor_ConnectedTo(const EditorSourceAccount& account) const override;
    bool Editor_Upload(const EditorSourceAccount& account, const tw::FolderItem& file, const QString& folder) override;
    // The account of a server record, as an editor keeps it.
    static EditorSourceAccount Editor_Account(const FTP_Server& server);
    // Tells every open editor window that the upload of file ended (a null
    // file: every upload of the window's connection).
    void Editor_SaveEnded(const tw::FolderItem& file, bool success);
    // The one alert of a save that failed on the connection of sender: the
    // file, the server, what the server's copy is now and, when not empty,
    // the reason. The upload process's own alert is then left out.
    void Editor_TellSaveFailed(FTP_InterfaceHandler* sender, const tw::FolderItem& file, EditorServerCopy copy,
                               const QString& reason);
    // Saves that have failed, taken out of Status_EditorSaves: their editors
    // hear of it, then each is told. False when the window went meanwhile.
    bool Editor_SavesFailed(FTP_InterfaceHandler* sender, const QList<EditorSavesInFlight::Ended>& saves,
                            const QString& reason);
    // The open editor window showing the remote file, or nullptr.
    tw::WindowBase* Editor_Showing(const QString& path, const QString& name) const;
    void Interface_AnalyseFileSelection(tw::ListBox* list);
    void Interface_CM_Files(bool atButton);
    void Interface_SetFocusedControl(QObject* control);
    // FocusedControl as one of the four lists, and the page PagePanel1 shows.
    FocusedList Interface_FocusedList() const;
    MenuPage Interface_Page() const;
    // The side the Item and Directory commands act on now.
    MenuCommandRoute Interface_CommandRoute() const;
    void File_Download(const tw::FolderItem& target, bool open, bool inline_);
    void File_Edit(bool inline_);
    // What a double-click on a file does: Ctrl opens it in the browser, Shift in the window's own pane.
    void File_OpenAsDoubleClicked(Qt::KeyboardModifiers modifiers);
    void Server_New();
    void File_SelectAndUpload();
    void File_SetOwnerAndGroup(const QString& name, bool isFolder, const QString& value, bool recursive,
                               const QString& path) override;
    // One line into this window's connection log, as the engine's own lines go.
    void Log_Connection(const QString& text, qint64 kind);
    // Writes out the entries the log files have not had yet, for a reader of the file now.
    void Log_FlushFiles();
    void Server_AddToList(const FTP_ServerPtr& server);
    void Server_SaveList();
    void Interface_SelectPanel(qint64 page) override;
    void Server_Edit(qint64 row);
    void Server_Delete(qint64 row);
    void Server_Populate(const FTP_ServerPtr& server);
    void Server_Update(const FTP_ServerPtr& server, qint64 row);
    QString Server_Serialize(const FTP_ServerPtr& server);
    FTP_ServerPtr Server_Deserialize(const QString& line);
    void Server_Duplicate(qint64 row);
    void Server_Rename(qint64 row);
    void Server_ShowPathList(qint64 row, tw::MenuItem* base);
    void Interface_CM_Favorites(bool atButton);
    void Interface_PathList_ListButtonAction(qint64 row, qint64 x, qint64 y);
    void Interface_PathList_UpdateListButton(qint64 row, qint64 x, qint64 y);
    void Interface_PathList_AddRow(qint64 row, const QString& path);
    void Interface_PathList_RemoveRow(qint64 row);
    QString Interface_PathList_Serialize();
    void Server_UpdateDate(const FTP_ServerPtr& server, qint64 row);
    // The account's connection is made: its record, its row and the accounts
    // file get the time as its last connection.
    void Server_StampLastConnection(const FTP_ServerPtr& server);
    void Interface_ResetSettingsPanel();
    void FTP_SendCommand();
    void FTP_AbortProcess(bool ask) override;
    void Navigation_back();
    void Navigation_forward();
    void Navigation_AddToFavorites();
    void Interface_PlayTaskCompleteSound();
    // The busy state of a task on a connection of the window: the current one
    // unless given. A one-shot upload connection (row other than -1) only
    // records the task code and refreshes the menus; the window's own busy
    // display is left alone. Completion resets the connection it is given
    // (none: nothing is reset).
    void Interface_ProcessInitiated(bool abortable, qint64 code);
    void Interface_ProcessInitiated(bool abortable, qint64 code, FTP_CommandSocket* connection);
    void Interface_ProcessComplete(const QString& text, bool error);
    void Interface_ProcessComplete(const QString& text, bool error, FTP_CommandSocket* connection);
    // The connection whose listener raised an event: the element of
    // FTP_Command at the listener's index; nil when the index is out of range
    // or the listener belongs to another window.
    QSharedPointer<FTP_CommandSocket> FTP_SenderConnection(FTP_InterfaceHandler* handler) const;
    // The element of FTP_Command at FTPCommandID; nil when there is none.
    QSharedPointer<FTP_CommandSocket> FTP_CurrentConnection() const override;
    // Shows at once the transfer progress held back since the last display,
    // so that the figures shown at the end of a file are exact.
    void Interface_FlushProgress();
    void File_Duplicate();
    void File_Move(const QString& destination);
    void File_DownloadAs();
    void File_DownloadDraggedItems(const tw::FolderItem& target);
    void Interface_SaveState();
    void Interface_RestoreState();
    void File_SelectUploadAndQuit();
    // The row of a local entry as of now; none for an entry the list leaves out.
    std::optional<tw::ListRow> Local_ListRow(const tw::FolderItem& item, const QDateTime& now);
    bool Local_Directory_Change(const QString& path, tw::ListBox* list, cNavBar* bar, cNavigationHistory* history);
    void Local_Directory_Load(const QString& path, tw::ListBox* list);
    void Local_Navigation_back(cNavigationHistory* history, tw::ListBox* list, cNavBar* bar);
    void Local_Navigation_forward(cNavigationHistory* history, tw::ListBox* list, cNavBar* bar);
    void Local_UpdateItemCount();
    void Local_UpdateNavBar(cNavBar* bar, const QString& path);
    void Local_UpdateNavigationHistory(const QString& path, cNavBar* bar, cNavigationHistory* history);
    void Interface_CM_Server(bool atButton);
    void Interface_CM_Files_Local(bool atButton);
    void File_UploadSelected();
    void File_Upload();
    void Interface_CM_Favorites_Local(bool atButton);
    void Local_Navigation_AddToFavorites(tw::ListBox* list);
    void Local_File_Delete(tw::ListBox* list);
    void Local_File_Refresh(tw::ListBox* list);
    void Local_File_NewFolder(tw::ListBox* list);
    void Local_File_NewFile(tw::ListBox* list);
    void Local_File_Rename(tw::ListBox* list, const tw::FolderItem& item, const QString& oldName,
                           const QString& newName);
    void File_MoveDraggedItems(const QString& destination);
    tw::Ref<tw::Picture> Local_File_GetIcon(const tw::FolderItem& item, qint64 size);
    void Local_File_Edit(tw::ListBox* list);
    void Local_File_Duplicate(tw::ListBox* list);
    void Local_File_MoveDraggedItems(const tw::FolderItem& target);
    void Local_File_Delete_ProcessDirectory(const tw::FolderItem& folder);
    qint64 Local_File_DirectorySize(const tw::FolderItem& folder);
    void Interface_DrawBackground(tw::Graphics& g);
    void Local_File_RefreshKeepingSelection(tw::ListBox* list);
    void File_CopyURL();
    void Interface_CM_History(bool atButton);
    void Interface_CM_Home_Local(bool atButton);
    void Local_File_DisplayFolderSize(tw::ListBox* list, qint64 size);
    void Local_File_Move(tw::ListBox* list);
    bool Interface_AllowActionFromLocalListControls(qint64 action);
    bool Local_Directory_Restore() override;
    void Local_Directory_SetHomeFolderBookMark(const QString& bookmark);
    void Interface_EnableMenuItems() override;
    QString File_GetURLs();
    QString File_GetURL(qint64 row);
    void File_OpenInBrowser();
    void File_Edit_Inline_Init();
    void File_Edit_Inline_Open(const tw::FolderItem& file);
    // A download started for the inline pane ended without a file.
    void File_Edit_Inline_DownloadEnded();
    void Interface_SetTextEditorTheme();
    void FTPS_Connect();
    void Server_Connect();
    void setCocoaToolbar(tw::WindowBase* window, double x, double y);

    QList<tw::ListBox*> Lists() const override;

protected:
    void Layout() override;
    void CreateControls() override;
    void CreateControls0();
    void CreateControls1();
    void AddMenuHandlers() override;

private:
    void Interface_SetTextEditorMode(const tw::FolderItem& file);
    // Reloads the server list from the accounts file, keeping the selected
    // server and the one-shot uploads' records by their server's unique id.
    void Interface_ReloadServerList();
    void checkWindowMenuEntry(bool checked) const;
    // The menu commands' helpers (menus/).
    void Interface_ApplyMenuEnabling(const MenuEnablingResult& result);
    // The trimmed name typed in a modal prompt for a remote command; empty when
    // cancelled, or when the window, its page or its connection changed meanwhile.
    QString Interface_AskRemoteName(tw::WindowBase& prompt);
    void showPathBarsActive(bool active);
    // Closes every connection of the window, after its listeners let go of it.
    void FTP_CloseConnections();

    // The server list's bookkeeping (servers/): the accounts file as this
    // window last read or wrote it, and the path editor over LB_Paths.
    AccountsSync& Accounts();
    cButtonRowList PathList();
    void Server_FillRow(const FTP_ServerPtr& server, qint64 row);
    FTP_ServerPtr Server_Adopt(const FTP_ServerPtr& server);
    void Server_WriteList();
    void Server_SyncRows(const QList<FTP_ServerPtr>& records);
    qint64 Server_RowOf(const FTP_Server* server) const;
    void Server_RunPathPopUp(qint64 row);
    void Interface_GuardSettingsFields();
    std::shared_ptr<AccountsSync> accounts_;

    // The connection log (servers/): each connection's number, which names
    // its log file, the log files already found unwritable, the files open
    // for the connections, the entries' clock and the latest entry's file.
    void Interface_AppendLog(const QString& text, qint64 connectionNumber);
    // The text as an entry of the connection's file, the end after it.
    void Log_ConnectionTo(QStringView text, QByteArrayView end, qint64 kind, qint64 connectionNumber);
    // The number of a new connection after the counter: the first one whose
    // log file of the day is not there yet.
    qint64 Log_NewConnectionNumber(qint64 counter) const;
    void Log_ReportUnwritable(const QString& fileName, const QString& reason);
    // The connection whose log file closes: the one that ended.
    void Log_CloseFileOf(const FTP_CommandSocket* connection);
    QHash<const FTP_CommandSocket*, qint64> connectionNumbers_;
    QSet<QString> unwritableLogs_;
    ConnectionLogWriter connectionLog_{
        [this](const QString& fileName, const QString& reason) { Log_ReportUnwritable(fileName, reason); }};
    ConnectionLogClock logClock_;
    // The latest entry's stamp, and its file.
    ConnectionLogStamp logStamp_;
    ConnectionLogFileOfDay logFileOfDay_;

    template <class T>
    static tw::Ref<T> menuItem(QStringView name)
    {
        tw::MenuItem* item = menuBarItem(name);
        if (!item)
            return nullptr;
        T* typed = dynamic_cast<T*>(item);
        if (!typed)
            throw tw::IllegalCastException(QStringLiteral("menu item ") + name.toString());
        return typed;
    }
    static tw::MenuItem* menuBarItem(QStringView name);

    QSharedPointer<_wrapper_FTP_Handler> ftpHandler_;
    // The listeners made for the window's connections, let go at closing.
    QList<QWeakPointer<_wrapper_FTP_Handler>> listeners_;
    TransferProgressPacer progressPacer_{[this] { tw::AtQtBoundary(this, [this] { Interface_FlushProgress(); }); }};
    // The picture the inline pane shows while ItemType is 1.
    QImage inlinePicture_;

    // The local list's loads (local/): one at a time; a load asked for while
    // a large one lets events run is done after it, the last one asked for.
    void Local_Directory_LoadOnce(const QString& path, tw::ListBox* list);
    bool localLoading_ = false;
    std::optional<LocalPendingLoad> localPendingLoad_;
};
