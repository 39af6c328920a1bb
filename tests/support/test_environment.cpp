// Points a test process at folders under the build tree.
#include "support/test_environment.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <execinfo.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hortana::test {

namespace {

// The folders of this process, removed when it ends normally.
std::string &ownFolder()
{
    static std::string folder;
    return folder;
}

void removeOwnFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(ownFolder(), ignored);
}

// Home, cache, data, configuration and runtime folders no other test process
// shares: tests run side by side, and one's settings, database or cache files
// must never show in another's.
std::string makeOwnFolder()
{
    std::string pattern = std::string(HORTANA_TEST_ENV_ROOT) + "/run-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    for (const char *sub : {"/home/.config", "/cache", "/data", "/runtime"})
        std::filesystem::create_directories(pattern + sub);
    ::chmod((pattern + "/runtime").c_str(), S_IRWXU);
    ownFolder() = pattern;
    std::atexit(removeOwnFolder);
    return pattern;
}

// A crash is rare and seldom comes again: its stack is all there is to go by.
void printStackAndDie(int signal)
{
    void *frames[64];
    const int count = ::backtrace(frames, 64);
    static const char heading[] = "\n*** crashed; the stack (addr2line -Cfe <binary> <offset>):\n";
    (void)!::write(STDERR_FILENO, heading, sizeof heading - 1);
    ::backtrace_symbols_fd(frames, count, STDERR_FILENO);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void printStackOnCrash()
{
#if !defined(__SANITIZE_ADDRESS__)
    for (const int crash : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(crash, printStackAndDie);
#endif
}

void applyTestEnvironment()
{
    const std::string root = HORTANA_TEST_ENV_ROOT;
    const std::string own = makeOwnFolder();
    std::ifstream file(HORTANA_TEST_ENV_FILE);
    std::string line;
    while (std::getline(file, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0)
            continue;
        std::string value = line.substr(eq + 1);
        if (!own.empty() && value.starts_with(root + "/"))
            value = own + value.substr(root.size());
        ::setenv(line.substr(0, eq).c_str(), value.c_str(), 1);
    }
}

} // namespace hortana::test
