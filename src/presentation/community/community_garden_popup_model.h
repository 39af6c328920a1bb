// One public garden as its popup and its full page show it: its texts, the light plants
// grouped by layer once when it opens (all groups collapsed, keys in ascending order), the
// full plants looked up once in the local catalogue for the panels and the map, and the
// owner's user id for the profile link.
#pragma once

#include "domain/community/public_garden_with_user.h"
#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"
#include "presentation/statistics/garden_plant_set.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::domain {
class PlantRepository;
}
namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::presentation {

class CommunityGardenPopupModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The whole public garden (as CommunityGardenOpening hands it on).
    Q_PROPERTY(QVariant garden READ garden WRITE setGarden NOTIFY gardenChanged)
    // {gardenId, name, likesCount, hasOwner, nickname, ownerAvatarUrl, hasPostalCode, postalCode,
    //  description, hasVision, visionText, visionWeights [{label, value}], speciesText,
    //  coverPath, typeName, countryCode, tags, awards [{icon, titleKey}], plantCount,
    //  speciesCount, layerCount, viewsCount, hasMap} (see communityGardenCardValues).
    Q_PROPERTY(QVariantMap values READ values NOTIFY gardenChanged)
    // One per layer key: {key, figures, expanded, rows [{emoji, text, age, areaText}]}.
    Q_PROPERTY(QVariantList layers READ layers NOTIFY layersChanged)
    // "loading", "error" or "loaded".
    Q_PROPERTY(QString panelsState READ panelsState NOTIFY panelsChanged)
    Q_PROPERTY(hortana::presentation::GardenPlantSet *fullPlants READ fullPlants CONSTANT)

public:
    struct Sources
    {
        // The light plants with their catalogue plants from the local copy; throws on failure.
        std::function<QCoro::Task<QList<domain::GardenPlant>>(QList<domain::GardenPlant> light)> fullPlants;
        // The owner's user id from the garden's row; none without; throws when it cannot be read.
        std::function<QCoro::Task<std::optional<QString>>(qint64 gardenId)> ownerId;
    };

    explicit CommunityGardenPopupModel(QObject *parent = nullptr);
    // A test scene's look-ups; none: the app's catalogue and cloud.
    static void install(std::optional<Sources> sources);
    [[nodiscard]] static Sources appSources();
    // The look-ups in `plants` and through `cloud`, which the calls keep alive.
    [[nodiscard]] static Sources cloudSources(std::shared_ptr<domain::PlantRepository> plants,
                                              std::shared_ptr<infrastructure::CloudService> cloud);
    // The installed look-ups, else the app's.
    [[nodiscard]] static Sources currentSources();

    // Whether a layer group lists a plant: planted, an idea or an idea of removal.
    [[nodiscard]] static bool shouldShowPlant(const domain::GardenPlant &plant);

    [[nodiscard]] QVariant garden() const { return m_garden; }
    void setGarden(const QVariant &garden);
    [[nodiscard]] QVariantMap values() const { return m_values; }
    [[nodiscard]] QVariantList layers() const;
    [[nodiscard]] QString panelsState() const { return m_panelsState; }
    [[nodiscard]] GardenPlantSet *fullPlants() { return &m_fullPlants; }

    Q_INVOKABLE void toggleLayer(const QString &key);
    // The garden for its map page, with the full plants once they are there (the light
    // ones when they could not be looked up): mapGardenReady follows.
    Q_INVOKABLE void requestMapGarden();
    // Whether the record offers its map: shared at "public4_geodata" with a boundary or
    // at least one plant with a position.
    [[nodiscard]] static bool hasMap(const domain::PublicGardenWithUser &record, const QList<domain::GardenPlant> &light);
    // The garden a map page shows of the record: its values, `plants` and the defaults.
    [[nodiscard]] static domain::Garden mapGarden(const domain::PublicGardenWithUser &record,
                                                  QList<domain::GardenPlant> plants);
    // Reads the owner's id and asks for the profile page; nothing when it cannot be read.
    Q_INVOKABLE void openOwnerProfile();

signals:
    void gardenChanged();
    void layersChanged();
    void panelsChanged();
    void ownerProfileFound(const QString &userId);
    // A domain::Garden for PublicGardenMapPage.
    void mapGardenReady(const QVariant &garden);

private:
    friend QCoro::Task<> runFullPlants(QPointer<CommunityGardenPopupModel> self, int generation,
                                       std::shared_ptr<const Sources> sources, QList<domain::GardenPlant> light);
    friend QCoro::Task<> runOwnerProfile(QPointer<CommunityGardenPopupModel> self,
                                         std::shared_ptr<const Sources> sources, qint64 gardenId);

    std::shared_ptr<const Sources> m_sources;
    QVariant m_garden;
    QVariantMap m_values;
    void emitMapGarden();

    QList<domain::GardenPlant> m_light;
    bool m_mapWanted = false;
    QList<std::pair<QString, QList<domain::GardenPlant>>> m_groups;
    double m_totalArea = 0;
    QSet<QString> m_expanded;
    QString m_panelsState = QStringLiteral("loading");
    GardenPlantSet m_fullPlants;
    int m_generation = 0;
};

} // namespace hortana::presentation

// Handed from the public garden page to its map page through QML.
Q_DECLARE_METATYPE(hortana::domain::Garden)

namespace hortana::presentation {

// The garden a QVariant holds, or null: a Garden has no empty form for qvariant_cast.
[[nodiscard]] inline const domain::Garden *gardenIn(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<domain::Garden>() ? static_cast<const domain::Garden *>(value.constData())
                                                                     : nullptr;
}

} // namespace hortana::presentation
