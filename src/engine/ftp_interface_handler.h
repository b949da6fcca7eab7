#pragma once

#include "engine/ftp_directory_item.h"
#include "engine/ftp_engine_trace.h"
#include "engine/ftp_overwrite_answer.h"
#include "engine/ftp_server.h"
#include "framework/core/event.h"
#include "framework/core/folder_item.h"
#include "framework/core/ref.h"

#include <QObject>
#include <QString>
#include <QStringList>

// A window the engine hands back and forth without knowing its class.
using FTP_Window = tw::Ref<QObject>;

// The engine's events, in their fixed order (ftp_events.inc).
enum class FTP_Event {
#define TW_FTP_EVENT(Name, Result, Parameters, Arguments) Name,
#include "engine/ftp_events.inc"
};

inline constexpr int FTP_EventCount = 0
#define TW_FTP_EVENT(Name, Result, Parameters, Arguments) +1
#include "engine/ftp_events.inc"
    ;

// The event's name as the listener's owner knows it ("DataTransferProgress").
QString FTP_EventName(FTP_Event event);

// What a Send_ method hands back to the engine: the event's answer, the
// overwrite answer as its number (the transfers switch over the numbers).
template <class Result>
struct FTP_SentAnswer {
    using Type = Result;
};
template <>
struct FTP_SentAnswer<FTP_OverwriteAnswer> {
    using Type = qint64;
};

// The listener of a connection: one framework event per engine event, bound
// by the listener's owner. The engine raises each through its Send_ method; an
// unbound event answers the framework's default, which is the empty answer:
// overwrite questions Skip, the rename question false (cancel), the transfer
// type "" (choose by extension) and FileOpen no window.
class FTP_InterfaceHandler {
public:
    virtual ~FTP_InterfaceHandler() = default;

#define TW_FTP_EVENT(Name, Result, Parameters, Arguments) tw::Event<Result Parameters> Name;
#include "engine/ftp_events.inc"

    // True when the event of that name is bound (letter case ignored).
    bool IsEventImplemented(const QString& name) const;

#define TW_FTP_EVENT(Name, Result, Parameters, Arguments)                                                 \
    typename FTP_SentAnswer<Result>::Type Send_##Name Parameters                                           \
    {                                                                                                      \
        qCDebug(lcFtpEngine) << "event" << #Name;                                                          \
        return static_cast<typename FTP_SentAnswer<Result>::Type>(Name Arguments);                         \
    }
#include "engine/ftp_events.inc"

private:
    bool IsBound(FTP_Event event) const;
};
