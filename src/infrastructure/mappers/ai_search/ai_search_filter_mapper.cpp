// Reading the AI search's filters into a search filter.
#include "infrastructure/mappers/ai_search/ai_search_filter_mapper.h"

#include "domain/core/number_text.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace hortana::infrastructure {

using domain::Json;
using domain::SearchFilterPlants;

namespace {

bool present(const Json &filters, const char *key)
{
    return filters.is_object() && filters.contains(key);
}

const Json &valueAt(const Json &filters, const char *key)
{
    static const Json absent;
    if (!filters.is_object())
        return absent;
    const auto it = filters.find(key);
    return it == filters.end() ? absent : *it;
}

} // namespace

QStringList AiSearchFilterMapper::strList(const Json &value)
{
    QStringList list;
    if (!value.is_array())
        return list;
    for (const Json &element : value) {
        const QString text = element.is_null() ? u"null"_qs : domain::jsonValueText(element).trimmed();
        if (!text.isEmpty())
            list << text;
    }
    return list;
}

QList<int> AiSearchFilterMapper::intList(const Json &value)
{
    QList<int> list;
    if (!value.is_array())
        return list;
    for (const Json &element : value) {
        std::optional<qint64> whole;
        if (element.is_number_integer())
            whole = domain::jsonInt64(element);
        else if (element.is_number())
            whole = domain::truncateToInt64(element.get<double>());
        else if (!element.is_null())
            whole = domain::parseInt64(domain::jsonValueText(element));
        if (whole && *whole >= std::numeric_limits<int>::min() && *whole <= std::numeric_limits<int>::max())
            list << static_cast<int>(*whole);
    }
    return list;
}

std::optional<double> AiSearchFilterMapper::toNum(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_null())
        return std::nullopt;
    static const QRegularExpression decimal(u"^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"_qs);
    const QString text = domain::jsonValueText(value).trimmed();
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

std::optional<AiSearchFilterMapper::Pair> AiSearchFilterMapper::pair(const Json &value, double minimum, double maximum)
{
    if (!value.is_array() || value.size() < 2)
        return std::nullopt;
    const std::optional<double> a = toNum(value[0]);
    const std::optional<double> b = toNum(value[1]);
    if (!a || !b)
        return std::nullopt;
    const double lower = *a < *b ? *a : *b;
    const double upper = *a < *b ? *b : *a;
    return Pair{std::clamp(lower, minimum, maximum), std::clamp(upper, minimum, maximum)};
}

