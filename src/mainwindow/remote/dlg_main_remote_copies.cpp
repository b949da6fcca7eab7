// Duplicating remote items and moving them into another remote folder.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/copy_name.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "dialogs/dlg_move.h"
#include "engine/ftp_command_socket.h"
#include "framework/gui/modal_driver.h"

#include <QPointer>

namespace {

// Duplicates the selected remote items or moves them to another folder, one command per item on
// the current connection. A move takes its target from the caller, from a dialog or from a drag.
// Both move methods fetch the connection before they ask anything and compare it again afterwards,
// since a modal window lets the user disconnect or close this window meanwhile. Paths are compared
// ignoring case.
bool remoteCopiesSamePath(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A folder moved onto itself or into its own tree would be lost on the way.
bool remoteCopiesMovesIntoItself(const FTP_DirectoryItem& item, const QString& destination)
{
    // For "docs" in "/www", own is "/www/docs". The target "/www/docs/old/" loses its slash,
    // starts with "/www/docs/" and is refused, while "/www/docs2" passes because the added slash
    // ends the name.
    const QString folder = item.Location.endsWith(u'/') ? item.Location : item.Location + u'/';
    const QString own = folder + item.Name;
    QString target = destination.trimmed();
    while (target.size() > 1 && target.endsWith(u'/'))
        target.chop(1);
    return remoteCopiesSamePath(target, own) || target.startsWith(own + u'/', Qt::CaseInsensitive);
}

} // namespace

void Dlg_Main::File_Duplicate()
{
    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    if (!connection)
        return;
    const tw::Ref<cListBox> list = LB_Files();
    // The names of all rows are gathered, not just the selected ones, so that a copy's name can be
    // chosen against the whole list.
    QStringList listed;
    for (int row = 0; row < list->RowCount(); ++row)
        listed.append(list->Cell(row, 0));
    qint64 counter = 0;
    for (const FTP_DirectoryItemPtr& item : Remote_SelectedItems()) {
        QString copyName = Files_CopyName(item->Name, Version::kLanguageCode(), listed, counter);
        // A folder's new name is passed with a slash at its end: "docs2" goes out as "docs2/".
        if (item->Folder)
            copyName += u'/';
        Interface_UpdateStatus(kStatus::kStatus_DuplicatingFilesUndefined(), false);
        Status_ProcessType = 2;
        Status_CurrentProcess = 2;
        connection->Duplicate(*item, copyName, QString(), QString());
    }
}

void Dlg_Main::File_Move(const QString& destination)
{
    const tw::Array<FTP_DirectoryItemPtr> items = Remote_SelectedItems();
    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    if (!connection)
        return;
    QString target = destination;
    if (target.trimmed().isEmpty()) {
        const FTP_ServerPtr server = FTPServer.at(FTPServerID);
        // Transfer_Str_Data works both ways: it takes server name, address and current path to the
        // dialog, parted by tabs, and is read back as the chosen target.
        App().Transfer_Str_Data = server->Name + u'\t' + server->Address + u'\t' + CurrentPath;
        const QPointer<Dlg_Main> self(this);
        App().ShowDialog(Dlg_Move_Instance(), this, true);
        // self is tested first, because FTP_CurrentConnection is a call on this window, which may
        // be gone.
        if (!self || FTP_CurrentConnection() != connection)
            return;
        target = App().Transfer_Str_Data;
    }
    if (target.trimmed().isEmpty() || remoteCopiesSamePath(target, CurrentPath))
        return;
    Interface_UpdateStatus(kStatus::kStatus_MovingFilesUndefined(), false);
    Status_ProcessType = 3;
    Status_CurrentProcess = 3;
    for (const FTP_DirectoryItemPtr& item : items) {
        if (!remoteCopiesMovesIntoItself(*item, target))
            connection->Move(*item, target, true, QString());
    }
}

void Dlg_Main::File_MoveDraggedItems(const QString& destination)
{
    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    if (!connection || remoteCopiesSamePath(destination, CurrentPath))
        return;
    const tw::Array<FTP_DirectoryItemPtr> items = Status_DraggedItems;
    QString shown = destination;
    // Only the question uses the shortened path: with "/www" as current path, "/www/img/" is shown
    // as "img". The move itself gets the full destination.
    if (destination.startsWith(CurrentPath, Qt::CaseInsensitive)) {
        shown = destination.mid(CurrentPath.size());
        while (shown.startsWith(u'/'))
            shown.remove(0, 1);
        while (shown.endsWith(u'/'))
            shown.chop(1);
    }
    const QString question = items.size() == 1
                                 ? tw::Fill(kAlerts::kAlert_MoveCopySelectedItem(), items.first()->Name, shown)
                                 : tw::Fill(kAlerts::kAlert_MoveCopySelectedItems(), shown);
    const QPointer<Dlg_Main> self(this);
    const int answer = tw::Modal().MsgBox(question + QStringLiteral("\n\n") + kGenericAlerts::kAlert_ActionCannotBeUndone(),
                                          tw::msgbox::OKCancel + tw::msgbox::IconCaution, GenericStrings::kWarning(), this);
    if (!self)
        return;
    // Reset before the answer is looked at, so it is cleared after a cancel as well.
    Status_ApplyToAll = false;
    if (answer != tw::msgbox::AnswerOK || FTP_CurrentConnection() != connection)
        return;
    Interface_UpdateStatus(kStatus::kStatus_MovingFilesUndefined(), false);
    Status_ProcessType = 3;
    Status_CurrentProcess = 3;
    for (const FTP_DirectoryItemPtr& item : items) {
        // Remote_SelectedItems leaves out the parent row, but the dragged items come from
        // elsewhere and are tested here.
        if (item->Name != u"../" && !remoteCopiesMovesIntoItself(*item, destination))
            connection->Move(*item, destination, true, QString());
    }
}
