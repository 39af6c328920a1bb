// A garden plant's care events.
#include "presentation/garden_plant/garden_plant_events_model.h"

#include "app/i18n/localization.h"

#include "domain/garden/garden_plant_event.h"

#include <QLocale>

namespace hortana::presentation {

namespace {

// One care event type: its group key, the type key stored in events, and the translation key of
// its label.
struct EventType
{
    const char *group;
    const char *type;
    const char *label;
};

// Rows of one group must stay next to each other, because groups() compares each row only with the
// last group it opened. Their order is also the order groups() returns.
constexpr EventType eventTypes[] = {
    {"blossom", "blossom_start", "tBlossomStart"}, {"blossom", "blossom_end", "tBlossomEnd"},
    {"fruit", "fruit_start", "tFruitStart"},       {"fruit", "fruit_end", "tFruitEnd"},
    {"plantcare", "cuttings", "tCuttings"},        {"plantcare", "pruning", "tPruning"},
    {"plantcare", "layering", "tLayering"},        {"plantcare", "grafting", "tGrafting"},
};

// Linear search by type key; null for a key outside the table, which callers must check.
const EventType *typeOf(const QString &type)
{
    for (const EventType &entry : eventTypes) {
        if (type == QLatin1String(entry.type))
            return &entry;
    }
    return nullptr;
}

} // namespace

GardenPlantEventsModel::GardenPlantEventsModel(QObject *parent) : QObject(parent)
{
    // The backend is copied at construction, so one installed later does not reach this model.
    m_backend = GardenPlantBackend::current();
    if (m_backend.onEventState)
        m_backend.onEventState(this, [this] { refresh(); });
    refresh();
}

void GardenPlantEventsModel::setGardenPlantId(qint64 id)
{
    // A new id loads nothing by itself; load() has to follow.
    if (id == m_gardenPlantId)
        return;
    m_gardenPlantId = id;
    emit gardenPlantIdChanged();
}

QVariantList GardenPlantEventsModel::groups()
{
    QVariantList groups;
    for (const EventType &entry : eventTypes) {
        const QString group = QString::fromLatin1(entry.group);
        // A new group opens when the key differs from the last one. The eight rows give three
        // groups: blossom with two types, fruit with two and plantcare with four.
        if (groups.isEmpty() || groups.last().toMap().value(u"group"_qs) != group)
            groups.append(QVariantMap{{u"group"_qs, group},
                                      {u"picture"_qs, u"assets/images/"_qs + group + u".png"_qs},
                                      {u"types"_qs, QVariantList{}}});
        // toMap and toList return copies, so the type is added to the copies and the whole map is
        // written back.
        QVariantMap last = groups.last().toMap();
        QVariantList types = last.value(u"types"_qs).toList();
        types.append(QVariantMap{{u"type"_qs, QString::fromLatin1(entry.type)},
                                 {u"label"_qs, QString::fromLatin1(entry.label)}});
        last.insert(u"types"_qs, types);
        groups.last() = last;
    }
    return groups;
}

QString GardenPlantEventsModel::groupOf(const QString &type)
{
    const EventType *entry = typeOf(type);
    return entry ? QString::fromLatin1(entry->group) : QString();
}

QString GardenPlantEventsModel::labelOf(const QString &type)
{
    const EventType *entry = typeOf(type);
    return entry ? QString::fromLatin1(entry->label) : type;
}

QString GardenPlantEventsModel::dateText(const QDateTime &date, const QString &language)
{
    return app::dateText(date, true, language);
}

void GardenPlantEventsModel::load()
{
    // An id of 0 means no plant is set. The returned task is not awaited; its result arrives
    // through the event state and refresh().
    if (m_backend.loadEvents && m_gardenPlantId != 0)
        m_backend.loadEvents(m_gardenPlantId);
}

void GardenPlantEventsModel::refresh()
{
    // The state is kept even when the rows turn out equal, because changeDate() looks up the
    // stored time in it.
    m_state = m_backend.eventState ? m_backend.eventState() : application::GardenPlantEventState{};
    QVariantList rows;
    for (const domain::GardenPlantEvent &event : m_state.events) {
        // A type outside the table keeps its row, with its own key as label and no picture.
        const QString group = groupOf(event.type());
        rows.append(QVariantMap{{u"id"_qs, event.id()},
                                {u"type"_qs, event.type()},
                                {u"label"_qs, labelOf(event.type())},
                                {u"picture"_qs, group.isEmpty() ? QString() : u"assets/images/"_qs + group + u".png"_qs},
                                {u"date"_qs, event.eventDate().toLocalTime()},
                                {u"note"_qs, event.note().value_or(QString())}});
    }
    const bool loading = m_state.isLoading;
    // Rows and loading share one signal, which is sent only if either differs, so views are not
    // rebuilt for nothing.
    if (rows == m_rows && loading == m_loading)
        return;
    m_rows = rows;
    m_loading = loading;
    emit rowsChanged();
}

void GardenPlantEventsModel::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

// A free coroutine that holds its own copies of the backend and arguments. If the page closes
// while the store is working, the event is still added, and the QPointer shows that the model is
// gone.
QCoro::Task<> recordEvent(QPointer<GardenPlantEventsModel> self, GardenPlantBackend backend, qint64 gardenPlantId,
                          QString type)
{
    bool stored = false;
    try {
        const qint64 id = co_await backend.nextLocalEventId();
        const QDateTime now = backend.now ? backend.now() : QDateTime::currentDateTime();
        co_await backend.addEvent(domain::GardenPlantEvent(id, gardenPlantId, type, now));
        // The cubit puts a failed store into its state and clears it on success.
        stored = backend.eventState && !backend.eventState().failure;
    } catch (const std::exception &error) {
        // An empty nextLocalEventId or addEvent also lands here, since calling an empty
        // std::function throws. `stored` is then still false, and `failed` follows.
        if (backend.error)
            backend.error(u"❌ The event could not be recorded: "_qs + QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    // Busy ends before the outcome is signalled, so a handler of `saved` or `failed` can call
    // record() again.
    self->setBusy(false);
    if (stored)
        emit self->saved(type);
    else
        emit self->failed(type);
}

void GardenPlantEventsModel::record(const QString &type)
{
    // One recording at a time: a second tap while busy is dropped without a signal, as is a call
    // with no plant set.
    if (m_busy || m_gardenPlantId == 0)
        return;
    setBusy(true);
    recordEvent(this, m_backend, m_gardenPlantId, type);
}

void GardenPlantEventsModel::changeDate(qint64 eventId, const QDate &day)
{
    // An invalid day changes nothing, and neither does an event id that is absent from the last
    // state.
    if (!day.isValid() || !m_backend.updateEventDate)
        return;
    for (const domain::GardenPlantEvent &event : m_state.events) {
        if (event.id() != eventId)
            continue;
        const QTime time = event.eventDate().toLocalTime().time();
        // Seconds are dropped: an event at 09:05:42 moved to 20 March is stored as 20 March,
        // 09:05:00 local time.
        m_backend.updateEventDate(eventId, QDateTime(day, QTime(time.hour(), time.minute())));
        return;
    }
}

void GardenPlantEventsModel::changeNote(qint64 eventId, const QString &note)
{
    // The text is passed on as it is, so an empty one arrives as an empty string and not as an
    // absent note.
    if (m_backend.updateEventNote)
        m_backend.updateEventNote(eventId, note);
}

void GardenPlantEventsModel::remove(qint64 eventId)
{
    if (m_backend.removeEvent)
        m_backend.removeEvent(eventId);
}

QDate GardenPlantEventsModel::firstPickableDay() const
{
    const QDateTime now = m_backend.now ? m_backend.now() : QDateTime::currentDateTime();
    return QDate(now.date().year() - 5, 1, 1);
}

QDate GardenPlantEventsModel::lastPickableDay() const
{
    const QDateTime now = m_backend.now ? m_backend.now() : QDateTime::currentDateTime();
    // The range ends on the first day of that year: in 2026 the last day offered is 1 January
    // 2031, and the first is 1 January 2021.
    return QDate(now.date().year() + 5, 1, 1);
}

} // namespace hortana::presentation
