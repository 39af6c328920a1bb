// Summing the app's temporary folder.
#include "services/device/cache_utils.h"

#include "domain/core/logger.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <filesystem>

namespace hortana::services {

// Adds up the sizes of the files below a folder and formats the total for display. folderSizeMb
// walks the tree on the thread that calls it, while getCacheSize runs the same walk on a worker
// thread and awaits the result. Failures are written to the debug log and do not reach the caller.
double CacheUtils::folderSizeMb(const QString &folder)
{
    namespace fs = std::filesystem;
    try {
        const fs::path root(folder.toStdString());
        std::error_code error;
        if (!fs::exists(root, error))
            return 0.0;
        std::uintmax_t bytes = 0;
        // The iterator does not descend into linked folders; linked files are skipped below,
        // so only what the folder itself holds counts.
        fs::recursive_directory_iterator it(root, fs::directory_options::none, error);
        for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
            // Asks about the entry itself, so a link is reported as a link and fails the test for
            // a regular file.
            const fs::file_status status = it->symlink_status(error);
            if (error)
                break;
            if (!fs::is_regular_file(status))
                continue;
            const std::uintmax_t length = it->file_size(error);
            // Checked before adding, because a failed file_size returns the largest possible
            // number.
            if (error)
                break;
            bytes += length;
        }
        if (error)
            domain::logger.debug(u"Error reading folder size: "_qs + QString::fromStdString(error.message()));
        // 3145728 bytes give 3.0.
        return double(bytes) / 1048576.0;
    } catch (const std::exception &error) {
        domain::logger.debug(u"Error calculating cache size: "_qs + QString::fromUtf8(error.what()));
        return 0.0;
    }
}

QCoro::Task<double> CacheUtils::getCacheSize(QString folder)
{
    // The folder is captured by value, so the worker has its own copy.
    QFuture<double> running = QtConcurrent::run([folder] { return folderSizeMb(folder); });
    const double size = co_await running;
    co_return size;
}

QString CacheUtils::sizeMessage(double mebibytes)
{
    return u"Cache size: "_qs + QString::number(mebibytes, 'f', 2) + u" MB"_qs;
}

} // namespace hortana::services
