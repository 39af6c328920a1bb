// One step of the pruning coach's step tables.
#pragma once

#include "domain/pruning/pruning_check.h"

#include <QList>
#include <QString>

#include <optional>

namespace hortana::domain {

struct PruningStepDef final
{
    // Unique within a table; keys the coach's answers, skipped steps and photos.
    QString id;
    QString titleKey;
    QString introKey;
    // Asset path of the step's drawing.
    std::optional<QString> illustration;
    QList<PruningCheck> checks;
    // Key of a longer explanation, opened from a details button when present.
    std::optional<QString> detailKey;
    // When not set, the step can be skipped.
    bool required = false;
    bool introStep = false;
    bool photoBefore = false;
    bool photoAfter = false;

    // The check that becomes the step's photo capture: the first photo check of a
    // before or after step; -1 when there is none.
    [[nodiscard]] qsizetype photoCaptureIndex() const
    {
        if (!photoBefore && !photoAfter)
            return -1;
        for (qsizetype i = 0; i < checks.size(); ++i) {
            if (checks[i].kind == PruningCheckKind::photo)
                return i;
        }
        return -1;
    }

    // The checks listed as such: all but the photo capture, in order.
    [[nodiscard]] QList<PruningCheck> listedChecks() const
    {
        QList<PruningCheck> listed = checks;
        if (const qsizetype capture = photoCaptureIndex(); capture >= 0)
            listed.removeAt(capture);
        return listed;
    }

    // Photos of the coach are keyed by step id, ":" and check id.
    [[nodiscard]] static QString photoKey(const QString &stepId, const QString &checkId)
    {
        return stepId + QLatin1Char(':') + checkId;
    }

    bool operator==(const PruningStepDef &) const = default;
};

} // namespace hortana::domain
