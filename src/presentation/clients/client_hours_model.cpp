// A client's booked hours as the hours tab shows them.
#include "presentation/clients/client_hours_model.h"

#include "app/i18n/locale_format.h"
#include "domain/core/logger.h"
#include "infrastructure/repositories/client/client_subentities_repo.h"
#include "presentation/clients/client_records_backend.h"
#include "services/csv/client_hours_csv.h"
#include "services/sharing/share_service.h"

#include <QSaveFile>

#include <algorithm>

namespace hortana::presentation {

using domain::ClientTimeEntry;

namespace {

// An entry without a rate counts as 0 in the total; 2.5 hours at 40 give 100.
double amountOf(const ClientTimeEntry &entry)
{
    return entry.hourlyRate ? entry.hours * *entry.hourlyRate : 0.0;
}

// The sort is stable, so entries of the same day keep their order. runAdd() relies on this: it
// puts the new entry in front, which makes it the first of its day.
void newestDayFirst(QList<ClientTimeEntry> &entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ClientTimeEntry &a, const ClientTimeEntry &b) { return a.date > b.date; });
}

// Writes the entries' CSV into the export folder, replacing a file of that name, and
// gives its path; throws when it cannot be written.
QString writeHoursCsv(const ClientRecordsBackend &backend, const QList<ClientTimeEntry> &entries,
                      const QString &clientName)
{
    const QString text = services::encodeHoursCsv(services::hoursCsvRows(entries, clientName));
    // The date goes into the file name; a backend may supply its own day, otherwise the system's
    // is used.
    const QDate today = backend.today ? backend.today() : QDate::currentDate();
    const QString folder = backend.exportFolder ? backend.exportFolder() : QString();
    const QString path = folder + u'/' + services::hoursCsvFileName(clientName, today);
    // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed export
    // leaves an earlier file of that name as it was.
    QSaveFile file(path);
    // The steps run in this order and stop at the first failure. Without commit() the written data
    // is discarded when `file` is destroyed.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw std::runtime_error(u"cannot write %1: %2"_qs.arg(path, file.errorString()).toStdString());
    return path;
}

} // namespace

ClientHoursModel::ClientHoursModel(QObject *parent) : QObject(parent), m_backend(ClientRecordsBackend::current()) {}

// Stores the id without fetching anything; the entries change with the next load(), which reads
// the id at that moment.
void ClientHoursModel::setClientId(const QString &id)
{
    if (m_clientId == id)
        return;
    m_clientId = id;
    emit changed();
}

void ClientHoursModel::setClientName(const QString &name)
{
    if (m_clientName == name)
        return;
    m_clientName = name;
    emit changed();
}

QVariantList ClientHoursModel::entries() const
{
    QVariantList rows;
    rows.reserve(m_entries.size());
    for (const ClientTimeEntry &entry : m_entries) {
        const QString hours = services::hoursText(entry.hours);
        // The amount is shown when a rate is set, even a rate of 0; without a rate the title is
        // the hours alone, such as "1.50 h".
        const QString title = entry.hourlyRate ? hours + u"  ·  "_qs + app::LocaleFormat::currency(amountOf(entry)) : hours;
        rows.append(QVariantMap{{u"id"_qs, entry.id},
                                {u"dayAndMonth"_qs, entry.date.toString(u"dd.MM."_qs)},
                                {u"year"_qs, entry.date.toString(u"yyyy"_qs)},
                                {u"title"_qs, title},
                                {u"description"_qs, entry.description.value_or(QString())},
                                {u"deleteText"_qs, clientRecordDayText(entry.date) + u" · "_qs + hours}});
    }
    return rows;
}

// Adds the hours as stored and formats the sum once, so the rounding of single rows does not pile
// up.
QString ClientHoursModel::totalHours() const
{
    double total = 0.0;
    for (const ClientTimeEntry &entry : m_entries)
        total += entry.hours;
    return services::hoursText(total);
}

// Entries without a rate still count in totalHours(): 2 hours at 30 and 1 hour without a rate give
// 3 hours and an amount of 60.
QString ClientHoursModel::totalAmount() const
{
    double total = 0.0;
    for (const ClientTimeEntry &entry : m_entries)
        total += amountOf(entry);
    return app::LocaleFormat::currency(total);
}

// Uses the same conversion to local time as add(), so the day shown is the day stored. At UTC+1,
// 23:30 UTC on the 14th is the 15th in both.
QString ClientHoursModel::dayText(const QDateTime &chosen) const
{
    return clientRecordDayText(chosen.toLocalTime().date());
}

void ClientHoursModel::load()
{
    m_loading = true;
    emit changed();
    (void)runLoad(this, m_backend, m_clientId);
}

