#pragma once

// What the window benchmarks share: a listener that times the events a
// connection raises on their way to the window's listener.

#include "engine/ftp_interface_handler.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSharedPointer>

#include <type_traits>

namespace twbench {

class TimedListener final : public FTP_InterfaceHandler {
public:
    // inner: the window's listener; nil: a bare listener that answers nothing.
    explicit TimedListener(QSharedPointer<FTP_InterfaceHandler> inner) : inner_(std::move(inner))
    {
        clock.start();
#define TW_FTP_EVENT(Name, Result, Parameters, Arguments)                                                     \
    if (!inner_ || inner_->Name.IsBound())                                                                    \
        Name.Bind([this](auto&&... args) -> Result {                                                          \
            ++counts[FTP_Event::Name];                                                                         \
            if (!inner_) {                                                                                     \
                handled[FTP_Event::Name] = clock.elapsed();                                                    \
                return Result();                                                                               \
            }                                                                                                  \
            return forward<Result>(inner_->Name, FTP_Event::Name, args...);                                    \
        });
#include "engine/ftp_events.inc"
    }

    int count(FTP_Event event) const { return counts.value(event); }
    // When the window last finished handling the event (a bare listener: when
    // it came), in ms of clock.
    qint64 handledAt(FTP_Event event) const { return handled.value(event, -1); }

    QElapsedTimer clock;
    QHash<FTP_Event, int> counts;
    QHash<FTP_Event, qint64> handled;

private:
    template <class Result, class E, class... A>
    Result forward(const E& event, FTP_Event which, A&&... args)
    {
        if constexpr (std::is_void_v<Result>) {
            event(args...);
            handled[which] = clock.elapsed();
        } else {
            Result answer = event(args...);
            handled[which] = clock.elapsed();
            return answer;
        }
    }

    QSharedPointer<FTP_InterfaceHandler> inner_;
};

} // namespace twbench
