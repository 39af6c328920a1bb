// Names, text forms and readers of the garden enums.
#include "domain/garden/garden_enums.h"

#include "domain/enums/enum_names.h"

namespace hortana::domain {

namespace {

constexpr EnumNames<GardenType, 13> gardenTypeNames{{"open", "private", "snack", "market", "agroforest", "front",
                                                     "public", "winter", "indoor", "herbal", "woods",
                                                     "forestgarden", "community"}};
constexpr EnumNames<SoilType, 4> soilTypeNames{{"L", "M", "S", "T"}};
constexpr EnumNames<SoilConditions, 6> soilConditionsNames{{"S", "K", "R", "P", "W", "D"}};
constexpr EnumNames<Ecosystem, 9> ecosystemNames{{"F", "S", "M", "O", "W", "E", "U", "C", "K"}};
constexpr EnumNames<GardenAccessScope, 2> accessScopeNames{{"own", "adminAll"}};

// Long names of the ecosystems, by value index.
constexpr std::array<const char *, 9> ecosystemLongNames{
    "FOREST", "STEPPE", "MONTANE", "OPENLAND", "WETLAND", "EDGE", "URBAN", "CULTURE", "COAST"};

std::optional<Ecosystem> ecosystemFromText(const QString &text)
{
    const QString key = text.trimmed().toUpper();
    for (std::size_t i = 0; i < ecosystemLongNames.size(); ++i) {
        if (key == QLatin1String(ecosystemLongNames[i]) || key == QString::fromLatin1(ecosystemNames.names[i]))
            return static_cast<Ecosystem>(i);
    }
    return std::nullopt;
}

} // namespace

QString gardenTypeName(GardenType value) { return gardenTypeNames.name(value); }
QString soilTypeName(SoilType value) { return soilTypeNames.name(value); }
QString soilConditionsName(SoilConditions value) { return soilConditionsNames.name(value); }
QString ecosystemName(Ecosystem value) { return ecosystemNames.name(value); }
QString gardenAccessScopeName(GardenAccessScope value) { return accessScopeNames.name(value); }

QString gardenTypeText(GardenType value) { return gardenTypeNames.text("GardenType", value); }
QString soilTypeText(SoilType value) { return soilTypeNames.text("SoilType", value); }
QString soilConditionsText(SoilConditions value) { return soilConditionsNames.text("SoilConditions", value); }
QString ecosystemText(Ecosystem value) { return ecosystemNames.text("Ecosystem", value); }
QString gardenAccessScopeText(GardenAccessScope value) { return accessScopeNames.text("GardenAccessScope", value); }

GardenType GardenTypeExtension::fromString(const std::optional<QString> &text)
{
    if (!text)
        return GardenType::open;
    return gardenTypeNames.fromName(*text).value_or(GardenType::open);
}

std::optional<GardenType> GardenTypeExtension::fromIndex(long long index)
{
    return gardenTypeNames.fromIndex(index);
}

SoilType SoilTypeExtension::fromString(const std::optional<QString> &text)
{
    if (!text)
        return SoilType::M;
    return soilTypeNames.fromName(*text).value_or(SoilType::M);
}

std::optional<SoilType> SoilTypeExtension::fromIndex(long long index)
{
    return soilTypeNames.fromIndex(index);
}

QList<SoilConditions> SoilConditionsExtension::listFromStringList(const nlohmann::ordered_json &value)
{
    QList<SoilConditions> result;
    if (!value.is_array())
        return result;
    for (const auto &element : value) {
        if (!element.is_string())
            continue;
        if (const auto found = soilConditionsNames.fromName(QString::fromStdString(element.get<std::string>())))
            result.append(*found);
    }
    return result;
}

QList<Ecosystem> EcosystemExtension::listFromStringList(const nlohmann::ordered_json &value)
{
    QList<Ecosystem> result;
    if (!value.is_array())
        return result;
    for (const auto &element : value) {
        if (!element.is_string())
            continue;
        if (const auto found = ecosystemFromText(QString::fromStdString(element.get<std::string>())))
            result.append(*found);
    }
    return result;
}

} // namespace hortana::domain
