// The blocked-users list over the block repository and the users' public names.
#include "presentation/social/blocked_users_model.h"

#include "app/startup/app_startup.h"
#include "domain/core/logger.h"
#include "domain/core/map_reader.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/datasources/user_block/user_block_supabase_data_source.h"
#include "infrastructure/repositories/user_block/user_block_repository_impl.h"

namespace hortana::presentation {

namespace {

// Loads the blocked users in two steps, first their ids from the block repository, then their
// nicknames from the cloud, and lifts a block on request. Each model picks its backend once, on
// construction, from the installed cloud provider or else the app's services. The work runs in
// free coroutines that own a share of the backend and hold the model by guarded pointer, so the
// model may be destroyed while a request is under way. A successful unblock starts a fresh load
// instead of editing the list.
std::optional<BlockedUsersModel::CloudProvider> &installedCloud()
{
    static std::optional<BlockedUsersModel::CloudProvider> provider;
    return provider;
}

// Turns a failure into log text; a null pointer gets a fixed text, so callers need no check.
QString failureText(const domain::FailurePtr &failure)
{
    return failure ? failure->toString() : u"unknown error"_qs;
}

} // namespace

// The block repository the dialog reads: the app's, or one over a test scene's
// cloud; and the cloud the public names come from.
struct BlockedUsersModel::Backend
{
    // A repository over `cloud`, kept alive with it.
    struct OwnStack
    {
        // The repository is built on the source, so the source has to stay declared before it:
        // members are constructed in declaration order.
        explicit OwnStack(infrastructure::CloudService &cloud) : source(cloud), repository(source) {}
        infrastructure::UserBlockSupabaseDataSource source;
        infrastructure::UserBlockRepositoryImpl repository;
    };

    // Gives null when there is no cloud to talk to; the coroutines treat that as a failure. An
    // installed provider takes precedence, and if it returns null the app's services are not
    // tried.
    static std::shared_ptr<Backend> make()
    {
        auto backend = std::make_shared<Backend>();
        if (installedCloud()) {
            backend->cloud = (*installedCloud())();
            if (!backend->cloud)
                return nullptr;
            auto stack = std::make_shared<OwnStack>(*backend->cloud);
            // Points at the repository but shares ownership of the whole stack, so the data source
            // beneath it lives as long as `blocks` does.
            backend->blocks = std::shared_ptr<domain::UserBlockRepository>(stack, &stack->repository);
            return backend;
        }
        app::AppStartup *startup = app::AppStartup::instance();
        // Both services are required: ids without a cloud for the names, or the reverse, would
        // give no list.
        if (!startup || !startup->services().isRegistered<infrastructure::CloudService>()
            || !startup->services().isRegistered<domain::UserBlockRepository>())
            return nullptr;
        backend->cloud = startup->services().get<infrastructure::CloudService>();
        backend->blocks = startup->services().get<domain::UserBlockRepository>();
        return backend;
    }

    // Declared before `blocks` and so destroyed after it; an own stack refers to this cloud
    // without owning it.
    std::shared_ptr<infrastructure::CloudService> cloud;
    std::shared_ptr<domain::UserBlockRepository> blocks;
};

// Both parameters are taken by value, so they live in the coroutine's frame across each wait.
QCoro::Task<> loadBlocked(QPointer<BlockedUsersModel> self, std::shared_ptr<BlockedUsersModel::Backend> backend)
{
    // Each way out passes through here, so the loading state ends after failures too. No list
    // keeps the users shown before; an empty list clears them.
    const auto finish = [&self](std::optional<QVariantList> users) {
        if (!self)
            return;
        if (users)
            self->m_users = std::move(*users);
        self->m_loading = false;
        emit self->changed();
    };
    if (!backend) {
        domain::logger.error(u"Error loading blocked users: "_qs + u"no cloud"_qs);
        finish(std::nullopt);
        co_return;
    }
    auto idsTask = backend->blocks->getBlockedUserIds();
    const domain::Result<QStringList> ids = co_await std::move(idsTask);
    if (!ids) {
        domain::logger.error(u"Error loading blocked users: "_qs + failureText(ids.error()));
        finish(std::nullopt);
        co_return;
    }
    // Nobody is blocked: the list is emptied without a second request, which would otherwise carry
    // the empty filter "()".
    if (ids->isEmpty()) {
        finish(QVariantList());
        co_return;
    }
    // The users table shows each user only their own row; other users' names come
    // from its public view.
    auto query = infrastructure::CloudQuery::from(u"users_public"_qs).select(u"id, nickname"_qs);
    // One id is matched directly; several become a bracketed list, so a1 and b2 give "(a1,b2)".
    if (ids->size() == 1)
        query.eq(u"id"_qs, ids->first());
    else
        query.filter(u"id"_qs, u"in"_qs, u"("_qs + ids->join(u","_qs) + u")"_qs);
    QString failure;
    infrastructure::CloudService::Json rows;
    try {
        auto rowsTask = backend->cloud->list(query);
        rows = co_await std::move(rowsTask);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!failure.isEmpty()) {
        domain::logger.error(u"Error loading blocked users: "_qs + failure);
        finish(std::nullopt);
        co_return;
    }
    // Built from the rows, not the ids: a blocked user for whom the view returns no row does not
    // appear.
    QVariantList users;
    for (const auto &row : rows)
        users.append(QVariantMap{{u"id"_qs, domain::readText(row, "id")},
                                 {u"nickname"_qs, domain::readText(row, "nickname")}});
    finish(std::move(users));
}

// A missing backend is handled as a failed unblock, so the caller still gets unblockFailed().
QCoro::Task<> runUnblock(QPointer<BlockedUsersModel> self, std::shared_ptr<BlockedUsersModel::Backend> backend,
                         QString id)
{
    QString failure = backend ? QString() : u"no cloud"_qs;
    if (backend) {
        auto task = backend->blocks->unblockUser(id);
        const domain::UnitResult result = co_await std::move(task);
        if (!result)
            failure = failureText(result.error());
    }
    // The request runs to its end even if the model has gone; just the log entry and the signals
    // are dropped.
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        domain::logger.error(u"Error unblocking user "_qs + id, failure);
        emit self->unblockFailed();
        co_return;
    }
    // Reloading first means loading() is already set when unblocked() handlers run, unless the
    // load finished at once.
    self->load();
    emit self->unblocked();
}

BlockedUsersModel::BlockedUsersModel(QObject *parent)
    : QObject(parent)
{
    // Fetches nothing yet: loading() reads true from the start and the list stays empty until
    // load() is called.
    m_backend = Backend::make();
}

BlockedUsersModel::~BlockedUsersModel() = default;

// Affects models constructed afterwards; existing ones keep the backend they took.
void BlockedUsersModel::setCloud(std::optional<CloudProvider> provider)
{
    installedCloud() = std::move(provider);
}

void BlockedUsersModel::load()
{
    // changed() marks the step into loading, so a load started while the flag is already set, such
    // as the first one, emits nothing here.
    if (!m_loading) {
        m_loading = true;
        emit changed();
    }
    (void)loadBlocked(QPointer<BlockedUsersModel>(this), m_backend);
}

void BlockedUsersModel::unblock(const QString &userId)
{
    (void)runUnblock(QPointer<BlockedUsersModel>(this), m_backend, userId);
}

} // namespace hortana::presentation
