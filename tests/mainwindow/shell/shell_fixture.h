#pragma once

#include "mainwindow/layout/main_window_fixture.h"

#include "app/main.h"
#include "dialogs/c_transfer_progress_data.h"
#include "engine/ftp_command_socket.h"
#include "engine/ftp_server.h"
#include "framework/core/clock.h"
#include "framework/core/services.h"
#include "framework/gui/input_state.h"
#include "framework/gui/sound_player.h"
#include "framework/gui/text_measurer.h"

#include <QStringList>

// A connection of the window that records what the window asks of it and
// reports the connected state it is given; it never opens a socket.
class RecordingConnection final : public FTP_CommandSocket {
public:
    RecordingConnection(QSharedPointer<FTP_InterfaceHandler> listener, qint64 row)
        : FTP_CommandSocket(std::move(listener), FTP_ServerPtr::create(), row)
    {
    }
    bool IsConnected() const override { return connected; }
    void Reset() override { calls << QStringLiteral("Reset"); }
    void CloseConnection(bool force) override
    {
        calls << (force ? QStringLiteral("Close forced") : QStringLiteral("Close"));
        connected = false;
    }

    bool connected = false;
    QStringList calls;
};

// Adds a recording connection to the window with a listener of its own;
// row -1 is the window's own connection, any other a one-shot upload.
inline QSharedPointer<RecordingConnection> addConnection(Dlg_Main& w, qint64 row)
{
    const qint64 index = w.FTP_Command.size();
    QSharedPointer<RecordingConnection> c(new RecordingConnection(w.FTP_NewListener(index), row));
    c->Index = index;
    w.FTP_Command.append(c);
    return c;
}

// A server row holding a one-shot upload's record for that connection.
inline TransferProgressTag addUploadRow(Dlg_Main& w, const QString& name, const QString& uniqueID,
                                        FTP_CommandSocket* connection)
{
    tw::ListBox& servers = *w.LB_Servers();
    servers.AddRow({name, QString(), QString()});
    const int row = servers.RowCount() - 1;
    FTP_ServerPtr server = FTP_ServerPtr::create();
    server->Name = name;
    server->UniqueID = uniqueID;
    servers.SetRowTag(row, QVariant::fromValue(server));
    if (!connection)
        return nullptr;
    auto record = std::make_shared<cTransferProgressData>();
    record->FTPCommandSocket = connection;
    servers.SetCellTag(row, 1, QVariant::fromValue(record));
    return record;
}

class RecordingSound final : public tw::SoundPlayer {
public:
    void Beep() override { played << QStringLiteral("beep"); }
    void PlayFile(const QString& path) override { played << path; }
    QStringList played;
};

// Every character as wide as it says; a failure planted for one text.
class FixedMeasurer final : public tw::TextMeasurer {
public:
    double Width(const QString& text, const QFont&) const override
    {
        if (text == failOn)
            throw tw::OutOfBoundsException(QStringLiteral("planted"));
        return widths.value(text, 7.0);
    }
    double Height(const QString&, const QFont&, int) const override { return 16; }
    QHash<QString, double> widths;
    QString failOn;
};

// A clock that moves only when the test moves it, by whole ticks.
class ManualClock final : public tw::Clock {
public:
    QDateTime Now() const override { return QDateTime(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC).addMSecs(ticks * 1000 / 60); }
    qint64 Ticks() const override { return ticks; }
    qint64 ticks = 1000;
};

class HeldInput final : public tw::InputState {
public:
    Qt::KeyboardModifiers Modifiers() const override { return Qt::NoModifier; }
    Qt::MouseButtons MouseButtons() const override { return buttons; }
    bool IsContextualClick(Qt::MouseButton button) const override { return button == Qt::RightButton; }
    Qt::MouseButtons buttons = Qt::NoButton;
};
