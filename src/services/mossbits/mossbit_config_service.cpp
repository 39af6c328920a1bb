// The Mossbit price list.
#include "services/mossbits/mossbit_config_service.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/preferences/key_value_store.h"
#include "domain/core/reply_values.h"

#include <QStringList>

namespace hortana::services {

using domain::memberNumber;
using domain::memberText;
using domain::memberTrue;
using domain::truncatedNumber;

using Json = nlohmann::ordered_json;

namespace {

// A remote price: a number truncated, or a text holding a whole number.
std::optional<qint64> remotePrice(const Json &value)
{
    if (value.is_number())
        return truncatedNumber(value);
    // Other JSON types are parsed from their dumped text, so true and null give no price. The text
    // " 15 " gives 15, while "1.5" gives none.
    const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>())
                                           : QString::fromStdString(value.dump());
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

} // namespace

const QList<std::pair<QString, qint64>> &MossbitConfigService::defaults()
{
    // loadFromPreferences() walks this table, so a key missing here is not read back from the
    // preferences.
    static const QList<std::pair<QString, qint64>> table{
        {QString::fromLatin1(pruningAdviceTextCostKey), 200}, {QString::fromLatin1(pruningAdviceImageCostKey), 800},
        {QString::fromLatin1(addPlantVoiceCostKey), 150},     {QString::fromLatin1(aiPlantSearchCostKey), 10},
        {QString::fromLatin1(noteVoiceCostKey), 10},
    };
    return table;
}

// Both arguments are kept as references and must outlive the service.
MossbitConfigService::MossbitConfigService(infrastructure::CloudService &cloud,
                                           infrastructure::KeyValueStore &preferences)
    : m_cloud(cloud)
    , m_preferences(preferences)
{
}

qint64 MossbitConfigService::price(const QString &key) const
{
    // A loaded price wins over the built-in one, and a key found in neither costs 0.
    // MossbitPaymentHelper::pay() takes an amount of 0 as already covered.
    if (const auto it = m_prices.constFind(key); it != m_prices.constEnd())
        return it.value();
    for (const auto &[name, value] : defaults())
        if (name == key)
            return value;
    return 0;
}

void MossbitConfigService::loadFromPreferences()
{
    for (const auto &[key, fallback] : defaults()) {
        const QString name = QString::fromLatin1(preferencePrefix) + key;
        if (!m_preferences.contains(name))
            continue;
        const std::optional<qint64> stored = m_preferences.getInt(name);
        // A stored value that is no integer ends the reading: prices taken over before it stay,
        // and the keys after it keep what price() gave for them so far.
        if (!stored) {
            domain::logger.debug(u"MossbitConfig: prefs read failed: "_qs + name + u" is not an integer"_qs);
            return;
        }
        m_prices.insert(key, *stored);
    }
}

QCoro::Task<> MossbitConfigService::load()
{
    // Runs before the first suspension, so cached prices already apply while the request is under
    // way. The coroutine uses members after the await, so the service must live until the task is
    // done.
    loadFromPreferences();
    try {
        const Json reply = co_await m_cloud.rpc(u"get_mossbit_prices"_qs);
        if (!reply.is_object())
            co_return;
        QStringList shown;
        // Every key of the reply is taken, including ones without a default. price() finds those
        // for the rest of this run, but after a restart only a new reply brings them back.
        for (auto it = reply.begin(); it != reply.end(); ++it) {
            const std::optional<qint64> value = remotePrice(it.value());
            // Zero and negative prices keep the cached or default price.
            if (!value || *value <= 0)
                continue;
            const QString key = QString::fromStdString(it.key());
            m_prices.insert(key, *value);
            // Saved under the prefixed name that loadFromPreferences() looks for, for example
            // "mossbit_price_note_voice_cost".
            m_preferences.setInt(QString::fromLatin1(preferencePrefix) + key, *value);
            shown.append(key + u"="_qs + QString::number(*value));
        }
        domain::logger.debug(u"MossbitConfig refreshed: "_qs + shown.join(u", "_qs));
    } catch (const std::exception &error) {
        domain::logger.debug(u"MossbitConfig: remote refresh failed (offline?): "_qs + QString::fromUtf8(error.what()));
    }
}

} // namespace hortana::services
