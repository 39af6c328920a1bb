// What the process writes to its standard error while this lives: what a person who runs
// the app sees in the terminal (Qt's messages at the levels their categories let through,
// the start-up's lines, the error lines of the logging entry point).
#pragma once

#include <QFile>
#include <QStringList>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace hortana::test {

class TerminalCapture final
{
public:
    TerminalCapture()
    {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        if (m_file.open())
            ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~TerminalCapture()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
    }
    TerminalCapture(const TerminalCapture &) = delete;
    TerminalCapture &operator=(const TerminalCapture &) = delete;

    // The lines written so far, empty ones left out.
    [[nodiscard]] QStringList lines() const
    {
        std::fflush(stderr);
        QFile file(m_file.fileName());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace hortana::test
