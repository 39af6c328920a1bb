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

Json parsePayload(const QString &text)
{
    return Json::parse(text.toStdString());
}

QString payloadText(const Json &payload)
{
    return QString::fromStdString(payload.dump());
}

struct SetAside
{
    qint64 id;
    QString type;
    QString error;
};

// Marks an entry that cannot be read back so that no later run trips over it again.
void setAside(DbSession &session, const db::PendingOpsTable &table, const db::PendingOp &row, const QString &error,
              std::vector<SetAside> &log)
{
    db::PendingOpsCompanion mark;
    mark.setAsideAt = QDateTime::currentDateTime();
    mark.lastError = error;
    session.update(table, mark, byId, {SqlValue{row.id}});
    log.push_back({row.id, row.opType, error});
}

void logSetAside(const std::vector<SetAside> &entries)
{
    for (const SetAside &entry : entries) {
        domain::logger.error(QStringLiteral("OutboxRepository: set aside entry %1 (%2) that cannot be read")
                                 .arg(entry.id)
                                 .arg(entry.type),
                             entry.error);
    }
}

struct EnqueueOutcome
{
    qint64 id = 0;
    bool intoReplayed = false;
    std::vector<SetAside> setAside;
};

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
    return enqueueMatching(std::move(operation), std::nullopt);
}

QCoro::Task<qint64> OutboxRepository::enqueueReplacing(std::shared_ptr<const PendingOperation> operation, QString key,
                                                       QString value)
{
    return enqueueMatching(std::move(operation), std::pair{std::move(key), std::move(value)});
}

QCoro::Task<qint64> OutboxRepository::enqueueMatching(std::shared_ptr<const PendingOperation> operation,
                                                      std::optional<std::pair<QString, QString>> match)
{
    const std::optional<QString> user = m_currentUser ? m_currentUser() : std::nullopt;
    if (!user || user->isEmpty())
        throw std::runtime_error("No signed-in user to queue " + operation->type().toStdString() + " for");
    const std::optional<QString> key = PendingOperationCodec::dedupKey(*operation);
    const QString type = operation->type();
    const QString text = payloadText(operation->toMap());
    const QDateTime now = QDateTime::currentDateTime();
    const std::optional<qint64> replaying = m_replaying;
    const db::PendingOpsTable table = m_database.pendingOps();
    const QString userId = *user;

    auto job = [=](DbSession &session) {
        EnqueueOutcome result;
        // Entries of the same thing: by merge key, or by the caller's payload value.
        std::vector<db::PendingOp> candidates;
        if (key) {
            candidates = session.select(
                table, {QStringLiteral("op_type = ? AND user_id = ? AND set_aside_at IS NULL"), {type, userId},
                        db::outboxOrder, {}});
        } else if (match) {
            candidates = session.select(
                table, {QStringLiteral("op_type = ? AND user_id = ? AND set_aside_at IS NULL AND json_valid(payload_json) "
                                       "AND CAST(json_extract(payload_json, '$.' || ?) AS TEXT) = ?"),
                        {type, userId, match->first, match->second}, db::outboxOrder, {}});
        }
        for (const db::PendingOp &row : candidates) {
            if (key) {
                std::optional<QString> rowKey;
                try {
                    rowKey = PendingOperationCodec::dedupKey(
                        *PendingOperationCodec::fromMap(row.opType, parsePayload(row.payloadJson)));
                } catch (const std::exception &error) {
                    setAside(session, table, row, QString::fromUtf8(error.what()), result.setAside);
                    continue;
                }
                if (rowKey != key)
                    continue;
            }
            db::PendingOpsCompanion replacement;
            replacement.payloadJson = text;
            result.intoReplayed = replaying == row.id;
            // The entry being replayed keeps its count: the replayer records this attempt.
            if (!result.intoReplayed) {
                replacement.attemptCount = qint64{0};
                replacement.lastAttemptAt = std::nullopt;
                replacement.lastError = std::nullopt;
            }
            session.update(table, replacement, byId, {SqlValue{row.id}});
            result.id = row.id;
            return result;
        }
        db::PendingOpsCompanion entry;
        entry.opType = type;
        entry.payloadJson = text;
        entry.attemptCount = qint64{0};
        entry.createdAt = now;
        entry.userId = userId;
        result.id = session.insert(table, entry);
        return result;
    };
    auto task = m_database.transaction(std::move(job));
    const EnqueueOutcome outcome = co_await std::move(task);
    logSetAside(outcome.setAside);
    if (outcome.intoReplayed && m_replaying == outcome.id)
        m_requeued = true;
    co_return outcome.id;
}

