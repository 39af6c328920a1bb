// The pruning coach's six step tables and the choice of one for a coach run.
#pragma once

#include "domain/ai/ai_results.h"
#include "domain/pruning/pruning_coach_kind.h"
#include "domain/pruning/pruning_step_def.h"

#include <QList>

namespace hortana::domain {

// The steps of a run: none for `none`; the photo-only table for shrubs and climbers; the
// simple table for trees of low edibility; for fruit trees the summer or winter table of
// their mode. The cut type matters only for fruit trees.
[[nodiscard]] QList<PruningStepDef> stepsFor(PruningCoachKind kind, PruningMode mode, PruningCutType cutType);

// Built anew at every call; young trees get a second check on their second step.
[[nodiscard]] QList<PruningStepDef> simpleTreeSteps(PruningMode mode);

// Built once, on first use, and shared by every run (copies share one list).
[[nodiscard]] const QList<PruningStepDef> &appleYoungSteps();
[[nodiscard]] const QList<PruningStepDef> &appleOldSteps();
[[nodiscard]] const QList<PruningStepDef> &appleYoungSummerSteps();
[[nodiscard]] const QList<PruningStepDef> &appleOldSummerSteps();
[[nodiscard]] const QList<PruningStepDef> &photoOnlySteps();

} // namespace hortana::domain
