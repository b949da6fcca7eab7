#pragma once

#include <QTimer>

#include <algorithm>

#include <malloc.h>

#include <cstddef>

// Present only when the address sanitizer's runtime is linked in.
extern "C" __attribute__((weak)) void __asan_init();
// The sanitizer's allocator's count; GCC ships no header that declares it.
extern "C" __attribute__((weak)) std::size_t __sanitizer_get_current_allocated_bytes();

namespace twtest {

// The sanitizer tree builds the tests without the sanitizers' code but runs
// them with its runtime, whose allocator keeps memory in its own way: told at
// run time, not by the tests' own compile flags.
inline bool RunsWithAddressSanitizer()
{
    return &__asan_init != nullptr;
}

// The bytes the process holds on its heap now; freed ones (and the
// sanitizer's quarantine of them) aside.
inline qint64 HeapInUse()
{
    // Under the sanitizer's runtime the heap is its allocator's, not glibc's.
    if (RunsWithAddressSanitizer() && &__sanitizer_get_current_allocated_bytes != nullptr)
        return qint64(__sanitizer_get_current_allocated_bytes());
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// The most the heap grew by over what it held when this was made, looked at
// every few milliseconds while the event loop runs.
class HeapGrowth {
public:
    HeapGrowth() : base_(HeapInUse())
    {
        timer_.callOnTimeout([this] { peak_ = std::max(peak_, HeapInUse()); });
        timer_.start(5);
    }
    qint64 Peak() const { return std::max(peak_, HeapInUse()) - base_; }

private:
    qint64 base_;
    qint64 peak_ = 0;
    QTimer timer_;
};

} // namespace twtest
