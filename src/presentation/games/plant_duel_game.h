// One page's plant duel: a 75 second game on a one-second clock, a question at a time from
// the eligible catalogue plants, points for a right pick that shrink with the time taken,
// 200 off for a wrong one, and at the end the score submitted as "compare" and the game
// counted, neither waited for. A game left before its end is neither.
#pragma once

#include "domain/games/plant_duel.h"
#include "presentation/core/quiz_countdown.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::app {
class Scheduler;
}

namespace hortana::presentation {

class PlantDuelGame : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool over READ over NOTIFY changed)
    Q_PROPERTY(int rightCount READ rightCount NOTIFY changed)
    Q_PROPERTY(int wrongCount READ wrongCount NOTIFY changed)
    Q_PROPERTY(int eligibleCount READ eligibleCount NOTIFY eligibleChanged)
    Q_PROPERTY(bool hasQuestion READ hasQuestion NOTIFY questionChanged)
    // {serial, left, right (plant maps), labelKey, correctIndex, leftValue, rightValue, kindName,
    // kindIcon, leftIcon, rightIcon, leftRating, rightRating}; a new serial for every question,
    // also one that shows the same two plants.
    Q_PROPERTY(QVariantMap question READ question NOTIFY questionChanged)

public:
    struct Backend
    {
        // The app-wide plant list and its changes.
        std::function<QList<domain::Plant>()> plants;
        std::function<QMetaObject::Connection(QObject *context, std::function<void()>)> onPlantsChanged;
        std::shared_ptr<app::Scheduler> scheduler;
        std::function<qint64()> nowMs;
        // Both started without waiting at a game's end.
        std::function<void(qint64 points)> submitScore;
        std::function<void()> countGame;
        domain::DuelQuestionGenerator::RandomIndex random;
    };
    // A scene's sources and clock; none: the app's.
    static void install(std::optional<Backend> backend);

    explicit PlantDuelGame(QObject *parent = nullptr);
    ~PlantDuelGame() override;

    [[nodiscard]] int score() const { return m_score; }
    [[nodiscard]] int secondsLeft() const { return m_clock.secondsLeft(); }
    [[nodiscard]] bool running() const { return m_running; }
    [[nodiscard]] bool over() const { return m_over; }
    [[nodiscard]] int rightCount() const { return m_right; }
    [[nodiscard]] int wrongCount() const { return m_wrong; }
    [[nodiscard]] int eligibleCount() const { return int(m_eligible.size()); }
    [[nodiscard]] bool hasQuestion() const { return m_question.has_value(); }
    [[nodiscard]] QVariantMap question() const { return m_questionMap; }

    // A new game: score 0, 75 seconds, the first question.
    Q_INVOKABLE void start();
    // The player's pick for the current question (0 left, 1 right); only the first counts.
    Q_INVOKABLE void answer(int index);

signals:
    void changed();
    void eligibleChanged();
    void questionChanged();

private:
    void readPlants();
    void loadNextQuestion();
    void finish();
    void cancelTimers();

    std::shared_ptr<const Backend> m_backend;
    QuizCountdown m_clock;
    QList<domain::Plant> m_eligible;
    std::optional<domain::DuelQuestion> m_question;
    QVariantMap m_questionMap;
    qint64 m_questionStartMs = 0;
    bool m_answered = false;
    int m_serial = 0;
    int m_score = 0;
    bool m_running = false;
    bool m_over = false;
    int m_right = 0;
    int m_wrong = 0;
    int m_nextTicket = 0;
};

} // namespace hortana::presentation
