#pragma once

#include "engine/ftp_directory_item.h"
#include "engine/ftp_server.h"
#include "framework/core/folder_item.h"
#include "framework/core/ref.h"

#include <QObject>
#include <QString>

#include <bitset>
#include <initializer_list>

// A window the engine hands back and forth without knowing its class.
using FTP_Window = tw::Ref<QObject>;

// The engine's events, in their fixed order.
enum class FTP_Event {
    DataTransferProgress,
    DataTransferComplete,
    DataTransferResponse,
    DataTransferError,
    CommandSent,
    CurrentPathUpdated,
    ServerResponse,
    ServiceDisconnected,
    ServiceReady,
    FileUploadAccepted,
    CommandError,
    CommandResponse,
    ServiceConnected,
    FileUploadInitiated,
    UploadProcessInitiated,
    UploadProcessComplete,
    FileUploadComplete,
    FileUploadOverwrite,
    DirectoryListItem,
    DirectoryListComplete,
    DirectoryListInitiated,
    DeletionProcessInitiated,
    DeletionProcessComplete,
    DownloadProcessInitiated,
    FileDownloadInitiated,
    FileDownloadComplete,
    DownloadProcessComplete,
    FileDownloadAccepted,
    FileRenamingComplete,
    FileRenamingOverwrite,
    FileRenamingCancelled,
    BatchProcessInitiated,
    BatchProcessComplete,
    FileBatchProcessInitiated,
    FileBatchProcessComplete,
    FileDeletionInitiated,
    FileDeletionComplete,
    DirectoryCreationComplete,
    SocketError,
    FolderSizeComplete,
    FolderSizeError,
    UploadProcessCancelled,
    FileUploadCancelled,
    FileDeletionError,
    HomeDirectoryFound,
    TransferType,
    DownloadProcessCancelled,
    FileRenamingError,
    BatchProcessCancelled,
    DeletionProcessCancelled,
    FolderSizeCancelled,
    FolderSizeInitiated,
    DirectoryCreationError,
    DirectoryCreationInitiated,
    FileDownloadOverwrite,
    FileOpen,
    FileRenamingInitiated,
    ServiceLoginError,
    FileDownloadSkipped,
};

inline constexpr int FTP_EventCount = 59;

// The event's name as the listener's owner knows it ("DataTransferProgress").
QString FTP_EventName(FTP_Event event);

// The listener of a connection. The engine raises each event by calling its
// Send_ method; a subclass overrides the ones it handles and names them to the
// constructor, so that IsEventImplemented can answer. The defaults do nothing
// and answer the empty value: overwrite questions get 0 (skip), the rename
// question false (cancel), the transfer type "" (choose by extension) and
// FileOpen no window.
class FTP_InterfaceHandler {
public:
    virtual ~FTP_InterfaceHandler() = default;

    // True when the subclass handles the event of that name (letter case ignored).
    bool IsEventImplemented(const QString& name) const;

