// Turns every error and fatal log into an analytics event "log_<level>".
#pragma once

#include <QString>
#include <QStringList>

namespace hortana::app {

class AnalyticsHelper;

// Installs the logging entry point's sink: each log becomes "log_" + level
// with "message", "error" (when given) and the first five lines of the
// stack (the current one when none is given). Never throws.
void installAnalyticsLogSink(AnalyticsHelper *analytics);

// The first `lines` lines of `stack`, or of the current call stack when empty.
[[nodiscard]] QString firstStackLines(const QString &stack, int lines = 5);

} // namespace hortana::app
