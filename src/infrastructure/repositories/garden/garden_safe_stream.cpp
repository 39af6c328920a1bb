// The safe realtime stream of one table.
#include "infrastructure/repositories/garden/garden_safe_stream.h"

#include "domain/core/logger.h"
#include "domain/core/map_reader.h"
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::infrastructure {

using domain::logger;
using Json = nlohmann::ordered_json;

namespace {

// Keeps a table's filtered rows current by pairing a realtime subscription with full reads. A
// change notice carries no data onward: it restarts a settle timer, whose timeout runs the
// filtered read, and the result reaches onRead, which drops stale or identical lists before
// emitting. Reads are numbered as they start, so the order of their answers does not matter.
// Subscription errors go through onChangeError, which drops the subscription and arms the retry
// timer, after a session refresh if the token expired. Coroutines hold the stream by QPointer, as
// it may be deleted while they wait.
QString userIdOf(CloudService &cloud)
{
    const auto session = cloud.auth().currentSession();
    return session ? session->user.id : QString();
}

// Gives nullopt for objects and other values that fit no filter type; filteredRead skips such a
// value inside a list and logs it when it stands alone.
std::optional<FilterValue> filterValue(const Json &value)
{
    if (value.is_string())
        return FilterValue(domain::toQString(value));
    if (value.is_boolean())
        return FilterValue(value.get<bool>());
    if (const auto integer = domain::jsonInt64(value))
        return FilterValue(*integer);
    if (value.is_number_float())
        return FilterValue(value.get<double>());
    if (value.is_null())
        return FilterValue(nullptr);
    return std::nullopt;
}

// The integers of an "in.(4,7, 9)" text; pieces that are not integers are dropped.
QList<FilterValue> integersOf(const QString &text)
{
    // Dropping the three characters "in." and the brackets turns "in.(4,7, 9)" into "4,7, 9",
    // which yields 4, 7 and 9. For "in.()" the single empty piece fails to parse, so the list is
    // empty.
    QString inner = text.mid(3);
    inner.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    QList<FilterValue> values;
    for (const QString &piece : inner.split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 value = piece.trimmed().toLongLong(&ok);
        if (ok)
            values << FilterValue(value);
    }
    return values;
}

// Position by position, the rows' text forms (keys in the order the service gave them).
bool isSameData(const Json &last, const Json &rows)
{
    if (last.size() != rows.size())
        return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (last[i].dump() != rows[i].dump())
            return false;
    }
    return true;
}

} // namespace

// A failed read is only logged: the last list stays in place and the next change notice starts
// another read.
QCoro::Task<> runSafeStreamRead(QPointer<SafeStream> stream, CloudService *cloud, CloudQuery query, quint64 readId)
{
    // Taken before the query is moved away, because the catch block still needs the name.
    const QString table = query.target();
    try {
        Json rows = co_await cloud->list(std::move(query));
        if (!stream)
            co_return;
        stream->onRead(readId, std::move(rows));
    } catch (const std::exception &e) {
        logger.debug(u"⚠️ Failed fetch for %1 stream: %2"_qs.arg(table, QString::fromUtf8(e.what())));
    }
}

// Resubscribes whether or not the refresh succeeded; if the token is still refused, the next
// stream error leads back here.
QCoro::Task<> refreshThenResubscribe(QPointer<SafeStream> stream, CloudService *cloud)
{
    try {
        (void)co_await cloud->auth().refreshSession();
    } catch (const std::exception &e) {
        logger.debug(u"safeStream: session refresh failed → %1"_qs.arg(QString::fromUtf8(e.what())));
    }
    if (stream)
        stream->resubscribeAfter(SafeStream::retryMs);
}

SafeStream::SafeStream(CloudService &cloud, QString table, QStringList primaryKey, SafeStreamFilters filters)
    : m_cloud(cloud)
    , m_table(std::move(table))
    , m_primaryKey(std::move(primaryKey))
    , m_filters(std::move(filters))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    // Each notice restarts the single-shot timer, so changes at 0, 100 and 200 ms cause one read
    // at about 500 ms.
    connect(&m_settle, &QTimer::timeout, this, [this] {
        logger.debug(u"Realtime trigger for %1"_qs.arg(m_table));
        fetchAndAdd();
    });
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &SafeStream::subscribe);
}

SafeStream::~SafeStream() = default;

// Construction only wires the timers; start() is what begins reading and subscribing.
std::unique_ptr<SafeStream> safeStream(CloudService &cloud, const QString &table, const QStringList &primaryKey,
                                       SafeStreamFilters filters)
{
    auto stream = std::make_unique<SafeStream>(cloud, table, primaryKey, std::move(filters));
    stream->start();
    return stream;
}

