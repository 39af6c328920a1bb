// The app intent registry: registration and invocation by name.
#include "domain/intents/app_intent_registry.h"

#include <algorithm>

namespace hortana::domain {

void AppIntentRegistry::registerAll(const QList<std::shared_ptr<AppIntent>> &intents)
{
    for (const std::shared_ptr<AppIntent> &intent : intents) {
        if (!intent)
            continue;
        const QString name = intent->name();
        auto existing = std::find_if(m_intents.begin(), m_intents.end(),
                                     [&name](const auto &known) { return known->name() == name; });
        if (existing != m_intents.end())
            *existing = intent;
        else
            m_intents.append(intent);
    }
}

QStringList AppIntentRegistry::names() const
{
    QStringList names;
    for (const auto &intent : m_intents)
        names.append(intent->name());
    return names;
}

QCoro::Task<AppIntentResult> AppIntentRegistry::invoke(QString name, std::optional<QVariantMap> args)
{
    const auto found = std::find_if(m_intents.cbegin(), m_intents.cend(),
                                    [&name](const auto &known) { return known->name() == name; });
    if (found == m_intents.cend())
        co_return AppIntentResult::failure(QStringLiteral("Unknown intent: ") + name);
    // Hold the intent while it runs, even if it is replaced meanwhile.
    const std::shared_ptr<AppIntent> intent = *found;
    co_return co_await intent->invoke(args.value_or(QVariantMap()));
}

} // namespace hortana::domain
