// The comment likes: optimistic toggles.
#include "presentation/social/comment_likes_model.h"
#include "presentation/shared/shared_singleton.h"

#include "app/startup/app_startup.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::presentation {

namespace {

nlohmann::ordered_json likeRow(qint64 commentId)
{
    nlohmann::ordered_json row;
    row["comment_id"] = commentId;
    return row;
}

QCoro::Task<> writeToCloud(std::shared_ptr<infrastructure::CloudService> cloud, QString userId, qint64 commentId,
                           bool like)
{
    auto query = infrastructure::CloudQuery::from(u"comment_likes"_qs);
    if (like)
        query.insert(likeRow(commentId));
    else
        query.remove().eq(u"user_id"_qs, userId).eq(u"comment_id"_qs, commentId);
    co_await cloud->execute(std::move(query));
}

CommentLikesModel::Backend cloudBackend()
{
    CommentLikesModel::Backend backend;
    app::AppStartup *startup = app::AppStartup::instance();
    if (!startup || !startup->services().isRegistered<infrastructure::CloudService>())
        return backend;
    std::shared_ptr<infrastructure::CloudService> cloud = startup->services().get<infrastructure::CloudService>();
    backend.userId = [cloud] {
        const auto session = cloud->auth().currentSession();
        return session ? session->user.id : QString();
    };
    backend.write = [cloud, userId = backend.userId](qint64 commentId, bool like) {
        return writeToCloud(cloud, userId(), commentId, like);
    };
    return backend;
}

} // namespace

QCoro::Task<> writeCommentLike(QPointer<CommentLikesModel> self, qint64 commentId, CommentLikesModel::Stats previous,
                               bool like)
{
    auto write = self->backend().write;
    bool ok = bool(write);
    try {
        if (write)
            co_await write(commentId, like);
    } catch (const std::exception &) {
        ok = false;
    }
    if (!self)
        co_return;
    self->m_running.remove(commentId);
    if (!ok) {
        domain::logger.error(u"toggle like failed for "_qs + QString::number(commentId));
        self->m_stats[commentId] = previous;
        self->touch();
    }
}

CommentLikesModel &CommentLikesModel::instance()
{
    static auto *model = new CommentLikesModel();
    return *model;
}

CommentLikesModel *CommentLikesModel::create(QQmlEngine *, QJSEngine *engine)
{
    return sharedSingleton<CommentLikesModel>(engine);
}

void CommentLikesModel::install(Backend backend)
{
    auto &model = instance();
    model.m_backend = std::move(backend);
    model.m_hasBackend = true;
    model.m_stats.clear();
    model.m_running.clear();
    model.touch();
}

CommentLikesModel::Backend &CommentLikesModel::backend()
{
    if (!m_hasBackend) {
        m_backend = cloudBackend();
        m_hasBackend = true;
    }
    return m_backend;
}

QString CommentLikesModel::userId() const
{
    auto &self = const_cast<CommentLikesModel &>(*this);
    return self.backend().userId ? self.backend().userId() : QString();
}

QVariantMap CommentLikesModel::stats(qint64 commentId) const
{
    const Stats stats = m_stats.value(commentId);
    return {{u"count"_qs, stats.count}, {u"liked"_qs, stats.liked}};
}

void CommentLikesModel::setStats(qint64 commentId, int count, bool liked)
{
    m_stats[commentId] = Stats{count, liked};
    touch();
}

void CommentLikesModel::toggle(const QString &authorId, qint64 commentId)
{
    const QString user = userId();
    if (user.isEmpty() || user == authorId || m_running.contains(commentId))
        return;
    const Stats previous = m_stats.value(commentId);
    m_running.insert(commentId);
    const bool like = !previous.liked;
    m_stats[commentId] = Stats{std::max(0, previous.count + (like ? 1 : -1)), like};
    touch();
    (void)writeCommentLike(QPointer<CommentLikesModel>(this), commentId, previous, like);
}

} // namespace hortana::presentation
