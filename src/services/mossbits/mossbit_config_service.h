// The Mossbit prices of the paid AI and voice features: built-in defaults,
// overridden by the prices cached in the preferences, refreshed from the back
// end once per start.
#pragma once

#include <QCoroTask>

#include <QHash>
#include <QList>
#include <QString>

#include <utility>

namespace hortana::infrastructure {
class CloudService;
class KeyValueStore;
} // namespace hortana::infrastructure

namespace hortana::services {

class MossbitConfigService final
{
public:
    static constexpr auto pruningAdviceTextCostKey = "pruning_advice_text_cost";
    static constexpr auto pruningAdviceImageCostKey = "pruning_advice_image_cost";
    static constexpr auto addPlantVoiceCostKey = "add_plant_voice_cost";
    static constexpr auto aiPlantSearchCostKey = "ai_plant_search_cost";
    static constexpr auto noteVoiceCostKey = "note_voice_cost";
    static constexpr auto preferencePrefix = "mossbit_price_";

    // The price keys with their defaults, in their fixed order.
    [[nodiscard]] static const QList<std::pair<QString, qint64>> &defaults();

    MossbitConfigService(infrastructure::CloudService &cloud, infrastructure::KeyValueStore &preferences);

    // Fills the prices from the preferences, then from the back end; never fails.
    [[nodiscard]] QCoro::Task<> load();

    [[nodiscard]] qint64 price(const QString &key) const;
    [[nodiscard]] qint64 pruningAdviceTextCost() const { return price(QString::fromLatin1(pruningAdviceTextCostKey)); }
    [[nodiscard]] qint64 pruningAdviceImageCost() const { return price(QString::fromLatin1(pruningAdviceImageCostKey)); }
    [[nodiscard]] qint64 addPlantVoiceCost() const { return price(QString::fromLatin1(addPlantVoiceCostKey)); }
    [[nodiscard]] qint64 aiPlantSearchCost() const { return price(QString::fromLatin1(aiPlantSearchCostKey)); }
    [[nodiscard]] qint64 noteVoiceCost() const { return price(QString::fromLatin1(noteVoiceCostKey)); }

private:
    void loadFromPreferences();

    infrastructure::CloudService &m_cloud;
    infrastructure::KeyValueStore &m_preferences;
    QHash<QString, qint64> m_prices;
};

} // namespace hortana::services
