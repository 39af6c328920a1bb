// Stores the user's rating of the app (one to five stars and an optional
// comment) as one row of "app_feedback".
#pragma once

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::app {

class AppFeedbackSender final
{
public:
    explicit AppFeedbackSender(std::shared_ptr<infrastructure::CloudService> cloud);

    // A blank comment is stored as null; nobody signed in leaves the user null.
    [[nodiscard]] static nlohmann::ordered_json row(const std::optional<QString> &userId, int stars,
                                                    const QString &comment);
    // The failure's text, or none when stored; logs either way and never throws.
    [[nodiscard]] QCoro::Task<std::optional<QString>> send(int stars, QString comment) const;

private:
    std::shared_ptr<infrastructure::CloudService> m_cloud;
};

} // namespace hortana::app