SearchFilterPlants AiSearchFilterMapper::fromAiFilters(const Json &filters)
{
    const auto at = [&filters](const char *key) -> const Json & { return valueAt(filters, key); };
    SearchFilterPlants filter = SearchFilterPlants::init().copyWith({.onlyFullProfiles = false});

    const Json &name = at("plantname");
    if (!name.is_null() && !name.is_string())
        throw std::invalid_argument("type '" + std::string(name.type_name()) +
                                    "' is not a subtype of type 'String?' (plantname)");
    if (name.is_string()) {
        const QString trimmed = domain::toQString(name).trimmed();
        if (!trimmed.isEmpty())
            filter = filter.copyWith({.plantname = trimmed});
    }

    // Lists: a present key replaces the selection, whatever its value.
    if (present(filters, "soiltype"))
        filter = filter.copyWith({.soiltype = strList(at("soiltype"))});
    if (present(filters, "roottype"))
        filter = filter.copyWith({.roottype = strList(at("roottype"))});
    if (present(filters, "limeStoneTolerant"))
        filter = filter.copyWith({.lime_stone_tolerant = strList(at("limeStoneTolerant"))});
    if (present(filters, "shadowTolerance"))
        filter = filter.copyWith({.shadowTolerance = intList(at("shadowTolerance"))});
    if (present(filters, "growrate"))
        filter = filter.copyWith({.growrate = intList(at("growrate"))});
    if (present(filters, "medicinalUses"))
        filter = filter.copyWith({.medicinalUsesSelected = strList(at("medicinalUses"))});
    if (present(filters, "otherUses"))
        filter = filter.copyWith({.otherUsesSelected = strList(at("otherUses"))});
    if (present(filters, "ediblePartsSelected"))
        filter = filter.copyWith({.ediblePartsSelected = strList(at("ediblePartsSelected"))});
    if (present(filters, "blossomTime"))
        filter = filter.copyWith({.blossom_months = intList(at("blossomTime"))});
    if (present(filters, "fruitTime"))
        filter = filter.copyWith({.fruitTimeList = intList(at("fruitTime"))});

    // Flags: a present key replaces the whole flag set.
    const auto words = [&at](const char *key) { return strList(at(key)); };
    if (present(filters, "appearance")) {
        const QStringList w = words("appearance");
        domain::AppearanceList flags;
        flags.tree = w.contains(u"tree"_qs);
        flags.bush = w.contains(u"bush"_qs);
        flags.vine = w.contains(u"vine"_qs);
        flags.perennial = w.contains(u"perennial"_qs) || w.contains(u"plant"_qs);
        flags.herb = w.contains(u"herb"_qs) || w.contains(u"plant"_qs);
        flags.waterplant = w.contains(u"waterplant"_qs);
        flags.stapleCrop = w.contains(u"stapleCrop"_qs) || w.contains(u"crop"_qs);
        filter = filter.copyWith({.appearanceList = flags});
    }
    if (present(filters, "gardentype")) {
        const QStringList w = words("gardentype");
        domain::GardenTypeList flags;
        flags.gardentype_snack = w.contains(u"snack"_qs);
        flags.gardentype_house = w.contains(u"house"_qs);
        flags.gardentype_forestgarden = w.contains(u"forestgarden"_qs);
        flags.gardentype_agroforst = w.contains(u"agroforst"_qs);
        flags.gardentype_forest = w.contains(u"forest"_qs);
        flags.gardentype_wintergarden = w.contains(u"wintergarden"_qs);
        flags.gardentype_indoor = w.contains(u"indoor"_qs);
        flags.gardentype_roof = w.contains(u"roof"_qs);
        filter = filter.copyWith({.gardentypeList = flags});
    }
    if (present(filters, "biome")) {
        const QStringList w = words("biome");
        domain::BiomeList flags;
        flags.forest = w.contains(u"forest"_qs);
        flags.steppe = w.contains(u"steppe"_qs);
        flags.montan = w.contains(u"montan"_qs);
        flags.openland = w.contains(u"openland"_qs);
        flags.wetland = w.contains(u"wetland"_qs);
        flags.edge = w.contains(u"edge"_qs);
        flags.urban = w.contains(u"urban"_qs);
        flags.culture = w.contains(u"culture"_qs);
        flags.coast = w.contains(u"coast"_qs);
        filter = filter.copyWith({.biomeList = flags});
    }
    if (present(filters, "blossomColor")) {
        const QStringList w = words("blossomColor");
        domain::BlossomColorList flags;
        flags.blue = w.contains(u"blue"_qs);
        flags.brown = w.contains(u"brown"_qs);
        flags.yellow = w.contains(u"yellow"_qs);
        flags.green = w.contains(u"green"_qs);
        flags.lightYellow = w.contains(u"lightYellow"_qs);
        flags.purple = w.contains(u"purple"_qs);
        flags.pink = w.contains(u"pink"_qs);
        flags.rose = w.contains(u"rose"_qs);
        flags.red = w.contains(u"red"_qs);
        flags.white = w.contains(u"white"_qs);
        flags.orange = w.contains(u"orange"_qs);
        filter = filter.copyWith({.blossomColorList = flags});
    }
    if (present(filters, "specialty")) {
        const QStringList w = words("specialty");
        domain::SpecialtyList flags;
        flags.evergreen = w.contains(u"evergreen"_qs);
        flags.leafs = w.contains(u"leafs"_qs);
        flags.spikes = w.contains(u"spikes"_qs);
        flags.hedge = w.contains(u"hedge"_qs);
        flags.groundcoverer = w.contains(u"groundcoverer"_qs);
        flags.runners = w.contains(u"runners"_qs);
        flags.nitrogenbinding = w.contains(u"nitrogenbinding"_qs);
        flags.nutripump = w.contains(u"nutripump"_qs);
        flags.wind = w.contains(u"wind"_qs);
        flags.marine = w.contains(u"marine"_qs);
        flags.slope = w.contains(u"slope"_qs);
        flags.pioneer = w.contains(u"pioneer"_qs);
        flags.scented = w.contains(u"scented"_qs);
        flags.wildlifefood = w.contains(u"wildlifefood"_qs);
        flags.wildlifeshelter = w.contains(u"wildlifeshelter"_qs);
        flags.coppicing = w.contains(u"coppicing"_qs);
        filter = filter.copyWith({.specialtyList = flags});
    }

    // Ranges: no presence test; a value that gives no pair keeps the default.
    if (const auto p = pair(at("climateZoneRange"), 1, 5))
        filter = filter.copyWith({.climateZoneRange = domain::ClimatezoneRange(p->lower, p->upper)});
    if (const auto p = pair(at("frostResistanceRange"), 1, 13))
        filter = filter.copyWith({.frostResistanceRange = domain::RangeObject(p->lower, p->upper)});
    if (const auto p = pair(at("heightRange"), 0, 21))
        filter = filter.copyWith({.heightRange = domain::HeightRange(p->lower, p->upper)});
    if (const auto p = pair(at("ageRange"), 0, 501))
        filter = filter.copyWith({.ageRange = domain::AgeRange(p->lower, p->upper)});
    if (const auto p = pair(at("waterRange"), 1, 9))
        filter = filter.copyWith({.waterRange = domain::RangeObject(p->lower, p->upper)});
    if (const auto p = pair(at("pHRange"), 3, 9.5))
        filter = filter.copyWith({.pHRange = domain::RangeObject(p->lower, p->upper)});
    if (const auto p = pair(at("nectarRating"), 0, 5))
        filter = filter.copyWith({.nectarRatingRange = domain::RatingRangeNectarPollen(p->lower, p->upper)});
    if (const auto p = pair(at("pollenRating"), 0, 5))
        filter = filter.copyWith({.pollenRatingRange = domain::RatingRangeNectarPollen(p->lower, p->upper)});
    if (const auto p = pair(at("edibleRating"), 0, 9))
        filter = filter.copyWith({.edibleRatingRange = domain::UsageRatingRange(p->lower, p->upper)});
    if (const auto p = pair(at("medicinalRating"), 0, 9))
        filter = filter.copyWith({.medicinalRatingRange = domain::UsageRatingRange(p->lower, p->upper)});
    if (const auto p = pair(at("otherUsageRating"), 0, 9))
        filter = filter.copyWith({.otherUsageRatingRange = domain::UsageRatingRange(p->lower, p->upper)});
    if (const auto p = pair(at("overallRating"), 0, 33))
        filter = filter.copyWith({.overallRatingRange = domain::OverallRatingRange(p->lower, p->upper)});
    return filter;
}

} // namespace hortana::infrastructure
