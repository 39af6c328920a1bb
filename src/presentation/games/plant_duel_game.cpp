// The plant duel's clock, scoring and submission.
#include "presentation/games/plant_duel_game.h"

#include "app/navigation/scheduler.h"
#include "presentation/core/quiz_services.h"
#include "presentation/shared/plant_variant.h"
#include "services/images/plant_property_icons.h"

#include <QDateTime>

namespace hortana::presentation {

namespace {

// Runs a timed game of comparing two plants, from the first question to the submitted score.
// start() resets the counters, starts the countdown and loads a question; answer() scores the pick
// and schedules the next question, and this repeats until the countdown calls finish(). The
// countdown and the scheduled question both call back into the object, so start(), finish() and
// the destructor cancel them through cancelTimers(). The backend is copied at construction, so
// install() has to come before that.
std::optional<PlantDuelGame::Backend> &installedDuelBackend()
{
    static std::optional<PlantDuelGame::Backend> backend;
    return backend;
}

PlantDuelGame::Backend appDuelBackend()
{
    const QuizServices app = appQuizServices();
    return PlantDuelGame::Backend{
        .plants = app.plants,
        .onPlantsChanged = app.onPlantsChanged,
        .scheduler = app.scheduler,
        .nowMs = app.nowMs,
        .submitScore = [submit = app.submitScore](qint64 points) { submit(points, u"compare"_qs); },
        .countGame = app.countGame,
        .random = {},
    };
}

// A backend without a clock of its own runs on the wall clock.
PlantDuelGame::Backend withClock(PlantDuelGame::Backend backend)
{
    // loadNextQuestion() and answer() call nowMs without testing it, so it must be filled in here.
    // They use only the difference of two readings, so a scene's clock may start at any value.
    if (!backend.nowMs)
        backend.nowMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
    return backend;
}

// The rating a revealed value shows: the value cut to a whole number.
QString ratingText(double value)
{
    // The cast drops the fraction instead of rounding: 3.9 shows as 3. The left and right icons
    // cut their values the same way, so icon and rating agree.
    return QString::number(qint64(value));
}

} // namespace

void PlantDuelGame::install(std::optional<Backend> backend)
{
    installedDuelBackend() = std::move(backend);
}

// m_clock is built from m_backend's scheduler, so m_backend has to stay declared before it in the
// class.
PlantDuelGame::PlantDuelGame(QObject *parent)
    : QObject(parent)
    , m_backend(std::make_shared<const Backend>(withClock(installedDuelBackend() ? *installedDuelBackend() : appDuelBackend())))
    , m_clock(m_backend->scheduler, domain::DuelGameSeconds)
{
    if (m_backend->onPlantsChanged)
        m_backend->onPlantsChanged(this, [this] { readPlants(); });
    readPlants();
}

PlantDuelGame::~PlantDuelGame()
{
    // A game left before its end is neither submitted nor counted.
    cancelTimers();
}

// Replaces the pool for later questions; the question on show keeps its own plants.
void PlantDuelGame::readPlants()
{
    m_eligible = domain::duelEligiblePlants(m_backend->plants ? m_backend->plants() : QList<domain::Plant>());
    emit eligibleChanged();
}

void PlantDuelGame::cancelTimers()
{
    m_clock.stop();
    if (!m_backend->scheduler)
        return;
    // 0 means that no question is scheduled. Resetting the ticket while cancelling makes a second
    // call harmless.
    if (m_nextTicket)
        m_backend->scheduler->cancel(std::exchange(m_nextTicket, 0));
}

void PlantDuelGame::start()
{
    cancelTimers();
    m_score = 0;
    m_clock.start([this] { emit changed(); }, [this] { finish(); });
    // Set before the first question is announced, because answer() refuses picks while the game is
    // not running.
    m_running = true;
    m_over = false;
    m_right = 0;
    m_wrong = 0;
    emit changed();
    loadNextQuestion();
}

void PlantDuelGame::finish()
{
    cancelTimers();
    m_running = false;
    m_over = true;
    emit changed();
    if (m_backend->submitScore)
        m_backend->submitScore(m_score);
    if (m_backend->countGame)
        m_backend->countGame();
}

void PlantDuelGame::loadNextQuestion()
{
    // The scheduled call has just run, so its ticket is spent and must not be cancelled later.
    m_nextTicket = 0;
    if (m_eligible.size() < domain::DuelMinimumPlants)
        return;
    m_question = domain::DuelQuestionGenerator::generate(m_eligible, m_backend->random);
    m_questionStartMs = m_backend->nowMs();
    m_answered = false;
    const domain::DuelQuestion &q = *m_question;
    // The serial keeps counting across games, so the first question of a restarted game also
    // differs from the last one shown.
    m_questionMap = {{u"serial"_qs, ++m_serial},
                     {u"left"_qs, plantToVariant(q.left)},
                     {u"right"_qs, plantToVariant(q.right)},
                     {u"labelKey"_qs, q.config.labelKey},
                     {u"correctIndex"_qs, q.correctIndex},
                     {u"leftValue"_qs, q.leftValue},
                     {u"rightValue"_qs, q.rightValue},
                     {u"kindName"_qs, q.kindName},
                     {u"kindIcon"_qs, services::findPlantIconPath(3, q.kindName)},
                     {u"leftIcon"_qs, services::findPlantIconPath(int(q.leftValue), q.kindName)},
                     {u"rightIcon"_qs, services::findPlantIconPath(int(q.rightValue), q.kindName)},
                     {u"leftRating"_qs, ratingText(q.leftValue)},
                     {u"rightRating"_qs, ratingText(q.rightValue)}};
    emit questionChanged();
}

void PlantDuelGame::answer(int index)
{
    if (!m_question || m_answered || !m_running || (index != 0 && index != 1))
        return;
    // Set before changed() is emitted, so a handler that picks again cannot score twice. It stays
    // set until the next question loads, which also blocks picks during the pause.
    m_answered = true;
    const qint64 now = m_backend->nowMs();
    const bool right = index == m_question->correctIndex;
    if (right) {
        // A question shown at 10000 and answered at 12500 is scored for 2500 ms.
        m_score += domain::duelPointsFor(now - m_questionStartMs);
        ++m_right;
    } else {
        m_score -= domain::DuelWrongPenalty;
        ++m_wrong;
    }
    emit changed();
    // A wrong pick keeps the question on show longer, 2400 against 900. The game clock is not
    // stopped for this pause.
    if (m_backend->scheduler)
        m_nextTicket = m_backend->scheduler->schedule(right ? 900 : 2400, [this] { loadNextQuestion(); });
}

} // namespace hortana::presentation
