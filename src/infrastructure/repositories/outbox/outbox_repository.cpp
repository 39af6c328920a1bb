// The outbox table's reads and writes; decoding runs on the database thread, logging on the caller's.
#include "infrastructure/repositories/outbox/outbox_repository.h"

#include "domain/core/logger.h"
#include "infrastructure/repositories/outbox/pending_operation_codec.h"

#include <QDateTime>

// Database jobs and their tasks are named locals: g++ 12 destroys the temporaries of a
// co_await expression twice.
namespace hortana::infrastructure {

using db::DbSession;
using db::SqlValue;
using Json = PendingOperation::Json;

namespace {

const QString byId = QStringLiteral("id = ?");

// Throws on text that is not JSON. Callers either catch this and set the entry aside or skip it,
// or let SQL's json_valid filter the rows first.
Json parsePayload(const QString &text)
{
    return Json::parse(text.toStdString());
}

QString payloadText(const Json &payload)
{
    return QString::fromStdString(payload.dump());
}

using SetAside = OutboxRepository::Queue::SetAside;

// Marks an entry that cannot be read back so that no later run trips over it again.
void setAside(DbSession &session, const db::PendingOpsTable &table, const db::PendingOp &row, const QString &error,
              std::vector<SetAside> &log)
{
    // Only the mark and the error are set here, so the payload stays in the row. getAll, rereadAll
    // and the lookups of enqueueMatching ask for set_aside_at IS NULL and so pass the entry by
    // from now on.
    db::PendingOpsCompanion mark;
    mark.setAsideAt = QDateTime::currentDateTime();
    mark.lastError = error;
    session.update(table, mark, byId, {SqlValue{row.id}});
    log.push_back({row.id, row.opType, error});
}

// Called once the transaction's task has returned, so a transaction that throws logs none of its
// marks.
void logSetAside(const std::vector<SetAside> &entries)
{
    for (const SetAside &entry : entries) {
        domain::logger.error(QStringLiteral("OutboxRepository: set aside entry %1 (%2) that cannot be read")
                                 .arg(entry.id)
                                 .arg(entry.type),
                             entry.error);
    }
}

// Carries the decoded entries and the ones set aside from the database job back to the coroutine,
// which does the logging.
struct ReadOutcome
{
    QList<OutboxItem> items;
    std::vector<SetAside> setAside;
};

} // namespace

OutboxRepository::OutboxRepository(db::LocalDriftDatabase &database, CurrentUser currentUser)
    : m_database(database), m_currentUser(std::move(currentUser))
{
}

QCoro::Task<qint64> OutboxRepository::enqueue(std::shared_ptr<const PendingOperation> operation)
{
    // Without a match only the operation's own merge key can lead to an existing entry; an
    // operation that has none is inserted as a new entry.
    return enqueueMatching(std::move(operation), std::nullopt);
}

QCoro::Task<qint64> OutboxRepository::enqueueReplacing(std::shared_ptr<const PendingOperation> operation, QString key,
                                                       QString value)
{
    // The key and value count only for an operation without a merge key; where there is one, the
    // merge key decides.
    return enqueueMatching(std::move(operation), std::pair{std::move(key), std::move(value)});
}

// The time is taken once, so entries inserted through one Queue share their createdAt and only
// their ids tell their order apart.
OutboxRepository::Queue::Queue(db::PendingOpsTable table, QString userId, std::optional<qint64> replaying)
    : m_table(std::move(table)), m_userId(std::move(userId)), m_now(QDateTime::currentDateTime()),
      m_replaying(replaying)
{
}

void OutboxRepository::Queue::setAside(DbSession &session, const db::PendingOp &row, const QString &error)
{
    // The qualified name is needed: inside the class, setAside alone finds this member, which
    // hides the free function.
    hortana::infrastructure::setAside(session, m_table, row, error, m_setAside);
}

qint64 OutboxRepository::Queue::enqueue(DbSession &session, const PendingOperation &operation)
{
    return enqueueMatching(session, operation, std::nullopt);
}

// Looks for an entry that stands for the same thing and overwrites its payload, or inserts a new
// entry when there is none. Lookup and write use the caller's session, so they belong to the same
// transaction when the caller opened one.
qint64 OutboxRepository::Queue::enqueueMatching(DbSession &session, const PendingOperation &operation,
                                                const std::optional<std::pair<QString, QString>> &match)
{
    const std::optional<QString> key = PendingOperationCodec::dedupKey(operation);
    const QString type = operation.type();
    const QString text = payloadText(operation.toMap());
    // Entries of the same thing: by merge key, or by the caller's payload value.
    std::vector<db::PendingOp> candidates;
    // SQL narrows by type and user only, because the merge key is computed from a decoded
    // operation. Each candidate is therefore decoded in the loop below.
    if (key) {
        candidates = session.select(m_table, {QStringLiteral("op_type = ? AND user_id = ? AND set_aside_at IS NULL"),
                                              {type, m_userId}, db::outboxOrder, {}});
    } else if (match) {
        // The path is built from the bound key, so "noteId" becomes '$.noteId'. The cast to text
        // lets a payload number 42 equal the value "42", and json_valid leaves out rows whose
        // payload is not JSON.
        candidates = session.select(
            m_table, {QStringLiteral("op_type = ? AND user_id = ? AND set_aside_at IS NULL AND json_valid(payload_json) "
                                     "AND CAST(json_extract(payload_json, '$.' || ?) AS TEXT) = ?"),
                      {type, m_userId, match->first, match->second}, db::outboxOrder, {}});
    }
    for (const db::PendingOp &row : candidates) {
        if (key) {
            std::optional<QString> rowKey;
            try {
                rowKey = PendingOperationCodec::dedupKey(
                    *PendingOperationCodec::fromMap(row.opType, parsePayload(row.payloadJson)));
            } catch (const std::exception &error) {
                // An unreadable entry must not block the new operation: it is marked and the
                // search goes on, down to an insert if no other entry matches.
                setAside(session, row, QString::fromUtf8(error.what()));
                continue;
            }
            if (rowKey != key)
                continue;
        }
        // createdAt is left alone, and with it the entry's place in the queue.
        db::PendingOpsCompanion replacement;
        replacement.payloadJson = text;
        // False whenever no replay was running as the Queue was opened, since an empty optional
        // never equals an id.
        const bool intoReplayed = m_replaying == row.id;
        m_intoReplayed = m_intoReplayed || intoReplayed;
        // The entry being replayed keeps its count: the replayer records this attempt.
        if (!intoReplayed) {
            // The new payload has not been tried yet, so the old one's failures no longer count
            // against it.
            replacement.attemptCount = qint64{0};
            replacement.lastAttemptAt = std::nullopt;
            replacement.lastError = std::nullopt;
        }
        session.update(m_table, replacement, byId, {SqlValue{row.id}});
        // Only the first match in outbox order is replaced; later ones stay as they are.
        return row.id;
    }
    db::PendingOpsCompanion entry;
    entry.opType = type;
    entry.payloadJson = text;
    entry.attemptCount = qint64{0};
    entry.createdAt = m_now;
    entry.userId = m_userId;
    return session.insert(m_table, entry);
}

// Fixes the user and the running replay at this moment, because the Queue is used later on the
// database thread. An empty user id counts as not signed in, so no entry is stored without an
// owner.
OutboxRepository::Queue OutboxRepository::openQueue(const QString &operationType) const
{
    const std::optional<QString> user = m_currentUser ? m_currentUser() : std::nullopt;
    if (!user || user->isEmpty())
        throw std::runtime_error("No signed-in user to queue " + operationType.toStdString() + " for");
    return Queue(m_database.pendingOps(), *user, m_replaying);
}

void OutboxRepository::finishQueued(const Queue &queue)
{
    logSetAside(queue.m_setAside);
    // The flag is raised only if the replay seen at opening is still the current one. A Queue
    // opened while entry 7 replayed and finished during the replay of entry 8 compares 7 with 8
    // and leaves the flag of entry 8 alone.
    if (queue.m_intoReplayed && m_replaying && m_replaying == queue.m_replaying)
        m_requeued = true;
}

QCoro::Task<qint64> OutboxRepository::enqueueMatching(std::shared_ptr<const PendingOperation> operation,
                                                      std::optional<std::pair<QString, QString>> match)
{
    Queue queue = openQueue(operation->type());
    // The Queue moves into the job and comes back beside the id, because what it recorded on the
    // database thread is needed by finishQueued. The lambda is mutable since enqueueing changes
    // the Queue.
    auto job = [queue = std::move(queue), operation, match](DbSession &session) mutable {
        const qint64 id = queue.enqueueMatching(session, *operation, match);
        return std::pair{id, std::move(queue)};
    };
    auto task = m_database.transaction(std::move(job));
    const auto outcome = co_await std::move(task);
    finishQueued(outcome.second);
    co_return outcome.first;
}

QCoro::Task<> OutboxRepository::enqueueAll(std::vector<std::shared_ptr<const PendingOperation>> operations)
{
    // Returns before openQueue, so an empty list needs no signed-in user, and front() below has an
    // element.
    if (operations.empty())
        co_return;
    // The type serves only the error text of openQueue, so the first operation's stands for the
    // whole list.
    Queue queue = openQueue(operations.front()->type());
    auto job = [queue = std::move(queue), operations = std::move(operations)](DbSession &session) mutable {
        for (const auto &operation : operations)
            (void)queue.enqueue(session, *operation);
        // A captured variable is not moved by a plain return, so without std::move the Queue would
        // be copied.
        return std::move(queue);
    };
    auto task = m_database.transaction(std::move(job));
    const Queue done = co_await std::move(task);
    finishQueued(done);
}

// Builds one DELETE from the type, the user and the given values. With no values, every entry of
// that type with a valid JSON payload goes; entries set aside are not spared. Without a signed-in
// user nothing happens.
QCoro::Task<> OutboxRepository::removeMatching(QString type, QList<std::pair<QString, QString>> payloadValues)
{
    const std::optional<QString> user = m_currentUser ? m_currentUser() : std::nullopt;
    if (!user)
        co_return;
    QString where = QStringLiteral("op_type = ? AND user_id = ? AND json_valid(payload_json)");
    std::vector<SqlValue> arguments{SqlValue{type}, SqlValue{*user}};
    // Each pair adds two placeholders and then its two arguments in the same order, key before
    // value; the binding depends on that order.
    for (const auto &[key, value] : payloadValues) {
        where += QStringLiteral(" AND CAST(json_extract(payload_json, '$.' || ?) AS TEXT) = ?");
        arguments.emplace_back(key);
        arguments.emplace_back(value);
    }
    const db::PendingOpsTable table = m_database.pendingOps();
    auto job = [table, where, arguments](DbSession &session) { session.deleteWhere(table, where, arguments); };
    auto task = m_database.run(std::move(job));
    co_await std::move(task);
}

// Reads the user passed in, not the signed-in one. Marking unreadable rows is a write, so reading
// and marking share one transaction.
QCoro::Task<QList<OutboxItem>> OutboxRepository::getAll(QString userId)
{
    const db::PendingOpsTable table = m_database.pendingOps();
    auto job = [table, userId](DbSession &session) {
        ReadOutcome result;
        const auto rows = session.select(
            table, {QStringLiteral("user_id = ? AND set_aside_at IS NULL"), {userId}, db::outboxOrder, {}});
        for (const db::PendingOp &row : rows) {
            try {
                result.items.append(OutboxItem{row.id,
                                               PendingOperationCodec::fromMap(row.opType, parsePayload(row.payloadJson)),
                                               row.attemptCount, row.createdAt, userId});
            } catch (const std::exception &error) {
                // One bad row costs only itself: the exception ends here and the loop goes on with
                // the next.
                setAside(session, table, row, QString::fromUtf8(error.what()), result.setAside);
            }
        }
        return result;
    };
    auto task = m_database.transaction(std::move(job));
    ReadOutcome outcome = co_await std::move(task);
    logSetAside(outcome.setAside);
    QList<OutboxItem> items = std::move(outcome.items);
    co_return items;
}

QCoro::Task<QList<OutboxItem>> OutboxRepository::rereadAll(QList<qint64> ids)
{
    const db::PendingOpsTable table = m_database.pendingOps();
    auto job = [table, ids](DbSession &session) {
        ReadOutcome result;
        // One select per id keeps the result in the order of the ids; an id without a readable row
        // adds nothing, so the result can be shorter than the list.
        for (const qint64 id : ids) {
            const auto rows =
                session.select(table, {QStringLiteral("id = ? AND set_aside_at IS NULL"), {SqlValue{id}}, {}, {}});
            for (const db::PendingOp &row : rows) {
                try {
                    // Here the user comes from the row, as the caller names none; a row without
                    // one gives an empty string.
                    result.items.append(OutboxItem{row.id,
                                                   PendingOperationCodec::fromMap(row.opType, parsePayload(row.payloadJson)),
                                                   row.attemptCount, row.createdAt, row.userId.value_or(QString())});
                } catch (const std::exception &error) {
                    setAside(session, table, row, QString::fromUtf8(error.what()), result.setAside);
                }
            }
        }
        return result;
    };
    auto task = m_database.transaction(std::move(job));
    ReadOutcome outcome = co_await std::move(task);
    logSetAside(outcome.setAside);
    QList<OutboxItem> items = std::move(outcome.items);
    co_return items;
}

// A list of one through rereadAll, so an unreadable entry is set aside and logged there and gives
// an empty result here.
QCoro::Task<std::optional<OutboxItem>> OutboxRepository::reread(qint64 id)
{
    QList<qint64> ids;
    ids.append(id);
    const QList<OutboxItem> items = co_await rereadAll(std::move(ids));
    std::optional<OutboxItem> item;
    if (!items.isEmpty())
        item = items.front();
    co_return item;
}

QCoro::Task<> OutboxRepository::remove(qint64 id)
{
    const db::PendingOpsTable table = m_database.pendingOps();
    auto job = [table, id](DbSession &session) { session.deleteWhere(table, byId, {SqlValue{id}}); };
    auto task = m_database.run(std::move(job));
    co_await std::move(task);
}

// An id whose entry is already gone deletes nothing and is no error.
QCoro::Task<> OutboxRepository::removeAll(QList<qint64> ids)
{
    const db::PendingOpsTable table = m_database.pendingOps();
    auto job = [table, ids](DbSession &session) {
        for (const qint64 id : ids)
            session.deleteWhere(table, byId, {SqlValue{id}});
    };
    auto task = m_database.transaction(std::move(job));
    co_await std::move(task);
}

// Records the time and text of the failure and raises the count; the payload and createdAt stay,
// so the entry keeps its place.
QCoro::Task<> OutboxRepository::markAttemptFailed(qint64 id, QString error)
{
    const db::PendingOpsTable table = m_database.pendingOps();
    const QDateTime now = QDateTime::currentDateTime();
    auto job = [table, id, error, now](DbSession &session) {
        db::PendingOpsCompanion attempt;
        attempt.lastAttemptAt = now;
        attempt.lastError = error;
        session.update(table, attempt, byId, {SqlValue{id}});
        // The count is raised in SQL from the value stored now, not from the attemptCount an
        // OutboxItem was read with. A stored 2 becomes 3 even if the caller's item still says 0.
        session.execute(QStringLiteral("UPDATE pending_ops SET attempt_count = attempt_count + 1 WHERE id = ?"),
                        {SqlValue{id}}, {table.actualTableName()});
    };
    auto task = m_database.run(std::move(job));
    co_await std::move(task);
}

QCoro::Task<> OutboxRepository::clear()
{
    const std::optional<QString> user = m_currentUser ? m_currentUser() : std::nullopt;
    if (!user)
        co_return;
    const db::PendingOpsTable table = m_database.pendingOps();
    const QString userId = *user;
    // Deletes by user alone, so the user's entries that were set aside go too.
    auto job = [table, userId](DbSession &session) {
        session.deleteWhere(table, QStringLiteral("user_id = ?"), {SqlValue{userId}});
    };
    auto task = m_database.run(std::move(job));
    co_await std::move(task);
}

// Counts without a filter on user or mark, so entries set aside are included.
QCoro::Task<qint64> OutboxRepository::countAllUsers()
{
    co_return co_await m_database.run([](DbSession &session) {
        const auto rows = session.query(QStringLiteral("SELECT COUNT(*) FROM pending_ops"), {});
        if (rows.empty() || db::isNull(rows.front().at(0)))
            return qint64{0};
        return std::get<qint64>(rows.front().at(0));
    });
}

std::unique_ptr<db::WatchedQuery<qint64>> OutboxRepository::watchPendingCount(std::function<void(qint64)> listener)
{
    // The user is read once and bound into the query; after a change of user the watch still
    // counts for the earlier one until a new watch is opened.
    const std::optional<QString> user = m_currentUser ? m_currentUser() : std::nullopt;
    const SqlValue userValue = user ? SqlValue{*user} : SqlValue{};
    return m_database.watch<qint64>(
        {m_database.pendingOps().actualTableName()},
        [userValue](DbSession &session) {
            const auto rows =
                session.query(QStringLiteral("SELECT COUNT(*) FROM pending_ops WHERE user_id = ?"), {userValue});
            if (rows.empty() || db::isNull(rows.front().at(0)))
                return qint64{0};
            return std::get<qint64>(rows.front().at(0));
        },
        std::move(listener));
}

void OutboxRepository::beginReplay(qint64 id)
{
    m_replaying = id;
    // Cleared at the start so that the answer of endReplay concerns this entry alone.
    m_requeued = false;
}

// Ends the replay and hands over the flag, resetting it in the same step; a second call without a
// new replay gives false.
bool OutboxRepository::endReplay()
{
    m_replaying.reset();
    return std::exchange(m_requeued, false);
}

// Reads the entries of the types that name a garden plant, of every user and set aside ones too,
// and rewrites the id in those that name `from`. The comparison is done here rather than in SQL
// because the id may be stored as a number or as text.
void OutboxRepository::moveGardenPlantId(DbSession &session, const db::PendingOpsTable &table, qint64 from, qint64 to)
{
    const auto rows = session.select(
        table, {QStringLiteral("op_type IN ('editGardenPlant', 'removeGardenPlant', 'addNote', 'updateNote', "
                              "'addPlantToGroup', 'removePlantFromGroup')"),
                 {}, {}, {}});
    for (const db::PendingOp &row : rows) {
        Json payload;
        try {
            payload = parsePayload(row.payloadJson);
        } catch (const std::exception &) {
            continue; // left for getAll to set aside
        }
        // Notes store the id under another key: "addNote" and "updateNote" end in "Note" and use
        // gardenPlant_id, while "removeGardenPlant" and the rest use gardenPlantId.
        const char *key = row.opType.endsWith(u"Note") ? "gardenPlant_id" : "gardenPlantId";
        const Json *value = payload.is_object() && payload.contains(key) ? &payload[key] : nullptr;
        if (!value)
            continue;
        // For `from` = -5 both the number -5 and the string "-5" count as naming it; null and
        // other types do not.
        const bool names = (value->is_number_integer() && value->get<std::int64_t>() == from)
                           || (value->is_string() && value->get<std::string>() == std::to_string(from));
        if (!names)
            continue;
        // Written as a number even where the old id was text; the other payload values are kept.
        payload[key] = static_cast<std::int64_t>(to);
        db::PendingOpsCompanion moved;
        moved.payloadJson = payloadText(payload);
        session.update(table, moved, byId, {SqlValue{row.id}});
    }
}

void OutboxRepository::moveGroupId(DbSession &session, const db::PendingOpsTable &table, qint64 from, qint64 to)
{
    // SQL does the matching here: `from` is bound as a number and the group operations store
    // groupId as one. json_valid has already kept malformed payloads out, so the parse below has
    // no catch.
    const auto rows = session.select(
        table, {QStringLiteral("op_type IN ('addPlantToGroup', 'removePlantFromGroup', 'removeGroup') AND json_valid(payload_json) "
                               "AND json_extract(payload_json, '$.groupId') = ?"),
                {SqlValue{from}}, {}, {}});
    for (const db::PendingOp &row : rows) {
        Json payload = parsePayload(row.payloadJson);
        // Replaces only this value; a link entry keeps its gardenPlantId and orderIndex.
        payload["groupId"] = static_cast<std::int64_t>(to);
        db::PendingOpsCompanion moved;
        moved.payloadJson = payloadText(payload);
        session.update(table, moved, byId, {SqlValue{row.id}});
    }
}

} // namespace hortana::infrastructure
