// Points a test process at folders under the build tree (HOME, XDG_*, the cloud fixture).
#pragma once

namespace hortana::test {

// Sets every variable of the generated test environment file, with the home and
// XDG folders in a folder of this process's own; call first in main().
void applyTestEnvironment();

// On a crash, prints the stack to standard error (each frame as the binary and the offset
// addr2line reads; scripts/test-failure-digest resolves them) before the signal ends the
// process. Not under the sanitizers, which print their own stacks.
void printStackOnCrash();

} // namespace hortana::test
