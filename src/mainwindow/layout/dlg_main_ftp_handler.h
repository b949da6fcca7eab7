#pragma once

#include "engine/ftp_interface_handler.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>

class Dlg_Main;

// The main window's listener of its connections. The connections share it
// and may outlive the window, so it reaches its window only through a weak
// reference: once the window is gone, every event gives the unbound answer.
class _wrapper_FTP_Handler final : public QObject, public FTP_InterfaceHandler {
    Q_OBJECT
public:
    _wrapper_FTP_Handler() = default;

    Dlg_Main* Window() const { return ownerWindow_; }
    void SetWindow(Dlg_Main* owner) { ownerWindow_ = owner; }
    qint64 Index() const { return index_; }
    void SetIndex(qint64 index) { index_ = index; }

private:
    qint64 index_ = 0;
    QPointer<Dlg_Main> ownerWindow_;
};

// Binds each engine event the main window handles to its FTP_Handler_<Event>
// member on the handler's window, with the handler as first argument. The
// events without such a member stay unbound.
void FTP_Handler_BindEvents(_wrapper_FTP_Handler& handler);
