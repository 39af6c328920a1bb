// One check inside a pruning step, and the kinds of checks.
#pragma once

#include <QString>
#include <QStringList>

namespace hortana::domain {

// Yes/no question, done / skipped / not-applicable status, multiple choice, photo.
enum class PruningCheckKind { yesNo, doneSkipNa, multiSelect, photo };

struct PruningCheck final
{
    // Unique within its step ("photo_before", "enough_space").
    QString id;
    // Translation key of the question.
    QString labelKey;
    PruningCheckKind kind = PruningCheckKind::yesNo;
    // Option keys of a multiple choice; empty for the other kinds.
    QStringList options;

    bool operator==(const PruningCheck &) const = default;
};

} // namespace hortana::domain
