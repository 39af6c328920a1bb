// What the invite screens work with: the cloud the invites live in, the user's share,
// the clipboard and the clock. A test scene installs its own; otherwise the app's.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}
namespace hortana::services {
class ShareService;
}

namespace hortana::presentation {

struct InviteBackend
{
    std::shared_ptr<infrastructure::CloudService> cloud;
    std::function<services::ShareService *()> shares;
    std::function<void(const QString &text)> copy;
    std::function<QDateTime()> now;

    [[nodiscard]] static std::shared_ptr<const InviteBackend> current();
    static void install(std::optional<InviteBackend> backend);
};

} // namespace hortana::presentation
