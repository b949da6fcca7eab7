#pragma once

#include "framework/core/exceptions.h"

#include <QObject>
#include <QPointer>

#include <type_traits>

namespace tw {

// A non-owning reference that may be nil. Using a nil reference throws
// NilObjectException, which the reporting convention catches, where a raw null
// pointer would crash. References to QObjects turn nil when the object dies.
template <class T>
class Ref {
    static constexpr bool kIsObject = std::is_base_of_v<QObject, T>;
    using Storage = std::conditional_t<kIsObject, QPointer<QObject>, T*>;

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) {}

    T* get() const
    {
        if constexpr (kIsObject)
            return static_cast<T*>(p_.data());
        else
            return p_;
    }
    // The object's address without a cast to T, so it can be compared while
    // the object is being destroyed (in a destroyed() handler, say).
    const void* Identity() const
    {
        if constexpr (kIsObject)
            return p_.data();
        else
            return p_;
    }
    bool IsNull() const { return get() == nullptr; }
    explicit operator bool() const { return !IsNull(); }

    T& operator*() const { return *checked(); }
    T* operator->() const { return checked(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    T* checked() const
    {
        T* p = get();
        if (!p)
            throw NilObjectException(QStringLiteral("nil reference"));
        return p;
    }
    Storage p_{};
};

} // namespace tw