    // Progress carries one step, not a running total; row is -1 for a window's own connection.
    virtual void Send_DataTransferProgress(const QString& name, qint64 bytes, qint64 size, const QString& task,
                                           qint64 row, qint64 position, qint64 count);
    virtual void Send_DataTransferComplete();
    virtual void Send_DataTransferResponse(const QString& line);
    virtual void Send_DataTransferError(qint64 code);
    virtual void Send_CommandSent(const QString& text, const QString& stage);
    virtual void Send_CurrentPathUpdated(const QString& path);
    virtual void Send_ServerResponse(const QString& text, const QString& stage);
    virtual void Send_ServiceDisconnected(qint64 row);
    virtual void Send_ServiceReady();
    virtual void Send_FileUploadAccepted(const tw::FolderItem& file);
    virtual void Send_CommandError(qint64 code, const QString& text);
    virtual void Send_CommandResponse(const QString& text);
    virtual void Send_ServiceConnected(const FTP_ServerPtr& server);
    virtual void Send_FileUploadInitiated(const tw::FolderItem& file, qint64 row);
    virtual void Send_UploadProcessInitiated();
    virtual void Send_UploadProcessComplete(bool success);
    virtual void Send_FileUploadComplete(const tw::FolderItem& file, const QString& path, bool success,
                                         const QString& error, const FTP_Window& editor);
    // -1 stop, 0 skip, 1 replace, 2 resume
    virtual qint64 Send_FileUploadOverwrite(const tw::FolderItem& file);
    virtual void Send_DirectoryListItem(const FTP_DirectoryItemPtr& item);
    virtual void Send_DirectoryListComplete();
    virtual void Send_DirectoryListInitiated();
    virtual void Send_DeletionProcessInitiated();
    virtual void Send_DeletionProcessComplete();
    virtual void Send_DownloadProcessInitiated();
    virtual void Send_FileDownloadInitiated(const QString& name, qint64 size);
    virtual void Send_FileDownloadComplete(const QString& name, const QString& path, const tw::FolderItem& file,
                                           bool success);
    virtual void Send_DownloadProcessComplete(bool success);
    virtual void Send_FileDownloadAccepted(const QString& name);
    virtual void Send_FileRenamingComplete(const QString& oldName, const QString& newName, qint64 index,
                                           const FTP_Window& caller);
    // false cancels the rename
    virtual bool Send_FileRenamingOverwrite(const QString& oldName, const QString& newName, qint64 index,
                                            const FTP_Window& caller);
    virtual void Send_FileRenamingCancelled(const QString& oldName, const QString& newName, qint64 index,
                                            const FTP_Window& caller);
    virtual void Send_BatchProcessInitiated(const QString& changes);
    virtual void Send_BatchProcessComplete();
    virtual void Send_FileBatchProcessInitiated(const QString& name, const QString& changes);
    virtual void Send_FileBatchProcessComplete(const QString& changes, const QString& name, bool folder,
                                               const QString& path, bool success);
    virtual void Send_FileDeletionInitiated(const QString& name);
    virtual void Send_FileDeletionComplete(const QString& name);
    virtual void Send_DirectoryCreationComplete(const QString& name);
    virtual void Send_SocketError(qint64 code);
    virtual void Send_FolderSizeComplete(qint64 size, const FTP_Window& caller, qint64 index);
    virtual void Send_FolderSizeError(const FTP_Window& caller, qint64 index);
    virtual void Send_UploadProcessCancelled();
    virtual void Send_FileUploadCancelled(const tw::FolderItem& file, const QString& path);
    virtual void Send_FileDeletionError(const QString& name, const QString& text);
    virtual void Send_HomeDirectoryFound(const QString& serverUserRootPath, const QString& pathPartRemoved,
                                         const QString& pathBeforeSettingInitialPath);
    // "A" text, "I" binary, anything else: by the file's extension
    virtual QString Send_TransferType();
    virtual void Send_DownloadProcessCancelled();
    virtual void Send_FileRenamingError(const QString& oldName, const QString& text, const FTP_Window& caller);
    virtual void Send_BatchProcessCancelled();
    virtual void Send_DeletionProcessCancelled();
    virtual void Send_FolderSizeCancelled(const FTP_Window& caller);
    virtual void Send_FolderSizeInitiated();
    virtual void Send_DirectoryCreationError(const QString& name, const QString& text);
    virtual void Send_DirectoryCreationInitiated(const QString& name);
    // -1 stop, 0 skip, 1 replace, 2 resume
    virtual qint64 Send_FileDownloadOverwrite(const tw::FolderItem& file);
    // The window that shows the downloaded file, or none.
    virtual FTP_Window Send_FileOpen(const QString& name, const QString& path, const tw::FolderItem& file);
    virtual void Send_FileRenamingInitiated(const QString& oldName, const QString& newName, qint64 index,
                                            const FTP_Window& caller);
    virtual void Send_ServiceLoginError(const QString& text, const QString& stage, const QString& initialPath);
    virtual void Send_FileDownloadSkipped(const QString& name);

protected:
    using EventSet = std::bitset<FTP_EventCount>;

    explicit FTP_InterfaceHandler(std::initializer_list<FTP_Event> implemented = {});
    explicit FTP_InterfaceHandler(const EventSet& implemented);
    static EventSet AllEvents();

private:
    EventSet implemented_;
};
