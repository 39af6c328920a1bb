// One page's relate quiz: a 60 second game in which the player picks, of two round cards,
// the one of the named plant. A text hint (image mode) or a growing row of attribute symbols
// (mandala mode) helps after a while; quick right answers earn more, a wrong one costs 200.
// At the end the score is submitted under the mode's name and the game counted, neither
// waited for; a game left before its end is neither.
#pragma once

#include "domain/games/relate_quiz.h"
#include "presentation/core/quiz_countdown.h"
#include "presentation/core/quiz_services.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace hortana::presentation {

class RelateGame : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "image" or "mandala" (anything else plays the image mode).
    Q_PROPERTY(QString gameMode READ gameMode WRITE setGameMode NOTIFY gameModeChanged)
    Q_PROPERTY(bool mandala READ mandala NOTIFY gameModeChanged)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool over READ over NOTIFY changed)
    Q_PROPERTY(int rounds READ rounds NOTIFY changed)
    Q_PROPERTY(int rightCount READ rightCount NOTIFY changed)
    Q_PROPERTY(int wrongCount READ wrongCount NOTIFY changed)
    Q_PROPERTY(int eligibleCount READ eligibleCount NOTIFY eligibleChanged)
    // Whether there are enough plants for a game to start.
    Q_PROPERTY(bool canStart READ canStart NOTIFY eligibleChanged)
    // {serial, targetName, targetIndex, pair (plant maps)}; a new serial for every question.
    Q_PROPERTY(QVariantMap question READ question NOTIFY questionChanged)
    Q_PROPERTY(bool answered READ answered NOTIFY answerChanged)
    Q_PROPERTY(int pickedIndex READ pickedIndex NOTIFY answerChanged)
    Q_PROPERTY(int lastPoints READ lastPoints NOTIFY answerChanged)
    Q_PROPERTY(QString pointsLabel READ pointsLabel NOTIFY answerChanged)
    Q_PROPERTY(bool hintVisible READ hintVisible NOTIFY hintChanged)
    Q_PROPERTY(QString textHint READ textHint NOTIFY hintChanged)
    Q_PROPERTY(QStringList symbols READ symbols NOTIFY hintChanged)

public:
    using Backend = QuizBackend;
    // A scene's sources, clock and random source; none: the app's.
    static void install(std::optional<Backend> backend);

    explicit RelateGame(QObject *parent = nullptr);
    ~RelateGame() override;

    [[nodiscard]] QString gameMode() const { return domain::relateGameType(m_mode); }
    void setGameMode(const QString &mode);
    [[nodiscard]] bool mandala() const { return m_mode == domain::EnumGameRelateGameMode::mandala; }
    [[nodiscard]] int score() const { return m_score; }
    [[nodiscard]] int secondsLeft() const { return m_clock.secondsLeft(); }
    [[nodiscard]] bool running() const { return m_running; }
    [[nodiscard]] bool over() const { return m_over; }
    [[nodiscard]] int rounds() const { return m_rounds; }
    [[nodiscard]] int rightCount() const { return m_right; }
    [[nodiscard]] int wrongCount() const { return m_wrong; }
    [[nodiscard]] int eligibleCount() const { return int(m_pool.size()); }
    [[nodiscard]] bool canStart() const { return m_pool.size() >= domain::RelateMinimumPlants; }
    [[nodiscard]] QVariantMap question() const { return m_questionMap; }
    [[nodiscard]] bool answered() const { return m_answered; }
    [[nodiscard]] int pickedIndex() const { return m_picked; }
    [[nodiscard]] int lastPoints() const { return m_lastPoints; }
    [[nodiscard]] QString pointsLabel() const { return domain::relatePointsLabel(m_lastPoints); }
    [[nodiscard]] bool hintVisible() const { return m_hintVisible; }
    [[nodiscard]] QString textHint() const { return m_textHint; }
    [[nodiscard]] QStringList symbols() const { return m_symbols; }

    // The plants of the current question, for tests that look behind the cards.
    [[nodiscard]] const QList<domain::Plant> &pair() const { return m_pair; }
    [[nodiscard]] int targetIndex() const { return m_target; }

    // A new game: score 0, 60 seconds, no symbols, the first question. Nothing without
    // enough plants.
    Q_INVOKABLE void start();
    // The pick of answer card `index`; only the first of a question counts. The cards turn
    // 300 ms later (flipRequested).
    Q_INVOKABLE void answer(int index);
    // The turning cards stand edge-on: an answered question gives way to the next.
    Q_INVOKABLE void turnedEdgeOn();

signals:
    void gameModeChanged();
    void changed();
    void eligibleChanged();
    void questionChanged();
    void answerChanged();
    void hintChanged();
    // Turn the question and answer cards once.
    void flipRequested();

private:
    void readPlants();
    void loadNewQuestion();
    void symbolTick();
    void finish();
    void cancel(int &ticket);
    void cancelTimers();

    QuizSession m_session;
    const QuizServices &m_services;
    QuizCountdown m_clock;
    domain::EnumGameRelateGameMode m_mode = domain::EnumGameRelateGameMode::image;
    QList<domain::Plant> m_pool;
    QList<domain::Plant> m_pair;
    int m_target = 0;
    QVariantMap m_questionMap;
    int m_serial = 0;
    qint64 m_questionStartMs = 0;
    bool m_answered = false;
    int m_picked = -1;
    int m_lastPoints = 0;
    int m_score = 0;
    bool m_running = false;
    bool m_over = false;
    int m_rounds = 0;
    int m_right = 0;
    int m_wrong = 0;
    bool m_hintVisible = false;
    QString m_textHint;
    int m_symbolCount = 0;
    QStringList m_symbols;
    int m_hintTicket = 0;
    int m_symbolTicket = 0;
    int m_flipTicket = 0;
};

} // namespace hortana::presentation
