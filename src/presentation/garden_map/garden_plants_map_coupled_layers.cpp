// The garden map's drawn layers beyond drawing itself: the plant a new bed or row is
// coupled to, the layer panel's edit and keeping one layer per id.
#include "presentation/garden_map/garden_plants_map_state.h"

#include "app/navigation/scheduler.h"
#include "domain/core/logger.h"
#include "domain/geometry/coupled_plant_copies.h"
#include "presentation/garden_map/coupled_plant_wait.h"
#include "services/garden/same_garden_plant.h"

#include <QCoroSignal>

#include <QDate>
#include <QHash>

namespace hortana::presentation {

using domain::GardenLayer;
using domain::GardenPlant;
using domain::GeoPoint;

QCoro::Task<std::optional<qint64>> GardenPlantsMapState::createCoupledGardenPlant(domain::Plant plant,
                                                                                 QList<GeoPoint> points,
                                                                                 domain::DrawModeType mode)
{
    const GardenBlocAccess gardens = m_backend.gardens;
    if (!gardens.send || !gardens.state || !gardens.onState)
        co_return std::nullopt;
    const std::optional<double> width = plant.width().toDouble();
    const double spacing = domain::CoupledPlantCopies::spacing(width);
    const QDateTime now = m_backend.now ? m_backend.now() : QDateTime::currentDateTime();

    GardenPlant::Fields f;
    f.gardenId = gardenId();
    f.plant = plant;
    f.germYear = currentYear() - 1;
    f.diameter = spacing;
    f.addedOn = now;
    f.lastEditOn = now;
    f.sublayerPossible = false;
    f.isPlanted = false;
    f.isHedge = false;
    f.copies = domain::CoupledPlantCopies::count(points, mode, width);
    f.plantStatus = domain::PlantStatus::idea;
    f.quantityInCache = 1;
    const GardenPlant sent(f);

    // Owned here, not by the map: a map that ends meanwhile finishes the wait instead
    // of leaving this step suspended for good.
    CoupledPlantWait wait;
    connect(this, &QObject::destroyed, &wait, [&wait] { wait.finish(std::nullopt); });
    // Opened before the event goes out, so an answer given at once is seen. Only the
    // plant sent here ends the wait: another plant added meanwhile carries its own id.
    gardens.onState(&wait, [&wait, gardens, sent] {
        const application::GardenState state = gardens.state();
        if (const auto *added = std::get_if<application::GardenPlantAddedSuccessfully>(&state)) {
            const GardenPlant &plant = added->gardenPlant;
            if (plant.gardenId() == sent.gardenId() && services::SameGardenPlant::isSame(sent, plant))
                wait.finish(plant.id());
        } else if (std::holds_alternative<application::GardenFailure>(state)) {
            wait.finish(std::nullopt);
        }
    });
    gardens.send(application::AddGardenPlantEvent{sent});

    app::Scheduler *scheduler = m_backend.scheduler ? &m_backend.scheduler() : nullptr;
    QPointer<CoupledPlantWait> guard(&wait);
    const int ticket = scheduler ? scheduler->schedule(coupledPlantWaitMs, [guard] {
        if (guard)
            guard->finish(std::nullopt);
    })
                                 : 0;
    if (!wait.isDone())
        co_await qCoro(&wait, &CoupledPlantWait::finished);
    if (scheduler && ticket > 0)
        scheduler->cancel(ticket);
    co_return wait.result();
}

void GardenPlantsMapState::startEditingLayerFromPanel(const GardenLayer &layer)
{
    const std::optional<domain::DrawModeType> type = domain::drawModeTypeFromName(layer.type());
    if (!type)
        return;
    QList<GeoPoint> points;
    for (const QPointF &p : layer.points())
        points.append({p.y(), p.x()});
    if (points.isEmpty())
        return;
    m_drawController->startEditingLayer(layer, points, *type);
}

void GardenPlantsMapState::editLayerFromPanel(qint64 layerId)
{
    if (m_showLayerPanel)
        toggleLayerPanel();
    for (const GardenLayer &layer : std::as_const(m_gardenLayers)) {
        if (layer.id() == layerId) {
            startEditingLayerFromPanel(layer);
            return;
        }
    }
}

void GardenPlantsMapState::updateGardenLayers()
{
    // Layers without id (a drone photo whose row was never confirmed) are distinct.
    QList<GardenLayer> unique;
    QHash<qint64, qsizetype> positions;
    for (const GardenLayer &layer : std::as_const(m_gardenLayers)) {
        if (!layer.id()) {
            unique.append(layer);
            continue;
        }
        const auto found = positions.constFind(*layer.id());
        if (found != positions.constEnd()) {
            unique[*found] = layer;
        } else {
            positions.insert(*layer.id(), unique.size());
            unique.append(layer);
        }
    }
    if (unique.size() == m_gardenLayers.size() && unique == m_gardenLayers)
        return;
    m_gardenLayers = std::move(unique);
    rebuildSavedDrawLayers();
    emitChanged();
}

QStringList GardenPlantsMapState::visibleLayerNames() const
{
    QStringList names;
    for (const GardenLayer &layer : visibleDrawnLayers())
        names.append(layer.fields().subtitle.value_or(QString()).isEmpty() ? u"Layer"_qs : *layer.fields().subtitle);
    return names;
}

} // namespace hortana::presentation
