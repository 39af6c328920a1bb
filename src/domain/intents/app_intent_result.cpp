// The text form of an app intent's result.
#include "domain/intents/app_intent_result.h"

#include <QStringList>

namespace hortana::domain {

QString AppIntentResult::toString() const
{
    QString dataText = QStringLiteral("null");
    if (m_data) {
        QStringList entries;
        for (auto it = m_data->cbegin(); it != m_data->cend(); ++it)
            entries.append(it.key() + QStringLiteral(": ") + it.value().toString());
        dataText = u'{' + entries.join(QStringLiteral(", ")) + u'}';
    }
    return QStringLiteral("AppIntentResult(success: %1, message: %2, data: %3)")
        .arg(m_success ? QStringLiteral("true") : QStringLiteral("false"),
             m_message.value_or(QStringLiteral("null")), dataText);
}

} // namespace hortana::domain
