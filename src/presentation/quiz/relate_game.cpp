// The relate quiz's clock, questions, hints and scoring.
#include "presentation/quiz/relate_game.h"

#include "app/navigation/scheduler.h"
#include "presentation/shared/plant_variant.h"

namespace hortana::presentation {

namespace {

// Drives a game as a loop between timers and the view. start resets the counters and loads a
// question, answer locks it and schedules flipRequested, and the view must reply with
// turnedEdgeOn, which unlocks and loads the next one. The countdown ends the loop through finish.
// Each pending timer is held as a ticket, where 0 means none, and its callback clears the ticket
// first. The backend is read in the constructor, so install has to come before it.
std::optional<RelateGame::Backend> &installedRelateBackend()
{
    static std::optional<RelateGame::Backend> backend;
    return backend;
}

constexpr int FlipDelayMs = 300;

} // namespace

void RelateGame::install(std::optional<Backend> backend)
{
    installedRelateBackend() = std::move(backend);
}

// m_services refers to what m_session hands out, and m_clock takes its scheduler from there, so
// these members must stay declared in this order.
RelateGame::RelateGame(QObject *parent)
    : QObject(parent)
    , m_session(installedRelateBackend())
    , m_services(m_session.services())
    , m_clock(m_services.scheduler, domain::RelateGameSeconds)
{
    if (m_services.onPlantsChanged)
        m_services.onPlantsChanged(this, [this] { readPlants(); });
    readPlants();
}

RelateGame::~RelateGame()
{
    // A game left before its end is neither submitted nor counted.
    cancelTimers();
}

// Scoring and submission read the mode when they happen, so a change during a game applies from
// the next answer on.
void RelateGame::setGameMode(const QString &mode)
{
    const auto parsed = domain::relateGameModeFrom(mode).value_or(domain::EnumGameRelateGameMode::image);
    if (parsed == m_mode)
        return;
    m_mode = parsed;
    emit gameModeChanged();
}

void RelateGame::readPlants()
{
    m_pool = m_session.readPublicPlants();
    emit eligibleChanged();
}

void RelateGame::cancel(int &ticket)
{
    if (ticket)
        m_services.scheduler->cancel(std::exchange(ticket, 0));
}

void RelateGame::cancelTimers()
{
    m_clock.stop();
    cancel(m_hintTicket);
    cancel(m_symbolTicket);
    cancel(m_flipTicket);
}

void RelateGame::start()
{
    if (!canStart())
        return;
    // On a restart the old symbol timer would otherwise keep rescheduling itself beside the new
    // one.
    cancelTimers();
    m_running = true;
    m_clock.start([this] { emit changed(); }, [this] { finish(); });
    m_score = 0;
    m_rounds = 0;
    m_right = 0;
    m_wrong = 0;
    m_over = false;
    m_symbolCount = 0;
    m_symbols.clear();
    m_answered = false;
    m_picked = -1;
    emit changed();
    emit answerChanged();
    loadNewQuestion();
    m_symbolTicket = m_services.scheduler->schedule(domain::RelateSymbolPeriodMs, [this] { symbolTick(); });
}

void RelateGame::symbolTick()
{
    m_symbolTicket = 0;
    ++m_symbolCount;
    // The count may outgrow the list, as mid() stops at its end: with 2 symbols and a count of 5,
    // both show. The tick runs on across questions, so a question loaded halfway through a period
    // gets its first symbol after half of it.
    if (!m_pair.isEmpty())
        m_symbols = domain::relateSymbolHints(m_pair.at(m_target)).mid(0, m_symbolCount);
    emit hintChanged();
    m_symbolTicket = m_services.scheduler->schedule(domain::RelateSymbolPeriodMs, [this] { symbolTick(); });
}

void RelateGame::finish()
{
    // A pick in the last 300 ms has already been scored by answer(); only its card flip is dropped
    // here.
    cancelTimers();
    m_running = false;
    m_over = true;
    emit changed();
    if (m_services.submitScore)
        m_services.submitScore(m_score, domain::relateGameType(m_mode));
    if (m_services.countGame)
        m_services.countGame();
}

void RelateGame::loadNewQuestion()
{
    QList<domain::Plant> pair = domain::relateNextPair(m_pool, m_pair, m_session.random());
    // The catalogue shrank under a running game: the question stays until it grows again.
    if (pair.size() < 2)
        return;
    // Replaced only after the draw, because relateNextPair is given the previous pair.
    m_pair = std::move(pair);
    m_target = m_session.draw(int(m_pair.size()));
    const domain::Plant &target = m_pair.at(m_target);
    m_symbolCount = 0;
    m_symbols.clear();
    m_hintVisible = false;
    m_questionStartMs = m_services.nowMs();
    m_textHint = domain::relateTextHintText(domain::relateTextHint(target, m_session.draw(domain::RelateTextHintKinds)),
                                            m_services.translate);
    QVariantList cards;
    for (const domain::Plant &plant : m_pair)
        cards << plantToVariant(plant);
    m_questionMap = {{u"serial"_qs, ++m_serial},
                     {u"targetName"_qs, target.name_common()},
                     {u"targetIndex"_qs, m_target},
                     {u"pair"_qs, cards}};
    // A hint timer left from the previous question would reveal this one's hint too early.
    cancel(m_hintTicket);
    m_hintTicket = m_services.scheduler->schedule(domain::RelateHintDelayMs, [this] {
        m_hintTicket = 0;
        m_hintVisible = true;
        emit hintChanged();
    });
    emit questionChanged();
    emit hintChanged();
}

void RelateGame::answer(int index)
{
    if (!m_running || m_answered || index < 0 || index >= m_pair.size())
        return;
    m_picked = index;
    m_answered = true;
    const bool right = index == m_target;
    m_lastPoints = domain::relatePointsFor(m_mode, m_services.nowMs() - m_questionStartMs, right);
    if (right)
        ++m_right;
    else
        ++m_wrong;
    // Nothing holds the score at zero: from 100, a wrong pick costing 200 leaves -100.
    m_score += m_lastPoints;
    ++m_rounds;
    emit answerChanged();
    emit changed();
    cancel(m_flipTicket);
    m_flipTicket = m_services.scheduler->schedule(FlipDelayMs, [this] {
        m_flipTicket = 0;
        emit flipRequested();
    });
}

void RelateGame::turnedEdgeOn()
{
    // Makes a repeated or late call harmless, since only the first one after an answer finds the
    // flag set.
    if (!m_answered)
        return;
    m_answered = false;
    emit answerChanged();
    // If no new pair can be drawn, the old question stays and can be answered again, as the flag
    // is already cleared.
    if (m_running)
        loadNewQuestion();
}

} // namespace hortana::presentation
