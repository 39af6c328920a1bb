// Loading a user's public page.
#include "presentation/profile/user_profile_model.h"

#include "app/i18n/localization.h"
#include "app/startup/app_startup.h"
#include "application/snackbar/snackbar_messenger_cubit.h"
#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "domain/repositories/comment_repository.h"
#include "domain/repositories/user_repository.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/repositories/public_garden/public_garden_repository_impl.h"
#include "presentation/community/community_garden_values.h"
#include "presentation/home/recent_comments_model.h"
#include "presentation/profile/interest_options.h"
#include "presentation/statistics/award_progress.h"
#include "services/statistics/user_rank_progress.h"

#include <QColor>

namespace hortana::presentation {

namespace {

// Loads a user's public page in stages and answers the page's getters from what has arrived. A new
// user id clears the former page and starts the user read; only a successful read starts the
// comments and then the public gardens, which are looked up by the nickname in that record. The
// stages call a set of functions that each model copies at construction, from the static slot here
// or else from the app's services. Without a comment or garden function that part stays empty,
// while a missing user function ends in the error state.
std::optional<UserProfileModel::Sources> &installedProfileSources()
{
    static std::optional<UserProfileModel::Sources> sources;
    return sources;
}

// Each function is set only when its services are registered, so a partly started app yields a
// partly filled set; callers test a function before calling it.
UserProfileModel::Sources profileAppSources()
{
    UserProfileModel::Sources sources;
    app::AppStartup *startup = app::AppStartup::instance();
    if (!startup)
        return sources;
    auto &services = startup->services();
    if (services.isRegistered<domain::UserRepository>()) {
        std::shared_ptr<domain::UserRepository> users = services.get<domain::UserRepository>();
        sources.user = [users](QString id) { return users->getCustomUserById(std::move(id)); };
    }
    if (services.isRegistered<infrastructure::CloudService>()) {
        std::shared_ptr<infrastructure::CloudService> cloud = services.get<infrastructure::CloudService>();
        // The repository is a local of this coroutine, so the task is awaited here: handing it
        // back unawaited would destroy the repository while its query still runs.
        sources.gardens = [cloud](QString nickname) -> QCoro::Task<QList<domain::PublicGardenWithUser>> {
            infrastructure::PublicGardenRepositoryImpl repository(*cloud);
            auto task = repository.loadPublicGardensByUser(std::move(nickname));
            QList<domain::PublicGardenWithUser> gardens = co_await std::move(task);
            co_return gardens;
        };
        sources.pictureUrl = [cloud](const QString &path) { return cloud->publicUrl(u"comment-image"_qs, path); };
        // Without a session the id is empty, which ownProfile() takes as nobody being signed in.
        sources.signedInId = [cloud] {
            const auto session = cloud->auth().currentSession();
            return session ? session->user.id : QString();
        };
    }
    if (services.isRegistered<domain::CommentRepository>() &&
        services.isRegistered<application::SnackbarMessengerCubit>()) {
        std::shared_ptr<domain::CommentRepository> repository = services.get<domain::CommentRepository>();
        std::shared_ptr<application::SnackbarMessengerCubit> snackbar =
            services.get<application::SnackbarMessengerCubit>();
        // Every call builds a new bloc. Its dependencies are raw pointers, so the shared pointers
        // captured here and in the deleter have to cover its lifetime.
        sources.comments = [repository, snackbar] {
            application::CommentBloc::Dependencies deps;
            deps.comments = repository.get();
            deps.snackbar = snackbar.get();
            deps.translate = appTexts();
            auto *bloc = new application::CommentBloc(std::move(deps));
            // The page's bloc keeps what it uses alive.
            return std::shared_ptr<application::CommentBloc>(bloc, [repository, snackbar](application::CommentBloc *b) {
                // The deleter's captures are released only after this line, so both services still
                // exist while the bloc is destroyed.
                delete b;
            });
        };
    }
    return sources;
}

} // namespace

QCoro::Task<> runProfileLoad(QPointer<UserProfileModel> self, QString userId)
{
    // A copy in the coroutine's own frame, so the function and the repository it holds outlast the
    // model if that is deleted during the wait.
    auto load = self->m_sources.user;
    // Starts as a failure, so without a user function the page shows "User not found" instead of
    // loading forever.
    domain::Result<domain::CustomUser> result =
        domain::fail<domain::NotFoundFailure>(u"User not found"_qs);
    if (load) {
        auto task = load(userId);
        result = co_await std::move(task);
    }
    // The model may be gone, or may show another user by now: when the id went from "a" to "b",
    // the late answer for "a" must not overwrite the page of "b".
    if (!self || self->m_userId != userId)
        co_return;
    if (!result) {
        self->m_state = u"error"_qs;
        // A failure with a message ("User not found") shows the message, others their name.
        const auto *withMessage = dynamic_cast<const domain::DBMessageFailure *>(result.error().get());
        self->m_errorText = withMessage ? withMessage->message()
                          : result.error() ? result.error()->toString() : QString();
        emit self->userChanged();
        co_return;
    }
    // Set before startComments(), which returns at once without a user and takes the id to load
    // from here.
    self->m_user = *result;
    self->m_state = u"loaded"_qs;
    emit self->userChanged();
    self->startComments();
    runProfileGardens(self, result->nickname.value_or(QString()));
}

// Fills the garden list and ends its loading state. With no nickname or no garden function nothing
// is awaited, the list becomes empty and the loading flag still drops, so the page does not wait
// for an answer that never comes.
QCoro::Task<> runProfileGardens(QPointer<UserProfileModel> self, QString nickname)
{
    QList<domain::PublicGardenWithUser> gardens;
    // Without a nickname the search would match every garden whose owner has none.
    if (!nickname.isEmpty() && self->m_sources.gardens) {
        auto task = self->m_sources.gardens(nickname);
        gardens = co_await std::move(task);
    }
    if (!self)
        co_return;
    self->m_gardens = std::move(gardens);
    self->m_gardensLoading = false;
    emit self->gardensChanged();
}

UserProfileModel::UserProfileModel(QObject *parent)
    : QObject(parent), m_sources(installedProfileSources() ? *installedProfileSources() : profileAppSources())
{
}

UserProfileModel::~UserProfileModel()
{
    if (m_comments)
        m_comments->close();
}

void UserProfileModel::setDefaultSources(std::optional<Sources> sources)
{
    installedProfileSources() = std::move(sources);
}

QString UserProfileModel::displayName(const domain::CustomUser &user)
{
    return user.displayName();
}

// Setting "a" twice loads once, "a" and then "b" loads twice; an empty id leaves the page as it
// was.
void UserProfileModel::setUserId(const QString &userId)
{
    // One load per page and user id, however often the page is drawn; no id, no load.
    if (userId.isEmpty() || (userId == m_userId && m_loadCount > 0))
        return;
    m_userId = userId;
    emit userIdChanged();
    m_state = u"loading"_qs;
    m_user.reset();
    m_gardens.clear();
    m_gardensLoading = true;
    // Drops the former user's comments at once: until the next bloc exists, commentsState() gives
    // "other" and comments() an empty list.
    if (m_comments) {
        m_comments->close();
        m_comments.reset();
    }
    ++m_loadCount;
    emit userChanged();
    emit gardensChanged();
    emit commentsChanged();
    // Comes last because the coroutine runs inside this call up to its first real wait; resets
    // made after it could wipe a result that is already in.
    runProfileLoad(QPointer<UserProfileModel>(this), userId);
}

void UserProfileModel::startComments()
{
    if (!m_sources.comments || !m_user)
        return;
    m_comments = m_sources.comments();
    if (!m_comments)
        return;
    // Connected before the event is added, so a state change it causes at once still reaches the
    // page.
    connect(m_comments.get(), &application::StateHolder::stateChanged, this, &UserProfileModel::commentsChanged);
    m_comments->add(application::LoadUserComments{m_user->id});
    // The bloc itself is new, so the getters may answer differently even before its first state
    // change.
    emit commentsChanged();
}

// Empty until a user is loaded. Absent optional fields become empty texts, and the interest keys
// become translated labels joined into one text, such as "A, B".
QVariantMap UserProfileModel::user() const
{
    if (!m_user)
        return {};
    const domain::TextLookup texts = appTexts();
    QStringList interests;
    for (const QString &key : m_user->interests.value_or(QStringList()))
        interests.append(InterestOptions::getLabel(key, texts));
    // Colour, glow and rank text all derive from this one figure, so they agree with each other.
    const qint64 minutes = m_user->usageTime;
    return {{u"id"_qs, m_user->id},
            {u"nickname"_qs, m_user->nickname.value_or(QString())},
            {u"displayName"_qs, displayName(*m_user)},
            {u"avatarUrl"_qs, m_user->avatarUrl.value_or(QString())},
            {u"rankColor"_qs, QColor::fromRgba(services::getUserRankColor(minutes))},
            {u"rankGlow"_qs, services::rankHasGlow(minutes)},
            {u"rankText"_qs, services::getUserRankStringPlusEmoji(minutes, texts)},
            {u"interests"_qs, interests.join(u", "_qs)},
            {u"bio"_qs, m_user->bio.value_or(QString())}};
}

// False until the user is loaded, even when the requested id is the signed-in one, since the
// comparison uses the loaded record's id.
bool UserProfileModel::ownProfile() const
{
    const QString me = m_sources.signedInId ? m_sources.signedInId() : QString();
    return m_user && !me.isEmpty() && me == m_user->id;
}

QVariantList UserProfileModel::gardens() const
{
    return communityGardenCardList(m_gardens);
}

QString UserProfileModel::commentsState() const
{
    return m_comments ? commentStateName(m_comments->state()) : u"other"_qs;
}

// Any state but the loaded one gives an empty list; commentsState() tells the page which state it
// is.
QVariantList UserProfileModel::comments() const
{
    const auto *loaded = m_comments ? std::get_if<application::CommentsLoaded>(&m_comments->state()) : nullptr;
    return loaded ? commentCardValues(loaded->userComments, m_sources.pictureUrl) : QVariantList();
}

// Outside the error state only the fixed prefix is logged.
void UserProfileModel::logCommentsError() const
{
    const auto *error = m_comments ? std::get_if<application::CommentsError>(&m_comments->state()) : nullptr;
    domain::logger.error(u"UserProfilePage: Error loading comments: "_qs + (error ? error->message : QString()));
}

} // namespace hortana::presentation
