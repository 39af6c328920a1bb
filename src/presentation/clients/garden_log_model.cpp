// A garden's work log as its page shows it.
#include "presentation/clients/garden_log_model.h"

#include "infrastructure/repositories/client/client_subentities_repo.h"
#include "presentation/clients/client_records_backend.h"

#include <algorithm>

namespace hortana::presentation {

using domain::GardenLogEntry;

// Keeps one garden's log entries for QML, newest day first, and sends additions and deletions to
// the cloud. A load replaces the whole list, while a confirmed addition or deletion changes it in
// place without another fetch. The work runs in static coroutines that hold a guarded pointer to
// the model and copies of their arguments, and check that pointer after the wait. Setting the
// garden id doesn't load; load() must be called after it.
GardenLogModel::GardenLogModel(QObject *parent) : QObject(parent), m_backend(ClientRecordsBackend::current()) {}

void GardenLogModel::setGardenId(qint64 id)
{
    if (m_gardenId == id)
        return;
    m_gardenId = id;
    emit changed();
}

QVariantList GardenLogModel::entries() const
{
    QVariantList rows;
    rows.reserve(m_entries.size());
    for (const GardenLogEntry &entry : m_entries)
        rows.append(QVariantMap{{u"id"_qs, entry.id},
                                {u"dayAndMonth"_qs, entry.date.toString(u"dd.MM."_qs)},
                                {u"year"_qs, entry.date.toString(u"yyyy"_qs)},
                                {u"title"_qs, entry.title},
                                {u"description"_qs, entry.description.value_or(QString())}});
    return rows;
}

QString GardenLogModel::dayText(const QDateTime &chosen) const
{
    // Converts to local time just as add() does, so the day shown in the dialog is the day that
    // gets stored.
    return clientRecordDayText(chosen.toLocalTime().date());
}

void GardenLogModel::load()
{
    // Set before the coroutine starts, since without a repository it can finish, and clear the
    // flag, within this call.
    m_loading = true;
    emit changed();
    (void)runLoad(this, m_backend, m_gardenId);
}

QCoro::Task<> GardenLogModel::runLoad(QPointer<GardenLogModel> self, std::shared_ptr<const ClientRecordsBackend> backend,
                                      qint64 gardenId)
{
    QList<GardenLogEntry> entries;
    if (const std::shared_ptr<infrastructure::ClientSubentitiesRepo> repo = backend->records())
        entries = co_await repo->fetchGardenLog(gardenId);
    if (!self)
        co_return;
    // Must come before the move, which takes the entries out of the local list.
    const bool offline = clientRecordsLoadFailedOffline(entries.isEmpty());
    self->m_entries = std::move(entries);
    self->m_loading = false;
    emit self->changed();
    if (offline)
        emit self->notice(u"tOFFLINE_GENERIC"_qs);
}

void GardenLogModel::add(const QDateTime &chosen, const QString &title, const QString &description)
{
    // The title is checked and stored in its trimmed form: "  Mowing " is sent as "Mowing", while
    // "   " ends here with the notice and nothing is sent.
    const QString trimmedTitle = title.trimmed();
    if (trimmedTitle.isEmpty()) {
        emit notice(u"tTITLE_REQUIRED"_qs);
        return;
    }
    const QString trimmedDescription = description.trimmed();
    (void)runAdd(this, m_backend, m_gardenId, chosen.toLocalTime().date(), trimmedTitle,
                 trimmedDescription.isEmpty() ? std::nullopt : std::optional<QString>(trimmedDescription));
}

QCoro::Task<> GardenLogModel::runAdd(QPointer<GardenLogModel> self, std::shared_ptr<const ClientRecordsBackend> backend,
                                     qint64 gardenId, QDate day, QString title, std::optional<QString> description)
{
    // Stays empty without a repository as well, so a missing cloud and a refused insert end in the
    // same notice.
    std::optional<GardenLogEntry> stored;
    if (const std::shared_ptr<infrastructure::ClientSubentitiesRepo> repo = backend->records())
        stored = co_await repo->insertGardenLog(gardenId, day, title, description);
    if (!self)
        co_return;
    if (!stored) {
        emit self->notice(u"tERROR_SAVING_CHANGES"_qs);
        co_return;
    }
    // Put at the head first so that the sort leaves it ahead of its own day: with A on the 15th
    // and B on the 14th, a new C on the 14th gives C, A, B and after sorting A, C, B.
    self->m_entries.prepend(*stored);
    // Stable: entries of one day keep the order they had, the new one first.
    std::stable_sort(self->m_entries.begin(), self->m_entries.end(),
                     [](const GardenLogEntry &a, const GardenLogEntry &b) { return a.date > b.date; });
    emit self->changed();
}

void GardenLogModel::remove(const QString &entryId)
{
    (void)runRemove(this, m_backend, entryId);
}

QCoro::Task<> GardenLogModel::runRemove(QPointer<GardenLogModel> self,
                                        std::shared_ptr<const ClientRecordsBackend> backend, QString entryId)
{
    bool removed = false;
    if (const std::shared_ptr<infrastructure::ClientSubentitiesRepo> repo = backend->records())
        removed = co_await repo->deleteGardenLog(entryId);
    // The entry leaves the list only once its deletion is confirmed and the model still exists.
    if (!self || !removed)
        co_return;
    self->m_entries.removeIf([&entryId](const GardenLogEntry &entry) { return entry.id == entryId; });
    emit self->changed();
}

} // namespace hortana::presentation
