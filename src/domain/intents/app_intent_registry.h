// Maps intent names to intents, so an action can be run by its name alone.
#pragma once

#include "domain/intents/app_intent.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace hortana::domain {

class AppIntentRegistry final
{
public:
    // Each intent under its name, in list order; a name registered again
    // keeps its place and gets the later intent.
    void registerAll(const QList<std::shared_ptr<AppIntent>> &intents);

    // The registered names in registration order.
    [[nodiscard]] QStringList names() const;

    // Runs the named intent with the arguments, an empty map when none are
    // given. An unknown name completes with the failure "Unknown intent: <name>".
    [[nodiscard]] QCoro::Task<AppIntentResult> invoke(QString name, std::optional<QVariantMap> args = std::nullopt);

private:
    QList<std::shared_ptr<AppIntent>> m_intents;
};

} // namespace hortana::domain
