// Garden plants: map form, planned plants from the catalogue, copy-with, equality,
// positions and the derived figures.
#include "domain/garden/garden_plant.h"

#include "domain/core/local_year.h"
#include "domain/core/number_text.h"
#include "domain/garden/garden_value_failure.h"
#include "domain/garden/map_values.h"
#include "domain/geo/geo_point_reader.h"
#include "domain/note/note.h"
#include "domain/plant/growth_model.h"
#include "domain/plant/tree_value_helper.h"
#include "domain/time/date_texts.h"

#include <QDate>
#include <QHashFunctions>

#include <algorithm>
#include <numbers>

namespace hortana::domain {

namespace {

using map_values::realOrNull;

Json dateOrNull(const std::optional<QDateTime> &time)
{
    return time ? toJson(isoAsHeld(*time)) : Json(nullptr);
}

QString optionalText(const std::optional<QString> &value)
{
    return value.value_or(QStringLiteral("null"));
}

template <class T>
QString numberOrNull(const std::optional<T> &value)
{
    if (!value)
        return QStringLiteral("null");
    if constexpr (std::is_same_v<T, Number>)
        return value->toText();
    else
        return numberText(*value);
}

QString jsonOrNull(const std::optional<Json> &value)
{
    return value ? jsonValueText(*value) : QStringLiteral("null");
}

QString dateTextOrNull(const std::optional<QDateTime> &value)
{
    return value ? debugDateText(*value) : QStringLiteral("null");
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

namespace {

GardenPlant::Fields fieldsOf(qint64 gardenId, Plant plant)
{
    GardenPlant::Fields fields;
    fields.gardenId = gardenId;
    fields.plant = std::move(plant);
    return fields;
}

} // namespace

GardenPlant::GardenPlant(qint64 gardenId, Plant plant) : GardenPlant(fieldsOf(gardenId, std::move(plant))) {}

GardenPlant::GardenPlant(Fields fields) : m_fields(std::make_shared<const Fields>(std::move(fields))) {}

GardenPlant::GardenPlant(Fields fields, std::optional<qint64> storedAge)
    : m_fields(std::make_shared<const Fields>(std::move(fields))), m_joinedAge(storedAge)
{
}

Result<GardenPlant> GardenPlant::fromPlant(qint64 gardenId, const Plant &plant)
{
    // The layer letter is the category's first character; an empty category has none.
    const QString letter = plant.category().left(1);
    const auto layer = PlantLayerExtension::fromString(letter);
    if (!layer || !*layer)
        return fail<InvalidValueFailure>(QStringLiteral("Invalid PlantLayer: ") + letter);

    const QDateTime now = QDateTime::currentDateTime();
    Fields f;
    f.gardenId = gardenId;
    f.plant = plant;
    f.germYear = QDate::currentDate().year() - 1;
    f.diameter = GrowthModel::estimatedWidthAtAge(1, plant);
    f.addedOn = now;
    f.lastEditOn = now;
    f.sublayerPossible = false;
    f.isPlanted = false;
    f.isHedge = false;
    f.copies = 1;
    f.layer = **layer;
    f.plantStatus = PlantStatus::idea;
    f.quantityInCache = 1;
    return GardenPlant(std::move(f));
}

std::optional<Json> GardenPlant::parseMoreInfo(const Json &value)
{
    if (value.is_object())
        return value;
    if (!value.is_string())
        return std::nullopt;
    const QString text = toQString(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const Json decoded = Json::parse(text.toStdString(), nullptr, false);
    if (decoded.is_object())
        return decoded;
    return std::nullopt;
}

Json GardenPlant::toMap() const
{
    const Fields &f = *m_fields;
    Json map = Json::object();
    if (f.id)
        map["id"] = domain::toJson(*f.id);
    map["garden_id"] = domain::toJson(f.gardenId);
    map["plant_id"] = domain::toJson(f.plant.plantId());
    map["variant"] = domain::toJson(f.variant);
    map["germ_year"] = domain::toJson(f.germYear);
    map["diameter"] = realOrNull(f.diameter);
    map["added_on"] = dateOrNull(f.addedOn);
    map["last_edit_on"] = dateOrNull(f.lastEditOn);
    map["sublayer_possible"] = f.sublayerPossible;
    map["is_planted"] = f.isPlanted;
    map["is_hedge"] = f.isHedge;
    map["hedge_length"] = realOrNull(f.hedgeLength);
    map["copies"] = domain::toJson(f.copies);
    map["layer"] = f.layer ? domain::toJson(PlantLayerExtension::name(*f.layer)) : Json(nullptr);
    map["plant_status"] = domain::toJson(PlantStatusExtension::name(f.plantStatus));
    map["quantity_in_cache"] = domain::toJson(f.quantityInCache);
    map["geo_data"] = f.geoData.value_or(Json(nullptr));
    map["trunk_diameter"] = domain::toJson(f.trunkDiameter);
    map["height"] = domain::toJson(f.height);
    map["harvest_price_per_kg"] = domain::toJson(f.harvestPricePerKg);
    map["real_yield_kg"] = domain::toJson(f.realYieldKg);
    map["max_width"] = domain::toJson(f.maxWidth);
    map["max_height"] = domain::toJson(f.maxHeight);
    map["future_event"] = domain::toJson(f.futureEvent);
    if (f.groupIds) {
        Json groups = Json::array();
        for (const qint64 groupId : *f.groupIds)
            groups.push_back(domain::toJson(groupId));
        map["groups"] = groups;
    } else {
        map["groups"] = nullptr;
    }
    map["more_info"] = f.moreInfo.value_or(Json(nullptr));
    return map;
}

QString GardenPlant::toJson() const
{
    return QString::fromStdString(toMap().dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString GardenPlant::toString() const
{
    const Fields &f = *m_fields;
    QString groups = QStringLiteral("null");
    if (f.groupIds) {
        QStringList ids;
        for (const qint64 groupId : *f.groupIds)
            ids.append(numberText(groupId));
        groups = QLatin1Char('[') + ids.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    const std::pair<const char *, QString> entries[] = {
        {"id", numberOrNull(f.id)},
        {"gardenId", numberText(f.gardenId)},
        {"plant", QStringLiteral("Plant(%1, %2)").arg(numberText(f.plant.plantId()), f.plant.name_common())},
        {"variant", optionalText(f.variant)},
        {"germYear", numberOrNull(f.germYear)},
        {"gpAge", numberOrNull(gpAge())},
        {"diameter", numberOrNull(f.diameter)},
        {"occupiedSpace", numberOrNull(occupiedSpace())},
        {"addedOn", dateTextOrNull(f.addedOn)},
        {"lastEditOn", dateTextOrNull(f.lastEditOn)},
        {"sublayerPossible", boolText(f.sublayerPossible)},
        {"isPlanted", boolText(f.isPlanted)},
        {"isHedge", boolText(f.isHedge)},
        {"hedgeLength", numberOrNull(f.hedgeLength)},
        {"copies", numberText(f.copies)},
        {"layer", f.layer ? PlantLayerExtension::text(*f.layer) : QStringLiteral("null")},
        {"plantStatus", PlantStatusExtension::text(f.plantStatus)},
        {"quantityInCache", numberOrNull(f.quantityInCache)},
        {"geoData", jsonOrNull(f.geoData)},
        {"trunkDiameter", numberOrNull(f.trunkDiameter)},
        {"height", numberOrNull(f.height)},
        {"harvestPricePerKg", numberOrNull(f.harvestPricePerKg)},
        {"realYieldKg", numberOrNull(f.realYieldKg)},
        {"maxWidth", numberOrNull(f.maxWidth)},
        {"maxHeight", numberOrNull(f.maxHeight)},
        {"futureEvent", numberOrNull(f.futureEvent)},
        {"groupIds", groups},
        {"moreInfo", jsonOrNull(f.moreInfo)},
    };
    QStringList parts;
    for (const auto &[name, value] : entries)
        parts.append(QString::fromLatin1(name) + QStringLiteral(": ") + value);
    return QStringLiteral("NewGardenPlant(") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

GardenPlant GardenPlant::copyWith(const Changes &c) const
{
    Fields f = *m_fields;
    keepReplaceOrClear(f.id, c.id);
    keepOrReplace(f.plant, c.plant);
    keepOrReplace(f.variant, c.variant);
    keepOrReplace(f.germYear, c.germYear);
    keepOrReplace(f.diameter, c.diameter);
    keepOrReplace(f.addedOn, c.addedOn);
    keepOrReplace(f.lastEditOn, c.lastEditOn);
    keepOrReplace(f.sublayerPossible, c.sublayerPossible);
    keepOrReplace(f.isPlanted, c.isPlanted);
    keepOrReplace(f.isHedge, c.isHedge);
    keepOrReplace(f.hedgeLength, c.hedgeLength);
    keepOrReplace(f.copies, c.copies);
    keepOrReplace(f.layer, c.layer);
    keepOrReplace(f.plantStatus, c.plantStatus);
    keepReplaceOrClear(f.geoData, c.geoData);
    keepOrReplace(f.trunkDiameter, c.trunkDiameter);
    keepOrReplace(f.height, c.height);
    keepOrReplace(f.harvestPricePerKg, c.harvestPricePerKg);
    keepOrReplace(f.realYieldKg, c.realYieldKg);
    keepOrReplace(f.maxWidth, c.maxWidth);
    keepOrReplace(f.maxHeight, c.maxHeight);
    keepOrReplace(f.futureEvent, c.futureEvent);
    keepReplaceOrClear(f.moreInfo, c.moreInfo);
    return GardenPlant(std::move(f));
}

std::optional<qint64> GardenPlant::gpAge() const
{
    return gpAge(currentLocalYear());
}

std::optional<qint64> GardenPlant::gpAge(int currentYear) const
{
    if (m_joinedAge && *m_joinedAge)
        return **m_joinedAge;
    if (!m_fields->germYear)
        return std::nullopt;
    return currentYear - *m_fields->germYear;
}

QList<GeoPoint> GardenPlant::geoLatLngPoints() const
{
    const auto points = GeoPointReader::latLngPoints(m_fields->geoData);
    if (!points)
        return {};
    return *points;
}

std::optional<GeoPoint> GardenPlant::firstGeoPoint() const
{
    const QList<GeoPoint> points = geoLatLngPoints();
    if (points.isEmpty())
        return std::nullopt;
    return points.first();
}

std::optional<double> GardenPlant::groundTaken(bool perPlant) const
{
    const Fields &f = *m_fields;
    if (!f.diameter)
        return std::nullopt;
    // A hedge's ground does not grow with its copies; a hedge without a length counts as single plants.
    if (f.isHedge && f.hedgeLength)
        return roundToTwoDecimals(*f.diameter * *f.hedgeLength);
    const double radius = *f.diameter / 2.0;
    const double copies = perPlant ? 1.0 : static_cast<double>(f.copies);
    return roundToTwoDecimals(std::numbers::pi * radius * radius * copies);
}

std::optional<double> GardenPlant::yieldOn(const std::optional<double> &area) const
{
    const auto &tonnesPerHectare = m_fields->plant.catalogueFigures().harvestTonPerHa;
    if (!area || !tonnesPerHectare)
        return std::nullopt;
    return *tonnesPerHectare * 1000.0 / 10000.0 * *area;
}

std::optional<double> GardenPlant::occupiedSpace() const { return groundTaken(false); }
std::optional<double> GardenPlant::occupiedSpacePerPlant() const { return groundTaken(true); }
std::optional<double> GardenPlant::yieldByArea() const { return yieldOn(occupiedSpace()); }
std::optional<double> GardenPlant::yieldByAreaPerPlant() const { return yieldOn(occupiedSpacePerPlant()); }

int GardenPlant::harvestLevel() const
{
    const qint64 age = gpAge().value_or(0);
    const qint64 fruitsAfter = m_fields->plant.fruits_after_years();
    if (fruitsAfter < 1)
        return 0;
    return static_cast<int>(std::clamp<qint64>(age / fruitsAfter, 1, 5));
}

std::optional<double> GardenPlant::yieldByAge() const
{
    const Plant &plant = m_fields->plant;
    const std::optional<Number> levels[] = {plant.harvest_level1(), plant.harvest_level2(), plant.harvest_level3(),
                                            plant.harvest_level4(), plant.harvest_level5()};
    const int level = harvestLevel();
    if (level < 1)
        return std::nullopt;
    const std::optional<Number> &value = levels[level - 1];
    return value ? std::optional<double>(value->toDouble()) : std::nullopt;
}

double GardenPlant::nutritionYield() const
{
    if (const auto byArea = yieldByArea())
        return *byArea;
    return yieldByAge().value_or(0.0);
}

double GardenPlant::percentOfYield(const std::optional<double> &percent) const
{
    return nutritionYield() * 1000.0 * percent.value_or(0.0) / 100.0;
}

double GardenPlant::fat() const { return percentOfYield(m_fields->plant.catalogueFigures().fatPercent); }
double GardenPlant::carbohydrates() const
{
    return percentOfYield(m_fields->plant.catalogueFigures().carbohydratesPercent);
}
double GardenPlant::protein() const { return percentOfYield(m_fields->plant.catalogueFigures().proteinPercent); }

double GardenPlant::calPerGram() const
{
    return m_fields->plant.catalogueFigures().calPerGram.value_or(0.0);
}

// The yield is in kilograms and the catalogue's energy in kcal per gram.
double GardenPlant::totalCalories() const
{
    return nutritionYield() * 1000.0 * calPerGram();
}

double GardenPlant::calorieCoveragePercent() const
{
    return totalCalories() / yearlyNeedPerPerson(QStringLiteral("calories")) * 100.0;
}

double GardenPlant::treeValueEuro() const
{
    return TreeValueHelper::calcTreeValue(m_fields->diameter);
}

qsizetype GardenPlant::noteCount(const QList<Note> &notes) const
{
    if (!m_fields->id)
        return 0;
    const QString idText = numberText(*m_fields->id);
    return std::count_if(notes.begin(), notes.end(),
                         [&idText](const Note &note) { return note.gardenPlantId == idText; });
}

bool operator==(const GardenPlant &a, const GardenPlant &b)
{
    const GardenPlant::Fields &x = *a.m_fields;
    const GardenPlant::Fields &y = *b.m_fields;
    if (a.m_fields == b.m_fields)
        return a.isWithPlant() == b.isWithPlant();
    return a.isWithPlant() == b.isWithPlant() && x.id == y.id && x.gardenId == y.gardenId && x.plant == y.plant
           && x.variant == y.variant && x.germYear == y.germYear && x.diameter == y.diameter
           && x.addedOn == y.addedOn && x.lastEditOn == y.lastEditOn && x.sublayerPossible == y.sublayerPossible
           && x.isPlanted == y.isPlanted && x.isHedge == y.isHedge && x.hedgeLength == y.hedgeLength
           && x.copies == y.copies && x.layer == y.layer && x.plantStatus == y.plantStatus
           && x.quantityInCache == y.quantityInCache && x.geoData == y.geoData && x.groupIds == y.groupIds
           && x.trunkDiameter == y.trunkDiameter && x.height == y.height
           && x.harvestPricePerKg == y.harvestPricePerKg && x.realYieldKg == y.realYieldKg
           && x.maxWidth == y.maxWidth && x.maxHeight == y.maxHeight && x.futureEvent == y.futureEvent
           && x.moreInfo == y.moreInfo;
}

size_t GardenPlant::hash(size_t seed) const
{
    const Fields &f = *m_fields;
    size_t h = seed;
    const auto combine = [](size_t current, const auto &value) {
        using ::qHash;
        return current ^ (qHash(value, 0) + 0x9e3779b9 + (current << 6) + (current >> 2));
    };
    const auto opt = [&](const auto &value) {
        h = value ? combine(h, *value) : combine(h, 0);
    };
    h = combine(h, isWithPlant());
    opt(f.id);
    h = combine(h, f.gardenId);
    h = combine(h, f.plant);
    opt(f.variant);
    opt(f.germYear);
    opt(f.diameter);
    opt(f.addedOn);
    opt(f.lastEditOn);
    h = combine(h, f.sublayerPossible);
    h = combine(h, f.isPlanted);
    h = combine(h, f.isHedge);
    opt(f.hedgeLength);
    h = combine(h, f.copies);
    h = combine(h, f.layer ? static_cast<int>(*f.layer) + 1 : 0);
    h = combine(h, static_cast<int>(f.plantStatus));
    opt(f.quantityInCache);
    h = map_values::hashJson(f.geoData, h);
    opt(f.groupIds);
    opt(f.trunkDiameter);
    opt(f.height);
    opt(f.harvestPricePerKg);
    opt(f.realYieldKg);
    opt(f.maxWidth);
    opt(f.maxHeight);
    opt(f.futureEvent);
    return map_values::hashJson(f.moreInfo, h);
}

double yearlyNeedPerPerson(const QString &key)
{
    static const QHash<QString, double> needs{{QStringLiteral("calories"), 730000.0},
                                              {QStringLiteral("carbs"), 91000.0},
                                              {QStringLiteral("fat"), 29000.0},
                                              {QStringLiteral("protein"), 18000.0}};
    return needs.value(key, 0.0);
}

} // namespace hortana::domain
