// What a pruning coach run starts from: the plant's kind, mode, garden and season phase
// found among the loaded gardens, the cut of that phase, the run itself and its title.
#pragma once

#include "application/pruning/pruning_coach_cubit.h"
#include "domain/core/text_lookup.h"
#include "services/garden/garden_lookup.h"

#include <QDateTime>

#include <memory>
#include <optional>

namespace hortana::presentation {

struct ResolvedCoach
{
    domain::PruningCoachKind kind = domain::PruningCoachKind::fullTree;
    domain::PruningMode mode = domain::PruningMode::young;
    std::optional<qint64> gardenId;
    std::optional<int> seasonPhase;

    bool operator==(const ResolvedCoach &) const = default;
};

// The first loaded garden plant of this id gives its classification, its garden and the
// garden's phase at `now`. Without an id, a loaded list or a match, and on any failure:
// the fruit-tree tables with the route's mode, no garden and no phase.
[[nodiscard]] ResolvedCoach resolveCoach(const services::LoadedGardens &gardens, std::optional<qint64> gardenPlantId,
                                         domain::PruningMode routeMode, const QDateTime &now);

// Phases 3 to 7 (late spring to early autumn) give the summer cut, all else and no
// phase the winter cut.
[[nodiscard]] domain::PruningCutType cutTypeForPhase(std::optional<int> seasonPhase);

// A run on step 0 over the steps of the resolved kind, mode and cut; it carries the
// route's plant id even when the plant was not found.
[[nodiscard]] std::unique_ptr<application::PruningCoachCubit> startCoachRun(const ResolvedCoach &resolved,
                                                                            std::optional<qint64> gardenPlantId,
                                                                            QObject *parent = nullptr);

// The mode's title; fruit trees add " · " and their cut, the photo-only run has its own.
[[nodiscard]] QString coachTitle(const application::PruningCoachState &state, const domain::TextLookup &texts);

} // namespace hortana::presentation
