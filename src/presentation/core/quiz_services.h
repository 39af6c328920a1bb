// What a timed plant quiz page reaches of the app: the app-wide plant list and its changes,
// the search filter's reset, a clock and timers, the score submission and the played-games
// counter. A test scene fills its own.
#pragma once

#include "domain/plant/plant.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace hortana::app {
class Scheduler;
}

namespace hortana::presentation {

struct QuizServices
{
    std::function<QList<domain::Plant>()> plants;
    std::function<QMetaObject::Connection(QObject *context, std::function<void()>)> onPlantsChanged;
    // Returns the plant search to its default filter; an equal filter is dropped.
    std::function<void()> resetFilter;
    std::shared_ptr<app::Scheduler> scheduler;
    std::function<qint64()> nowMs;
    // Both started without waiting at a game's end; failures are only logged.
    std::function<void(qint64 points, const QString &gameType)> submitScore;
    std::function<void()> countGame;
    // A text key in the app's language.
    std::function<QString(const QString &key)> translate;
};

// The app's: the observed plant list, Qt's timers, the wall clock, the high-score repository
// and the cloud's counter. Parts the app has not registered stay empty.
[[nodiscard]] QuizServices appQuizServices();
// Fills what `services` leaves empty with the app's clock, timers and texts.
[[nodiscard]] QuizServices withAppClock(QuizServices services);

} // namespace hortana::presentation
