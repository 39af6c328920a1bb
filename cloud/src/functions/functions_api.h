// The /functions/v1/<name> endpoint: verifies the caller and runs the
// function registered under the name.
#pragma once

#include "core/http_exchange.h"
#include "functions/function_registry.h"

namespace hortana::cloud {

class FunctionsApi final
{
public:
    FunctionsApi(const ServerConfig &config, FunctionRegistry registry);

    // Runs on a worker thread; never throws.
    [[nodiscard]] HttpReply handle(const HttpRequest &request, const QString &name) const;

private:
    const ServerConfig &m_config;
    FunctionRegistry m_registry;
};

} // namespace hortana::cloud
