// One page's who-am-I quiz: 90 seconds in which the player names hidden catalogue plants
// from up to three offered names, helped by the plant card (card mode, whose paid segments
// cost points at once) or by timed text hints (text mode). Quick right answers earn more, a
// wrong one costs 200. At the end the score is submitted as "TCG" or "text" and the game
// counted; a game left before its end is neither.
#pragma once

#include "domain/games/who_am_i_quiz.h"
#include "presentation/core/quiz_countdown.h"
#include "presentation/core/quiz_services.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace hortana::presentation {

class WhoAmIGame : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "tcg" or "text", as the route spells it (anything else plays the text mode).
    Q_PROPERTY(QString gameMode READ gameMode WRITE setGameMode NOTIFY gameModeChanged)
    Q_PROPERTY(bool cardMode READ cardMode NOTIFY gameModeChanged)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool over READ over NOTIFY changed)
    Q_PROPERTY(int rightCount READ rightCount NOTIFY changed)
    Q_PROPERTY(int wrongCount READ wrongCount NOTIFY changed)
    Q_PROPERTY(int eligibleCount READ eligibleCount NOTIFY eligibleChanged)
    Q_PROPERTY(bool canStart READ canStart NOTIFY eligibleChanged)
    // The offered names as plant maps.
    Q_PROPERTY(QVariantList options READ options NOTIFY questionChanged)
    Q_PROPERTY(int correctIndex READ correctIndex NOTIFY questionChanged)
    // The hidden plant's map form and id (0 before the first question).
    Q_PROPERTY(QVariantMap hiddenPlant READ hiddenPlant NOTIFY questionChanged)
    Q_PROPERTY(qint64 hiddenPlantId READ hiddenPlantId NOTIFY questionChanged)
    Q_PROPERTY(int chosenIndex READ chosenIndex NOTIFY answerChanged)
    Q_PROPERTY(bool answerLocked READ answerLocked NOTIFY answerChanged)

public:
    using Backend = QuizBackend;
    // A scene's sources, clock and random source; none: the app's.
    static void install(std::optional<Backend> backend);

    explicit WhoAmIGame(QObject *parent = nullptr);
    ~WhoAmIGame() override;

    [[nodiscard]] QString gameMode() const;
    void setGameMode(const QString &mode);
    [[nodiscard]] bool cardMode() const { return m_mode == domain::EnumGameWhoAmIGameMode::TCG; }
    [[nodiscard]] int score() const { return m_score; }
    [[nodiscard]] int secondsLeft() const { return m_clock.secondsLeft(); }
    [[nodiscard]] bool running() const { return m_running; }
    [[nodiscard]] bool over() const { return m_over; }
    [[nodiscard]] int rightCount() const { return m_right; }
    [[nodiscard]] int wrongCount() const { return m_wrong; }
    [[nodiscard]] int eligibleCount() const { return int(m_candidates.size()); }
    [[nodiscard]] bool canStart() const { return m_candidates.size() >= domain::WhoAmIMinimumPlants; }
    [[nodiscard]] QVariantList options() const { return m_optionMaps; }
    [[nodiscard]] int correctIndex() const { return m_correct; }
    [[nodiscard]] QVariantMap hiddenPlant() const;
    [[nodiscard]] qint64 hiddenPlantId() const;
    [[nodiscard]] int chosenIndex() const { return m_chosen; }
    [[nodiscard]] bool answerLocked() const { return m_locked; }

    // A new game: score 0, 90 seconds, the first question. Nothing without a plant.
    Q_INVOKABLE void start();
    // The player's pick; ignored while the result of the last one shows. The next question
    // is asked for 300 ms later (nextQuestionRequested).
    Q_INVOKABLE void answer(int index);
    // The next-question animation passed 0.9: the lock is lifted and the next question loaded.
    Q_INVOKABLE void nextQuestionReached();
    // A segment the player uncovered on the card costs its price at once.
    Q_INVOKABLE void spend(int cost);

signals:
    void gameModeChanged();
    void changed();
    void eligibleChanged();
    void questionChanged();
    void answerChanged();
    void nextQuestionRequested();

private:
    void readPlants();
    void loadNewQuestion();
    void finish();
    void cancelTimers();

    QuizSession m_session;
    const QuizServices &m_services;
    QuizCountdown m_clock;
    domain::EnumGameWhoAmIGameMode m_mode = domain::EnumGameWhoAmIGameMode::text;
    QList<domain::Plant> m_candidates;
    QList<domain::Plant> m_options;
    QVariantList m_optionMaps;
    int m_correct = 0;
    int m_chosen = -1;
    bool m_locked = false;
    qint64 m_questionStartMs = 0;
    int m_score = 0;
    bool m_running = false;
    bool m_over = false;
    int m_right = 0;
    int m_wrong = 0;
    int m_nextTicket = 0;
};

} // namespace hortana::presentation
