// The asset that pictures a plant property (and, for some, its level) in the card game.
#pragma once

#include <QString>

namespace hortana::services {

// Keys are compared exactly; an unknown key gives "assets/images/default.png". The level
// is written as it comes for the level-dependent keys.
[[nodiscard]] QString findPlantIconPath(int level, const QString &key);

} // namespace hortana::services
