// Points a test process at folders under the build tree (HOME, XDG_*, the cloud fixture).
#pragma once

namespace hortana::test {

// Sets every variable of the generated test environment file; call first in main().
void applyTestEnvironment();

} // namespace hortana::test
