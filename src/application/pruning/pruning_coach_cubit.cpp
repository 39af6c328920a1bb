// The pruning coach state and its cubit.
#include "application/pruning/pruning_coach_cubit.h"

namespace hortana::application {

namespace {

PruningCoachState firstState(domain::PruningCutType cutType, std::optional<qint64> gardenId,
                             std::optional<qint64> gardenPlantId, domain::PruningCoachKind kind,
                             domain::PruningMode mode, std::optional<int> seasonPhase,
                             const PruningCoachCubit::StepsFor &stepsFor)
{
    PruningCoachState state;
    state.kind = kind;
    state.mode = mode;
    state.cutType = cutType;
    state.seasonPhase = seasonPhase;
    state.steps = stepsFor ? stepsFor(kind, mode, cutType) : QList<domain::PruningStepDef>();
    state.gardenPlantId = gardenPlantId;
    state.gardenId = gardenId;
    return state;
}

} // namespace

std::optional<QString> PruningCoachState::photoPath(const QString &stepId, const QString &checkId) const
{
    const auto it = photos.constFind(domain::PruningStepDef::photoKey(stepId, checkId));
    if (it == photos.constEnd())
        return std::nullopt;
    return *it;
}

QStringList PruningCoachState::orderedPhotos() const
{
    QStringList ordered;
    for (const domain::PruningStepDef &step : steps) {
        for (const domain::PruningCheck &check : step.checks) {
            if (check.kind != domain::PruningCheckKind::photo)
                continue;
            const QString path = photos.value(domain::PruningStepDef::photoKey(step.id, check.id));
            if (!path.isEmpty())
                ordered.append(path);
        }
    }
    return ordered;
}

PruningCoachCubit::PruningCoachCubit(domain::PruningCutType cutType, std::optional<qint64> gardenId,
                                     std::optional<qint64> gardenPlantId, domain::PruningCoachKind kind,
                                     domain::PruningMode mode, std::optional<int> seasonPhase,
                                     const StepsFor &stepsFor, QObject *parent)
    : Cubit(firstState(cutType, gardenId, gardenPlantId, kind, mode, seasonPhase, stepsFor), parent)
{
}

void PruningCoachCubit::next()
{
    if (state().isLast() || state().steps.isEmpty()) {
        finish();
        return;
    }
    PruningCoachState moved = state();
    ++moved.currentIndex;
    emitState(std::move(moved));
}

void PruningCoachCubit::prev()
{
    if (state().currentIndex == 0)
        return;
    PruningCoachState moved = state();
    --moved.currentIndex;
    emitState(std::move(moved));
}

void PruningCoachCubit::skipStep()
{
    const domain::PruningStepDef *step = state().currentStep();
    if (!step || step->required)
        return;
    PruningCoachState skipped = state();
    skipped.skippedStepIds.insert(step->id);
    emitState(std::move(skipped));
    next();
}

void PruningCoachCubit::finish()
{
    PruningCoachState finished = state();
    finished.finished = true;
    emitState(std::move(finished));
}

void PruningCoachCubit::setAnswer(const QString &checkId, const domain::PruningAnswer &answer)
{
    const domain::PruningStepDef *step = state().currentStep();
    if (!step)
        return;
    PruningCoachState answered = state();
    answered.answers[step->id].insert(checkId, answer);
    answered.skippedStepIds.remove(step->id);
    emitState(std::move(answered));
}

void PruningCoachCubit::setPhoto(const QString &checkId, const QString &path)
{
    const domain::PruningStepDef *step = state().currentStep();
    if (!step)
        return;
    PruningCoachState withPhoto = state();
    withPhoto.photos.insert(domain::PruningStepDef::photoKey(step->id, checkId), path);
    emitState(std::move(withPhoto));
    setAnswer(checkId, domain::PruningAnswerStatus{domain::PruningAnswerStatusKind::done});
}

void PruningCoachCubit::removePhoto(const QString &checkId)
{
    const domain::PruningStepDef *step = state().currentStep();
    if (!step)
        return;
    PruningCoachState withoutPhoto = state();
    withoutPhoto.photos.remove(domain::PruningStepDef::photoKey(step->id, checkId));
    emitState(std::move(withoutPhoto));
}

void PruningCoachCubit::setAiResult(const domain::PruningAdviceResult &result, const QString &photoPath,
                                    std::optional<double> aspect)
{
    PruningCoachState advised = state();
    advised.aiResult = result;
    advised.aiPhotoPath = photoPath;
    advised.aiImgAspect = aspect;
    emitState(std::move(advised));
}

} // namespace hortana::application
