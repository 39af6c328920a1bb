// The awards block's evaluation and back-fill.
#include "presentation/statistics/garden_awards_section_state.h"

#include "app/startup/app_startup.h"
#include "application/garden/garden_bloc.h"
#include "application/note/note_bloc.h"
#include "presentation/statistics/award_progress.h"
#include "services/statistics/award_calculations.h"
#include "services/statistics/award_registry.h"

#include <QTimer>

namespace hortana::presentation {

// Connects a garden's awards block to the note and garden blocs through two hooks; a hook stays
// empty when there is no startup instance or its bloc is not registered. Statuses are evaluated
// afresh on each call, while the back-fill hands its ids to updateAwards and then announces them
// with backfilled. A change from unloaded to loaded notes triggers the back-fill again. The
// constructor records the starting state, so notes already loaded by then do not count as such a
// change and maybeBackfill has to be called from outside.
GardenAwardsSectionState::GardenAwardsSectionState(QObject *parent) : QObject(parent)
{
    app::AppStartup *startup = app::AppStartup::instance();
    if (!startup)
        return;
    auto &services = startup->services();
    if (services.isRegistered<application::NoteBloc>()) {
        std::shared_ptr<application::NoteBloc> bloc = services.get<application::NoteBloc>();
        // The hook holds only a weak pointer, so it does not keep the bloc alive; once the bloc is
        // gone the notes read as not loaded.
        std::weak_ptr<application::NoteBloc> weak = bloc;
        m_hooks.notes = [weak]() -> std::optional<QList<domain::Note>> {
            const auto bloc = weak.lock();
            const auto *loaded = bloc ? std::get_if<application::NotesLoadSuccess>(&bloc->state()) : nullptr;
            if (!loaded)
                return std::nullopt;
            return loaded->notes;
        };
        connect(bloc.get(), &application::NoteBloc::stateChanged, this, &GardenAwardsSectionState::notesStateChanged);
    }
    if (services.isRegistered<application::GardenBloc>()) {
        std::weak_ptr<application::GardenBloc> weak = services.get<application::GardenBloc>();
        m_hooks.updateAwards = [weak](qint64 gardenId, QStringList ids) {
            if (const auto bloc = weak.lock())
                bloc->add(application::UpdateGardenAwardsEvent{gardenId, std::move(ids)});
        };
    }
    m_wasLoaded = notesLoaded();
}

void GardenAwardsSectionState::setGarden(GardenHandle *garden)
{
    if (m_garden == garden)
        return;
    m_garden = garden;
    emit gardenChanged();
}

bool GardenAwardsSectionState::notesLoaded() const
{
    return m_hooks.notes && m_hooks.notes().has_value();
}

QVariantList GardenAwardsSectionState::statuses() const
{
    const auto notes = m_hooks.notes ? m_hooks.notes() : std::nullopt;
    if (!m_garden || !notes)
        return {};
    QVariantList list;
    const domain::Garden &garden = m_garden->garden();
    for (const services::AwardStatus &status :
         services::AwardCalculations::evaluateAwards(garden.gardenPlants(), garden, *notes, appTexts())) {
        list.append(QVariantMap{{u"id"_qs, status.id},
                                {u"achieved"_qs, status.achieved},
                                {u"description"_qs, status.description},
                                {u"titleKey"_qs, services::AwardRegistry::titleKey(status.id)},
                                {u"icon"_qs, services::AwardRegistry::icon(status.id)}});
    }
    return list;
}

// Only checks here whether a back-fill is due; the result says that one was scheduled, not that it
// found any awards.
bool GardenAwardsSectionState::maybeBackfill()
{
    if (!m_garden || !GardenAwardsBackfill::due(m_garden->garden()))
        return false;
    // After the frame that showed the garden; the section may be gone by then.
    QTimer::singleShot(0, this, [this] {
        if (!m_garden)
            return;
        // Garden and notes are read when the timer fires instead of being captured earlier,
        // because either can change in between.
        const domain::Garden garden = m_garden->garden();
        const auto notes = m_hooks.notes ? m_hooks.notes() : std::nullopt;
        const auto ids = GardenAwardsBackfill::run(garden, notes, appTexts());
        // A garden without an id cannot be addressed in the garden state, so its result is neither
        // stored nor announced.
        if (ids && garden.id()) {
            if (m_hooks.updateAwards)
                m_hooks.updateAwards(*garden.id(), *ids);
            emit backfilled(*ids);
        }
    });
    return true;
}

void GardenAwardsSectionState::notesStateChanged()
{
    const bool loaded = notesLoaded();
    // Only the step from unloaded to loaded counts: a second loaded state finds m_wasLoaded
    // already true and starts nothing.
    const bool becameLoaded = loaded && !m_wasLoaded;
    m_wasLoaded = loaded;
    emit notesChanged();
    if (becameLoaded)
        maybeBackfill();
}

} // namespace hortana::presentation
