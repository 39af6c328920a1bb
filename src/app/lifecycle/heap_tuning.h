// Heap settings of the process, made before any other thread starts.
#pragma once

namespace hortana::app {

// Keeps the UI thread's allocations short while workers free large batches.
// A catalogue refresh frees millions of small blocks; glibc parks those in
// its "fast" bins and tidies all of them up at the next larger allocation,
// which once held the window for over 100 ms. Without fast bins a freed block
// is merged as it is freed, so that cost is spread over the workers' frees.
void tuneHeapForLargeBatches();

} // namespace hortana::app
