// After the heap is tuned, freed small blocks are not parked for a later
// clean-up that the next larger allocation would have to pay for.
#include "app/lifecycle/heap_tuning.h"

#include <gtest/gtest.h>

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
