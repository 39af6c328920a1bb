// Names and readers of the garden plant's layer and status.
#include "domain/garden/garden_plant_enums.h"

#include "domain/enums/enum_names.h"
#include "domain/garden/garden_value_failure.h"

namespace hortana::domain {

namespace {

constexpr EnumNames<PlantLayer, 10> layerNames{{"A", "B", "C", "D", "E", "F", "H", "G", "K", "W"}};
constexpr EnumNames<PlantStatus, 6> statusNames{
    {"planted", "idea", "inpot", "dead", "transplanted", "idea_of_removal"}};

} // namespace

QString PlantLayerExtension::name(PlantLayer layer) { return layerNames.name(layer); }
QString PlantLayerExtension::text(PlantLayer layer) { return layerNames.text("PlantLayer", layer); }

Result<std::optional<PlantLayer>> PlantLayerExtension::fromString(const std::optional<QString> &text)
{
    if (!text)
        return std::optional<PlantLayer>();
    if (const auto layer = layerNames.fromName(*text))
        return layer;
    return fail<InvalidValueFailure>(QStringLiteral("Invalid PlantLayer: ") + *text);
}

QString PlantStatusExtension::name(PlantStatus status) { return statusNames.name(status); }
QString PlantStatusExtension::text(PlantStatus status) { return statusNames.text("PlantStatus", status); }

Result<PlantStatus> PlantStatusExtension::fromString(const QString &text)
{
    if (const auto status = statusNames.fromName(text))
        return *status;
    return fail<InvalidValueFailure>(QStringLiteral("Invalid PlantStatus: ") + text);
}

std::optional<PlantStatus> PlantStatusExtension::find(const QString &text)
{
    return statusNames.fromName(text);
}

} // namespace hortana::domain
