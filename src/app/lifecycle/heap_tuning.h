// Heap settings of the process, made before any other thread starts.
#pragma once

namespace hortana::app {

// Keeps the UI thread's allocations short while workers free large batches.
// A catalogue refresh frees millions of small blocks; glibc parks those in
// its "fast" bins and tidies all of them up at the next larger allocation,
// which once held the window for over 100 ms. Without fast bins a freed block
// is merged as it is freed, so that cost is spread over the workers' frees.
// Blocks of a megabyte and more (decoded pictures, a PDF page's buffers) are
// mapped each on its own and given back to the system when freed. glibc would
// otherwise raise that bar to the largest block freed so far and carve such
// blocks out of its heaps, where their pages stay resident once freed: the
// report of a 500-plant garden kept some 50 MB so.
void tuneHeapForLargeBatches();

} // namespace hortana::app
