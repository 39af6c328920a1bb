// While it lives, files of this process can grow no larger than a size, so a write that
// needs more is cut short as on a full disk (for root as for any user).
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace hortana::test {

class FileSizeLimit final
{
public:
    explicit FileSizeLimit(long long bytes)
    {
        // Past the limit a write fails instead of the process being ended.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = SIG_DFL;
};

} // namespace hortana::test
