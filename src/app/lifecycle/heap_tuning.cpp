#include "app/lifecycle/heap_tuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace hortana::app {

void tuneHeapForLargeBatches()
{
#if defined(__GLIBC__)
    mallopt(M_MXFAST, 0);
#endif
}

} // namespace hortana::app
