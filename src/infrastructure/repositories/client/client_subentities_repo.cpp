// The records below a client (notes, hours) and a garden (work log) in the
// cloud. Never throws: a failure is logged and answered with an empty list,
// null or false.
#include "infrastructure/repositories/client/client_subentities_repo.h"

#include "domain/core/logger.h"
#include "domain/core/map_reader.h"

#include <cmath>

namespace hortana::infrastructure {

using domain::ClientNote;
using domain::ClientTimeEntry;
using domain::GardenLogEntry;
using Json = CloudService::Json;

namespace {

const QString NotesTable = QStringLiteral("client_notes");
const QString HoursTable = QStringLiteral("client_time_entries");
const QString LogTable = QStringLiteral("garden_log");

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

Json optionalText(const std::optional<QString> &text)
{
    return text ? domain::toJson(*text) : Json(nullptr);
}

Json noteRow(const QString &clientId, const QString &userId, const std::optional<QString> &title,
             const std::optional<QString> &content)
{
    Json row = Json::object();
    row["client_id"] = clientId.toStdString();
    row["user_id"] = userId.toStdString();
    if (title)
        row["title"] = title->toStdString();
    if (content)
        row["content"] = content->toStdString();
    return row;
}

Json noteChange(const std::optional<QString> &title, const std::optional<QString> &content)
{
    Json change = Json::object();
    change["title"] = optionalText(title);
    change["content"] = optionalText(content);
    return change;
}

Json hoursRow(const QString &clientId, const QString &userId, const QDate &date, double hours,
              const std::optional<double> &hourlyRate, const std::optional<QString> &description)
{
    Json row = Json::object();
    row["client_id"] = clientId.toStdString();
    row["user_id"] = userId.toStdString();
    row["date"] = domain::clientBookDateText(date).toStdString();
    row["hours"] = hours;
    if (hourlyRate)
        row["hourly_rate"] = *hourlyRate;
    if (description)
        row["description"] = description->toStdString();
    return row;
}

Json logRow(qint64 gardenId, const QString &userId, const QDate &date, const QString &title,
            const std::optional<QString> &description)
{
    Json row = Json::object();
    row["garden_id"] = gardenId;
    row["user_id"] = userId.toStdString();
    row["date"] = domain::clientBookDateText(date).toStdString();
    row["title"] = title.toStdString();
    if (description)
        row["description"] = description->toStdString();
    return row;
}

template <class T>
QList<T> readRows(const Json &rows)
{
    QList<T> values;
    for (const Json &row : rows)
        values.append(T::fromMap(row));
    return values;
}

} // namespace

std::optional<QString> ClientSubentitiesRepo::uid() const
{
    const std::optional<CloudSession> session = m_cloud.auth().currentSession();
    if (!session || session->user.id.isEmpty())
        return std::nullopt;
    return session->user.id;
}

QCoro::Task<bool> ClientSubentitiesRepo::removeRow(QString table, QString id, QString failureText)
{
    try {
        co_await m_cloud.execute(CloudQuery::from(table).remove().eq(u"id"_qs, id));
        co_return true;
    } catch (const std::exception &error) {
        domain::logger.error(failureText, errorText(error));
        co_return false;
    }
}

QCoro::Task<QList<ClientNote>> ClientSubentitiesRepo::fetchNotes(QString clientId)
{
    try {
        const Json rows = co_await m_cloud.list(
            CloudQuery::from(NotesTable).eq(u"client_id"_qs, clientId).order(u"updated_at"_qs, false));
        co_return readRows<ClientNote>(rows);
    } catch (const std::exception &error) {
        domain::logger.error(u"fetchNotes failed for client "_qs + clientId, errorText(error));
        co_return QList<ClientNote>();
    }
}

QCoro::Task<std::optional<ClientNote>> ClientSubentitiesRepo::insertNote(QString clientId,
                                                                         std::optional<QString> content,
                                                                         std::optional<QString> title)
{
    const std::optional<QString> userId = uid();
    if (!userId)
        co_return std::nullopt;
    try {
        const Json row = noteRow(clientId, *userId, title, content);
        const Json stored = co_await m_cloud.single(CloudQuery::from(NotesTable).insert(row).select());
        co_return ClientNote::fromMap(stored);
    } catch (const std::exception &error) {
        domain::logger.error(u"insertNote failed"_qs, errorText(error));
        co_return std::nullopt;
    }
}

QCoro::Task<bool> ClientSubentitiesRepo::updateNote(QString noteId, std::optional<QString> title,
                                                    std::optional<QString> content)
{
    try {
        const Json change = noteChange(title, content);
        co_await m_cloud.execute(CloudQuery::from(NotesTable).update(change).eq(u"id"_qs, noteId));
        co_return true;
    } catch (const std::exception &error) {
        domain::logger.error(u"updateNote failed for "_qs + noteId, errorText(error));
        co_return false;
    }
}

QCoro::Task<bool> ClientSubentitiesRepo::deleteNote(QString noteId)
{
    co_return co_await removeRow(NotesTable, noteId, u"deleteNote failed for "_qs + noteId);
}

QCoro::Task<QList<ClientTimeEntry>> ClientSubentitiesRepo::fetchTimeEntries(QString clientId)
{
    try {
        const Json rows = co_await m_cloud.list(
            CloudQuery::from(HoursTable).eq(u"client_id"_qs, clientId).order(u"date"_qs, false));
        co_return readRows<ClientTimeEntry>(rows);
    } catch (const std::exception &error) {
        domain::logger.error(u"fetchTimeEntries failed for client "_qs + clientId, errorText(error));
        co_return QList<ClientTimeEntry>();
    }
}

QCoro::Task<std::optional<ClientTimeEntry>> ClientSubentitiesRepo::insertTimeEntry(
    QString clientId, QDate date, double hours, std::optional<double> hourlyRate, std::optional<QString> description)
{
    const std::optional<QString> userId = uid();
    if (!userId)
        co_return std::nullopt;
    // JSON has no form for NaN or an infinity (the encoder would send null): refused here,
    // before anything is sent.
    if (!std::isfinite(hours) || (hourlyRate && !std::isfinite(*hourlyRate))) {
        domain::logger.error(u"insertTimeEntry failed"_qs, u"hours and rate must be finite numbers"_qs);
        co_return std::nullopt;
    }
    try {
        const Json row = hoursRow(clientId, *userId, date, hours, hourlyRate, description);
        const Json stored = co_await m_cloud.single(CloudQuery::from(HoursTable).insert(row).select());
        co_return ClientTimeEntry::fromMap(stored);
    } catch (const std::exception &error) {
        domain::logger.error(u"insertTimeEntry failed"_qs, errorText(error));
        co_return std::nullopt;
    }
}

QCoro::Task<bool> ClientSubentitiesRepo::deleteTimeEntry(QString entryId)
{
    co_return co_await removeRow(HoursTable, entryId, u"deleteTimeEntry failed for "_qs + entryId);
}

QCoro::Task<QList<GardenLogEntry>> ClientSubentitiesRepo::fetchGardenLog(qint64 gardenId)
{
    try {
        const Json rows = co_await m_cloud.list(CloudQuery::from(LogTable)
                                                    .eq(u"garden_id"_qs, gardenId)
                                                    .order(u"date"_qs, false)
                                                    .order(u"created_at"_qs, false));
        co_return readRows<GardenLogEntry>(rows);
    } catch (const std::exception &error) {
        domain::logger.error(u"fetchGardenLog failed for garden "_qs + QString::number(gardenId), errorText(error));
        co_return QList<GardenLogEntry>();
    }
}

QCoro::Task<std::optional<GardenLogEntry>> ClientSubentitiesRepo::insertGardenLog(qint64 gardenId, QDate date,
                                                                                  QString title,
                                                                                  std::optional<QString> description)
{
    const std::optional<QString> userId = uid();
    if (!userId)
        co_return std::nullopt;
    try {
        const Json row = logRow(gardenId, *userId, date, title, description);
        const Json stored = co_await m_cloud.single(CloudQuery::from(LogTable).insert(row).select());
        co_return GardenLogEntry::fromMap(stored);
    } catch (const std::exception &error) {
        domain::logger.error(u"insertGardenLog failed"_qs, errorText(error));
        co_return std::nullopt;
    }
}

QCoro::Task<bool> ClientSubentitiesRepo::deleteGardenLog(QString entryId)
{
    co_return co_await removeRow(LogTable, entryId, u"deleteGardenLog failed for "_qs + entryId);
}

} // namespace hortana::infrastructure
