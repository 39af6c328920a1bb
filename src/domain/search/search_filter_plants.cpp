// The plant search filter: copies, map and JSON forms, derived codes.
#include "domain/search/search_filter_plants.h"

#include "domain/records/record_readers.h"

#include <QHashFunctions>

namespace hortana::domain {

namespace {

QString codeIfListed(const QStringList &list, const QString &code)
{
    return list.contains(code) ? code : QString();
}

std::optional<QString> codeOrNothing(const QStringList &list, const QString &code)
{
    if (list.contains(code))
        return code;
    return std::nullopt;
}

} // namespace

SearchFilterPlants SearchFilterPlants::copyWith(const Changes &c) const
{
    SearchFilterPlants copy;
    copy.onlyFullProfiles = c.onlyFullProfiles.value_or(onlyFullProfiles);
    copy.plantname = c.plantname.value_or(plantname);
    copy.climateZoneRange = c.climateZoneRange.value_or(climateZoneRange);
    copy.frostResistanceRange = c.frostResistanceRange.value_or(frostResistanceRange);
    copy.appearanceList = c.appearanceList.value_or(appearanceList);
    copy.gardentypeList = c.gardentypeList.value_or(gardentypeList);
    copy.specialtyList = c.specialtyList.value_or(specialtyList);
    copy.heightRange = c.heightRange.value_or(heightRange);
    copy.ageRange = c.ageRange.value_or(ageRange);
    copy.growrate = c.growrate.value_or(growrate);
    copy.shadowTolerance = c.shadowTolerance.value_or(shadowTolerance);
    copy.biomeList = c.biomeList.value_or(biomeList);
    copy.waterRange = c.waterRange.value_or(waterRange);
    copy.roottype = c.roottype.value_or(roottype);
    copy.soiltype = c.soiltype.value_or(soiltype);
    copy.ediblePartsSelected = c.ediblePartsSelected.value_or(ediblePartsSelected);
    copy.medicinalUsesSelected = c.medicinalUsesSelected.value_or(medicinalUsesSelected);
    copy.otherUsesSelected = c.otherUsesSelected.value_or(otherUsesSelected);
    copy.pHRange = c.pHRange.value_or(pHRange);
    copy.blossomColorList = c.blossomColorList.value_or(blossomColorList);
    copy.blossom_months = c.blossom_months.value_or(blossom_months);
    copy.fruitTimeList = c.fruitTimeList.value_or(fruitTimeList);
    copy.nectarRatingRange = c.nectarRatingRange.value_or(nectarRatingRange);
    copy.pollenRatingRange = c.pollenRatingRange.value_or(pollenRatingRange);
    copy.lime_stone_tolerant = c.lime_stone_tolerant.value_or(lime_stone_tolerant);
    copy.edibleRatingRange = c.edibleRatingRange.value_or(edibleRatingRange);
    copy.medicinalRatingRange = c.medicinalRatingRange.value_or(medicinalRatingRange);
    copy.otherUsageRatingRange = c.otherUsageRatingRange.value_or(otherUsageRatingRange);
    copy.overallRatingRange = c.overallRatingRange.value_or(overallRatingRange);
    // ediblesList, fertilization and pollination keep the defaults of `copy`.
    return copy;
}

nlohmann::ordered_json SearchFilterPlants::toMap() const
{
    using domain::toJson;
    return nlohmann::ordered_json{
        {"onlyFullProfiles", onlyFullProfiles},
        {"plantname", toJson(plantname)},
        {"climateZoneRange", climateZoneRange.toMap()},
        {"frostResistanceRange", frostResistanceRange.toMap()},
        {"appearanceList", appearanceList.toMap()},
        {"gardentypeList", gardentypeList.toMap()},
        {"specialtyList", specialtyList.toMap()},
        {"heightRange", heightRange.toMap()},
        {"ageRange", ageRange.toMap()},
        {"growrate", toJson(growrate)},
        {"shadowTolerance", toJson(shadowTolerance)},
        {"biome", biomeList.toMap()},
        {"waterRange", waterRange.toMap()},
        {"pHRange", pHRange.toMap()},
        {"roottype", toJson(roottype)},
        {"soiltype", toJson(soiltype)},
        {"ediblesList", ediblesList.toMap()},
        {"ediblePartsSelected", toJson(ediblePartsSelected)},
        {"medicinalUsesSelected", toJson(medicinalUsesSelected)},
        {"otherUsesSelected", toJson(otherUsesSelected)},
        {"lime_stone_tolerant", toJson(lime_stone_tolerant)},
        {"edibleRatingRange", edibleRatingRange.toMap()},
        {"medicinalRatingRange", medicinalRatingRange.toMap()},
        {"otherUsageRatingRange", otherUsageRatingRange.toMap()},
        {"overallRatingRange", overallRatingRange.toMap()},
        {"fruitTime", toJson(fruitTimeList)},
        {"blossom_months", toJson(blossom_months)},
        {"fertilization", toJson(fertilization)},
        {"pollination", toJson(pollination)},
        {"blossom_color", blossomColorList.toMap()},
        {"pollen", pollenRatingRange.toMap()},
        {"nectar", nectarRatingRange.toMap()},
    };
}

std::string SearchFilterPlants::toJson() const
{
    nlohmann::ordered_json map = toMap();
    map["appearanceList"] = appearanceList.toJson();
    map["gardentypeList"] = gardentypeList.toJson();
    map["specialtyList"] = specialtyList.toJson();
    map["biome"] = biomeList.toJson();
    map["ediblesList"] = ediblesList.toJson();
    map["blossom_color"] = blossomColorList.toJson();
    return map.dump();
}

QString SearchFilterPlants::lime_stone_tolerant_stone() const
{
    return codeIfListed(lime_stone_tolerant, QStringLiteral("R"));
}

QString SearchFilterPlants::lime_stone_tolerant_lime() const
{
    return codeIfListed(lime_stone_tolerant, QStringLiteral("K"));
}

QString SearchFilterPlants::lime_stone_tolerant_salt() const
{
    return codeIfListed(lime_stone_tolerant, QStringLiteral("S"));
}

QString SearchFilterPlants::lime_stone_tolerant_pollution() const
{
    return codeIfListed(lime_stone_tolerant, QStringLiteral("P"));
}

std::optional<QString> SearchFilterPlants::soiltype_light() const
{
    return codeOrNothing(soiltype, QStringLiteral("L"));
}

std::optional<QString> SearchFilterPlants::soiltype_medium() const
{
    return codeOrNothing(soiltype, QStringLiteral("M"));
}

std::optional<QString> SearchFilterPlants::soiltype_heavy() const
{
    return codeOrNothing(soiltype, QStringLiteral("S"));
}

std::optional<QString> SearchFilterPlants::soiltype_clay() const
{
    return codeOrNothing(soiltype, QStringLiteral("T"));
}

size_t qHash(const SearchFilterPlants &filter, size_t seed)
{
    using ::qHash;
    // Equal filters write equal JSON, so its hash agrees with equality.
    return qHash(QByteArray::fromStdString(filter.toJson()), seed);
}

} // namespace hortana::domain
