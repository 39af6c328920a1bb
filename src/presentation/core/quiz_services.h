// What a timed plant quiz page reaches of the app: the app-wide plant list and its changes,
// the search filter's reset, a clock and timers, the score submission and the played-games
// counter. A test scene fills its own.
#pragma once

#include "domain/games/quiz_common.h"
#include "domain/plant/plant.h"

#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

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

// What a scene installs for a quiz page: its services and a random source.
struct QuizBackend
{
    QuizServices services;
    // None: the page's own unseeded source.
    domain::QuizRandom random;
};

// One quiz page's reach: the installed backend (with the app's clock where it has none) or
// the app's, and the page's random source.
class QuizSession final
{
public:
    explicit QuizSession(const std::optional<QuizBackend> &installed);

    [[nodiscard]] const QuizServices &services() const { return m_services; }
    // A whole number in [0, bound) from the page's source.
    [[nodiscard]] int draw(int bound);
    [[nodiscard]] domain::QuizRandom random()
    {
        return [this](int bound) { return draw(bound); };
    }
    // Every new plant list brings the search back to its default filter, then gives the
    // public plants of the list. That ends because an equal filter is dropped and brings no
    // new list.
    [[nodiscard]] QList<domain::Plant> readPublicPlants() const;

private:
    QuizServices m_services;
    domain::QuizRandom m_random;
    QRandomGenerator m_ownRandom;
};

} // namespace hortana::presentation
