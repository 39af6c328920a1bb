// The logging entry point and the process-wide logger. Only error and fatal
// lines leave the process; the app shell installs the sink that turns them
// into analytics events.
#pragma once

#include <QString>

#include <functional>

namespace hortana::domain {

// (level, message, error, stack); level is "error" or "fatal".
using LogSink = std::function<void(const QString &level, const QString &message,
                                   const QString &error, const QString &stack)>;

// Replaces the sink; an empty function restores the default (stderr).
// Returns the sink that was installed before.
LogSink setLogSink(LogSink sink);

// The one entry point every error and fatal log goes through.
void trackLog(const QString &level, const QString &message, const QString &error = {},
              const QString &stack = {});

class Logger final
{
public:
    // Below error level nothing is written (these lines are for debugging
    // builds only and must stay cheap).
    void debug(const QString &) const {}
    void info(const QString &) const {}
    void warning(const QString &) const {}

    void error(const QString &message, const QString &error = {}, const QString &stack = {}) const;
    void fatal(const QString &message, const QString &error = {}, const QString &stack = {}) const;
};

inline constexpr Logger logger{};

} // namespace hortana::domain