QCoro::Task<> ClientHoursModel::runLoad(QPointer<ClientHoursModel> self,
                                        std::shared_ptr<const ClientRecordsBackend> backend, QString clientId)
{
    // Without a repository the list stays empty and goes through the same steps below, so loading
    // still ends.
    QList<ClientTimeEntry> entries;
    if (const std::shared_ptr<infrastructure::ClientSubentitiesRepo> repo = backend->records())
        entries = co_await repo->fetchTimeEntries(clientId);
    if (!self)
        co_return;
    // Has to be asked before the entries are moved away in the next line, as it depends on whether
    // any came.
    const bool offline = clientRecordsLoadFailedOffline(entries.isEmpty());
    // Replaces the whole list in the order the repository gave; sorting here happens only after an
    // add.
    self->m_entries = std::move(entries);
    self->m_loading = false;
    emit self->changed();
    if (offline)
        emit self->notice(u"tOFFLINE_GENERIC"_qs);
}

void ClientHoursModel::add(const QDateTime &chosen, const QString &hours, const QString &rate,
                           const QString &description)
{
    // Checked before anything is sent: "0", "-2" and text that is no number all end here with the
    // notice, and the list stays unchanged.
    const std::optional<double> parsedHours = services::parseTypedNumber(hours);
    // NaN passes: it is neither missing nor 0 or less. The repository refuses to send it.
    if (!parsedHours || *parsedHours <= 0.0) {
        emit notice(u"tINVALID_HOURS"_qs);
        return;
    }
    // A description of blanks is passed on as none rather than as an empty text.
    const QString trimmedDescription = description.trimmed();
    (void)runAdd(this, m_backend, m_clientId, chosen.toLocalTime().date(), *parsedHours,
                 services::parseTypedNumber(rate),
                 trimmedDescription.isEmpty() ? std::nullopt : std::optional<QString>(trimmedDescription));
}

QCoro::Task<> ClientHoursModel::runAdd(QPointer<ClientHoursModel> self,
                                       std::shared_ptr<const ClientRecordsBackend> backend, QString clientId, QDate day,
                                       double hours, std::optional<double> rate, std::optional<QString> description)
{
    std::optional<ClientTimeEntry> stored;
    if (const std::shared_ptr<infrastructure::ClientSubentitiesRepo> repo = backend->records())
        stored = co_await repo->insertTimeEntry(clientId, day, hours, rate, description);
    if (!self)
        co_return;
    // The list changes only once the repository has returned the stored entry; that entry, not the
    // typed values, is what gets shown.
    if (!stored) {
        emit self->notice(u"tERROR_SAVING_CHANGES"_qs);
        co_return;
    }
    self->m_entries.prepend(*stored);
    newestDayFirst(self->m_entries);
    emit self->changed();
}

// The row stays visible until the repository reports the entry deleted.
void ClientHoursModel::remove(const QString &entryId)
{
    (void)runRemove(this, m_backend, entryId);
}

QCoro::Task<> ClientHoursModel::runRemove(QPointer<ClientHoursModel> self,
                                          std::shared_ptr<const ClientRecordsBackend> backend, QString entryId)
{
    bool removed = false;
    if (const std::shared_ptr<infrastructure::ClientSubentitiesRepo> repo = backend->records())
        removed = co_await repo->deleteTimeEntry(entryId);
    if (!self || !removed)
        co_return;
    // Searches by id, not by position, because a load or an add may have changed the list during
    // the wait.
    self->m_entries.removeIf([&entryId](const ClientTimeEntry &entry) { return entry.id == entryId; });
    emit self->changed();
}

// The coroutine gets its own copy of the entries and the name, so later changes to the list do not
// alter a running export.
void ClientHoursModel::exportCsv(const QString &subject)
{
    if (m_entries.isEmpty()) {
        emit notice(u"tNO_TIME_ENTRIES_TO_EXPORT"_qs);
        return;
    }
    (void)runExport(this, m_backend, m_entries, m_clientName, subject);
}

QCoro::Task<> ClientHoursModel::runExport(QPointer<ClientHoursModel> self,
                                          std::shared_ptr<const ClientRecordsBackend> backend,
                                          QList<ClientTimeEntry> entries, QString clientName, QString subject)
{
    std::optional<QString> failure;
    try {
        // The file is written before the share is looked up, so it remains in the export folder
        // even if sharing then fails.
        const QString path = writeHoursCsv(*backend, entries, clientName);
        services::ShareService *shares = backend->shares ? backend->shares() : nullptr;
        if (!shares)
            throw std::runtime_error("no share is registered");
        services::ShareRequest request;
        request.files.append(path);
        request.subject = subject;
        // Awaited inside the try block, so an exception from the share is handled like a failed
        // write.
        co_await shares->share(std::move(request));
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!failure)
        co_return;
    const QString failed = QStringLiteral("CSV export failed");
    // Logged whether or not the model still exists; the notice needs it alive. A successful export
    // sends no notice from here.
    domain::logger.error(failed, *failure);
    if (self)
        emit self->notice(QStringLiteral("tERROR_EXPORTING_CSV"));
}

} // namespace hortana::presentation
