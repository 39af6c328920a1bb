// Looking up alternative plants for a missing feature.
#include "presentation/dashboard/alternative_plants_lookup.h"

#include "domain/repositories/plant_repository.h"
#include "presentation/core/app_state_access.h"
#include "presentation/dashboard/plant_photo_grid.h"
#include "services/statistics/feature_collector.h"

namespace hortana::presentation {

namespace {

// Runs a search for plants with a feature as a coroutine and keeps the result for display. A
// lookup marks the object busy, awaits the search, then stores the plants and signals. Tiles and
// their opening are both rebuilt from that stored list, so a tile's index means the same in both.
// The search is chosen at construction: the installed one if present, else the one on the app's
// repository.
std::optional<AlternativePlantsLookup::Search> &installedSearch()
{
    static std::optional<AlternativePlantsLookup::Search> search;
    return search;
}

AlternativePlantsLookup::Search appSearch()
{
    return [](QString feature, domain::Garden garden) -> QCoro::Task<QList<domain::Plant>> {
        const auto repository = appService<domain::PlantRepository>();
        // No repository gives an empty list, which reaches QML as a finished lookup with count 0.
        if (!repository)
            co_return QList<domain::Plant>{};
        co_return co_await services::FeatureCollector::getPlantsByFeatureAndGardenFilter(feature, garden, *repository);
    };
}

} // namespace

AlternativePlantsLookup::AlternativePlantsLookup(QObject *parent)
    : QObject(parent), m_search(installedSearch() ? *installedSearch() : appSearch())
{
}

void AlternativePlantsLookup::install(std::optional<Search> search)
{
    // Affects objects built afterwards, since existing ones hold their own copy of the search.
    installedSearch() = std::move(search);
}

QVariantList AlternativePlantsLookup::tiles() const
{
    QVariantList values;
    for (const PhotoTile &tile : plantPhotoTiles(m_plants))
        values.append(photoTileValues(tile));
    return values;
}

// Arguments are taken by value so that they live in the coroutine frame while the search is
// suspended; the QPointer notices if the object is destroyed meanwhile.
QCoro::Task<> runLookup(QPointer<AlternativePlantsLookup> self, AlternativePlantsLookup::Search search,
                        QString feature, domain::Garden garden)
{
    const QList<domain::Plant> plants = co_await search(feature, garden);
    if (!self)
        co_return;
    // Plants and busy flag are both set before the signals, so a handler reads the new tiles and
    // may start another lookup.
    self->m_plants = plants;
    self->m_busy = false;
    emit self->busyChanged();
    emit self->found(feature, int(plants.size()));
}

void AlternativePlantsLookup::lookup(const QString &feature, GardenHandle *garden)
{
    // A call during a running lookup is dropped, not queued.
    if (!garden || m_busy)
        return;
    m_busy = true;
    emit busyChanged();
    // The returned task can be discarded: a QCoro task starts at once and runs on without its
    // handle.
    runLookup(QPointer(this), m_search, feature, garden->garden());
}

void AlternativePlantsLookup::openTile(int index) const
{
    openCatalogueTile(plantPhotoTiles(m_plants), index);
}

} // namespace hortana::presentation
