// The logging entry point and the process-wide logger. Only error and fatal
// lines leave the process; the app shell installs the sink that turns them
// into analytics events. The lower levels go to the logging categories of
// their area: warnings always show, debug and info lines only when a run asks
// for them (QT_LOGGING_RULES="hortana.*.debug=true").
#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringView>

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

// The areas, each a category "hortana.<area>" whose debug and info lines are off by default.
Q_DECLARE_LOGGING_CATEGORY(logApp)    // "hortana.app": the logger's own lines
Q_DECLARE_LOGGING_CATEGORY(logImages) // "hortana.images": which picture an image loads, and why not
Q_DECLARE_LOGGING_CATEGORY(logHelp)   // "hortana.help": the first-visit tours
Q_DECLARE_LOGGING_CATEGORY(logStats)  // "hortana.stats": the plant statistics' answers
Q_DECLARE_LOGGING_CATEGORY(logUi)     // "hortana.ui": what the pages note of taps and edits
Q_DECLARE_LOGGING_CATEGORY(logGardenDetail)    // "hortana.garden.detail": the garden page
Q_DECLARE_LOGGING_CATEGORY(logGardenPlant)     // "hortana.gardenplant": a garden plant's page
Q_DECLARE_LOGGING_CATEGORY(logPlantEditors)    // "hortana.planteditors": the attribute editors
Q_DECLARE_LOGGING_CATEGORY(logAiPlant)         // "hortana.planteditors.aiplant": the AI plant editor
Q_DECLARE_LOGGING_CATEGORY(logMap)             // "hortana.map": the map view
Q_DECLARE_LOGGING_CATEGORY(logGardenMapOpener) // "hortana.gardenmap.opener": what opens a garden's map
Q_DECLARE_LOGGING_CATEGORY(logSelfSufficiency) // "hortana.selfsufficiency": the self-sufficiency views
Q_DECLARE_LOGGING_CATEGORY(logTerrain)         // "hortana.terrain": elevation tiles and overlays
Q_DECLARE_LOGGING_CATEGORY(logExport)          // "hortana.export": PDFs, their assets and pictures
Q_DECLARE_LOGGING_CATEGORY(logTycoon)          // "hortana.tycoon": the tycoon game's pool and plant verdicts

// The category of the area named `area` ("images", "help", ...); an unknown name is "ui".
[[nodiscard]] const QLoggingCategory &logCategory(QStringView area);

class Logger final
{
public:
    // Written to "hortana.app": debug and info only when asked for, warnings always.
    void debug(const QString &message) const;
    void info(const QString &message) const;
    void warning(const QString &message) const;

    void error(const QString &message, const QString &error = {}, const QString &stack = {}) const;
    void fatal(const QString &message, const QString &error = {}, const QString &stack = {}) const;
};

inline constexpr Logger logger{};

} // namespace hortana::domain
