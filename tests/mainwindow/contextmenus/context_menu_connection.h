/*
 * Lets a test run a menu command against an FTP connection and then read from calls what was asked
 * for; TstCmFactory ties the class to the recording factory.
 */
#pragma once

#include "engine/ftp_command_socket.h"
#include "mainwindow/shell/recording_factory.h"
#include "engine/ftp_directory_item.h"

#include <QStringList>

// A connection that never goes on the network: each operation a pop-up
// command starts is written down as one line, in call order.
class TstCmConnection final : public FTP_CommandSocket {
public:
    using FTP_CommandSocket::FTP_CommandSocket;

    void Connect() override { calls << QStringLiteral("Connect"); }
    // Reports a connection even without Connect, so code that asks first goes ahead.
    bool IsConnected() const override { return true; }
    void CloseConnection(bool) override {}
    void ChangeDirectory(const QString& path) override { calls << u"ChangeDirectory "_qs + path; }
    void CreateDirectory(const QString& name) override { calls << u"CreateDirectory "_qs + name; }
    void NewFile(const QString& name) override { calls << u"NewFile "_qs + name; }
    void FolderSize(const FTP_DirectoryItem& item, const FTP_Window&, qint64 row, const QString& path,
                    const QString& type) override
    {
        // The bar character keeps the fields apart: item a in row 2 of /pub with type t gives
        // FolderSize|a|2|/pub|t.
        calls << QStringList{u"FolderSize"_qs, item.Name, QString::number(row), path, type}.join(u'|');
    }
    void Delete(const QString& name, bool, const QString&) override { calls << u"Delete "_qs + name; }
    void Download(const FTP_DirectoryItem& item, const tw::FolderItem&, const QString&, const QString&,
                  const QString&) override
    {
        // Only the item's name is kept; the other arguments leave no trace.
        calls << u"Download "_qs + item.Name;
    }

    QStringList calls;
};

using TstCmFactory = TstRecordingFactory<TstCmConnection>;
