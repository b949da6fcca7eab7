#pragma once

#include "engine/ftp_interface_handler.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

namespace twtest {

// A listener that implements every event and records each one with its
// arguments as text ("CommandSent: > USER joe\r | LOGIN-1"; CR and LF shown as
// \r and \n), for comparing whole event sequences.
class RecordingHandler : public FTP_InterfaceHandler {
public:
    struct Record {
        FTP_Event event;
        QStringList args;
    };

    RecordingHandler();

    // Runs after each event is recorded: a test may call back into the engine or spin a nested event loop.
    std::function<void(const Record&)> onEvent;
    // Answers of the question events.
    qint64 overwriteAnswer = 0;
    bool renameAnswer = false;
    QString transferTypeAnswer;

    const QList<Record>& records() const { return records_; }
    void clear() { records_.clear(); }
    // The recorded events as text, all of them or only those named.
    QStringList lines() const;
    QStringList lines(std::initializer_list<FTP_Event> only) const;
    // All but the events named.
    QStringList linesExcept(std::initializer_list<FTP_Event> skip) const;
    int count(FTP_Event event) const;
    // The raw texts of CommandSent, unescaped.
    QStringList sentLogCopies() const;
    QString lastArgs(FTP_Event event) const;

    void Send_DataTransferProgress(const QString& name, qint64 bytes, qint64 size, const QString& task, qint64 row,
        qint64 position, qint64 count) override;
    void Send_DataTransferComplete() override;
    void Send_DataTransferResponse(const QString& line) override;
    void Send_DataTransferError(qint64 code) override;
    void Send_CommandSent(const QString& text, const QString& stage) override;
    void Send_CurrentPathUpdated(const QString& path) override;
    void Send_ServerResponse(const QString& text, const QString& stage) override;
    void Send_ServiceDisconnected(qint64 row) override;
    void Send_ServiceReady() override;
    void Send_FileUploadAccepted(const tw::FolderItem& file) override;
    void Send_CommandError(qint64 code, const QString& text) override;
    void Send_CommandResponse(const QString& text) override;
    void Send_ServiceConnected(const FTP_ServerPtr& server) override;
    void Send_FileUploadInitiated(const tw::FolderItem& file, qint64 row) override;
    void Send_UploadProcessInitiated() override;
    void Send_UploadProcessComplete(bool success) override;
    void Send_FileUploadComplete(const tw::FolderItem& file, const QString& path, bool success, const QString& error,
        const FTP_Window& editor) override;
    qint64 Send_FileUploadOverwrite(const tw::FolderItem& file) override;
    void Send_DirectoryListItem(const FTP_DirectoryItemPtr& item) override;
    void Send_DirectoryListComplete() override;
    void Send_DirectoryListInitiated() override;
    void Send_DeletionProcessInitiated() override;
    void Send_DeletionProcessComplete() override;
    void Send_DownloadProcessInitiated() override;
    void Send_FileDownloadInitiated(const QString& name, qint64 size) override;
    void Send_FileDownloadComplete(
        const QString& name, const QString& path, const tw::FolderItem& file, bool success) override;
    void Send_DownloadProcessComplete(bool success) override;
    void Send_FileDownloadAccepted(const QString& name) override;
    void Send_FileRenamingComplete(
        const QString& oldName, const QString& newName, qint64 index, const FTP_Window& caller) override;
    bool Send_FileRenamingOverwrite(
        const QString& oldName, const QString& newName, qint64 index, const FTP_Window& caller) override;
    void Send_FileRenamingCancelled(
        const QString& oldName, const QString& newName, qint64 index, const FTP_Window& caller) override;
    void Send_BatchProcessInitiated(const QString& changes) override;
    void Send_BatchProcessComplete() override;
    void Send_FileBatchProcessInitiated(const QString& name, const QString& changes) override;
    void Send_FileBatchProcessComplete(
        const QString& changes, const QString& name, bool folder, const QString& path, bool success) override;
    void Send_FileDeletionInitiated(const QString& name) override;
    void Send_FileDeletionComplete(const QString& name) override;
    void Send_DirectoryCreationComplete(const QString& name) override;
    void Send_SocketError(qint64 code) override;
    void Send_FolderSizeComplete(qint64 size, const FTP_Window& caller, qint64 index) override;
    void Send_FolderSizeError(const FTP_Window& caller, qint64 index) override;
    void Send_UploadProcessCancelled() override;
    void Send_FileUploadCancelled(const tw::FolderItem& file, const QString& path) override;
    void Send_FileDeletionError(const QString& name, const QString& text) override;
    void Send_HomeDirectoryFound(const QString& serverUserRootPath, const QString& pathPartRemoved,
        const QString& pathBeforeSettingInitialPath) override;
    QString Send_TransferType() override;
    void Send_DownloadProcessCancelled() override;
    void Send_FileRenamingError(const QString& oldName, const QString& text, const FTP_Window& caller) override;
    void Send_BatchProcessCancelled() override;
    void Send_DeletionProcessCancelled() override;
    void Send_FolderSizeCancelled(const FTP_Window& caller) override;
    void Send_FolderSizeInitiated() override;
    void Send_DirectoryCreationError(const QString& name, const QString& text) override;
    void Send_DirectoryCreationInitiated(const QString& name) override;
    qint64 Send_FileDownloadOverwrite(const tw::FolderItem& file) override;
    FTP_Window Send_FileOpen(const QString& name, const QString& path, const tw::FolderItem& file) override;
    void Send_FileRenamingInitiated(
        const QString& oldName, const QString& newName, qint64 index, const FTP_Window& caller) override;
    void Send_ServiceLoginError(const QString& text, const QString& stage, const QString& initialPath) override;
    void Send_FileDownloadSkipped(const QString& name) override;

private:
    void add(FTP_Event event, QStringList args);
    QList<Record> records_;
    QStringList rawSent_;
};

} // namespace twtest