void SafeStream::start()
{
    // The queued call has the stream as its context object, so deleting the stream first cancels
    // both signals.
    if (userIdOf(m_cloud).isEmpty()) {
        logger.debug(u"safeStream: userId is null/empty, returning empty stream for "_qs + m_table);
        // Delivered after the caller has connected.
        QMetaObject::invokeMethod(
            this,
            [this] {
                Q_EMIT rowsChanged(Json::array());
                Q_EMIT finished();
            },
            Qt::QueuedConnection);
        return;
    }
    fetchAndAdd();
    subscribe();
}

void SafeStream::dropChanges()
{
    // The stream may be in the middle of emitting the error that brought us here.
    if (m_changes)
        m_changes.release()->deleteLater();
}

void SafeStream::subscribe()
{
    // Also covers a resubscription, so at most one change stream is held at a time.
    dropChanges();
    m_changes = m_cloud.stream(m_table, m_primaryKey);
    connect(m_changes.get(), &CloudChangeStream::rowsChanged, this, [this](const Json &) { m_settle.start(); });
    connect(m_changes.get(), &CloudChangeStream::failed, this, &SafeStream::onChangeError);
}

CloudQuery SafeStream::filteredRead(const QString &table, const SafeStreamFilters &filters)
{
    CloudQuery query = CloudQuery::from(table).select(u"*"_qs);
    for (const auto &[column, value] : filters) {
        // A real list is tested before the "in.(" text form, and a text without that prefix falls
        // through to the equality.
        if (value.is_array()) {
            QList<FilterValue> values;
            for (const Json &element : value) {
                if (const auto v = filterValue(element))
                    values << *v;
            }
            query.in(column, values);
        } else if (value.is_string() && domain::toQString(value).startsWith(u"in.("_qs)) {
            query.in(column, integersOf(domain::toQString(value)));
        } else if (const auto v = filterValue(value)) {
            query.eq(column, *v);
        } else {
            logger.error(u"Failed to parse IN filter for "_qs + column, domain::jsonValueText(value));
        }
    }
    return query;
}

void SafeStream::fetchAndAdd()
{
    // The first read gets id 1, above the initial m_lastApplied of 0. The task is not kept: a
    // QCoro task starts at once and runs on without its handle.
    runSafeStreamRead(QPointer<SafeStream>(this), &m_cloud, filteredRead(m_table, m_filters), ++m_nextRead);
}

void SafeStream::onRead(quint64 readId, Json rows)
{
    // Reads overlap: one that started before an already applied read is stale.
    if (readId < m_lastApplied)
        return;
    // With reads 1 and 2 under way, if 2 answers first this becomes 2 and the late answer of 1 is
    // dropped. It is set before the array check, so even an unusable newer answer outdates older
    // ones.
    m_lastApplied = readId;
    if (!rows.is_array())
        return;
    // m_lastData starts as an empty array, so a first read without rows counts as identical and
    // emits nothing.
    if (isSameData(m_lastData, rows)) {
        logger.debug(u"safeStream: skipped identical dataset for "_qs + m_table);
        return;
    }
    m_lastData = std::move(rows);
    logger.debug(u"safeStream: emitted %1 rows for %2"_qs.arg(m_lastData.size()).arg(m_table));
    Q_EMIT rowsChanged(m_lastData);
}

void SafeStream::onChangeError(const QString &error)
{
    // Errors are told apart by their text alone, and the first matching branch sets the wait.
    if (error.contains(u"Failed host lookup"_qs)) {
        logger.debug(u"safeStream: No internet connection for %1. Retrying in 10s..."_qs.arg(m_table));
        resubscribeAfter(hostLookupRetryMs);
    } else if (error.contains(u"InvalidJWTToken"_qs) || error.contains(u"Token has expired"_qs)
               || error.contains(u"JWT expired"_qs)) {
        logger.debug(u"safeStream: JWT expired on %1, refreshing session & resubscribing..."_qs.arg(m_table));
        // Dropped here already, because resubscribeAfter runs only once the refresh has ended.
        dropChanges();
        refreshThenResubscribe(QPointer<SafeStream>(this), &m_cloud);
    } else if (error.contains(u"code: 1006"_qs) || error.contains(u"channelError"_qs)) {
        logger.debug(u"safeStream: channel error on %1, retrying in 3s → %2"_qs.arg(m_table, error));
        resubscribeAfter(retryMs);
    } else {
        logger.error(u"safeStream: unexpected stream error on "_qs + m_table, error);
        resubscribeAfter(unexpectedRetryMs);
    }
}

void SafeStream::resubscribeAfter(int ms)
{
    dropChanges();
    // Starting the timer again replaces a pending wait, so several errors in a row lead to one new
    // subscription.
    m_retry.start(ms);
}

} // namespace hortana::infrastructure
