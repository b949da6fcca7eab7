/*
 * Replaces the network side of FTP_CommandSocket with a recorder, so that tests can read which
 * operations the window asked for. Each overridden request adds a line to calls, with its
 * arguments mostly joined by '|', and some also keep the calling window in callers. A test can set
 * refuse to have certain requests turned down, or currentPath to place the connection in a folder.
 */
#pragma once

#include "engine/ftp_command_socket.h"
#include "mainwindow/shell/recording_factory.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

// A connection that never goes on the network: each operation the window
// asks for is written down as one line of text, in call order.
class TstRemoteRecordingConnection final : public FTP_CommandSocket {
public:
    using FTP_CommandSocket::FTP_CommandSocket;

    void Connect() override { calls << QStringLiteral("Connect"); }
    // Reports a connection from the start, so the window can issue requests without Connect being
    // called first.
    bool IsConnected() const override { return true; }
    void ChangeDirectory(const QString& path) override { calls << u"ChangeDirectory "_qs + path; }
    void EnterLink(const FTP_DirectoryItem& link, const QString& path) override
    {
        // Records where the link points, not its name, followed by the path.
        calls << u"EnterLink "_qs + link.Location + u' ' + path;
    }
    void Download(const FTP_DirectoryItem& item, const tw::FolderItem& destination, const QString& path,
                  const QString& type, const QString& newName) override
    {
        // An empty argument still keeps its place: with no new name the line ends in a bare '|',
        // so the fields can be told apart by position.
        calls << QStringList{u"Download"_qs, item.Name, destination.NativePath(), path, type, newName}.join(u'|');
    }
    void Open(const FTP_DirectoryItem& item, const tw::FolderItem& destination, const QString& path,
              const QString& type, const QString& newName) override
    {
        calls << QStringList{u"Open"_qs, item.Name, destination.NativePath(), path, type, newName}.join(u'|');
    }
    void Upload(const tw::FolderItem& item, const QString& folder, bool refresh, const QString& type) override
    {
        calls << QStringList{u"Upload"_qs, item.Name(), folder, refresh ? u"1"_qs : u"0"_qs, type}.join(u'|');
    }
    void Rename(const QString& oldName, const QString& newName, qint64 index, const FTP_Window& caller) override
    {
        calls << QStringList{u"Rename"_qs, oldName, newName, QString::number(index)}.join(u'|');
        // Only Rename and FolderSize append here, so positions in callers do not match positions
        // in calls.
        callers << caller;
    }
    void Delete(const QString& name, bool isFolder, const QString& path) override
    {
        calls << QStringList{u"Delete"_qs, name, isFolder ? u"folder"_qs : u"file"_qs, path}.join(u'|');
    }
    void SetPermissions(const QString& name, bool isFolder, const QString& value, bool recursive,
                        const QString& path) override
    {
        // Asked before anything is written, so a refused request leaves no line in calls.
        if (refused(u"SetPermissions"_qs))
            return;
        calls << QStringList{u"SetPermissions"_qs, name, isFolder ? u"1"_qs : u"0"_qs, value,
                             recursive ? u"1"_qs : u"0"_qs, path}
                     .join(u'|');
    }
    void SetOwnerAndGroup(const QString& name, bool isFolder, const QString& value, bool recursive,
                          const QString& path) override
    {
        if (refused(u"SetOwnerAndGroup"_qs))
            return;
        calls << QStringList{u"SetOwnerAndGroup"_qs, name, isFolder ? u"1"_qs : u"0"_qs, value,
                             recursive ? u"1"_qs : u"0"_qs, path}
                     .join(u'|');
    }
    void Duplicate(const FTP_DirectoryItem& item, const QString& newName, const QString& folder,
                   const QString& type) override
    {
        calls << QStringList{u"Duplicate"_qs, item.Name, newName, folder, type}.join(u'|');
    }
    void Move(const FTP_DirectoryItem& item, const QString& destination, bool deleteSource,
              const QString& type) override
    {
        calls << QStringList{u"Move"_qs, item.Name, destination, deleteSource ? u"1"_qs : u"0"_qs, type}.join(u'|');
    }
    void FolderSize(const FTP_DirectoryItem& item, const FTP_Window& caller, qint64 row, const QString& path,
                    const QString& type) override
    {
        if (refused(u"FolderSize"_qs))
            return;
        calls << QStringList{u"FolderSize"_qs, item.Name, QString::number(row), path, type}.join(u'|');
        callers << caller;
    }
    // The folder the test says the connection is in, else the engine's own.
    QString GetCurrentPath() const override
    {
        // An optional separates "not set" from "set to an empty path": the latter is returned as
        // it is and does not fall back to the engine.
        return currentPath ? *currentPath : FTP_CommandSocket::GetCurrentPath();
    }
    // Closing does nothing and leaves no line, so tests cannot find it in calls.
    void CloseConnection(bool) override {}

    QStringList calls;
    // Set: a change or size request is refused, as the engine refuses a task
    // while another runs: it records nothing and calls this with its name.
    std::function<void(const QString& operation)> refuse;
    // The caller given with each rename and size request, in call order.
    QList<FTP_Window> callers;
    std::optional<QString> currentPath;

private:
    // Returns true when the request was turned down, and the caller must then return at once. Only
    // SetPermissions, SetOwnerAndGroup and FolderSize ask; Rename, Delete, Duplicate and Move are
    // recorded even while refuse is set.
    bool refused(const QString& operation)
    {
        if (!refuse)
            return false;
        refuse(operation);
        return true;
    }
};

using TstRemoteRecordingFactory = TstRecordingFactory<TstRemoteRecordingConnection>;