QCoro::Task<> OutboxRepository::removeMatching(QString type, QList<std::pair<QString, QString>> payloadValues)
{
    const std::optional<QString> user = m_currentUser ? m_currentUser() : std::nullopt;
    if (!user)
        co_return;
    QString where = QStringLiteral("op_type = ? AND user_id = ? AND json_valid(payload_json)");
    std::vector<SqlValue> arguments{SqlValue{type}, SqlValue{*user}};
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

QCoro::Task<std::optional<OutboxItem>> OutboxRepository::reread(qint64 id)
{
    const db::PendingOpsTable table = m_database.pendingOps();
    auto job = [table, id](DbSession &session) {
        ReadOutcome result;
        const auto rows =
            session.select(table, {QStringLiteral("id = ? AND set_aside_at IS NULL"), {SqlValue{id}}, {}, {}});
        for (const db::PendingOp &row : rows) {
            try {
                result.items.append(OutboxItem{row.id,
                                               PendingOperationCodec::fromMap(row.opType, parsePayload(row.payloadJson)),
                                               row.attemptCount, row.createdAt, row.userId.value_or(QString())});
            } catch (const std::exception &error) {
                setAside(session, table, row, QString::fromUtf8(error.what()), result.setAside);
            }
        }
        return result;
    };
    auto task = m_database.transaction(std::move(job));
    ReadOutcome outcome = co_await std::move(task);
    logSetAside(outcome.setAside);
    std::optional<OutboxItem> item;
    if (!outcome.items.isEmpty())
        item = outcome.items.front();
    co_return item;
}

QCoro::Task<> OutboxRepository::remove(qint64 id)
{
    const db::PendingOpsTable table = m_database.pendingOps();
    auto job = [table, id](DbSession &session) { session.deleteWhere(table, byId, {SqlValue{id}}); };
    auto task = m_database.run(std::move(job));
    co_await std::move(task);
}

QCoro::Task<> OutboxRepository::markAttemptFailed(qint64 id, QString error)
{
    const db::PendingOpsTable table = m_database.pendingOps();
    const QDateTime now = QDateTime::currentDateTime();
    auto job = [table, id, error, now](DbSession &session) {
        db::PendingOpsCompanion attempt;
        attempt.lastAttemptAt = now;
        attempt.lastError = error;
        session.update(table, attempt, byId, {SqlValue{id}});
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
    auto job = [table, userId](DbSession &session) {
        session.deleteWhere(table, QStringLiteral("user_id = ?"), {SqlValue{userId}});
    };
    auto task = m_database.run(std::move(job));
    co_await std::move(task);
}

std::unique_ptr<db::WatchedQuery<qint64>> OutboxRepository::watchPendingCount(std::function<void(qint64)> listener)
{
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
    m_requeued = false;
}

bool OutboxRepository::endReplay()
{
    m_replaying.reset();
    return std::exchange(m_requeued, false);
}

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
        const char *key = row.opType.endsWith(u"Note") ? "gardenPlant_id" : "gardenPlantId";
        const Json *value = payload.is_object() && payload.contains(key) ? &payload[key] : nullptr;
        if (!value)
            continue;
        const bool names = (value->is_number_integer() && value->get<std::int64_t>() == from)
                           || (value->is_string() && value->get<std::string>() == std::to_string(from));
        if (!names)
            continue;
        payload[key] = static_cast<std::int64_t>(to);
        db::PendingOpsCompanion moved;
        moved.payloadJson = payloadText(payload);
        session.update(table, moved, byId, {SqlValue{row.id}});
    }
}

void OutboxRepository::moveGroupId(DbSession &session, const db::PendingOpsTable &table, qint64 from, qint64 to)
{
    const auto rows = session.select(
        table, {QStringLiteral("op_type IN ('addPlantToGroup', 'removePlantFromGroup', 'removeGroup') AND json_valid(payload_json) "
                               "AND json_extract(payload_json, '$.groupId') = ?"),
                {SqlValue{from}}, {}, {}});
    for (const db::PendingOp &row : rows) {
        Json payload = parsePayload(row.payloadJson);
        payload["groupId"] = static_cast<std::int64_t>(to);
        db::PendingOpsCompanion moved;
        moved.payloadJson = payloadText(payload);
        session.update(table, moved, byId, {SqlValue{row.id}});
    }
}

} // namespace hortana::infrastructure
