// The uniform result of running an app intent.
#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace hortana::domain {

class AppIntentResult final
{
public:
    // Not successful, no message, no data; awaiting code needs a default.
    AppIntentResult() = default;

    [[nodiscard]] static AppIntentResult ok(std::optional<QVariantMap> data = std::nullopt)
    {
        return AppIntentResult(true, std::nullopt, std::move(data));
    }
    [[nodiscard]] static AppIntentResult failure(const QString &message)
    {
        return AppIntentResult(false, message, std::nullopt);
    }

    [[nodiscard]] bool success() const { return m_success; }
    [[nodiscard]] const std::optional<QString> &message() const { return m_message; }
    [[nodiscard]] const std::optional<QVariantMap> &data() const { return m_data; }

    // "AppIntentResult(success: true, message: null, data: {count: 3})".
    [[nodiscard]] QString toString() const;

private:
    AppIntentResult(bool success, std::optional<QString> message, std::optional<QVariantMap> data)
        : m_success(success), m_message(std::move(message)), m_data(std::move(data))
    {
    }

    bool m_success = false;
    std::optional<QString> m_message;
    std::optional<QVariantMap> m_data;
};

} // namespace hortana::domain
