#include "mainwindow/layout/dlg_main_ftp_handler.h"

#include "framework/gui/qt_boundary.h"
#include "mainwindow/layout/dlg_main.h"

#include <utility>

Dlg_Main* _wrapper_FTP_Handler::Window() const
{
    return ownerWindow_;
}

void _wrapper_FTP_Handler::SetWindow(Dlg_Main* owner)
{
    ownerWindow_ = owner;
}

namespace {

template <auto Method, class Window, class R, class... A>
void bindToWindow(tw::Event<R(A...)>& event, _wrapper_FTP_Handler& handler)
{
    event.Bind([&handler](A... args) -> R {
        Window* window = handler.Window();
        if (!window || window->IsClosed())
            return R();
        // A close asked for inside the handler (from a modal's loop) waits
        // until the handler has returned.
        tw::WindowDispatch depth(window);
        return (window->*Method)(&handler, std::forward<A>(args)...);
    });
}

// A template, so that an event without a window member is left out rather
// than refused by the compiler.
template <class Window>
void bindHandledEvents(_wrapper_FTP_Handler& handler)
{
#define TW_FTP_EVENT(Name, Result, Parameters, Arguments)                                                     \
    if constexpr (requires { &Window::FTP_Handler_##Name; })                                                  \
        bindToWindow<&Window::FTP_Handler_##Name, Window>(handler.Name, handler);
#include "engine/ftp_events.inc"
}

} // namespace

void FTP_Handler_BindEvents(_wrapper_FTP_Handler& handler)
{
    bindHandledEvents<Dlg_Main>(handler);
}
