// The app's side of the timed plant quizzes.
#include "presentation/core/quiz_services.h"

#include "app/navigation/scheduler.h"
#include "application/search/observer_bloc.h"
#include "application/search/search_filter_cubit.h"
#include "domain/core/logger.h"
#include "domain/repositories/relate_highscore_repository.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/core/app_state_access.h"
#include "services/games/user_stats_service.h"

#include <QDateTime>

#include <exception>

namespace hortana::presentation {

namespace {

// Builds the set of functions through which a quiz page reaches the app, and the session that uses
// them. The app's functions hold their services weakly, so a page does not keep them alive. The
// scheduler, clock and translation are filled in only where missing, which leaves a scene's own
// parts in place. Score submission runs as a coroutine that nobody awaits.
QCoro::Task<> submitOn(std::shared_ptr<domain::RelateHighscoreRepository> repository, qint64 points, QString gameType)
{
    // The caller discards the task, so a failure not logged here would go unnoticed.
    try {
        (void)co_await repository->updateRelateHighscore(points, gameType);
    } catch (const std::exception &error) {
        domain::logger.error(u"Failed to update highscore"_qs, QString::fromUtf8(error.what()));
    }
}

} // namespace

QuizServices appQuizServices()
{
    QuizServices services;
    const std::weak_ptr<application::ObserverBloc> observer = appService<application::ObserverBloc>();
    // Reads the state at each call, so the list is the one of that moment and not of the page's
    // start.
    services.plants = [observer] {
        const auto bloc = observer.lock();
        return bloc ? bloc->state().plants : QList<domain::Plant>();
    };
    services.onPlantsChanged = stateListener(observer);
    const std::weak_ptr<application::SearchFilterCubit> filter = appService<application::SearchFilterCubit>();
    services.resetFilter = [filter] {
        if (const auto cubit = filter.lock())
            cubit->resetFilter();
    };
    const std::weak_ptr<domain::RelateHighscoreRepository> highscores =
        appService<domain::RelateHighscoreRepository>();
    services.submitScore = [highscores](qint64 points, const QString &gameType) {
        // The locked pointer is passed into the coroutine, which keeps the repository alive until
        // the update has ended.
        if (const auto repository = highscores.lock())
            (void)submitOn(repository, points, gameType);
    };
    const std::weak_ptr<infrastructure::CloudService> cloud = appService<infrastructure::CloudService>();
    services.countGame = [cloud] { services::incrementPlayedGames(cloud.lock()); };
    // Scheduler, clock and translation are still empty at this point and get their values here.
    return withAppClock(std::move(services));
}

QuizServices withAppClock(QuizServices services)
{
    if (!services.scheduler)
        services.scheduler = std::make_shared<app::QtScheduler>();
    if (!services.nowMs)
        services.nowMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
    if (!services.translate)
        services.translate = [texts = appTexts()](const QString &key) { return texts(key, {}); };
    return services;
}

// The installed backend is copied, so the session does not depend on it after construction.
QuizSession::QuizSession(const std::optional<QuizBackend> &installed)
    : m_services(installed ? withAppClock(installed->services) : appQuizServices())
    , m_random(installed ? installed->random : domain::QuizRandom())
    , m_ownRandom(QRandomGenerator::securelySeeded())
{
}

int QuizSession::draw(int bound)
{
    // Both sources take the exclusive upper bound: a bound of 6 gives 0 to 5 from the page's own
    // generator.
    return m_random ? m_random(bound) : int(m_ownRandom.bounded(bound));
}

QList<domain::Plant> QuizSession::readPublicPlants() const
{
    // Either function may be empty in a scene: then nothing is reset, or the plant list is empty.
    if (m_services.resetFilter)
        m_services.resetFilter();
    return domain::publicQuizPlants(m_services.plants ? m_services.plants() : QList<domain::Plant>());
}

} // namespace hortana::presentation
