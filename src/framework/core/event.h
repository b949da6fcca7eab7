#pragma once

#include <functional>
#include <utility>

namespace tw {

template <class Signature>
class Event;

// A framework event: one handler slot that knows whether it is bound. Raising an
// unbound event gives the framework's default (a value-initialised result:
// false, 0, an empty text), which the program relies on.
template <class R, class... Args>
class Event<R(Args...)> {
public:
    template <class Receiver, class Method>
    void Bind(Receiver* receiver, Method method)
    {
        handler_ = [receiver, method](Args... args) -> R {
            return (receiver->*method)(std::forward<Args>(args)...);
        };
    }
    template <class F>
    void Bind(F&& f)
    {
        handler_ = std::forward<F>(f);
    }
    void Unbind() { handler_ = nullptr; }
    bool IsBound() const { return static_cast<bool>(handler_); }

    R operator()(Args... args) const
    {
        if (!handler_)
            return R();
        return handler_(std::forward<Args>(args)...);
    }

private:
    std::function<R(Args...)> handler_;
};

} // namespace tw
