// Points a test process at folders under the build tree (HOME, XDG_*, the cloud fixture).
#pragma once

namespace hortana::test {

// Sets every variable of the generated test environment file, with the home and
// XDG folders in a folder of this process's own; call first in main().
void applyTestEnvironment();

} // namespace hortana::test
