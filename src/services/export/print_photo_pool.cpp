// The threads that make a report's photos small enough to print.
#include "services/export/print_photo_pool.h"

#include <QThreadPool>

namespace hortana::services {

namespace {

// Two keep ahead of the one thread that lays the pages out and writes them.
constexpr int kPrintPhotoThreads = 2;

struct PrintPhotoPool
{
    QThreadPool pool;
    PrintPhotoPool()
    {
        pool.setMaxThreadCount(kPrintPhotoThreads);
        pool.setObjectName(QStringLiteral("print photos"));
    }
};

} // namespace

QThreadPool &printPhotoPool()
{
    static PrintPhotoPool shared;
    return shared.pool;
}

} // namespace hortana::services
