// Points a test process at folders under the build tree.
#include "support/test_environment.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace hortana::test {

void applyTestEnvironment()
{
    std::ifstream file(HORTANA_TEST_ENV_FILE);
    std::string line;
    while (std::getline(file, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0)
            continue;
        ::setenv(line.substr(0, eq).c_str(), line.substr(eq + 1).c_str(), 1);
    }
}

} // namespace hortana::test
