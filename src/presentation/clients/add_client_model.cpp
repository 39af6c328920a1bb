// The add-client form's state.
#include "presentation/clients/add_client_model.h"

#include "infrastructure/cloud/cloud_service.h"
#include "presentation/clients/client_book_values.h"
#include "presentation/clients/client_records_backend.h"

#include <nlohmann/json.hpp>

namespace hortana::presentation {

using Json = nlohmann::ordered_json;

// Holds the chosen gardens and writes one new row to the "clients" table. submit marks the form as
// saving and hands copies of its state to the coroutine runSubmit, which ends in either done or an
// error notice. The backend is taken once at construction and kept for the model's lifetime.
AddClientModel::AddClientModel(QObject *parent) : QObject(parent), m_backend(ClientRecordsBackend::current()) {}

QVariantList AddClientModel::selectedGardenIds() const
{
    QVariantList ids;
    for (qint64 id : m_selected)
        ids.append(id);
    return ids;
}

void AddClientModel::setGardenChosen(qint64 id, bool chosen)
{
    // Acting only on a real change keeps each id in the list at most once and emits no needless
    // signal.
    if (id < 0 || chosen == m_selected.contains(id))
        return;
    if (chosen)
        m_selected.append(id);
    else
        m_selected.removeAll(id);
    emit changed();
}

void AddClientModel::submit(const QVariantMap &fields)
{
    // The flag is set before the coroutine starts, so a second tap during the request stores no
    // second client.
    if (m_saving)
        return;
    m_saving = true;
    emit changed();
    (void)runSubmit(this, m_backend, fields, m_selected, m_active);
}

// Static with arguments by value, because the form may be destroyed while the insert is pending;
// only the QPointer leads back to it.
QCoro::Task<> AddClientModel::runSubmit(QPointer<AddClientModel> self, std::shared_ptr<const ClientRecordsBackend> backend,
                                        QVariantMap fields, QList<qint64> gardens, bool active)
{
    bool stored = false;
    try {
        const std::optional<QString> userId = backend->cloud ? clientBookUserId(*backend->cloud) : std::nullopt;
        // Thrown so that a missing backend or user takes the same path as a failed insert.
        if (!userId)
            throw std::runtime_error("nobody is signed in");
        const auto text = [&fields](const char *column) {
            return fields.value(QString::fromLatin1(column)).toString().trimmed().toStdString();
        };
        Json row = Json::object();
        row["user_id"] = userId->toStdString();
        row["client_name"] = text("client_name");
        row["client_info"] = text("client_info");
        row["email"] = text("email");
        row["phone"] = text("phone");
        row["client_gardens"] = Json::array();
        for (qint64 id : gardens)
            row["client_gardens"].push_back(id);
        row["is_active"] = active;
        co_await backend->cloud->execute(infrastructure::CloudQuery::from(u"clients"_qs).insert(row));
        stored = true;
    } catch (const std::exception &) {
        stored = false;
    }
    // The client may already be stored here even though the form is gone; only the reporting is
    // skipped.
    if (!self)
        co_return;
    // Saving is cleared before the outcome is told, so the form can be submitted again after a
    // failure.
    self->m_saving = false;
    emit self->changed();
    if (!stored) {
        emit self->notice(QStringLiteral("tERROR_SAVING_CLIENT"));
        co_return;
    }
    emit self->done();
}

} // namespace hortana::presentation
