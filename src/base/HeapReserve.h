#pragma once

#include <cstddef>

namespace qm {

// Grows the heap once by about bytes, with transparent huge pages advised
// for it, for the many small blocks a large load allocates: the first touch
// of a huge page costs one fault instead of 512. The spare part goes back to
// the system once the reserve ends and later frees trim the heap. Has an
// effect only with the C library's own allocator (not under a sanitizer),
// and none for small amounts.
class HeapReserve
{
public:
    explicit HeapReserve(std::size_t bytes);
    ~HeapReserve();
    HeapReserve(const HeapReserve&) = delete;
    HeapReserve& operator=(const HeapReserve&) = delete;

    // Whether the heap was grown and advised.
    bool active() const { return m_active; }

private:
    bool m_active = false;
    bool m_padded = false;
};

} // namespace qm
