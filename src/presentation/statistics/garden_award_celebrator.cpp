// Celebrating new garden awards.
#include "presentation/statistics/garden_award_celebrator.h"

#include "app/startup/app_startup.h"
#include "application/garden/garden_bloc.h"
#include "application/note/note_bloc.h"
#include "application/preferences/user_preferences.h"
#include "domain/core/logger.h"
#include "domain/core/next_signal.h"
#include "presentation/statistics/award_progress.h"
#include "services/statistics/award_registry.h"

#include <QPointer>
#include <QTimer>

namespace hortana::presentation {

namespace {

// Finds out which awards a garden has newly earned, asks the screen to show them one after
// another, then passes the full earned list on for storage. App services are reached through
// m_hooks, which connectAppBlocs() fills as far as they are registered; a hook function is tested
// before it is called. A plant-added state leads through plantAdded() to checkAndCelebrate(),
// which admits one check at a time and runs celebrate(). The screen has to answer each showAward
// with awardDialogClosed(), or the check stays suspended. The object can be destroyed during a
// co_await, so members are touched afterwards only once it is known to exist.
QCoro::Task<std::optional<domain::Garden>> loadLocal(std::shared_ptr<domain::GardenRepository> repository,
                                                     qint64 gardenId)
{
    if (!repository)
        co_return std::nullopt;
    auto task = repository->getGardenLocal(gardenId);
    const auto result = co_await std::move(task);
    if (!result)
        co_return std::nullopt;
    domain::Garden garden = *result;
    co_return garden;
}

} // namespace

GardenAwardCelebrator::GardenAwardCelebrator(QObject *parent) : QObject(parent)
{
    m_hooks.texts = appTexts();
    connectAppBlocs();
}

GardenAwardCelebrator::~GardenAwardCelebrator() = default;

void GardenAwardCelebrator::connectAppBlocs()
{
    app::AppStartup *startup = app::AppStartup::instance();
    if (!startup)
        return;
    auto &services = startup->services();
    if (services.isRegistered<application::GardenBloc>()) {
        std::shared_ptr<application::GardenBloc> bloc = services.get<application::GardenBloc>();
        // The bloc hooks hold weak pointers so that they do not keep the bloc alive. Once it is
        // gone, lookups find nothing and updates are dropped.
        std::weak_ptr<application::GardenBloc> weak = bloc;
        m_hooks.findGarden = [weak](qint64 gardenId) -> std::optional<domain::Garden> {
            const auto bloc = weak.lock();
            if (!bloc)
                return std::nullopt;
            const auto &state = bloc->state();
            // The state may hold a list or a single garden. In any other state the lookup gives
            // none, and celebrate() tries the local load instead.
            if (const auto *list = std::get_if<application::GardenListLoaded>(&state)) {
                for (const domain::Garden &garden : list->gardens) {
                    if (garden.id() == gardenId)
                        return garden;
                }
            } else if (const auto *one = std::get_if<application::GardenLoaded>(&state)) {
                if (one->garden.id() == gardenId)
                    return one->garden;
            }
            return std::nullopt;
        };
        m_hooks.updateAwards = [weak](qint64 gardenId, QStringList ids) {
            if (const auto bloc = weak.lock())
                bloc->add(application::UpdateGardenAwardsEvent{gardenId, std::move(ids)});
        };
        m_gardenBlocConnection = connect(bloc.get(), &application::GardenBloc::stateChanged, this, [this, weak] {
            const auto bloc = weak.lock();
            if (!bloc)
                return;
            if (const auto *added = std::get_if<application::GardenPlantAddedSuccessfully>(&bloc->state()))
                plantAdded(added->gardenPlant.gardenId());
        });
    }
    if (services.isRegistered<domain::GardenRepository>()) {
        std::shared_ptr<domain::GardenRepository> repository = services.get<domain::GardenRepository>();
        // Unlike the blocs, the repository is shared by the hook. loadLocal() takes its pointer by
        // value, so the coroutine frame keeps the repository alive while the load is suspended.
        m_hooks.loadGardenLocal = [repository](qint64 gardenId) { return loadLocal(repository, gardenId); };
    }
    if (services.isRegistered<application::NoteBloc>()) {
        std::weak_ptr<application::NoteBloc> weak = services.get<application::NoteBloc>();
        m_hooks.notes = [weak]() -> QList<domain::Note> {
            const auto bloc = weak.lock();
            if (!bloc)
                return {};
            const auto *loaded = std::get_if<application::NotesLoadSuccess>(&bloc->state());
            return loaded ? loaded->notes : QList<domain::Note>{};
        };
    }
    if (services.isRegistered<infrastructure::KeyValueStore>())
        m_hooks.preferences = services.get<infrastructure::KeyValueStore>();
}

void GardenAwardCelebrator::setHasNavigator(bool has)
{
    if (m_hasNavigator == has)
        return;
    m_hasNavigator = has;
    emit hasNavigatorChanged();
}

void GardenAwardCelebrator::setInFlight(bool value)
{
    if (m_inFlight == value)
        return;
    m_inFlight = value;
    emit inFlightChanged();
}

void GardenAwardCelebrator::plantAdded(qint64 gardenId)
{
    // The zero timer lets the bloc finish emitting its state before the check begins. With this
    // object as context, the call is dropped if the celebrator is destroyed first.
    QTimer::singleShot(0, this, [this, gardenId] { (void)checkAndCelebrate(gardenId); });
}

void GardenAwardCelebrator::awardDialogClosed()
{
    // Resumes celebrate(), which goes on to the next award or to storing the list.
    emit dialogClosed();
}

QCoro::Task<> GardenAwardCelebrator::checkAndCelebrate(qint64 gardenId)
{
    // A plant added while a check runs is not queued.
    if (m_inFlight)
        co_return;
    setInFlight(true);
    const QPointer<GardenAwardCelebrator> self(this);
    // Exceptions are logged and end here, so that the in-flight flag is still cleared below; one
    // that escaped would leave it set and shut out later checks.
    try {
        auto task = celebrate(gardenId);
        co_await std::move(task);
    } catch (const std::exception &error) {
        domain::trackLog(u"error"_qs, u"❌ Celebrator: error checking awards"_qs, QString::fromUtf8(error.what()));
    } catch (...) {
        domain::trackLog(u"error"_qs, u"❌ Celebrator: error checking awards"_qs);
    }
    if (!self)
        co_return;
    setInFlight(false);
    emit checkFinished();
}

QCoro::Task<> GardenAwardCelebrator::celebrate(qint64 gardenId)
{
    const QPointer<GardenAwardCelebrator> self(this);
    std::optional<domain::Garden> garden = m_hooks.findGarden ? m_hooks.findGarden(gardenId) : std::nullopt;
    if (!garden && m_hooks.loadGardenLocal) {
        auto task = m_hooks.loadGardenLocal(gardenId);
        garden = co_await std::move(task);
        if (!self)
            co_return;
    }
    // The same threshold as GardenAwardsBackfill::due(): four plants are the fewest that get
    // evaluated.
    if (!garden || garden->gardenPlants().size() < 4)
        co_return;
    const QList<domain::Note> notes = m_hooks.notes ? m_hooks.notes() : QList<domain::Note>{};
    const QStringList current = earnedAwards(*garden, notes, m_hooks.texts);
    const QStringList previous = garden->fields().unlockedAwards;
    QStringList newly;
    for (const QString &id : current) {
        // The stored list is updated only after the dialogs, so it can lag behind; m_shown keeps
        // this object from announcing an award twice.
        if (!previous.contains(id) && !m_shown.contains(id))
            newly.append(id);
    }
    if (newly.isEmpty()) {
        // Nothing to celebrate, yet the stored list can still differ, for instance by holding an
        // award that is no longer earned.
        if (!sameAwards(current, previous) && m_hooks.updateAwards)
            m_hooks.updateAwards(gardenId, current);
        co_return;
    }
    // Marked before the first dialog, so an award that the loop below never reaches also counts as
    // shown.
    for (const QString &id : newly)
        m_shown.insert(id);
    const QString gardenName = garden->fields().name;
    for (const QString &id : newly) {
        // Tested for each award, since the navigator can go away while a dialog is open. Leaving
        // the loop rather than the method means the earned list is still passed on.
        if (!m_hasNavigator)
            break;
        // The wait for dialogClosed is set up only after this emit returns, so a slot must not
        // report the dialog closed from within it.
        emit showAward(id, gardenName);
        // One dialog at a time: the next waits until this one is closed. A celebrator
        // that goes first (its page closed) ends here.
        const bool closed = co_await domain::nextSignal(this, &GardenAwardCelebrator::dialogClosed);
        if (!closed)
            co_return;
    }
    if (m_hooks.updateAwards)
        m_hooks.updateAwards(gardenId, current);
    // The prompt belongs to a garden's first awards: the list stored before this check was empty.
    // With exactly four plants the awards are passed on, but no prompt follows.
    if (previous.isEmpty() && garden->gardenPlants().size() >= 5) {
        auto task = maybePromptRating();
        co_await std::move(task);
    }
}

QCoro::Task<> GardenAwardCelebrator::maybePromptRating()
{
    const std::shared_ptr<infrastructure::KeyValueStore> store = m_hooks.preferences;
    if (!store)
        co_return;
    try {
        // A key with no stored value counts as not yet prompted.
        if (store->getBool(QString::fromLatin1(ratingPromptedKey)).value_or(false))
            co_return;
        // Stored before the prompt: it is offered once, also when no screen can show it.
        store->setBool(QString::fromLatin1(ratingPromptedKey), true);
        if (!m_hasNavigator)
            co_return;
        emit ratingPromptRequested();
    } catch (const std::exception &error) {
        domain::trackLog(u"error"_qs, u"Failed to show rating prompt"_qs, QString::fromUtf8(error.what()));
    }
}

} // namespace hortana::presentation
