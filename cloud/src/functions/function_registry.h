// The edge functions of the local cloud: C++ handlers found by name, each
// given the caller's verified user (or none) and the request's JSON body.
#pragma once

#include "core/server_config.h"

#include <nlohmann/json.hpp>

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace hortana::cloud {

struct FunctionCall
{
    const ServerConfig &config;
    std::optional<QString> userId;   // the signed-in caller, none for the anon key or no token
    QString role;                    // anon, authenticated or service_role
    nlohmann::json body;
};

struct FunctionReply
{
    int status = 200;
    nlohmann::ordered_json body;
};

class FunctionRegistry final
{
public:
    using Handler = std::function<FunctionReply(const FunctionCall &)>;

    void add(const QString &name, Handler handler);
    // nullptr when no function has that name.
    [[nodiscard]] const Handler *find(const QString &name) const;

    // Every function of the server.
    [[nodiscard]] static FunctionRegistry standard();

private:
    QHash<QString, Handler> m_handlers;
};

} // namespace hortana::cloud
