// Which step tables a pruning coach run uses: the kind of coach (its order is
// compared elsewhere) and the mode by the plant's age.
#pragma once

namespace hortana::domain {

enum class PruningCoachKind { none, photoOnly, simpleTree, fullTree };

enum class PruningMode { young, old };

} // namespace hortana::domain
