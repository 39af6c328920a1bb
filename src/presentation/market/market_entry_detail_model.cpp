// One market entry for its page.
#include "presentation/market/market_entry_detail_model.h"

#include "domain/core/db_failure.h"
#include "presentation/market/market_backend.h"
#include "presentation/market/market_entry_values.h"

#include <QJSValue>

namespace hortana::presentation {

// Holds one entry as a map, with a status that says whether it can be shown. start() works once:
// it takes a handed-over map that has an id, or else lets loadEntry fetch the entry by id.
// remove() passes the shown entry's id to removeEntry, which reports by signal. Both coroutines
// hold the model through a QPointer and check it after their await, since the page may be gone by
// then.
MarketEntryDetailModel::MarketEntryDetailModel(QObject *parent) : QObject(parent) {}

bool MarketEntryDetailModel::isAuthor() const
{
    if (m_status != u"loaded")
        return false;
    const MarketBackend backend = MarketBackend::current();
    const std::optional<domain::CustomUser> user = backend.user ? backend.user() : std::nullopt;
    // The profile's id comes first; the session's id serves while no profile is there. An empty id
    // matches nothing, so an entry without a userId has no author when nobody is signed in.
    const QString me = user ? user->id : (backend.signedInId ? backend.signedInId() : QString());
    return !me.isEmpty() && me == m_entry.value(u"userId"_qs).toString();
}

bool MarketEntryDetailModel::canManage() const
{
    if (m_status != u"loaded")
        return false;
    const MarketBackend backend = MarketBackend::current();
    const std::optional<domain::CustomUser> user = backend.user ? backend.user() : std::nullopt;
    // The administrator's right needs a profile; with only a session id, the author alone can
    // manage the entry.
    return isAuthor() || (user && user->role == u"admin");
}

void MarketEntryDetailModel::start(const QVariant &entry, const QString &entryId)
{
    if (m_started)
        return;
    m_started = true;
    QVariant given = entry;
    // A JavaScript object from QML can arrive wrapped in a QJSValue, which has to be unwrapped
    // before toMap() can read it.
    if (given.metaType() == QMetaType::fromType<QJSValue>())
        given = given.value<QJSValue>().toVariant();
    const QVariantMap values = given.toMap();
    if (!values.isEmpty() && !values.value(u"id"_qs).toString().isEmpty()) {
        // The trip through the entry type fills in missing keys and parses dates: a map with
        // nothing but an id comes out with isOffer true and availableUntil null.
        m_entry = marketEntryValues(marketEntryFromValues(values));
        m_status = u"loaded"_qs;
        emit changed();
        return;
    }
    if (entryId.trimmed().isEmpty()) {
        m_status = u"notFound"_qs;
        emit changed();
        return;
    }
    loadEntry(this, entryId.trimmed());
}

QCoro::Task<> loadEntry(QPointer<MarketEntryDetailModel> self, QString entryId)
{
    const MarketBackend backend = MarketBackend::current();
    if (!backend.fetch) {
        self->m_status = u"notFound"_qs;
        emit self->changed();
        co_return;
    }
    const auto fetched = co_await backend.fetch(entryId);
    if (!self)
        co_return;
    if (fetched) {
        self->m_entry = marketEntryValues(*fetched);
        self->m_status = u"loaded"_qs;
    } else {
        // Every failure ends as notFound; its cause is not kept.
        self->m_status = u"notFound"_qs;
    }
    emit self->changed();
}

void MarketEntryDetailModel::remove()
{
    if (m_deleting || m_status != u"loaded")
        return;
    m_deleting = true;
    emit deletingChanged();
    removeEntry(this, m_entry.value(u"id"_qs).toString());
}

QCoro::Task<> removeEntry(QPointer<MarketEntryDetailModel> self, QString entryId)
{
    const MarketBackend backend = MarketBackend::current();
    // This preset failure stands when the backend has no remove function, so the page still gets
    // an answer.
    domain::UnitResult result = domain::fail<domain::UnexpectedWithMessageFailure>(u"No cloud"_qs);
    if (backend.remove)
        result = co_await backend.remove(entryId);
    if (!self)
        co_return;
    // Cleared before the outcome is signalled, so a handler of removeFailed() can call remove()
    // again.
    self->m_deleting = false;
    emit self->deletingChanged();
    if (result)
        emit self->removed();
    else
        emit self->removeFailed(marketFailureText(result.error()));
}

QVariantMap MarketEntryDetailModel::contactRecord() const
{
    const QStringList photos = m_entry.value(u"imageUrls"_qs).toStringList();
    // Without photos image_url is an explicit null, so the key is present either way.
    return {{u"type"_qs, u"market_entry"_qs},
            {u"id"_qs, m_entry.value(u"id"_qs)},
            {u"name"_qs, m_entry.value(u"title"_qs)},
            {u"category"_qs, m_entry.value(u"category"_qs)},
            {u"image_url"_qs, photos.isEmpty() ? QVariant::fromValue(nullptr) : QVariant(photos.first())}};
}

} // namespace hortana::presentation
