// The client page's state.
#include "presentation/clients/client_detail_model.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/clients/client_book_values.h"
#include "presentation/clients/client_records_backend.h"

namespace hortana::presentation {

using Json = nlohmann::ordered_json;
using infrastructure::CloudQuery;

// The backend is taken once, here. Each save or delete gets its own shared pointer to it, so the
// backend outlives the page if a request is still running.
ClientDetailModel::ClientDetailModel(QObject *parent) : QObject(parent), m_backend(ClientRecordsBackend::current()) {}

void ClientDetailModel::setClient(const QVariantMap &row)
{
    // Setting the same row again must not reach the lines below, which would throw away garden
    // choices and an active switch not yet saved.
    if (row == m_row)
        return;
    m_row = row;
    // A page's arguments may come after it was made: nothing to read until then.
    if (row.isEmpty()) {
        m_client.reset();
        emit clientChanged();
        return;
    }
    try {
        // A row that cannot be read leaves no client: the page stays open with empty fields, and
        // save() and remove() do nothing.
        m_client = clientFromVariant(row);
    } catch (const std::exception &error) {
        domain::logger.error(u"Client could not be read"_qs, QString::fromUtf8(error.what()));
        m_client.reset();
    }
    // The gardens and the active switch are working copies. The page changes these, while m_client
    // keeps the values it was opened with until save() merges both into a new client.
    m_selected = m_client ? m_client->clientGardens : QList<qint64>();
    m_active = m_client ? m_client->isActive : true;
    emit clientChanged();
    emit changed();
}

void ClientDetailModel::setAllGardens(const QVariantList &gardens)
{
    if (gardens == m_allGardens)
        return;
    m_allGardens = gardens;
    emit changed();
}

QString ClientDetailModel::linkedUserId() const
{
    return m_client ? m_client->linkedUserId.value_or(QString()) : QString();
}

void ClientDetailModel::setActive(bool active)
{
    // Ignored while a request runs, so what the page shows stays what was sent.
    if (busy() || m_active == active)
        return;
    m_active = active;
    emit changed();
}

// Walks all gardens rather than the selection, which gives their order. A selected id that matches
// no garden is not listed here, yet stays in m_selected and is saved again.
QVariantList ClientDetailModel::assignedGardens() const
{
    QVariantList assigned;
    for (const QVariant &garden : m_allGardens) {
        const qint64 id = garden.toMap().value(u"id"_qs).toLongLong();
        if (id >= 0 && m_selected.contains(id))
            assigned.append(garden);
    }
    return assigned;
}

// The counterpart of assignedGardens(): a garden with an id of 0 or more is in exactly one of the
// two lists, one with -1 in neither.
QVariantList ClientDetailModel::availableGardens() const
{
    QVariantList available;
    for (const QVariant &garden : m_allGardens) {
        const qint64 id = garden.toMap().value(u"id"_qs).toLongLong();
        if (id >= 0 && !m_selected.contains(id))
            available.append(garden);
    }
    return available;
}

QVariantList ClientDetailModel::selectedGardenIds() const
{
    QVariantList ids;
    for (qint64 id : m_selected)
        ids.append(id);
    return ids;
}

// With five gardens, one of them without an id, and the ids 3, 7 and 99 selected, where 99 is no
// garden of the user, this gives "2/5".
QString ClientDetailModel::gardenCount() const
{
    return QString::number(assignedGardens().size()) + u'/' + QString::number(m_allGardens.size());
}

// Looks the column up in the map that a save writes, so the names here and in save() are the
// cloud's. A null or a number gives "", as does an unknown column.
QString ClientDetailModel::field(const QString &column) const
{
    if (!m_client)
        return {};
    const Json row = m_client->toInsertMap();
    const std::string key = column.toStdString();
    // The key has to be checked first: on a const JSON object, operator[] with a missing key is
    // undefined behaviour.
    return row.contains(key) && row[key].is_string() ? QString::fromStdString(row[key].get<std::string>()) : QString();
}

void ClientDetailModel::addGarden(qint64 id)
{
    if (busy() || id < 0)
        return;
    m_selected.append(id);
    emit changed();
}

void ClientDetailModel::removeGarden(qint64 id)
{
    if (busy() || !m_selected.removeOne(id))
        return;
    emit changed();
}

void ClientDetailModel::save(const QVariantMap &fields)
{
    if (!m_client || busy())
        return;
    // A column missing from `fields` reads as "", just like a field the user emptied.
    const auto text = [&fields](const char *column) {
        return fields.value(QString::fromLatin1(column)).toString().trimmed();
    };
    domain::Client::Changes changes;
    changes.clientName = text("client_name");
    changes.clientInfo = text("client_info");
    changes.email = text("email");
    changes.phone = text("phone");
    changes.addressStreet = text("address_street");
    changes.addressCity = text("address_city");
    changes.addressPostalCode = text("address_postal_code");
    changes.addressCountry = text("address_country");
    changes.clientGardens = m_selected;
    changes.isActive = m_active;
    // Set before the coroutine starts, because a QCoro task runs at once up to its first real
    // wait. Without a cloud runSave() finishes inside the call, and setting the flag afterwards
    // would leave the page busy for good.
    m_saving = true;
    emit changed();
    (void)runSave(this, m_backend, m_client->copyWith(changes));
}

// Static, with all it needs passed by value: the page may be closed and destroyed during the wait,
// and the coroutine then still holds its client and backend.
QCoro::Task<> ClientDetailModel::runSave(QPointer<ClientDetailModel> self,
                                         std::shared_ptr<const ClientRecordsBackend> backend, domain::Client client)
{
    std::optional<QString> failure;
    try {
        if (!backend->cloud)
            throw std::runtime_error("no cloud");
        Json row = client.toInsertMap();
        // The account link is the link card's own: a save never writes back the one the
        // page opened with over a link made or taken away since.
        row.erase("linked_user_id");
        // The filter on the id limits the update to this one client.
        co_await backend->cloud->execute(CloudQuery::from(u"clients"_qs).update(row).eq(u"id"_qs, client.id));
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // Logged before the check on `self`, so a failure is recorded even when the page has gone.
    if (failure) {
        const QString message = QStringLiteral("Error saving client");
        domain::logger.error(message, *failure);
    }
    if (!self)
        co_return;
    // Cleared before the notices and done(), so their handlers find the page no longer busy. After
    // a failure done() is not sent, and the page keeps the user's changes for another try.
    self->m_saving = false;
    emit self->changed();
    if (failure) {
        emit self->notice(QStringLiteral("tERROR_SAVING_CHANGES"));
        co_return;
    }
    emit self->notice(QStringLiteral("tCHANGES_SAVED"));
    emit self->done();
}

void ClientDetailModel::remove()
{
    if (!m_client || busy())
        return;
    m_deleting = true;
    emit changed();
    (void)runRemove(this, m_backend, m_client->id);
}

// Runs like runSave(): by value, logging first, then touching the model if it still exists. done()
// follows a successful delete only.
QCoro::Task<> ClientDetailModel::runRemove(QPointer<ClientDetailModel> self,
                                           std::shared_ptr<const ClientRecordsBackend> backend, QString clientId)
{
    std::optional<QString> failure;
    try {
        if (!backend->cloud)
            throw std::runtime_error("no cloud");
        co_await backend->cloud->execute(CloudQuery::from(u"clients"_qs).remove().eq(u"id"_qs, clientId));
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (failure) {
        const QString message = QStringLiteral("Error deleting client");
        domain::logger.error(message, *failure);
    }
    if (!self)
        co_return;
    self->m_deleting = false;
    emit self->changed();
    if (failure) {
        emit self->notice(QStringLiteral("tERROR_DELETING_CLIENT"));
        co_return;
    }
    emit self->notice(QStringLiteral("tCLIENT_DELETED"));
    emit self->done();
}

} // namespace hortana::presentation
