/*
 * Lets menu tests see which connection operations a command starts: the overrides append a line of
 * text to calls and do nothing else, and a test compares that list with the lines it expects.
 */
#pragma once

#include "engine/ftp_command_socket.h"
#include "mainwindow/shell/recording_factory.h"

#include <QStringList>

// A connection that never goes on the network: each operation the menus
// start is written down as one line, in call order.
class TstMenuRecordingConnection final : public FTP_CommandSocket {
public:
    using FTP_CommandSocket::FTP_CommandSocket;

    void Connect() override { calls << QStringLiteral("Connect"); }
    bool IsConnected() const override { return true; }
    void ChangeDirectory(const QString& path) override { calls << u"ChangeDirectory "_qs + path; }
    // The brackets make stray blanks visible: a name sent untrimmed would read [ x ] and not [x].
    void CreateDirectory(const QString& name) override { calls << u"CreateDirectory ["_qs + name + u']'; }
    void NewFile(const QString& name) override { calls << u"NewFile ["_qs + name + u']'; }
    // Empty arguments keep their place between the bars: docs at row 1 with a caller, no path and
    // no type gives FolderSize|docs|window|1||.
    void FolderSize(const FTP_DirectoryItem& item, const FTP_Window& caller, qint64 row, const QString& path,
                    const QString& type) override
    {
        calls << QStringList{u"FolderSize"_qs, item.Name, caller ? u"window"_qs : u"nil"_qs, QString::number(row),
                             path, type}
                     .join(u'|');
    }
    void Delete(const QString& name, bool isFolder, const QString&) override
    {
        calls << u"Delete "_qs + name + (isFolder ? u"/"_qs : QString());
    }
    void AbortProcess() override { calls << QStringLiteral("AbortProcess"); }
    void CloseConnection(bool) override { calls << QStringLiteral("CloseConnection"); }

    QStringList calls;
};

using TstMenuRecordingFactory = TstRecordingFactory<TstMenuRecordingConnection>;
