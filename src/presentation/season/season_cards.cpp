// The season cards' values and their route.
#include "presentation/season/season_cards.h"

#include "presentation/core/app_state_access.h"
#include "presentation/plant_cards/plant_view.h"
#include "presentation/shared/plant_variant.h"
#include "services/garden/garden_lookup.h"

#include <variant>

namespace hortana::presentation {

namespace {

// Turns a garden plant's map form into the values a season card shows and into the arguments of
// its route. Both public readers first parse the map and return an empty one when that fails. The
// clock, the loaded gardens and the local plant events come through a SeasonBackend: an installed
// one if there is one, otherwise one built from the app's state on each request. The installed
// backend is the only state kept here, and it is shared by all callers of seasonBackend().
std::optional<SeasonBackend> &installedSeasonBackend()
{
    static std::optional<SeasonBackend> backend;
    return backend;
}

SeasonBackend seasonAppBackend()
{
    SeasonBackend backend;
    const GardenBlocAccess gardens = appGardenBloc();
    // The lambda keeps the state getter, not a state, so each call sees the gardens loaded at that
    // moment. A missing getter or a state other than a loaded list gives nullopt, which differs
    // from a loaded but empty list.
    backend.loadedGardens = [state = gardens.state]() -> std::optional<QList<domain::Garden>> {
        if (!state)
            return std::nullopt;
        // Held in a local because `list` points into it until the gardens are copied out.
        const application::GardenState current = state();
        if (const auto *list = std::get_if<application::GardenListLoaded>(&current))
            return list->gardens;
        return std::nullopt;
    };
    backend.localEvents = appLocalPlantEvents();
    backend.now = [] { return QDateTime::currentDateTime(); };
    return backend;
}


} // namespace

// Returns a copy, so a caller that holds it across suspensions, as readCareEvents() does, keeps
// its backend even if another is installed meanwhile.
SeasonBackend seasonBackend()
{
    return installedSeasonBackend() ? *installedSeasonBackend() : seasonAppBackend();
}

// Passing nullopt removes the installed backend, and later requests use the app's again.
void SeasonCards::install(std::optional<SeasonBackend> backend)
{
    installedSeasonBackend() = std::move(backend);
}

QVariantMap SeasonCards::values(const QVariant &gardenPlant)
{
    const std::optional<domain::GardenPlant> read = gardenPlantFromVariant(gardenPlant);
    if (!read)
        return {};
    const SeasonBackend backend = seasonBackend();
    // A backend may leave its clock unset; the system time then applies. Only the year is used,
    // for the plant's age.
    const QDateTime now = backend.now ? backend.now() : QDateTime::currentDateTime();
    return valuesOf(*read, now.date().year());
}

// Keys: title, nameLatin, evergreen, hedge, lopping, category (its first character),
// growTypeImg, edibleRating, yieldByAreaText and yieldByAgeText ("" when unknown), age (null
// when unknown), harvestLevel, nutrients {calories, carbohydrates, fat, protein}, nectarText
// and pollenText ("" when unset or 0), pollinationLayers [{path, offsetX}], climateColors,
// plant (the catalogue plant's map form).
QVariantMap SeasonCards::valuesOf(const domain::GardenPlant &gardenPlant, int currentYear)
{
    const domain::Plant &plant = gardenPlant.plant();
    QString title = plant.name_common();
    // An unset and an empty variant both leave the common name alone, without empty brackets.
    if (const std::optional<QString> &variant = gardenPlant.fields().variant; variant && !variant->isEmpty())
        title += u" ("_qs + *variant + u')';
    const std::optional<double> byArea = gardenPlant.yieldByArea();
    const std::optional<double> byAge = gardenPlant.yieldByAge();
    const std::optional<qint64> age = gardenPlant.gpAge(currentYear);
    QVariantList layers;
    for (const domain::PictureLayer &layer : plant.blossomWithPollinationLayers())
        layers.append(QVariantMap{{u"path"_qs, layer.path}, {u"offsetX"_qs, layer.offsetX}});
    // Unset and 0 both give an empty text. A nectar value of 3 becomes "3N ", whose trailing space
    // parts it from a pollen text placed after it.
    const auto figure = [](const auto &value, const QString &suffix) {
        return value && *value != 0 ? QString::number(*value) + suffix : QString();
    };
    // The yield texts test only whether a value exists, so unlike nectar and pollen a yield of 0
    // is shown, by area as "0.0 kg". By area 2.34 is rounded to 2.3, by age 12.6 to 13.
    return {
        {u"title"_qs, title},
        {u"nameLatin"_qs, plant.name_latin()},
        {u"evergreen"_qs, plant.evergreen()},
        {u"hedge"_qs, plant.hedge()},
        {u"lopping"_qs, plant.lopping()},
        {u"category"_qs, plant.getCategoryTxt()},
        {u"growTypeImg"_qs, plant.getGrowTypeImg()},
        {u"edibleRating"_qs, plant.getEdibleRating()},
        {u"yieldByAreaText"_qs, byArea ? QString::number(*byArea, 'f', 1) + u" kg 📐"_qs : QString()},
        {u"yieldByAgeText"_qs, byAge ? QString::number(*byAge, 'f', 0) + u" kg 📅"_qs : QString()},
        {u"age"_qs, age ? QVariant(*age) : QVariant()},
        {u"harvestLevel"_qs, gardenPlant.harvestLevel()},
        {u"nutrients"_qs, QVariantMap{{u"calories"_qs, gardenPlant.totalCalories()},
                                      {u"carbohydrates"_qs, gardenPlant.carbohydrates()},
                                      {u"fat"_qs, gardenPlant.fat()},
                                      {u"protein"_qs, gardenPlant.protein()}}},
        {u"nectarText"_qs, figure(plant.nectar(), u"N "_qs)},
        {u"pollenText"_qs, figure(plant.pollen(), u"P"_qs)},
        {u"pollinationLayers"_qs, layers},
        {u"climateColors"_qs, PlantView::colours(plant.getClimatezoneColorRange())},
        {u"plant"_qs, plantToVariant(plant)},
    };
}

// The route needs a stored plant and its garden: without an id, or with no garden found among the
// loaded ones, the result is an empty map, so callers must check for that before they navigate.
QVariantMap SeasonCards::routeArgs(const QVariant &gardenPlant)
{
    const std::optional<domain::GardenPlant> read = gardenPlantFromVariant(gardenPlant);
    if (!read || !read->id())
        return {};
    const SeasonBackend backend = seasonBackend();
    const std::optional<domain::Garden> garden =
        services::getGardenOf(backend.loadedGardens ? backend.loadedGardens() : std::nullopt, *read);
    if (!garden)
        return {};
    // The plant is written out again from the parsed value, so the route gets the form
    // gardenPlantToVariant() gives, not the caller's own map.
    return {{u"gardenPlantId"_qs, *read->id()},
            {u"garden"_qs, gardenRouteMap(*garden)},
            {u"gardenPlant"_qs, gardenPlantToVariant(*read)}};
}

} // namespace hortana::presentation
