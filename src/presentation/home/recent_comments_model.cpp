// The recent comments panel's view of the comment state and the user cache.
#include "presentation/home/recent_comments_model.h"

#include "app/startup/app_startup.h"
#include "application/search/result_cubit.h"
#include "domain/core/logger.h"
#include "domain/usecases/get_plant_by_id_impl.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/home/home_view_model.h"
#include "presentation/statistics/award_progress.h"
#include "services/statistics/user_rank_progress.h"

#include <QColor>

namespace hortana::presentation {

namespace {

// The override for the comment sources, shared by the whole process; empty means the app's own
// services are used.
std::optional<RecentCommentsModel::Sources> &installedCommentSources()
{
    static std::optional<RecentCommentsModel::Sources> sources;
    return sources;
}

// The same kind of override for CommentPlant. An installed but empty loader is also accepted:
// runCommentPlantLoad() then ends without a plant.
std::optional<CommentPlant::Loader> &installedPlantLoader()
{
    static std::optional<CommentPlant::Loader> loader;
    return loader;
}

// Looks up what is registered and leaves the rest null or unset, which the model's methods check
// before use. The two state pointers are plain, not owning, so the service registry has to keep
// those objects alive for as long as a model uses them.
RecentCommentsModel::Sources commentAppSources()
{
    RecentCommentsModel::Sources sources;
    app::AppStartup *startup = app::AppStartup::instance();
    if (!startup)
        return sources;
    auto &services = startup->services();
    if (services.isRegistered<application::CommentBloc>())
        sources.comments = services.get<application::CommentBloc>().get();
    if (services.isRegistered<application::UserCacheCubit>())
        sources.users = services.get<application::UserCacheCubit>().get();
    if (services.isRegistered<infrastructure::CloudService>()) {
        std::shared_ptr<infrastructure::CloudService> cloud = services.get<infrastructure::CloudService>();
        // The lambda holds a shared pointer, so the cloud service lives at least as long as any
        // copy of these sources.
        sources.pictureUrl = [cloud](const QString &path) { return cloud->publicUrl(u"comment-image"_qs, path); };
    }
    return sources;
}

CommentPlant::Loader plantAppLoader()
{
    return [](qint64 plantId) { return catalogueEntry(plantId); };
}

} // namespace

// Gives none both when no plant repository is registered and when the read fails; the failed read
// alone is logged. Callers therefore can't tell the two apart.
QCoro::Task<std::optional<domain::Plant>> catalogueEntry(qint64 plantId)
{
    // A local of the coroutine, so the repository stays alive while the read below is suspended.
    std::shared_ptr<domain::PlantRepository> plants;
    if (app::AppStartup *startup = app::AppStartup::instance();
        startup && startup->services().isRegistered<domain::PlantRepository>())
        plants = startup->services().get<domain::PlantRepository>();
    if (!plants)
        co_return std::nullopt;
    const domain::GetPlantByIdImpl getPlantById(plants);
    auto task = getPlantById.call(plantId);
    const auto result = co_await std::move(task);
    if (!result) {
        domain::logger.error(u"Error loading plant "_qs + QString::number(plantId), result.error()->toString());
        co_return std::nullopt;
    }
    domain::Plant plant = *result;
    co_return plant;
}

QString commentStateName(const application::CommentState &state)
{
    if (std::holds_alternative<application::CommentsLoaded>(state))
        return u"loaded"_qs;
    if (std::holds_alternative<application::CommentsLoading>(state))
        return u"loading"_qs;
    if (std::holds_alternative<application::CommentsError>(state))
        return u"error"_qs;
    return u"other"_qs;
}

// Builds one map per comment in the order given, without sorting or filtering.
QVariantList commentCardValues(const QList<domain::Comment> &comments,
                               const std::function<QString(const QString &path)> &pictureUrl)
{
    QVariantList list;
    for (const domain::Comment &comment : comments) {
        const QString path = comment.imagePath.value_or(QString());
        // Missing optional values become plain defaults so that every card has the same keys. A
        // comment without a plant gets plantId 0, which CommentPlant::setPlantId() takes as "no
        // plant" and doesn't load; a comment without a picture path gets an empty imageUrl and
        // pictureUrl is not called.
        list.append(QVariantMap{{u"content"_qs, comment.content},
                                {u"imageUrl"_qs, path.isEmpty() || !pictureUrl ? QString() : pictureUrl(path)},
                                {u"createdAt"_qs, comment.createdAt.toLocalTime()},
                                {u"userId"_qs, comment.userId.value_or(QString())},
                                {u"plantId"_qs, QVariant::fromValue(comment.plantId.value_or(0))}});
    }
    return list;
}

// Connects to whichever states exist. The values are not copied into the model: state(),
// errorMessage() and comments() read the comment state anew on each call, so forwarding its signal
// is enough to refresh them.
RecentCommentsModel::RecentCommentsModel(QObject *parent)
    : QObject(parent), m_sources(installedCommentSources() ? *installedCommentSources() : commentAppSources())
{
    if (m_sources.comments)
        connect(m_sources.comments, &application::StateHolder::stateChanged, this, &RecentCommentsModel::commentsChanged);
    if (m_sources.users)
        connect(m_sources.users, &application::StateHolder::stateChanged, this, [this] {
            // author() is a method and has no change signal of its own. A binding that also reads
            // usersRevision is evaluated again when the cache changes, so the number must be
            // raised before the signal goes out.
            ++m_usersRevision;
            emit usersChanged();
        });
}

void RecentCommentsModel::setDefaultSources(std::optional<Sources> sources)
{
    installedCommentSources() = std::move(sources);
}

QString RecentCommentsModel::state() const
{
    // Without a comment state the answer is the same "other" that commentStateName() gives for
    // alternatives it does not name.
    return m_sources.comments ? commentStateName(m_sources.comments->state()) : u"other"_qs;
}

QString RecentCommentsModel::errorMessage() const
{
    // Empty in every state but the error one, since get_if finds nothing there.
    const auto *error = m_sources.comments ? std::get_if<application::CommentsError>(&m_sources.comments->state()) : nullptr;
    return error ? error->message : QString();
}

QVariantList RecentCommentsModel::comments() const
{
    const auto *loaded = m_sources.comments ? std::get_if<application::CommentsLoaded>(&m_sources.comments->state()) : nullptr;
    // The list is empty unless the state is loaded, so a reload that passes through the loading
    // state empties it until the answer is in.
    return loaded ? commentCardValues(loaded->recentComments, m_sources.pictureUrl) : QVariantList();
}

void RecentCommentsModel::requestRecent(int limit)
{
    if (m_sources.comments)
        m_sources.comments->add(application::LoadRecentComments{limit});
}

// Answers at once from what the cache holds. For an id it doesn't hold, the call also asks the
// cache to load the user and returns placeholder values with `pending` set; usersChanged() is the
// cue to ask again.
QVariantMap RecentCommentsModel::author(const QString &userId)
{
    const domain::TextLookup texts = appTexts();
    std::optional<domain::CustomUser> user;
    if (!userId.isEmpty() && m_sources.users) {
        user = m_sources.users->getUser(userId);
        // The result is not awaited. The request is repeated on each call for as long as the cache
        // has no such user.
        if (!user)
            (void)m_sources.users->loadUser(userId);
    }
    // An unknown author counts as 0 minutes, so the rank colour and text below are still filled
    // in; `hasRank` tells the card whether they belong to a real user.
    const qint64 minutes = user ? user->usageTime : 0;
    // The fallback text covers three cases: no user, a user without a nickname, and an empty
    // nickname.
    const QString nickname =
        user && user->nickname && !user->nickname->isEmpty() ? *user->nickname : texts(u"tUnknownUser"_qs, {});
    return {{u"known"_qs, user.has_value()},
            // Without an author there is nothing to wait for.
            {u"pending"_qs, !userId.isEmpty() && !user.has_value() && m_sources.users != nullptr},
            {u"id"_qs, user ? user->id : QString()},
            {u"nickname"_qs, nickname},
            {u"avatarUrl"_qs, user ? user->avatarUrl.value_or(QString()) : QString()},
            {u"hasRank"_qs, user.has_value()},
            {u"rankColor"_qs, QColor::fromRgba(services::getUserRankColor(minutes))},
            {u"rankGlow"_qs, user && services::rankHasGlow(minutes)},
            {u"rankText"_qs, services::getUserRankStringPlusEmoji(minutes, texts)}};
}

void RecentCommentsModel::logError() const
{
    domain::logger.error(u"Error loading comments: "_qs + errorMessage());
}

// A free function with a guarded pointer, because the panel can delete the object while the load
// is suspended. The caller must pass a live object, as the loader is read from it before the first
// suspension.
QCoro::Task<> runCommentPlantLoad(QPointer<CommentPlant> self, qint64 plantId)
{
    // Copied into the coroutine so that the loader, with anything it captured, survives the await
    // even if the object is destroyed meanwhile.
    CommentPlant::Loader loader = self->m_loader;
    std::optional<domain::Plant> plant;
    if (loader) {
        auto task = loader(plantId);
        plant = co_await std::move(task);
    }
    // The pointer turns null when the object is deleted; the result is then dropped.
    if (!self)
        co_return;
    // Both values are set before the single signal that announces them, so a reader never sees
    // loading finished without the result. A failed load ends here too, with no plant and loading
    // false.
    self->m_plant = std::move(plant);
    self->m_loading = false;
    emit self->plantChanged();
}

CommentPlant::CommentPlant(QObject *parent)
    : QObject(parent), m_loader(installedPlantLoader() ? *installedPlantLoader() : plantAppLoader())
{
}

void CommentPlant::setDefaultLoader(std::optional<Loader> loader)
{
    installedPlantLoader() = std::move(loader);
}

// Takes effect once per object: the first write decides the plant, and later ones are ignored even
// with a different id. To show another plant, create another CommentPlant.
void CommentPlant::setPlantId(qint64 plantId)
{
    if (m_started)
        return;
    // Set before the load begins, so a second write during the load cannot start another.
    m_started = true;
    m_plantId = plantId;
    // Ids of 0 or below mean the comment names no plant, so loading ends at once and the loader is
    // not called.
    if (plantId <= 0) {
        m_loading = false;
        emit plantChanged();
        return;
    }
    runCommentPlantLoad(QPointer<CommentPlant>(this), plantId);
}

QVariantMap CommentPlant::plant() const
{
    return m_plant ? HomeViewModel::plantCardValues(*m_plant, false) : QVariantMap();
}

// Hands the plant to the result state first and navigates afterwards, so the selection is in place
// when the destination is activated. Without a registered result state it still navigates.
void CommentPlant::openDetails() const
{
    if (!m_plant)
        return;
    if (app::AppStartup *startup = app::AppStartup::instance();
        startup && startup->services().isRegistered<application::ResultCubit>())
        startup->services().get<application::ResultCubit>()->selectPlant(*m_plant);
    // The details receive a list holding this one plant, hence index 0.
    NavigationDestinations::activate(
        {{u"verb"_qs, u"plant"_qs},
         {u"route"_qs, u"DetailsRouteWithRouteView"_qs},
         {u"args"_qs, QVariantMap{{u"plants"_qs, QVariantList{plant().value(u"plant"_qs)}},
                                  {u"currentPlantIndex"_qs, 0},
                                  {u"scrollToComments"_qs, true}}}});
}

} // namespace hortana::presentation
