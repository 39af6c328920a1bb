// The app's own folder for temporary files (compressed photos, camera captures).
#pragma once

#include <QString>

namespace hortana::services {

// A folder of this process inside the system's temporary folder, made at first use and
// removed with everything in it when the process ends, so that no photo copy stays behind
// in the folder every program shares. Falls back to the system's temporary folder itself
// when no folder can be made there.
[[nodiscard]] QString temporaryFolder();

} // namespace hortana::services
