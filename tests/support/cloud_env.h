// The local cloud the integration tests talk to, as the fixture started it.
#pragma once

#include <QString>

#include <optional>

namespace hortana::test {

struct CloudEnv
{
    QString url;
    QString anonKey;
    QString serviceKey;
    QString mailDir;
    QString demoEmail;
    QString demoPassword;
    // The map-services stand-in's product blog, so that the home page's news load.
    QString blogUrl;

    // Reads the "KEY=value" lines of a dev-cloud env file.
    [[nodiscard]] static std::optional<CloudEnv> fromFile(const QString &path);
    // The fixture's cloud (HORTANA_CLOUD_ENV_FILE).
    [[nodiscard]] static std::optional<CloudEnv> fixture();
};

} // namespace hortana::test
