// What a pruning coach run starts from.
#include "presentation/pruning/pruning_coach_setup.h"

#include "application/pruning/pruning_protocol.h"
#include "domain/pruning/pruning_eligibility.h"
#include "domain/pruning/pruning_step_tables.h"
#include "services/statistics/season_slots.h"

namespace hortana::presentation {

// Works out what a coach run starts from and builds it. resolveCoach() finds the plant and its
// garden, and startCoachRun() turns that result into a run whose cut follows from the season
// phase; coachTitle() later reads the run's state. The classified mode replaces the route's mode
// once a plant is found. The result is returned as a whole, so a throw from the phase lookup also
// drops a classification that had already succeeded. No state is kept between calls.
ResolvedCoach resolveCoach(const services::LoadedGardens &gardens, std::optional<qint64> gardenPlantId,
                           domain::PruningMode routeMode, const QDateTime &now)
{
    const ResolvedCoach fallback{domain::PruningCoachKind::fullTree, routeMode, std::nullopt, std::nullopt};
    if (!gardenPlantId)
        return fallback;
    try {
        const services::GardenContextResult found = services::resolveByGardenPlantId(gardens, *gardenPlantId);
        if (!found.garden || !found.gardenPlant)
            return fallback;
        const domain::PruningEligibilityResult classified =
            domain::classifyForPruning(*found.gardenPlant, now.date().year());
        return ResolvedCoach{classified.kind, classified.mode, found.garden->id(),
                             services::SeasonSlots::phaseForDate(*found.garden, now)};
    } catch (...) {
        // The coach still runs with the fruit-tree tables rather than failing to open.
        return fallback;
    }
}

// Both ends count: phases 3 and 7 give summer, 2 and 8 give winter. The presence test must stay
// before the dereferences.
domain::PruningCutType cutTypeForPhase(std::optional<int> seasonPhase)
{
    return seasonPhase && *seasonPhase >= 3 && *seasonPhase <= 7 ? domain::PruningCutType::summer
                                                                 : domain::PruningCutType::winter;
}

// With a parent, the run has two owners: the caller must release the pointer to the parent or
// destroy the run before the parent goes.
std::unique_ptr<application::PruningCoachCubit> startCoachRun(const ResolvedCoach &resolved,
                                                              std::optional<qint64> gardenPlantId, QObject *parent)
{
    return std::make_unique<application::PruningCoachCubit>(cutTypeForPhase(resolved.seasonPhase), resolved.gardenId,
                                                            gardenPlantId, resolved.kind, resolved.mode,
                                                            resolved.seasonPhase, &domain::stepsFor, parent);
}

QString coachTitle(const application::PruningCoachState &state, const domain::TextLookup &texts)
{
    // Tested first because this title ignores both the mode and the cut.
    if (state.kind == domain::PruningCoachKind::photoOnly)
        return texts(u"tPRUNE_TITLE_PHOTO"_qs, {});
    QString title =
        texts(state.mode == domain::PruningMode::young ? u"tPRUNE_TITLE_YOUNG"_qs : u"tPRUNE_TITLE_OLD"_qs, {});
    if (state.kind == domain::PruningCoachKind::fullTree)
        title += u" · "_qs + application::pruningCutText(state.cutType, texts);
    return title;
}

} // namespace hortana::presentation
