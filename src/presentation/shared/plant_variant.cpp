// Plant map form <-> QML values, through JSON so numbers keep their kind.
#include "presentation/shared/plant_variant.h"

#include "domain/core/logger.h"
#include "domain/garden/garden_plant_with_plant.h"

#include <QJSValue>
#include <QJsonDocument>
#include <QJsonObject>

namespace hortana::presentation {

// Carries plants and garden plants between domain objects and variant maps by writing one side as
// JSON text and reading it on the other. A garden plant nests its catalogue plant through the
// plant functions, both when written and when read. The readers unwrap script values first and
// turn exceptions into none; the garden map is built directly and has no reader here.
QVariantMap plantToVariant(const domain::Plant &plant)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(plant.toMap().dump())).object().toVariantMap();
}

QVariantMap gardenPlantToVariant(const domain::GardenPlant &gardenPlant)
{
    QVariantMap map =
        QJsonDocument::fromJson(QByteArray::fromStdString(gardenPlant.toMap().dump())).object().toVariantMap();
    // Set from the object itself, so a saved garden plant has its id in the map whatever toMap()
    // wrote; without an id nothing is added.
    if (gardenPlant.id())
        map.insert(u"id"_qs, *gardenPlant.id());
    map.insert(u"plant"_qs, plantToVariant(gardenPlant.plant()));
    return map;
}

QVariant plainVariant(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
}

std::optional<domain::GardenPlant> gardenPlantFromVariant(const QVariant &value)
{
    QVariantMap map = plainVariant(value).toMap();
    // take() also removes the nested plant, so the JSON built below holds the garden plant's own
    // fields and the plant is passed beside it.
    const std::optional<domain::Plant> plant = plantFromVariant(map.take(u"plant"_qs));
    if (!plant)
        return std::nullopt;
    // Json::parse throws on bad text, and a field of the wrong kind may throw too; both end as
    // none.
    try {
        const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact);
        return domain::GardenPlantWithPlant::fromMap(domain::Json::parse(json.toStdString()), plant);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QVariantMap gardenRouteMap(const domain::Garden &garden)
{
    const auto &f = garden.fields();
    // The three keys are present in every case: an unset id becomes an invalid QVariant and an
    // unset type an empty string.
    return {{u"id"_qs, f.id ? QVariant(*f.id) : QVariant()},
            {u"name"_qs, f.name},
            {u"gardenType"_qs, f.gardenType ? domain::gardenTypeName(*f.gardenType) : QString()}};
}

std::optional<domain::Plant> plantFromVariant(const QVariant &value)
{
    const QVariantMap map = plainVariant(value).toMap();
    // A value that is no map converts to an empty one and leaves here without a log line; only a
    // filled map that fails to read is logged.
    if (map.isEmpty())
        return std::nullopt;
    try {
        const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact);
        return domain::Plant::fromMap(domain::Json::parse(json.toStdString()));
    } catch (const std::exception &error) {
        domain::logger.error(u"A plant map could not be read"_qs, QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

} // namespace hortana::presentation
