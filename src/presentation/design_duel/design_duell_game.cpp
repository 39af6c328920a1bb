// The design duel page's game, its timing and what QML shows of it.
#include "presentation/design_duel/design_duell_game.h"

#include "app/navigation/scheduler.h"
#include "application/preferences/user_preferences.h"
#include "application/search/observer_bloc.h"
#include "domain/core/logger.h"
#include "domain/design_duel/design_duell_relations.h"
#include "domain/repositories/relate_highscore_repository.h"
#include "presentation/core/app_state_access.h"
#include "presentation/design_duel/design_duell_animation_clock.h"
#include "presentation/shared/plant_variant.h"

#include <QPointer>

#include <exception>
#include <random>

namespace hortana::presentation {

namespace {

using application::DesignDuellPhase;
using domain::DesignDuellScoring;

// Empty means the app's own services are used. The constructor copies the value, so a later
// install() does not change a game that already exists.
std::optional<DesignDuellGame::Backend> &installedGameBackend()
{
    static std::optional<DesignDuellGame::Backend> backend;
    return backend;
}

// The weak pointer is taken by value so that it lives in the coroutine's frame. The locked pointer
// then keeps the repository alive until the update has finished.
QCoro::Task<> submitTo(std::weak_ptr<domain::RelateHighscoreRepository> highscores, qint64 score)
{
    const auto repository = highscores.lock();
    if (!repository)
        co_return;
    try {
        (void)co_await repository->updateRelateHighscore(score, u"design_duell_cards"_qs);
    } catch (...) {
        // The cloud copy is a bonus: offline it is queued, and any failure leaves the local list.
    }
}

// The services are captured weakly, so a backend does not prolong their lives. Once a service is
// gone, the plant list reads as empty, the score is not sent and opening the store throws.
DesignDuellGame::Backend appGameBackend()
{
    DesignDuellGame::Backend backend;
    const std::weak_ptr<application::ObserverBloc> observer = appService<application::ObserverBloc>();
    backend.plants = [observer] {
        const auto bloc = observer.lock();
        return bloc ? bloc->state().plants : QList<domain::Plant>();
    };
    backend.onPlantsChanged = stateListener(observer);
    backend.scheduler = std::make_shared<app::QtScheduler>();
    const std::weak_ptr<application::UserPreferences> preferences = appService<application::UserPreferences>();
    backend.store = [preferences]() -> infrastructure::KeyValueStore & {
        const auto shared = preferences.lock();
        // The opener returns a reference and so has no empty value to give; tourDue() and
        // finishTour() catch this exception.
        if (!shared)
            throw std::runtime_error("no preferences");
        return shared->store();
    };
    const std::weak_ptr<domain::RelateHighscoreRepository> highscores = appService<domain::RelateHighscoreRepository>();
    backend.submitScore = [highscores](qint64 score) { return submitTo(highscores, score); };
    return backend;
}

// These names are what QML sees as the phase, and they are also part of a banner's identity.
QString phaseName(DesignDuellPhase phase)
{
    switch (phase) {
    case DesignDuellPhase::setup:
        return u"setup"_qs;
    case DesignDuellPhase::roundIntro:
        return u"roundIntro"_qs;
    case DesignDuellPhase::choosing:
        return u"choosing"_qs;
    case DesignDuellPhase::placing:
        return u"placing"_qs;
    case DesignDuellPhase::placedAnimation:
        return u"placedAnimation"_qs;
    case DesignDuellPhase::finished:
        return u"finished"_qs;
    }
    return {};
}

QString kindName(domain::DesignDuellRelationKind kind)
{
    switch (kind) {
    case domain::DesignDuellRelationKind::shadow:
        return u"shadow"_qs;
    case domain::DesignDuellRelationKind::root:
        return u"root"_qs;
    case domain::DesignDuellRelationKind::nitrogen:
        return u"nitrogen"_qs;
    }
    return {};
}

// The keys must match those DesignDuellFieldRules::scoreRows() reads, since a key it does not find
// counts as 0 or false there, or as 3 for the base.
QVariantMap breakdownMap(const domain::CellScoreBreakdown &score)
{
    return {{u"base"_qs, score.base},     {u"shadow"_qs, score.shadow},
            {u"root"_qs, score.root},     {u"edge"_qs, score.edge},
            {u"bottomEvergreen"_qs, score.bottomEvergreen},
            {u"center"_qs, score.center}, {u"nitrogen"_qs, score.nitrogen},
            {u"dead"_qs, score.isDead()}, {u"total"_qs, score.total()}};
}

} // namespace

void DesignDuellGame::install(std::optional<Backend> backend)
{
    installedGameBackend() = std::move(backend);
}

QList<domain::Plant> DesignDuellGame::poolOf(const QList<domain::Plant> &plants)
{
    QList<domain::Plant> pool;
    for (const domain::Plant &plant : plants) {
        // The empty check must come before the first letter is read below. Only that letter
        // decides, in either case, so a category "c2" counts as layer C.
        if (plant.read_permission() != u"P" || plant.category().isEmpty())
            continue;
        const QChar layer = plant.category().at(0).toUpper();
        if (layer == u'A' || layer == u'B' || layer == u'C' || layer == u'D')
            pool.append(plant);
    }
    return pool;
}

bool DesignDuellGame::tourDue() const
{
    try {
        // A flag that was never stored reads as false, which makes the tour due. Without a store,
        // or when it throws, the tour is skipped and the game starts directly.
        return m_backend->store && !m_backend->store().getBool(QString::fromLatin1(tourSeenKey)).value_or(false);
    } catch (const std::exception &) {
        return false;
    }
}

std::function<QCoro::Task<>(qint64)> DesignDuellGame::scoreSubmitter()
{
    // Without an installed backend a new app backend is built just for its submitter, which stays
    // usable afterwards because it holds its own weak pointer. An installed backend may have none,
    // so callers test the result.
    return installedGameBackend() ? installedGameBackend()->submitScore : appGameBackend().submitScore;
}

DesignDuellGame::DesignDuellGame(QObject *parent)
    : QObject(parent)
    , m_backend(std::make_shared<const Backend>(installedGameBackend() ? *installedGameBackend() : appGameBackend()))
{
    if (m_backend->onPlantsChanged)
        m_backend->onPlantsChanged(this, [this] { readPlants(); });
    // The plants may already be loaded, in which case no change would be announced to trigger the
    // first read.
    readPlants();
}

DesignDuellGame::~DesignDuellGame()
{
    // The scheduler is shared and can outlive this game. Tickets are not removed when their step
    // has run, so the list also holds finished ones.
    if (m_backend->scheduler) {
        for (int ticket : std::as_const(m_tickets))
            m_backend->scheduler->cancel(ticket);
    }
}

void DesignDuellGame::readPlants()
{
    const QList<domain::Plant> pool = poolOf(m_backend->plants ? m_backend->plants() : QList<domain::Plant>());
    // With nine plants or fewer there is no game, and one already running is dropped.
    if (pool.size() < minimumPool) {
        if (m_cubit) {
            // The cubit goes first, because rebuild() then shows the initial state. Forgetting the
            // last phase lets the next game announce its first phase even if it equals the old
            // one.
            m_cubit.reset();
            m_lastPhase.reset();
            rebuild();
            emit readyChanged();
        }
        return;
    }
    // A running game keeps the pool it was dealt from.
    if (m_cubit)
        return;
    // With a seed, the same pool starts from the same random sequence in each game.
    std::mt19937 random = m_backend->seed ? std::mt19937(*m_backend->seed) : std::mt19937(std::random_device{}());
    m_cubit = std::make_unique<application::DesignDuellCubit>(pool, random);
    m_cubit->listen(this, [this](const application::DesignDuellState &) { onState(); });
    rebuild();
    emit readyChanged();
    // The view asked to begin before the pool was large enough, or a begun game was dropped and
    // its plants are back. The flag is cleared first because begin() returns at once while it is
    // set.
    if (m_begun) {
        m_begun = false;
        begin();
    }
}

QString DesignDuellGame::phase() const
{
    // Without a cubit the page shows the setup phase, the same as before a game has started.
    return phaseName(m_cubit ? m_cubit->state().phase : DesignDuellPhase::setup);
}

int DesignDuellGame::round() const
{
    return m_cubit ? m_cubit->state().round : 0;
}

int DesignDuellGame::runningTotal() const
{
    return m_cubit ? m_cubit->state().runningTotal() : 0;
}

void DesignDuellGame::begin()
{
    if (m_begun)
        return;
    // Remembered even when there is no cubit yet; readPlants() then begins the game as soon as it
    // has created one.
    m_begun = true;
    if (!m_cubit)
        return;
    m_showTour = tourDue();
    emit showTourChanged();
    if (!m_showTour)
        m_cubit->startGame();
}

void DesignDuellGame::finishTour()
{
    if (!m_showTour)
        return;
    // A failed write is only logged: the tour still closes, and it will be due again for the next
    // game page.
    try {
        if (m_backend->store)
            m_backend->store().setBool(QString::fromLatin1(tourSeenKey), true);
    } catch (const std::exception &error) {
        domain::logger.error(u"The design duel tour could not be marked as seen"_qs, QString::fromUtf8(error.what()));
    }
    // The tour must be hidden before the game starts, since onPhase() ignores phases while it
    // shows and the first round would get neither its banner nor its timer.
    m_showTour = false;
    emit showTourChanged();
    // A tour reopened from the rules dialog during a game ends here without starting that game
    // over.
    if (m_cubit && m_cubit->state().phase == DesignDuellPhase::setup)
        m_cubit->startGame();
}

void DesignDuellGame::restartTour()
{
    if (m_showTour)
        return;
    m_showTour = true;
    emit showTourChanged();
}

void DesignDuellGame::pickOption(int optionIndex)
{
    // Moves are ignored while the tour covers the game.
    if (m_cubit && !m_showTour)
        m_cubit->pickOption(optionIndex);
}

void DesignDuellGame::placeCard(int cellIndex, int handIndex)
{
    if (m_cubit && !m_showTour)
        m_cubit->placeCard(cellIndex, handIndex);
}

void DesignDuellGame::clearFloatingScore(int id)
{
    // The start time goes together with the score, so the table does not grow over a long game.
    m_floatingStarts.remove(id);
    if (m_cubit)
        m_cubit->clearFloatingScore(id);
}

double DesignDuellGame::floatingStart(int id)
{
    // The first call fixes the time. If it came at 5000 ms and the cell is built again at 5400 ms,
    // the answer is still 5000, and the animation goes on instead of restarting.
    auto it = m_floatingStarts.find(id);
    if (it == m_floatingStarts.end())
        it = m_floatingStarts.insert(id, DesignDuellAnimationClock::instance().now());
    return *it;
}

void DesignDuellGame::clearBanner(const QString &identity)
{
    // A banner that finishes late must not remove its successor, so only the one whose identity
    // matches is cleared.
    if (m_banner.isEmpty() || m_banner.value(u"identity"_qs).toString() != identity)
        return;
    m_banner.clear();
    emit bannerChanged();
}

void DesignDuellGame::playAgain()
{
    if (m_cubit)
        m_cubit->startGame();
}

void DesignDuellGame::after(int ms, std::function<void()> action)
{
    // Without a scheduler no delayed step runs, and the phases that wait for one do not move on by
    // themselves.
    if (!m_backend->scheduler)
        return;
    // The guard covers a step that still fires after the game has been destroyed; the action
    // itself captures the bare this.
    QPointer<DesignDuellGame> self(this);
    m_tickets.append(m_backend->scheduler->schedule(ms, [self, action = std::move(action)] {
        if (self)
            action();
    }));
}

void DesignDuellGame::setBanner(const QString &key, const QVariantList &args)
{
    // Needs a cubit; onPhase(), the caller, runs only for a state the cubit has reported.
    const application::DesignDuellState &state = m_cubit->state();
    // The identity joins key, phase and round, for example tDD_BANNER_PICK_choosing_0. The same
    // text in the next round is therefore a different banner.
    m_banner = {{u"key"_qs, key},
                {u"args"_qs, args},
                {u"identity"_qs, u"%1_%2_%3"_qs.arg(key, phaseName(state.phase)).arg(state.round)}};
    emit bannerChanged();
}

void DesignDuellGame::onState()
{
    // The lists are refreshed before the phase is handled, so QML already has the new state when
    // the banner changes.
    rebuild();
    const application::DesignDuellState &state = m_cubit->state();
    const std::pair<DesignDuellPhase, int> now{state.phase, state.round};
    // The cubit can report several states within one phase. Comparing phase and round together
    // schedules each phase's timer and banner once, yet treats the same phase in the next round as
    // new.
    if (m_lastPhase != now) {
        // Also recorded while the tour shows, so a phase entered under it is not announced
        // afterwards.
        m_lastPhase = now;
        onPhase();
    }
}

void DesignDuellGame::onPhase()
{
    // While the tour covers the game nothing new is announced or timed.
    if (m_showTour)
        return;
    const application::DesignDuellState &state = m_cubit->state();
    switch (state.phase) {
    case DesignDuellPhase::setup:
        break;
    case DesignDuellPhase::roundIntro:
        // Rounds count from 0, so round 0 is announced as 1.
        setBanner(u"tDD_BANNER_NEW_ROUND"_qs, {state.round + 1});
        // The cubit is looked up again when the delay ends, because a shrunken plant list may have
        // removed it meanwhile.
        after(introMs, [this] {
            if (m_cubit)
                m_cubit->beginChoosing();
        });
        break;
    case DesignDuellPhase::choosing:
        setBanner(u"tDD_BANNER_PICK"_qs);
        break;
    case DesignDuellPhase::placing:
        setBanner(u"tDD_BANNER_PLACE"_qs);
        break;
    case DesignDuellPhase::placedAnimation:
        // The phase is checked again after the three seconds, so that a game which has moved on or
        // been restarted does not skip a round.
        after(placedMs, [this] {
            if (m_cubit && m_cubit->state().phase == DesignDuellPhase::placedAnimation)
                m_cubit->nextRound();
        });
        break;
    case DesignDuellPhase::finished:
        setBanner(u"tDD_BANNER_DONE"_qs);
        // The end page needs the result's figures, so it is not announced without them.
        if (state.finalResult)
            after(endPageMs, [this] { emit endPageDue(); });
        break;
    }
}

QVariantMap DesignDuellGame::plantMap(const domain::Plant &plant)
{
    // Maps are kept by plant id for as long as the page's game object lives, because rebuild()
    // asks for the same plants at each state. Later changes to a plant's data do not reach a map
    // already built.
    auto it = m_plantMaps.find(plant.plantId());
    if (it == m_plantMaps.end()) {
        QVariantMap map = plantToVariant(plant);
        // The pictures the compact cells and hand cards show beside the name.
        map.insert(u"shadowImage"_qs, plant.getShadowToleranceImg());
        // The flat root picture wins over the heart root one. The deep root picture is used only
        // when both are empty and the root type contains a T; otherwise the path stays empty.
        QString root = plant.getRootFlatImg();
        if (root.isEmpty())
            root = plant.getRootHeartImg();
        if (root.isEmpty() && plant.roottype().contains(u'T'))
            root = u"assets/images/root_deep.png"_qs;
        map.insert(u"rootImage"_qs, root);
        map.insert(u"pollinationImage"_qs, plant.getPollinationImg());
        map.insert(u"categoryLetter"_qs, plant.category().isEmpty() ? u"?"_qs : plant.category().left(1).toUpper());
        it = m_plantMaps.insert(plant.plantId(), map);
    }
    return *it;
}

// Fills everything QML reads from scratch and signals once at the end, so no binding is told of a
// half-built state. It also runs without a cubit, which empties the page after a game was dropped.
void DesignDuellGame::rebuild()
{
    m_cells.clear();
    m_hand.clear();
    m_options.clear();
    m_relations.clear();
    m_stats.clear();
    m_result.clear();
    const application::DesignDuellState state = m_cubit ? m_cubit->state() : application::DesignDuellState::initial();
    for (int index = 0; index < state.board.size(); ++index) {
        const auto &cell = state.board.at(index);
        QVariantList floating;
        // One cell can have several scores floating at once, so all that carry its index are
        // collected.
        for (const application::FloatingScore &score : state.floatingScores) {
            if (score.cellIndex == index) {
                floating << QVariantMap{{u"id"_qs, score.id},
                                        {u"delta"_qs, score.delta},
                                        {u"byShadow"_qs, score.byShadow},
                                        {u"byRoot"_qs, score.byRoot}};
            }
        }
        const auto total = state.cellTotals.constFind(index);
        const auto breakdown = state.cellBreakdowns.constFind(index);
        // A cell without a total shows null rather than 0. This keeps it apart from a plant whose
        // total is exactly 0, and only the latter is greyed.
        const bool hasTotal = total != state.cellTotals.cend();
        // Cells are numbered row by row: with three columns, index 5 is row 1, column 2.
        m_cells << QVariantMap{
            {u"index"_qs, index},
            {u"row"_qs, index / state.cols},
            {u"column"_qs, index % state.cols},
            {u"hasPlant"_qs, cell.has_value()},
            {u"plant"_qs, cell ? QVariant(plantMap(*cell)) : QVariant()},
            {u"name"_qs, cell ? cell->name_common() : QString()},
            {u"total"_qs, hasTotal ? QVariant(*total) : QVariant()},
            {u"greyed"_qs, cell.has_value() && hasTotal && *total == 0},
            {u"breakdown"_qs, breakdown != state.cellBreakdowns.cend() ? QVariant(breakdownMap(*breakdown)) : QVariant()},
            {u"floating"_qs, floating},
        };
    }
    for (const domain::Plant &plant : state.hand)
        m_hand << plantMap(plant);
    for (const domain::Plant &plant : state.chooseOptions)
        m_options << plantMap(plant);
    // The relations are worked out from the board each time, so the arrows always match the plants
    // shown.
    for (const domain::DesignDuellRelation &relation :
         domain::DesignDuellRelations::arranged(domain::DesignDuellRelations::collect(state.board, state.cols))) {
        m_relations << QVariantMap{{u"from"_qs, relation.from},
                                   {u"to"_qs, relation.to},
                                   {u"kind"_qs, kindName(relation.kind)},
                                   {u"negative"_qs, relation.negative},
                                   {u"offset"_qs, relation.offset}};
    }
    // The stats bar reads the field as one row of nine.
    const domain::DesignDuellField asOneRow{state.board};
    // The final bonus calculation is applied to the unfinished board, which gives the averages
    // while the game is still running.
    const domain::FinalBonusBreakdown averages = DesignDuellScoring::computeFinalBonuses(asOneRow);
    // QML gets these figures without names, so their order is fixed: colours at 0, months at 1,
    // then nectar, pollen, edibility, medicine and other use at 2 to 6.
    m_stats << DesignDuellScoring::blossomColourCount(asOneRow) << DesignDuellScoring::blossomMonthCount(asOneRow)
            << averages.avgNectar << averages.avgPollen << averages.avgEdibility << averages.avgMedicine
            << averages.avgOtheruse;
    // Until there is a final result the map stays empty, as cleared above, and that is how QML can
    // tell the game is not finished.
    if (state.finalResult) {
        const domain::GameScoreResult &result = *state.finalResult;
        const domain::FinalBonusBreakdown &bonuses = result.bonuses;
        m_result = {{u"highscore"_qs, result.highscore()},
                    {u"fieldTotal"_qs, result.fieldTotal()},
                    {u"total"_qs, result.total()},
                    {u"blossomColors"_qs, bonuses.blossomColors},
                    {u"blossomSeasons"_qs, bonuses.blossomSeasons},
                    {u"scentedPlants"_qs, bonuses.scentedPlants},
                    {u"avgNectar"_qs, bonuses.avgNectar},
                    {u"avgPollen"_qs, bonuses.avgPollen},
                    {u"avgEdibility"_qs, bonuses.avgEdibility},
                    {u"avgMedicine"_qs, bonuses.avgMedicine},
                    {u"avgOtheruse"_qs, bonuses.avgOtheruse}};
    }
    emit stateChanged();
}

} // namespace hortana::presentation
