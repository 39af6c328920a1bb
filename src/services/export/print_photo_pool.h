// The threads that make a report's photos small enough to print.
#pragma once

class QThreadPool;

namespace hortana::services {

// A few threads shared by every report section that decodes photos: a phone photo decoded
// takes tens of megabytes for a moment, and as many at once as the machine has cores would
// hold hundreds, which the allocator then keeps. Work queued here runs a few at a time, in
// the order it was queued, so a section that queues its photos in page order and takes
// each as its page is made gets them while it works on the ones before.
[[nodiscard]] QThreadPool &printPhotoPool();

} // namespace hortana::services
