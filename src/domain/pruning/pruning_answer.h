// The answer to a pruning check: yes/no, a status, or a set of chosen tags.
#pragma once

#include <QSet>
#include <QString>

#include <variant>

namespace hortana::domain {

enum class PruningAnswerStatusKind { done, skipped, notApplicable };

struct PruningAnswerYesNo final
{
    bool value = false;
    bool operator==(const PruningAnswerYesNo &) const = default;
};

struct PruningAnswerStatus final
{
    PruningAnswerStatusKind status = PruningAnswerStatusKind::done;
    bool operator==(const PruningAnswerStatus &) const = default;
};

struct PruningAnswerTags final
{
    QSet<QString> tags;
    bool operator==(const PruningAnswerTags &) const = default;
};

// Exactly one of the three kinds.
using PruningAnswer = std::variant<PruningAnswerYesNo, PruningAnswerStatus, PruningAnswerTags>;

} // namespace hortana::domain
