#include "base/HeapReserve.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QM_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QM_SANITIZED 1
#endif

#if defined(__GLIBC__) && defined(__linux__) && !defined(QM_SANITIZED)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define QM_HEAP_RESERVE 1
#endif

namespace qm {

namespace {

#ifdef QM_HEAP_RESERVE
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kSmallest = 8 * kHugePage;
constexpr std::size_t kLargest = std::size_t(1) << 30;
// The C library's documented default top pad, restored when a reserve ends.
constexpr int kDefaultTopPad = 128 * 1024;
// Below the default mmap threshold, so that the block comes from the heap.
constexpr std::size_t kProbeBytes = 96 * 1024;
constexpr int kProbes = 16;
#endif

} // namespace

HeapReserve::HeapReserve(std::size_t bytes)
{
#ifdef QM_HEAP_RESERVE
    if (bytes < kSmallest)
        return;
    bytes = std::min(bytes, kLargest);
    // The heap then grows by bytes at its next growth, and frees trim it no
    // further down than that.
    if (mallopt(M_TOP_PAD, int(std::min<std::size_t>(bytes, INT_MAX))) != 1)
        return;
    m_padded = true;
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void* probes[kProbes] = {};
    int taken = 0;
    // Allocate until the heap has grown; the spare room of its top comes first.
    while (taken < kProbes && reinterpret_cast<std::uintptr_t>(sbrk(0)) == before) {
        probes[taken] = std::malloc(kProbeBytes);
        if (!probes[taken])
            break;
        ++taken;
    }
    for (int i = taken - 1; i >= 0; --i)
        std::free(probes[i]);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (end <= before) {
        // The heap could not grow: a pad would only make every later growth
        // ask for that much again.
        mallopt(M_TOP_PAD, kDefaultTopPad);
        m_padded = false;
        return;
    }
    const std::uintptr_t first = (before + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
    const std::uintptr_t last = end & ~std::uintptr_t(kHugePage - 1);
    if (last > first)
        m_active = madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) == 0;
#else
    (void)bytes;
#endif
}

HeapReserve::~HeapReserve()
{
#ifdef QM_HEAP_RESERVE
    if (m_padded)
        mallopt(M_TOP_PAD, kDefaultTopPad);
#endif
}

} // namespace qm
