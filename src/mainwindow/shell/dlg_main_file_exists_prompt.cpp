// The file-exists question of uploads and downloads, and the answer a
// connection remembers for the rest of its job.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "dialogs/dlg_file_exist_with_resume.h"

FileExistsMemory Dlg_Main::FTP_FileExistsMemory(FTP_InterfaceHandler* sender)
{
    // A one-shot upload keeps its own answer: the window's belongs to its own connection.
    auto* listener = dynamic_cast<_wrapper_FTP_Handler*>(sender);
    if (listener && FTP_SenderIsOneShot(sender))
        return {&listener->ApplyToAll, &listener->TransferTypeAnswer};
    return {&Status_ApplyToAll, &Status_TransferType};
}

FTP_OverwriteAnswer Dlg_Main::FTP_AnswerFileExists(FTP_InterfaceHandler* sender, const tw::FolderItem& file)
{
    if (const FileExistsMemory memory = FTP_FileExistsMemory(sender); *memory.applyToAll)
        return FTP_OverwriteAnswerFromNumber(*memory.answer);

    const QPointer<Dlg_Main> self(this);
    const QPointer<QObject> listener(dynamic_cast<QObject*>(sender));
    const bool hadListener = listener;
    App().Transfer_FolderItem = file;
    // Whatever ends the prompt but its answering buttons is Stop, never an earlier answer.
    App().ActionResult = FTP_OverwriteAnswerNumber(FTP_OverwriteAnswer::Stop);
    App().ActionApplyToAll = false;
    Dlg_FileExistWithResume_Instance().ShowModal(this);
    const qint64 result = App().ActionResult;
    const bool applyToAll = App().ActionApplyToAll;
    // The window closed or the connection went while the question was open: stop.
    if (!self || IsClosed() || (hadListener && !listener))
        return FTP_OverwriteAnswer::Stop;
    const FileExistsMemory memory = FTP_FileExistsMemory(sender);
    *memory.applyToAll = applyToAll;
    *memory.answer = result;
    return FTP_OverwriteAnswerFromNumber(result);
}
