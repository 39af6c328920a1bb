// The state of one pruning coach run: its fixed setting and step list, and
// what the user answered, skipped and photographed so far.
#pragma once

#include "domain/ai/ai_results.h"
#include "domain/pruning/pruning_answer.h"
#include "domain/pruning/pruning_coach_kind.h"
#include "domain/pruning/pruning_step_def.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace hortana::application {

struct PruningCoachState
{
    using Answers = QMap<QString, QMap<QString, domain::PruningAnswer>>;

    domain::PruningCoachKind kind = domain::PruningCoachKind::none;
    domain::PruningMode mode = domain::PruningMode::young;
    domain::PruningCutType cutType = domain::PruningCutType::summer;
    std::optional<int> seasonPhase;
    QList<domain::PruningStepDef> steps;
    int currentIndex = 0;
    Answers answers;
    QSet<QString> skippedStepIds;
    bool finished = false;
    std::optional<qint64> gardenPlantId;
    std::optional<qint64> gardenId;
    // Keyed by step id, ":" and check id.
    QMap<QString, QString> photos;
    std::optional<domain::PruningAdviceResult> aiResult;
    std::optional<QString> aiPhotoPath;
    std::optional<double> aiImgAspect;

    // A run without steps has no current step.
    [[nodiscard]] const domain::PruningStepDef *currentStep() const
    {
        return currentIndex >= 0 && currentIndex < steps.size() ? &steps[currentIndex] : nullptr;
    }
    [[nodiscard]] bool isLast() const { return currentIndex == steps.size() - 1; }
    [[nodiscard]] std::optional<QString> photoPath(const QString &stepId, const QString &checkId) const;
    // The run's photos in table order: photo checks only, empty paths left out.
    [[nodiscard]] QStringList orderedPhotos() const;

    bool operator==(const PruningCoachState &) const = default;
};

} // namespace hortana::application
