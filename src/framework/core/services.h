#pragma once

#include <utility>

namespace tw {

// The process-wide locator of the replaceable parts (the host, the clock, the
// system log, the window layer's seams). Each part's type provides
// `static T& Production()`; Get<T>() answers the replacement a test installed,
// else that production implementation. Replacements are made on the GUI thread.
class Services {
public:
    template <class T>
    static T& Get()
    {
        T* replacement = slot<T>();
        return replacement ? *replacement : T::Production();
    }
    // Installs a replacement (nullptr restores production); returns the previous one.
    template <class T>
    static T* Replace(T* replacement)
    {
        return std::exchange(slot<T>(), replacement);
    }

private:
    template <class T>
    static T*& slot()
    {
        static T* current = nullptr;
        return current;
    }
};

// Replaces one seam for the guard's lifetime. Not owned.
template <class T>
class ScopedService {
public:
    explicit ScopedService(T& replacement) : previous_(Services::Replace<T>(&replacement)) {}
    ~ScopedService() { Services::Replace<T>(previous_); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    T* previous_;
};

} // namespace tw
