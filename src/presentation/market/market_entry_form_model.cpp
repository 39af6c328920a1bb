// The market entry form's fields and save.
#include "presentation/market/market_entry_form_model.h"

#include "app/i18n/localization.h"
#include "domain/core/db_failure.h"
#include "presentation/market/market_backend.h"
#include "presentation/market/market_entry_values.h"
#include "presentation/market/market_vocabulary_access.h"

#include <QJSValue>

namespace hortana::presentation {

namespace {

// Turns a form's fields into a stored market entry. setInitialEntry() copies the starting map into
// the editable fields and keeps the map itself; submit() checks the fields, raises the saving flag
// and starts the coroutine saveEntry. That builds the row from the edited fields and the kept map,
// looks up the place if needed, and inserts or updates. The flag blocks a second submit until the
// save has ended in submitted() or failed().
QString translatedKey(const QString &key)
{
    const app::Localization *localization = app::Localization::instance();
    return localization ? localization->translations().text(key) : key;
}

// Gives a translation key, or an empty string when the field is fine; text of blanks only counts
// as missing.
QString required(const QString &text)
{
    return text.trimmed().isEmpty() ? u"tFIELD_REQUIRED"_qs : QString();
}

} // namespace

MarketEntryFormModel::MarketEntryFormModel(QObject *parent) : QObject(parent) {}

void MarketEntryFormModel::setInitialEntry(const QVariantMap &entry)
{
    // Kept beside the fields because saving takes the id, author, creation time and photos from it
    // and compares the old place with the new one.
    m_initial = entry;
    const domain::MarketEntryWithUser initial = marketEntryFromValues(entry);
    m_title = initial.title;
    m_description = initial.description;
    m_postalCode = initial.postalCode;
    m_isOffer = initial.isOffer;
    m_category = initial.category;
    m_availableUntil = initial.availableUntil;
    emit initialEntryChanged();
    emit fieldsChanged();
}

bool MarketEntryFormModel::isNew() const
{
    // A missing or empty id marks a new entry, and this decides between insert and update on
    // saving.
    return m_initial.value(u"id"_qs).toString().isEmpty();
}

QVariant MarketEntryFormModel::availableUntil() const
{
    // A null pointer variant reaches QML as null, where an invalid QVariant would be undefined.
    return m_availableUntil ? QVariant(*m_availableUntil) : QVariant::fromValue(nullptr);
}

void MarketEntryFormModel::setAvailableUntil(const QVariant &day)
{
    QVariant plain = day;
    if (plain.metaType() == QMetaType::fromType<QJSValue>())
        plain = plain.value<QJSValue>().toVariant();
    // Stays empty for anything but a valid date or date-time, so passing null clears the day. A
    // date-time is first moved to local time: 4 May 22:30 UTC in a zone two hours ahead is 5 May
    // 00:30, and is kept as 5 May 00:00.
    std::optional<QDateTime> next;
    // A picked day is that local calendar day at midnight.
    if (plain.metaType() == QMetaType::fromType<QDate>() && plain.toDate().isValid())
        next = plain.toDate().startOfDay();
    else if (plain.metaType() == QMetaType::fromType<QDateTime>() && plain.toDateTime().isValid())
        next = plain.toDateTime().toLocalTime().date().startOfDay();
    if (next == m_availableUntil)
        return;
    m_availableUntil = next;
    emit fieldsChanged();
}

QString MarketEntryFormModel::availableUntilText() const
{
    return m_availableUntil ? MarketVocabularyAccess::dayText(*m_availableUntil) : QString();
}

QDate MarketEntryFormModel::firstDay()
{
    return QDate::currentDate();
}

QDate MarketEntryFormModel::lastDay()
{
    // Throughout 2025 this is 1 January 2030, so the range shrinks as the year goes on.
    return QDate(QDate::currentDate().year() + 5, 1, 1);
}

QDate MarketEntryFormModel::pickerStart() const
{
    // No set day gives an invalid date. That, or a day outside the range such as one already past,
    // makes the picker open on today.
    const QDate set = m_availableUntil ? m_availableUntil->toLocalTime().date() : QDate();
    return set.isValid() && set >= firstDay() && set <= lastDay() ? set : firstDay();
}

void MarketEntryFormModel::setSaving(bool saving)
{
    if (saving == m_saving)
        return;
    m_saving = saving;
    emit savingChanged();
}

// A point of exactly 0/0 stands for "none", which is also what saveEntry stores after a failed
// lookup, so the next save tries again. An edit with the same "10115" and "DE" and a point of
// 52.5/13.4 needs no lookup; the same edit with 0/0 does.
bool MarketEntryFormModel::needsLookup(bool isNew, const QString &postalCode, const QString &initialPostalCode,
                                       const QString &countryCode, const QString &initialCountryCode,
                                       double latitude, double longitude)
{
    return isNew || postalCode != initialPostalCode || countryCode != initialCountryCode
           || (latitude == 0.0 && longitude == 0.0);
}

bool MarketEntryFormModel::submit()
{
    if (m_saving)
        return false;
    // All four checks run before any return, so every wrong field shows its message at once;
    // passing fields have their old message cleared.
    m_titleError = required(m_title);
    m_descriptionError = required(m_description);
    m_postalCodeError = required(m_postalCode);
    m_categoryError = m_category.isEmpty() ? u"tPLEASE_SELECT_CATEGORY"_qs : QString();
    emit errorsChanged();
    if (!m_titleError.isEmpty() || !m_descriptionError.isEmpty() || !m_postalCodeError.isEmpty()
        || !m_categoryError.isEmpty())
        return false;
    // The flag must go up first: saveEntry runs at once up to its first suspension and may already
    // fail there. In the other order its reset would come too early and the form would stay in
    // saving. For the same reason failed() can arrive before submit() returns true.
    setSaving(true);
    saveEntry(this);
    return true;
}

QCoro::Task<> saveEntry(QPointer<MarketEntryFormModel> self)
{
    const MarketBackend backend = MarketBackend::current();
    const domain::MarketEntryWithUser initial = marketEntryFromValues(self->m_initial);
    const bool isNew = self->isNew();
    // Uses self without a check, so after an await it may be called only once self has been
    // tested.
    const auto fail = [&self](const QString &cause) {
        self->setSaving(false);
        emit self->failed(translatedKey(u"tENTRY_SUBMIT_FAILED"_qs) + u": "_qs + cause);
    };
    const QString signedIn = backend.signedInId ? backend.signedInId() : QString();
    if (signedIn.isEmpty()) {
        fail(u"Not signed in"_qs);
        co_return;
    }
    // One's own entry takes the profile's country; another user's (an administrator's edit)
    // keeps its author and country.
    const bool own = isNew || initial.userId.isEmpty() || initial.userId == signedIn;
    const std::optional<domain::CustomUser> user = backend.user ? backend.user() : std::nullopt;
    const QString profileCountry = user && user->locationCountry ? user->locationCountry->trimmed() : QString();
    domain::MarketEntry entry;
    entry.id = initial.id;
    entry.userId = own ? signedIn : initial.userId;
    // An own entry follows the current profile: if that has moved from "DE" to "AT", the country
    // changes on saving and, even with the same postal code, the point is looked up again.
    entry.countryCode = own ? (profileCountry.isEmpty() ? u"DE"_qs : profileCountry) : initial.countryCode;
    // A map without a valid creation time gets the time this form model was created.
    entry.createdAt = initial.createdAt.isValid() ? initial.createdAt : self->m_openedAt;
    entry.isOffer = self->m_isOffer;
    entry.title = self->m_title.trimmed();
    entry.description = self->m_description.trimmed();
    entry.postalCode = self->m_postalCode.trimmed();
    entry.category = self->m_category;
    entry.availableUntil = self->m_availableUntil;
    entry.imageUrls = isNew ? QStringList() : initial.imageUrls;
    entry.latitude = initial.latitude;
    entry.longitude = initial.longitude;
    // The initial postal code is trimmed like the new one, so stray blanks in the stored value
    // cause no lookup.
    if (MarketEntryFormModel::needsLookup(isNew, entry.postalCode, initial.postalCode.trimmed(), entry.countryCode,
                                          initial.countryCode, initial.latitude, initial.longitude)) {
        std::optional<domain::LatLng> point;
        if (backend.geocode)
            point = co_await backend.geocode(entry.countryCode, entry.postalCode);
        if (!self)
            co_return;
        // The old point is dropped even when the lookup finds nothing, since it may belong to the
        // former place.
        entry.latitude = point ? point->latitude : 0.0;
        entry.longitude = point ? point->longitude : 0.0;
    }
    // Remains the result when the function needed, insert or update, is absent from the backend.
    domain::UnitResult result = domain::fail<domain::UnexpectedWithMessageFailure>(u"No cloud"_qs);
    if (isNew && backend.insert)
        result = co_await backend.insert(entry);
    else if (!isNew && backend.update)
        result = co_await backend.update(entry);
    if (!self)
        co_return;
    if (!result) {
        fail(marketFailureText(result.error()));
        co_return;
    }
    // Lowered before the signal, so a handler of submitted() sees the form as no longer saving.
    self->setSaving(false);
    emit self->submitted(!isNew);
}

} // namespace hortana::presentation
