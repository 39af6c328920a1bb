#include "app/lifecycle/heap_tuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace hortana::app {

void tuneHeapForLargeBatches()
{
#if defined(__GLIBC__)
    mallopt(M_MXFAST, 0);
    // A decoded photo of 512 × 512 pixels and up, a PDF page's buffers. Set, the bar
    // also stays where it is.
    constexpr int ownMappingBytes = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, ownMappingBytes);
#endif
}

} // namespace hortana::app
