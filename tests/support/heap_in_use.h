#pragma once

#include <QTimer>

#include <algorithm>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define TW_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_TEST_ASAN 1
#endif
#endif

#ifdef TW_TEST_ASAN
#include <cstddef>
// The sanitizer's runtime has it; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

// Present only when the address sanitizer's runtime is linked in.
extern "C" __attribute__((weak)) void __asan_init();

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
#ifdef TW_TEST_ASAN
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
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
