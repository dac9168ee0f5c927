/*
 * Checks that a large HeapReserve leads the heap blocks allocated during its life into memory
 * advised for huge pages, that small amounts change nothing, and that blocks outlive the reserve.
 * The proof comes from the kernel: the tests allocate many small blocks and look up the mapping of
 * the last one in /proc/self/smaps. That test is skipped where malloc is not glibc's own, as under
 * a sanitizer.
 */
#include "base/HeapReserve.h"

#include <QFile>
#include <QList>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// Sanitizers put their own allocator in place of malloc, so there is no C library heap to examine.
#define QM_TEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QM_TEST_SANITIZED 1
#endif

#if defined(__GLIBC__) && defined(__linux__) && !defined(QM_TEST_SANITIZED)
constexpr bool kHeapReserveWorks = true;
#else
constexpr bool kHeapReserveWorks = false;
#endif

// The VmFlags of the mapping that holds address, as the kernel lists them;
// empty when no mapping holds it.
QList<QByteArray> mappingFlags(const void* address)
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    // In smaps a mapping's address line comes first and its attributes follow, so this remembers
    // whether the latest address line covered the address.
    bool inside = false;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype dash = line.indexOf('-');
        const qsizetype space = line.indexOf(' ');
        // An address line has its dash before its first space. In "7f00-7f80 rw-p" the dash is at
        // 4 and the space at 9, which gives the hexadecimal numbers 7f00 and 7f80.
        if (dash > 0 && space > dash && !line.startsWith("VmFlags")) {
            bool ok1 = false;
            bool ok2 = false;
            const std::uintptr_t start = line.left(dash).toULongLong(&ok1, 16);
            const std::uintptr_t end = line.mid(dash + 1, space - dash - 1).toULongLong(&ok2, 16);
            if (ok1 && ok2) {
                // The end address belongs to the next mapping, so it is excluded.
                inside = at >= start && at < end;
                continue;
            }
        }
        if (inside && line.startsWith("VmFlags:"))
            return line.mid(8).simplified().split(' ');
    }
    return {};
}

// Enough small blocks that the last ones come from the top of the heap,
// past every hole that earlier frees left.
std::vector<void*> manySmallBlocks(std::size_t bytes)
{
    std::vector<void*> blocks;
    // 1000 bytes is far below the size at which glibc gives a block a mapping of its own. For 24
    // MiB the loop makes 25,166 blocks.
    for (std::size_t taken = 0; taken < bytes; taken += 1000)
        blocks.push_back(std::malloc(1000));
    return blocks;
}

void freeAll(std::vector<void*>& blocks)
{
    for (void* block : blocks)
        std::free(block);
    blocks.clear();
}

TEST(HeapReserve, LargeReserveAdvisesHugePagesForTheBlocksThatFollow)
{
    if (!kHeapReserveWorks)
        GTEST_SKIP() << "the heap is not the C library's own";
    std::vector<void*> blocks;
    {
        const qm::HeapReserve reserve(std::size_t(64) << 20);
        ASSERT_TRUE(reserve.active());
        blocks = manySmallBlocks(std::size_t(24) << 20);
        // The last block is the one most likely to lie in newly grown heap.
        const QList<QByteArray> flags = mappingFlags(blocks.back());
        ASSERT_FALSE(flags.isEmpty());
        // "hg" is the kernel's mark for a mapping advised to use huge pages.
        EXPECT_TRUE(flags.contains("hg")) << flags.join(' ').constData();
    }
    freeAll(blocks);
}

TEST(HeapReserve, SmallAmountsLeaveTheHeapAlone)
{
    // Even 1 MiB counts as small, so a reserve of that size must stay inactive.
    for (const std::size_t bytes : { std::size_t(0), std::size_t(4096), std::size_t(1) << 20 }) {
        const qm::HeapReserve reserve(bytes);
        EXPECT_FALSE(reserve.active()) << bytes;
    }
}

TEST(HeapReserve, BlocksStayUsableAfterTheReserveEnds)
{
    std::vector<void*> blocks;
    {
        const qm::HeapReserve reserve(std::size_t(32) << 20);
        blocks = manySmallBlocks(std::size_t(8) << 20);
    }
    // Written after the reserve ended and the heap may have been trimmed.
    for (void* block : blocks)
        static_cast<char*>(block)[999] = 1;
    freeAll(blocks);
    // A second round of allocations shows that the heap can still grow after the reserve has
    // ended.
    std::vector<void*> again = manySmallBlocks(std::size_t(8) << 20);
    for (void* block : again)
        ASSERT_NE(block, nullptr);
    freeAll(again);
}

} // namespace
