// The care tasks of a garden's season phase.
#include "presentation/season/garden_season_tasks.h"

#include "presentation/season/season_cards.h"
#include "presentation/shared/plant_variant.h"
#include "services/statistics/season_care_tasks.h"
#include "services/statistics/season_slots.h"

#include <QHash>

namespace hortana::presentation {

using domain::Garden;
using domain::GardenPlant;
using domain::GardenPlantEvent;

// Lists the plants to tend in a garden's current season phase and fills in, by reading stored
// events, the phases each was pruned in. A change of garden or of its content runs rebuild(),
// which publishes the cards at once with the checks known so far. If the listed ids differ and
// there are some, it starts readCareEvents(), a coroutine that later replaces the checks and the
// unpruned count. The two share m_cards and m_generation; a read whose number is no longer current
// leaves without touching the object.
GardenSeasonTasks::GardenSeasonTasks(QObject *parent) : QObject(parent) {}

void GardenSeasonTasks::setGarden(GardenHandle *garden)
{
    if (garden == m_garden)
        return;
    // The old garden's signal must go first, or its later changes would still rebuild the tasks of
    // the new one.
    disconnect(m_gardenConnection);
    m_garden = garden;
    if (garden)
        m_gardenConnection = connect(garden, &GardenHandle::gardenChanged, this, &GardenSeasonTasks::rebuild);
    rebuild();
}

QString GardenSeasonTasks::phaseKey() const
{
    return services::SeasonSlots::phaseKey(m_phase);
}

QColor GardenSeasonTasks::phaseColor() const
{
    return QColor::fromRgba(services::SeasonSlots::phaseColor(m_phase));
}

void GardenSeasonTasks::rebuild()
{
    if (!m_garden) {
        // A read still waiting for events then finds its number outdated and cannot put cards back
        // after the garden has gone.
        ++m_generation;
        m_phase = 0;
        m_careIds.clear();
        m_cards.clear();
        m_unpruned = 0;
        m_loading = false;
        emit gardenChanged();
        emit unprunedCountChanged();
        emit cardsChanged();
        return;
    }
    const SeasonBackend backend = seasonBackend();
    const QDateTime now = backend.now ? backend.now() : QDateTime::currentDateTime();
    const Garden garden = m_garden->garden();
    m_phase = services::SeasonSlots::phaseForDate(garden, now);
    const QList<GardenPlant> care = services::SeasonCareTasks::carePlants(garden, now);
    // The ids in list order decide whether the list counts as the same, so a changed order also
    // leads to a new read. A plant without an id stands as 0.
    QList<qint64> ids;
    for (const GardenPlant &plant : care)
        ids.append(plant.id().value_or(0));
    // Checks already read stay while the same plants are listed; a new list reads again.
    QHash<qint64, QVariant> known;
    if (ids == m_careIds) {
        for (const QVariant &card : std::as_const(m_cards)) {
            const QVariantMap map = card.toMap();
            known.insert(map.value(u"gardenPlant"_qs).toMap().value(u"id"_qs).toLongLong(), map.value(u"prunedPhases"_qs));
        }
    }
    QVariantList cards;
    for (const GardenPlant &plant : care) {
        cards.append(QVariantMap{{u"gardenPlant"_qs, gardenPlantToVariant(plant)},
                                 {u"values"_qs, SeasonCards::valuesOf(plant, now.date().year())},
                                 {u"prunedPhases"_qs, known.value(plant.id().value_or(0), QVariant::fromValue(QList<int>()))}});
    }
    const bool sameList = ids == m_careIds;
    m_careIds = ids;
    m_cards = cards;
    emit gardenChanged();
    // With the same list no read is started. One still under way keeps its number and fills the
    // cards just built, so loading stays as it was.
    if (!sameList) {
        // Until the events are read all care plants count as unpruned: three plants show 3, and 2
        // once one proves pruned.
        m_unpruned = int(care.size());
        // Set before the read starts, because the coroutine runs inside the call up to its first
        // suspension and may already clear the flag there.
        m_loading = !care.isEmpty();
        emit unprunedCountChanged();
        if (!care.isEmpty())
            readCareEvents(this, garden, care, ++m_generation);
    }
    emit cardsChanged();
}

// The arguments are taken by value because the coroutine outlives the call in rebuild(); the
// QPointer turns null if the object is destroyed while a read is awaited.
QCoro::Task<> readCareEvents(QPointer<GardenSeasonTasks> self, Garden garden, QList<GardenPlant> care, int generation)
{
    const SeasonBackend backend = seasonBackend();
    QHash<qint64, std::optional<QList<GardenPlantEvent>>> events;
    if (backend.localEvents) {
        for (const GardenPlant &plant : care) {
            if (!plant.id() || events.contains(*plant.id()))
                continue;
            std::optional<QList<GardenPlantEvent>> read;
            try {
                read = co_await backend.localEvents(*plant.id());
            } catch (const std::exception &) {
                // A plant whose events cannot be read counts as not pruned.
            }
            if (!self || generation != self->m_generation)
                co_return;
            // A failed read is stored too, as nullopt, so a repeated id is not read a second time.
            events.insert(*plant.id(), std::move(read));
        }
    }
    if (!self || generation != self->m_generation)
        co_return;
    const QDateTime now = backend.now ? backend.now() : QDateTime::currentDateTime();
    // Starts from the cards as they are now, not from `care`: a rebuild with the same ids may have
    // renewed their values during the reads. Checks are matched to cards by id.
    QVariantList cards = self->m_cards;
    for (QVariant &card : cards) {
        QVariantMap map = card.toMap();
        const qint64 id = map.value(u"gardenPlant"_qs).toMap().value(u"id"_qs).toLongLong();
        const std::optional<QList<GardenPlantEvent>> read = events.value(id);
        QList<int> phases;
        if (read) {
            const QSet<int> pruned = services::SeasonCareTasks::prunedPhases(garden, *read, now);
            phases = QList<int>(pruned.begin(), pruned.end());
            // A QSet has no fixed order; sorting gives equal sets equal lists.
            std::sort(phases.begin(), phases.end());
        }
        map.insert(u"prunedPhases"_qs, QVariant::fromValue(phases));
        card = map;
    }
    const qsizetype unpruned = services::SeasonCareTasks::unprunedCareCount(
        garden,
        [&events](const GardenPlant &plant) -> std::optional<QList<GardenPlantEvent>> {
            return plant.id() ? events.value(*plant.id()) : std::nullopt;
        },
        now);
    self->m_cards = cards;
    // Cleared before cardsChanged, which is also the notify signal of loading.
    self->m_loading = false;
    emit self->cardsChanged();
    if (int(unpruned) != self->m_unpruned) {
        self->m_unpruned = int(unpruned);
        emit self->unprunedCountChanged();
    }
}

} // namespace hortana::presentation
