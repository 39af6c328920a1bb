// A named action the application can run on request with a small argument map.
#pragma once

#include "domain/intents/app_intent_result.h"

#include <QCoroTask>

#include <QString>
#include <QVariantMap>

namespace hortana::domain {

class AppIntent
{
public:
    virtual ~AppIntent() = default;

    // The registry key.
    [[nodiscard]] virtual QString name() const = 0;
    [[nodiscard]] virtual QCoro::Task<AppIntentResult> invoke(QVariantMap args) = 0;
};

} // namespace hortana::domain
