// After the heap is tuned, freed small blocks are not parked for a later
// clean-up that the next larger allocation would have to pay for, and a large
// block goes back to the system when it is freed.
#include "app/lifecycle/heap_tuning.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

TEST(HeapTuningTest, FreedSmallBlocksAreNotParkedInFastBins)
{
#if !defined(__GLIBC__)
    GTEST_SKIP() << "only glibc parks freed blocks this way";
#else
    hortana::app::tuneHeapForLargeBatches();
    std::vector<char *> blocks;
    for (int i = 0; i < 20000; ++i)
        blocks.push_back(new char[24 + i % 64]);
    for (char *block : blocks)
        delete[] block;
    EXPECT_EQ(mallinfo2().smblks, 0u);
#endif
}

TEST(HeapTuningTest, ALargeBlockIsMappedOfItsOwnAndGivenBackEvenAfterALargerOneWasFreed)
{
#if !defined(__GLIBC__)
    GTEST_SKIP() << "only glibc moves its bar for large blocks this way";
#else
    hortana::app::tuneHeapForLargeBatches();
    constexpr size_t photo = size_t(8) << 20;
    constexpr size_t picture = size_t(4) << 20;
    // Untuned, freeing the photo raises glibc's bar above it, and the smaller picture after
    // it is carved out of the heap, where its pages stay resident once it is freed.
    auto *first = static_cast<volatile char *>(std::malloc(photo));
    ASSERT_NE(first, nullptr);
    first[0] = 1;
    std::free(const_cast<char *>(first));
    const size_t mappedBefore = mallinfo2().hblkhd;
    auto *second = static_cast<volatile char *>(std::malloc(picture));
    ASSERT_NE(second, nullptr);
    second[0] = 1;
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + picture);
    std::free(const_cast<char *>(second));
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
#endif
}
