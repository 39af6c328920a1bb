// Which step tables a pruning coach run uses: the kind of coach (its order is
// compared elsewhere) and the mode by the plant's age.
#pragma once

#include <QString>

namespace hortana::domain {

enum class PruningCoachKind { none, photoOnly, simpleTree, fullTree };

// The kind as the pages name it: "none", "photoOnly", "simpleTree" or "fullTree".
[[nodiscard]] inline QString pruningCoachKindName(PruningCoachKind kind)
{
    switch (kind) {
    case PruningCoachKind::photoOnly: return QStringLiteral("photoOnly");
    case PruningCoachKind::simpleTree: return QStringLiteral("simpleTree");
    case PruningCoachKind::fullTree: return QStringLiteral("fullTree");
    case PruningCoachKind::none: break;
    }
    return QStringLiteral("none");
}

enum class PruningMode { young, old };

} // namespace hortana::domain
