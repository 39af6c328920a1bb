// The client book's state.
#include "presentation/clients/client_book_model.h"

#include "app/router/app_router.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/clients/client_book_values.h"
#include "presentation/clients/client_records_backend.h"
#include "presentation/core/navigation_destinations.h"

namespace hortana::presentation {

using Json = nlohmann::ordered_json;
using infrastructure::CloudQuery;


// Loads the user's clients and gardens from the cloud, filters the clients by the search text, and
// opens or adds a client. load and quickAdd set their busy flags and start static coroutines,
// which hold the backend themselves and reach the model through a QPointer, checking it after
// waiting. Raw rows and parsed clients are kept side by side under the same index. Both a
// successful quick add and a detail page that reports a change end in a fresh load.
ClientBookModel::ClientBookModel(QObject *parent) : QObject(parent), m_backend(ClientRecordsBackend::current()) {}

void ClientBookModel::setSearchText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (m_searchText == trimmed)
        return;
    m_searchText = trimmed;
    emit changed();
}

// Ignores case and looks anywhere in the name: "ann" finds "Joanna". An empty search matches every
// name.
bool ClientBookModel::matches(const QString &name, const QString &search)
{
    return name.toLower().contains(search.trimmed().toLower());
}

QVariantList ClientBookModel::clients() const
{
    // Until gardens have been loaded, the subtitles are built with an empty list.
    const QList<domain::Garden> gardens = m_gardens.value_or(QList<domain::Garden>());
    QVariantList shown;
    for (qsizetype i = 0; i < m_clients.size(); ++i) {
        const domain::Client &client = m_clients[i];
        if (!matches(client.clientName, m_searchText))
            continue;
        // m_rows[i] is the row this client was parsed from, so both lists must be replaced
        // together and keep the same order.
        shown.append(QVariantMap{{u"id"_qs, client.id},
                                 {u"name"_qs, client.clientName},
                                 {u"subtitle"_qs, clientCardSubtitle(client, gardens, m_gardensLabel, m_createdLabel)},
                                 {u"row"_qs, cloudRowVariant(m_rows[i])}});
    }
    return shown;
}

QVariantList ClientBookModel::gardens() const
{
    return gardenChoices(m_gardens.value_or(QList<domain::Garden>()));
}

void ClientBookModel::load()
{
    m_loading = true;
    emit changed();
    (void)runLoad(this, m_backend);
}

QCoro::Task<> ClientBookModel::runLoad(QPointer<ClientBookModel> self, std::shared_ptr<const ClientRecordsBackend> backend)
{
    std::optional<QString> failure;
    std::optional<QList<Json>> rows;
    std::optional<QList<domain::Client>> clients;
    std::optional<QList<domain::Garden>> gardens;
    try {
        const std::optional<QString> userId = backend->cloud ? clientBookUserId(*backend->cloud) : std::nullopt;
        if (!userId)
            throw std::runtime_error("nobody is signed in");
        const Json clientRows = co_await backend->cloud->list(
            CloudQuery::from(u"clients"_qs).eq(u"user_id"_qs, *userId).order(u"created_at"_qs, false));
        // Both lists are built apart first, so a row that throws while being parsed leaves the
        // shown clients as they were.
        QList<Json> read;
        QList<domain::Client> readClients;
        for (const Json &row : clientRows) {
            readClients.append(domain::Client::fromMap(row));
            read.append(row);
        }
        rows = std::move(read);
        clients = std::move(readClients);
        // The clients stand even when the gardens fail to come.
        if (self) {
            // No signal is sent yet; the page hears of the new clients from the one at the end,
            // once the garden request has ended too.
            self->m_rows = *rows;
            self->m_clients = *clients;
        }
        const Json gardenRows = co_await backend->cloud->list(CloudQuery::from(u"gardens"_qs).eq(u"user_id"_qs, *userId));
        QList<domain::Garden> readGardens;
        for (const Json &row : gardenRows)
            readGardens.append(domain::Garden::fromMap(row));
        gardens = std::move(readGardens);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    // After a failed request the gardens of an earlier load stay in use.
    if (gardens)
        self->m_gardens = std::move(*gardens);
    // Reached after success and failure alike, so the loading state ends in both cases.
    self->m_loading = false;
    emit self->changed();
    if (failure) {
        const QString message = QStringLiteral("Error loading clients");
        domain::logger.error(message, *failure);
        emit self->notice(QStringLiteral("tERROR_LOADING_CLIENTS"));
    }
}

// The gardens are passed as they stand now; a load finishing later does not change what the opened
// page received.
void ClientBookModel::openClient(const QVariantMap &row)
{
    (void)runOpen(this, row, gardens());
}

QCoro::Task<> ClientBookModel::runOpen(QPointer<ClientBookModel> self, QVariantMap row, QVariantList gardens)
{
    app::AppRouter *router = NavigationDestinations::router();
    if (!router)
        co_return;
    app::PageRouteInfo route;
    route.name = QStringLiteral("ClientDetailRoute");
    route.args.insert(QStringLiteral("client"), row);
    route.args.insert(QStringLiteral("allGardens"), gardens);
    const app::AppRouter::Result result = co_await router->push(std::move(route));
    // The push resumes when the detail page closes. Only a result of true reloads the list;
    // closing without a result leaves it alone.
    if (self && result && result->toBool())
        self->load();
}

void ClientBookModel::quickAdd(const QString &name)
{
    const QString trimmed = name.trimmed();
    // A blank name is dropped silently, and so is a second add while the first is still storing or
    // reloading.
    if (trimmed.isEmpty() || m_adding)
        return;
    m_adding = true;
    emit changed();
    (void)runQuickAdd(this, m_backend, trimmed);
}

QCoro::Task<> ClientBookModel::runQuickAdd(QPointer<ClientBookModel> self,
                                           std::shared_ptr<const ClientRecordsBackend> backend, QString name)
{
    bool stored = false;
    try {
        const std::optional<QString> userId = backend->cloud ? clientBookUserId(*backend->cloud) : std::nullopt;
        if (!userId)
            throw std::runtime_error("nobody is signed in");
        Json row = Json::object();
        row["user_id"] = userId->toStdString();
        row["client_name"] = name.toStdString();
        // A quick add knows only the name, so the client starts with an empty garden list.
        row["client_gardens"] = Json::array();
        co_await backend->cloud->execute(CloudQuery::from(u"clients"_qs).insert(row));
        stored = true;
    } catch (const std::exception &) {
        stored = false;
    }
    if (!self)
        co_return;
    if (!stored) {
        self->m_adding = false;
        emit self->changed();
        emit self->notice(QStringLiteral("tERROR_SAVING_CLIENT"));
        co_return;
    }
    // Told as soon as the client is stored, before the reload, so it holds even if the reload then
    // fails.
    emit self->quickAdded();
    // runLoad only clears this flag; load() normally sets it, and it is bypassed here.
    self->m_loading = true;
    emit self->changed();
    // Awaiting runLoad instead of calling load() keeps m_adding true until the list has been read
    // again. A failed request is reported inside runLoad, so the flag is still cleared afterwards.
    co_await runLoad(self, backend);
    // Checked again because the page may have closed during the reload.
    if (!self)
        co_return;
    self->m_adding = false;
    emit self->changed();
}

} // namespace hortana::presentation
