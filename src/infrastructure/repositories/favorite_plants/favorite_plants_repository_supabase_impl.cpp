// Reads, the upsert and the change stream of the cloud favourites row.
#include "infrastructure/repositories/favorite_plants/favorite_plants_repository_supabase_impl.h"

#include "domain/core/db_failure.h"
#include "domain/core/db_time.h"
#include "domain/core/iso_date_time.h"
#include "domain/core/logger.h"
#include "domain/core/map_reader.h"

#include <stdexcept>

namespace hortana::infrastructure {

using domain::Result;
using Json = nlohmann::ordered_json;

namespace {

// Whole numbers only; anything else fails the read.
QList<qint64> idsOf(const Json &value)
{
    // A null column reads as an empty list, while a string or an object goes on to the check below
    // and throws.
    if (value.is_null())
        return {};
    if (!value.is_array())
        throw std::invalid_argument("favorite_plants is not a list");
    QList<qint64> ids;
    for (const Json &item : value) {
        const auto id = domain::jsonInt64(item);
        // One bad element rejects the whole list: the throw leaves through every caller of this
        // function, so a caller gets all ids or none.
        if (!id)
            throw std::invalid_argument("favorite_plants holds a value that is not a whole number");
        ids.append(*id);
    }
    return ids;
}

// Serves the change stream, where having no row is normal: an empty answer, a first row that is no
// object and a row without the column all give an empty list. Only a column that idsOf() cannot
// read throws.
QList<qint64> firstRowIds(const Json &rows)
{
    if (!rows.is_array() || rows.empty() || !rows.front().is_object())
        return {};
    const auto found = rows.front().find("favorite_plants");
    return found == rows.front().end() ? QList<qint64>() : idsOf(*found);
}

Json favoritesRow(const QString &userId, const QString &timestamp, const QList<qint64> &plantIds)
{
    Json row = Json::object();
    row["user_id"] = userId.toStdString();
    row["timestamp"] = timestamp.toStdString();
    // Created as an array up front, so that a user without favourites sends [] and not null, which
    // an untouched Json value would be.
    Json ids = Json::array();
    for (qint64 id : plantIds)
        ids.push_back(id);
    row["favorite_plants"] = std::move(ids);
    return row;
}

} // namespace

FavoritePlantsRepositorySupabaseImpl::FavoritePlantsRepositorySupabaseImpl(CloudService &cloud, UserId userId,
                                                                           QObject *parent)
    : domain::FavoritePlantsRepository(parent), m_cloud(cloud), m_userId(std::move(userId))
{
}

FavoritePlantsRepositorySupabaseImpl::~FavoritePlantsRepositorySupabaseImpl() = default;

QString FavoritePlantsRepositorySupabaseImpl::timestampText(const QDateTime &time)
{
    // Converted to UTC before formatting. In "2026-03-01T10:00:05.900Z" the date takes positions 0
    // to 9, so position 10 is the "T" that the next step turns into a blank.
    QString text = domain::DbTime::iso(time.toUTC());
    text.replace(10, 1, u' ');
    return text;
}

domain::FailurePtr FavoritePlantsRepositorySupabaseImpl::stampFailureOf(const CloudServiceError &error)
{
    if (error.code() == u"PGRST116"_qs && error.details().contains(u"0 rows"_qs))
        return domain::fail<domain::EmptyDataFailure>().error();
    return domain::fail<domain::UnexpectedFailure>().error();
}

QCoro::Task<Result<QList<qint64>>> FavoritePlantsRepositorySupabaseImpl::getFavoritePlants()
{
    try {
        CloudQuery query = CloudQuery::from(u"favorites"_qs);
        // single() asks for one object instead of a list, which is why the answer is checked with
        // is_object() below.
        query.select(u"favorite_plants"_qs).eq(u"user_id"_qs, FilterValue(userId())).single();
        const Json row = co_await m_cloud.execute(std::move(query));
        if (!row.is_object() || row.empty())
            throw std::invalid_argument("the favourites row has no list");
        // The select names one column, so the first value of the object is the list. Selecting a
        // further column would make this depend on the column order.
        QList<qint64> ids = idsOf(row.begin().value());
        co_return ids;
    } catch (const std::exception &e) {
        domain::logger.error(u"FavoritePlantsRepositorySupabaseImpl.getFavoritePlants failed"_qs, QString::fromUtf8(e.what()));
    }
    co_return domain::fail<domain::UnexpectedFailure>();
}

void FavoritePlantsRepositorySupabaseImpl::watchFavoritePlants()
{
    // Dropped before the user is looked up, so that a call made while nobody is signed in still
    // ends the previous user's stream.
    m_stream.reset();
    const QString user = userId();
    if (user.isEmpty())
        return;
    // The filter is fixed to the user read above. After a change of user the stream goes on
    // following the old row until this method is called again.
    m_stream = m_cloud.stream(u"favorites"_qs, {u"user_id"_qs}, ChangeStreamFilter::eq(u"user_id"_qs, FilterValue(user)));
    connect(m_stream.get(), &CloudChangeStream::rowsChanged, this, [this](const Json &rows) {
        try {
            Q_EMIT favoritePlantsChanged(Result<QList<qint64>>(firstRowIds(rows)));
        } catch (const std::exception &e) {
            // An unreadable row is turned into a failure value here, since an exception must not
            // leave a slot and pass through Qt's signal delivery.
            domain::logger.error(u"FavoritePlantsRepositorySupabaseImpl.watchFavoritePlants: unreadable row"_qs,
                                 QString::fromUtf8(e.what()));
            Q_EMIT favoritePlantsChanged(Result<QList<qint64>>(domain::fail<domain::UnexpectedFailure>()));
        }
    });
    // A stream error reaches listeners through the same signal as the lists. m_stream is kept, so
    // rows it reports later are still passed on.
    connect(m_stream.get(), &CloudChangeStream::failed, this, [this](const QString &error) {
        domain::logger.error(u"FavoritePlantsRepositorySupabaseImpl.watchFavoritePlants failed"_qs, error);
        Q_EMIT favoritePlantsChanged(Result<QList<qint64>>(domain::fail<domain::UnexpectedFailure>()));
    });
}

// Writes the whole list, not a difference, so `plantIds` has to hold every favourite. Both
// parameters are taken by value because the coroutine frame must own them while the request is
// under way.
QCoro::Task<domain::UnitResult> FavoritePlantsRepositorySupabaseImpl::updateFavoritePlants(QList<qint64> plantIds,
                                                                                           QDateTime changedAt)
{
    try {
        CloudQuery query = CloudQuery::from(u"favorites"_qs);
        query.upsert(favoritesRow(userId(), timestampText(changedAt), plantIds));
        co_await m_cloud.execute(std::move(query));
        co_return domain::unit;
    } catch (const std::exception &e) {
        domain::logger.error(u"FavoritePlantsRepositorySupabaseImpl.updateFavoritePlants failed"_qs, QString::fromUtf8(e.what()));
    }
    co_return domain::fail<domain::InsertFailure>();
}

QCoro::Task<Result<QDateTime>> FavoritePlantsRepositorySupabaseImpl::getLastModifiedTimestamp()
{
    domain::FailurePtr failure;
    try {
        CloudQuery query = CloudQuery::from(u"favorites"_qs);
        query.select(u"timestamp"_qs).eq(u"user_id"_qs, FilterValue(userId()));
        // Uses list() without single(), so a missing row arrives as an empty array and is answered
        // with the epoch rather than with an error.
        const Json rows = co_await m_cloud.list(std::move(query));
        if (!rows.is_array() || rows.empty())
            co_return QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
        // A row that is no object, a missing stamp and a stamp that is not text or does not parse
        // all end in an empty `stamp`, and so in the one throw below.
        const Json *value = rows.front().is_object() ? domain::presentValue(rows.front(), "timestamp") : nullptr;
        const auto stamp = value && value->is_string() ? domain::parseIsoDateTime(domain::toQString(*value)) : std::nullopt;
        if (!stamp)
            throw std::invalid_argument("the favourites stamp is not a date-time");
        QDateTime utc = stamp->toUTC();
        co_return utc;
    } catch (const CloudServiceError &e) {
        // Handlers are tried in order, so the cloud's own error comes ahead of the general one. It
        // is translated without a log entry; everything else is logged.
        failure = stampFailureOf(e);
    } catch (const std::exception &e) {
        domain::logger.error(u"FavoritePlantsRepositorySupabaseImpl.getLastModifiedTimestamp failed"_qs, QString::fromUtf8(e.what()));
        failure = domain::fail<domain::UnexpectedFailure>().error();
    }
    co_return std::unexpected(failure);
}

} // namespace hortana::infrastructure
