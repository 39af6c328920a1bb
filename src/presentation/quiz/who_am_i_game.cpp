// The who-am-I quiz's clock, questions and scoring.
#include "presentation/quiz/who_am_i_game.h"

#include "app/navigation/scheduler.h"
#include "presentation/shared/plant_variant.h"

namespace hortana::presentation {

namespace {

// Runs the guessing game as a cycle shared with the view. start resets the counters and loads a
// question, answer scores and locks it, and after a short delay nextQuestionRequested asks the
// view to animate. The view must then call nextQuestionReached, which lifts the lock and loads the
// next question. Card purchases reduce the same score through spend, and the countdown closes the
// game through finish. The backend is taken at construction, so install has to run earlier.
std::optional<WhoAmIGame::Backend> &installedWhoAmIBackend()
{
    static std::optional<WhoAmIGame::Backend> backend;
    return backend;
}

constexpr int NextQuestionDelayMs = 300;

} // namespace

void WhoAmIGame::install(std::optional<Backend> backend)
{
    installedWhoAmIBackend() = std::move(backend);
}

// The initialisers build on each other: the session supplies the services and these the clock's
// scheduler, so the member order in the class must be kept.
WhoAmIGame::WhoAmIGame(QObject *parent)
    : QObject(parent)
    , m_session(installedWhoAmIBackend())
    , m_services(m_session.services())
    , m_clock(m_services.scheduler, domain::WhoAmIGameSeconds)
{
    if (m_services.onPlantsChanged)
        m_services.onPlantsChanged(this, [this] { readPlants(); });
    readPlants();
}

WhoAmIGame::~WhoAmIGame()
{
    // A game left before its end is neither submitted nor counted.
    cancelTimers();
}

// This is the route's spelling, "tcg" in lower case; the score is submitted under the name from
// whoAmIGameType instead.
QString WhoAmIGame::gameMode() const
{
    return cardMode() ? u"tcg"_qs : u"text"_qs;
}

void WhoAmIGame::setGameMode(const QString &mode)
{
    const auto parsed = domain::whoAmIGameModeFrom(mode).value_or(domain::EnumGameWhoAmIGameMode::text);
    if (parsed == m_mode)
        return;
    m_mode = parsed;
    emit gameModeChanged();
}

void WhoAmIGame::readPlants()
{
    // Only the candidates change; the options on show are separate copies, so a running question
    // is not disturbed.
    m_candidates = m_session.readPublicPlants();
    emit eligibleChanged();
}

void WhoAmIGame::cancelTimers()
{
    m_clock.stop();
    if (m_nextTicket)
        m_services.scheduler->cancel(std::exchange(m_nextTicket, 0));
}

QVariantMap WhoAmIGame::hiddenPlant() const
{
    // m_options and m_optionMaps are filled together in the same order, so one emptiness check
    // covers both and m_correct fits either.
    return m_options.isEmpty() ? QVariantMap() : m_optionMaps.at(m_correct).toMap();
}

qint64 WhoAmIGame::hiddenPlantId() const
{
    return m_options.isEmpty() ? 0 : m_options.at(m_correct).plantId();
}

void WhoAmIGame::start()
{
    if (!canStart())
        return;
    // A request still pending from the previous game would otherwise make the view animate away
    // the new game's first question.
    cancelTimers();
    m_score = 0;
    m_running = true;
    m_over = false;
    m_right = 0;
    m_wrong = 0;
    m_locked = false;
    m_chosen = -1;
    m_clock.start([this] { emit changed(); }, [this] { finish(); });
    emit changed();
    emit answerChanged();
    loadNewQuestion();
}

void WhoAmIGame::loadNewQuestion()
{
    QList<domain::Plant> options = domain::whoAmIOptions(m_candidates, m_session.random());
    // The catalogue emptied under a running game: the question stays until it fills again.
    if (options.isEmpty())
        return;
    m_options = std::move(options);
    // Drawn from the actual number of options, which may be below three, so that the index fits
    // the list.
    m_correct = m_session.draw(int(m_options.size()));
    m_optionMaps.clear();
    for (const domain::Plant &plant : m_options)
        m_optionMaps << plantToVariant(plant);
    m_questionStartMs = m_services.nowMs();
    emit questionChanged();
}

void WhoAmIGame::answer(int index)
{
    if (!m_running || m_locked || index < 0 || index >= m_options.size())
        return;
    m_locked = true;
    m_chosen = index;
    const bool right = index == m_correct;
    m_score += domain::whoAmIPointsFor(m_mode, m_services.nowMs() - m_questionStartMs, right);
    if (right)
        ++m_right;
    else
        ++m_wrong;
    emit answerChanged();
    emit changed();
    // The ticket need not be zeroed here, as the next statement overwrites it.
    if (m_nextTicket)
        m_services.scheduler->cancel(m_nextTicket);
    m_nextTicket = m_services.scheduler->schedule(NextQuestionDelayMs, [this] {
        m_nextTicket = 0;
        emit nextQuestionRequested();
    });
}

void WhoAmIGame::nextQuestionReached()
{
    if (!m_locked)
        return;
    m_locked = false;
    emit answerChanged();
    // After the end the lock is still lifted, but the last question stays in place.
    if (m_running)
        loadNewQuestion();
}

void WhoAmIGame::spend(int cost)
{
    // A zero or negative cost is ignored, so spending cannot raise the score. It can push it below
    // zero: 50 less 80 gives -30.
    if (!m_running || cost <= 0)
        return;
    m_score -= cost;
    emit changed();
}

void WhoAmIGame::finish()
{
    cancelTimers();
    m_running = false;
    m_over = true;
    emit changed();
    if (m_services.submitScore)
        m_services.submitScore(m_score, domain::whoAmIGameType(m_mode));
    if (m_services.countGame)
        m_services.countGame();
}

} // namespace hortana::presentation
