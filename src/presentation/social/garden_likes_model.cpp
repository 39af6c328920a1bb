// The garden likes: batched loads and optimistic toggles.
#include "presentation/social/garden_likes_model.h"
#include "presentation/shared/shared_singleton.h"

#include "app/startup/app_startup.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "services/rewards/activity_service.h"

#include <QPointer>

namespace hortana::presentation {

namespace {

using Json = nlohmann::ordered_json;

QList<infrastructure::FilterValue> idValues(const QList<qint64> &ids)
{
    QList<infrastructure::FilterValue> values;
    for (qint64 id : ids)
        values << infrastructure::FilterValue(id);
    return values;
}

QCoro::Task<GardenLikesModel::Loaded> loadFromCloud(std::shared_ptr<infrastructure::CloudService> cloud,
                                                    QString userId, QList<qint64> ids)
{
    GardenLikesModel::Loaded loaded;
    auto likesQuery = infrastructure::CloudQuery::from(u"garden_likes"_qs);
    likesQuery.select(u"garden_id"_qs).eq(u"user_id"_qs, userId).in(u"garden_id"_qs, idValues(ids));
    const Json likes = co_await cloud->list(std::move(likesQuery));
    for (const Json &row : likes)
        loaded.liked.insert(row.value("garden_id", qint64(0)));
    auto gardensQuery = infrastructure::CloudQuery::from(u"gardens"_qs);
    gardensQuery.select(u"id,user_id"_qs).in(u"id"_qs, idValues(ids));
    const Json gardens = co_await cloud->list(std::move(gardensQuery));
    for (const Json &row : gardens) {
        if (row.contains("user_id") && row["user_id"].is_string()
            && QString::fromStdString(row["user_id"].get<std::string>()) == userId)
            loaded.owned.insert(row.value("id", qint64(0)));
    }
    co_return loaded;
}

Json likeRow(qint64 gardenId)
{
    Json row;
    row["garden_id"] = gardenId;
    return row;
}

QCoro::Task<> writeToCloud(std::shared_ptr<infrastructure::CloudService> cloud, QString userId, qint64 gardenId,
                           bool like)
{
    if (like) {
        try {
            auto query = infrastructure::CloudQuery::from(u"garden_likes"_qs).insert(likeRow(gardenId));
            co_await cloud->execute(std::move(query));
        } catch (const std::exception &error) {
            // A second like of the same pair is refused as a duplicate: it is already liked.
            if (!QString::fromUtf8(error.what()).contains(u"23505"))
                throw;
        }
        services::ActivityService activity(*cloud);
        const QString kind = u"garden_liked"_qs;
        const std::optional<QString> target = QString::number(gardenId);
        (void)co_await activity.log(kind, target);
    } else {
        auto query = infrastructure::CloudQuery::from(u"garden_likes"_qs);
        query.remove().eq(u"user_id"_qs, userId).eq(u"garden_id"_qs, gardenId);
        co_await cloud->execute(std::move(query));
    }
}

GardenLikesModel::Backend cloudBackend()
{
    GardenLikesModel::Backend backend;
    app::AppStartup *startup = app::AppStartup::instance();
    if (!startup || !startup->services().isRegistered<infrastructure::CloudService>())
        return backend;
    std::shared_ptr<infrastructure::CloudService> cloud = startup->services().get<infrastructure::CloudService>();
    backend.userId = [cloud] {
        const auto session = cloud->auth().currentSession();
        return session ? session->user.id : QString();
    };
    backend.load = [cloud, userId = backend.userId](QList<qint64> ids) { return loadFromCloud(cloud, userId(), ids); };
    backend.write = [cloud, userId = backend.userId](qint64 gardenId, bool like) {
        return writeToCloud(cloud, userId(), gardenId, like);
    };
    return backend;
}

} // namespace

QCoro::Task<> loadBatch(QPointer<GardenLikesModel> self, QHash<qint64, int> batch)
{
    auto load = self->backend().load;
    if (!load)
        co_return;
    GardenLikesModel::Loaded loaded;
    const QList<qint64> ids = batch.keys();
    try {
        loaded = co_await load(ids);
    } catch (const std::exception &error) {
        domain::logger.error(u"Failed to load garden_likes stats"_qs, QString::fromUtf8(error.what()));
        co_return;
    }
    if (!self)
        co_return;
    for (auto it = batch.cbegin(); it != batch.cend(); ++it) {
        if (!self->m_stats.contains(it.key()))
            self->m_stats.insert(it.key(), {it.value(), loaded.liked.contains(it.key()), loaded.owned.contains(it.key())});
    }
    self->touch();
}

QCoro::Task<> writeLike(QPointer<GardenLikesModel> self, qint64 gardenId, GardenLikesModel::Stats previous, bool like)
{
    auto write = self->backend().write;
    bool ok = true;
    try {
        if (write)
            co_await write(gardenId, like);
        else
            ok = false;
    } catch (const std::exception &) {
        ok = false;
    }
    if (!self)
        co_return;
    self->m_running.remove(gardenId);
    if (!ok) {
        domain::logger.error(u"toggle garden like failed for "_qs + QString::number(gardenId));
        self->m_stats[gardenId] = previous;
        self->touch();
        co_return;
    }
    emit self->toggled(gardenId, like);
}

GardenLikesModel &GardenLikesModel::instance()
{
    static auto *model = new GardenLikesModel();
    return *model;
}

GardenLikesModel *GardenLikesModel::create(QQmlEngine *, QJSEngine *engine)
{
    return sharedSingleton<GardenLikesModel>(engine);
}

void GardenLikesModel::install(Backend backend, std::shared_ptr<app::Scheduler> scheduler)
{
    auto &model = instance();
    if (model.m_timer && model.m_scheduler)
        model.m_scheduler->cancel(model.m_timer);
    model.m_timer = 0;
    model.m_backend = std::move(backend);
    model.m_hasBackend = true;
    model.m_scheduler = std::move(scheduler);
    model.m_stats.clear();
    model.m_waiting.clear();
    model.m_running.clear();
    model.m_loads = 0;
    model.touch();
}

GardenLikesModel::Backend &GardenLikesModel::backend()
{
    if (!m_hasBackend) {
        m_backend = cloudBackend();
        m_hasBackend = true;
    }
    return m_backend;
}

QString GardenLikesModel::userId() const
{
    auto &self = const_cast<GardenLikesModel &>(*this);
    return self.backend().userId ? self.backend().userId() : QString();
}

void GardenLikesModel::registerGarden(qint64 gardenId, int likesCount)
{
    if (m_stats.contains(gardenId) || m_waiting.contains(gardenId))
        return;
    m_waiting.insert(gardenId, likesCount);
    if (!m_scheduler)
        m_scheduler = std::make_shared<app::QtScheduler>();
    if (m_timer)
        m_scheduler->cancel(m_timer);
    m_timer = m_scheduler->schedule(batchMs, [this] {
        m_timer = 0;
        flush();
    });
}

void GardenLikesModel::flush()
{
    if (m_waiting.isEmpty())
        return;
    QHash<qint64, int> batch;
    batch.swap(m_waiting);
    ++m_loads;
    (void)loadBatch(QPointer<GardenLikesModel>(this), std::move(batch));
}

QVariantMap GardenLikesModel::stats(qint64 gardenId, int likesCount) const
{
    const Stats stats = m_stats.value(gardenId, Stats{likesCount, false, false});
    return {{u"count"_qs, stats.count}, {u"liked"_qs, stats.liked}, {u"owned"_qs, stats.owned}};
}

void GardenLikesModel::toggle(qint64 gardenId, int likesCount)
{
    if (userId().isEmpty() || m_running.contains(gardenId))
        return;
    const auto it = m_stats.constFind(gardenId);
    const Stats previous = it != m_stats.cend() ? *it : Stats{likesCount, false, false};
    if (previous.owned)
        return;
    m_running.insert(gardenId);
    const bool like = !previous.liked;
    m_stats[gardenId] = Stats{std::max(0, previous.count + (like ? 1 : -1)), like, false};
    touch();
    (void)writeLike(QPointer<GardenLikesModel>(this), gardenId, previous, like);
}

} // namespace hortana::presentation
