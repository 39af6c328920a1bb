// The state holder of one pruning coach run, one per coach page.
#pragma once

#include "application/core/state_holder.h"
#include "application/pruning/pruning_coach_state.h"

#include <functional>

namespace hortana::application {

class PruningCoachCubit final : public Cubit<PruningCoachState>
{
    Q_OBJECT

public:
    // The step table of a coach kind, mode and cut type.
    using StepsFor = std::function<QList<domain::PruningStepDef>(domain::PruningCoachKind, domain::PruningMode,
                                                                 domain::PruningCutType)>;

    PruningCoachCubit(domain::PruningCutType cutType, std::optional<qint64> gardenId,
                      std::optional<qint64> gardenPlantId, domain::PruningCoachKind kind, domain::PruningMode mode,
                      std::optional<int> seasonPhase, const StepsFor &stepsFor, QObject *parent = nullptr);

    // On the last step the run finishes.
    void next();
    void prev();
    // Mandatory steps cannot be skipped.
    void skipStep();
    void finish();
    // Answering a step takes it off the skipped ones.
    void setAnswer(const QString &checkId, const domain::PruningAnswer &answer);
    // A photo marks its check done.
    void setPhoto(const QString &checkId, const QString &path);
    // The check's answer stays.
    void removePhoto(const QString &checkId);
    // A photo that does not decode has no aspect.
    void setAiResult(const domain::PruningAdviceResult &result, const QString &photoPath,
                     std::optional<double> aspect);
};

} // namespace hortana::application
