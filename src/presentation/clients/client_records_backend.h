// What the client book's screens work with: the cloud their records live in, the
// folder an export is written to, the share it goes to and today's date. A test
// scene installs its own; otherwise the app's.
#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
class ClientSubentitiesRepo;
}
namespace hortana::services {
class ShareService;
}

namespace hortana::presentation {

struct ClientRecordsBackend
{
    std::shared_ptr<infrastructure::CloudService> cloud;
    std::function<QString()> exportFolder;
    std::function<services::ShareService *()> shares;
    std::function<QDate()> today;

    // The records' repository over the cloud; none without a cloud. It keeps the cloud alive.
    [[nodiscard]] std::shared_ptr<infrastructure::ClientSubentitiesRepo> records() const;

    // The installed backend, or the app's: its cloud and share, the temporary folder, the clock.
    [[nodiscard]] static std::shared_ptr<const ClientRecordsBackend> current();
    static void install(std::optional<ClientRecordsBackend> backend);
};

// An empty load while the app knows it is offline failed for want of the cloud: the
// list says "tOFFLINE_GENERIC" too, so the missing cloud does not pass for an empty list.
[[nodiscard]] bool clientRecordsLoadFailedOffline(bool empty);

// A day in the formatting locale's short numeric form ("14.3.2026" in de_DE).
[[nodiscard]] QString clientRecordDayText(const QDate &day);

} // namespace hortana::presentation
