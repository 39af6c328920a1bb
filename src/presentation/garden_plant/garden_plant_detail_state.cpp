// The garden plant page's state.
#include "presentation/garden_plant/garden_plant_detail_state.h"

#include "domain/garden/garden_plant_event.h"
#include "domain/garden/garden_plant_with_plant.h"
#include "services/garden/garden_lookup.h"
#include "services/statistics/season_slots.h"

namespace hortana::presentation {

using application::GardenState;
using domain::Garden;
using domain::GardenPlant;

namespace {

// Gives the gardens only for GardenListLoaded. With any other state the lookup gets no list, and
// onGardenState picks the phase from the state itself.
services::LoadedGardens loadedGardens(const GardenState &state)
{
    if (const auto *list = std::get_if<application::GardenListLoaded>(&state))
        return list->gardens;
    return std::nullopt;
}

// The route's records; none unless both read.
std::optional<std::pair<Garden, GardenPlant>> recordsOf(const QVariantMap &garden, const QVariantMap &gardenPlant)
{
    // Both maps have to convert before anything is parsed. start() falls back to finding the plant
    // by its id when this returns nothing, so half a pair is never shown.
    const std::optional<nlohmann::ordered_json> gardenJson = variantMapToJson(garden);
    const std::optional<nlohmann::ordered_json> plantJson = variantMapToJson(gardenPlant);
    if (!gardenJson || !plantJson)
        return std::nullopt;
    // Parsing may throw on a missing or mistyped field, and the JSON library's errors derive from
    // std::exception too. Catching them here turns bad route data into the lookup by id.
    try {
        Garden g = Garden::fromMap(*gardenJson);
        // The catalogue plant travels inside the garden plant's map.
        std::optional<domain::Plant> plant;
        // The is_object check keeps a null or plain "plant" entry away from Plant::fromMap; the
        // garden plant is then built with an empty optional.
        if (plantJson->contains("plant") && (*plantJson)["plant"].is_object())
            plant = domain::Plant::fromMap((*plantJson)["plant"]);
        GardenPlant gp = domain::GardenPlantWithPlant::fromMap(*plantJson, plant);
        return std::pair{std::move(g), std::move(gp)};
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace

GardenPlantDetailState::GardenPlantDetailState(QObject *parent) : QObject(parent) {}

void GardenPlantDetailState::setGardenPlantId(qint64 id)
{
    // The id is only stored here. onGardenState reads it, so it should be set before start(); a
    // later change takes effect with the next garden state.
    if (id == m_gardenPlantId)
        return;
    m_gardenPlantId = id;
    emit argumentsChanged();
}

void GardenPlantDetailState::setGarden(const QVariantMap &garden)
{
    // The map is stored without a comparison, so each write signals. Only start() reads it, once,
    // and later writes leave the shown plant alone.
    m_gardenArg = garden;
    emit argumentsChanged();
}

void GardenPlantDetailState::setGardenPlant(const QVariantMap &gardenPlant)
{
    m_gardenPlantArg = gardenPlant;
    emit argumentsChanged();
}

QStringList GardenPlantDetailState::imageUrls() const
{
    QStringList urls;
    for (const QVariant &photo : m_notePhotos)
        urls.append(photo.toMap().value(u"path"_qs).toString());
    if (m_shown) {
        // The priority image comes last and only if no note photo has the same path, so the
        // gallery does not show it twice.
        const QString priority = m_shown->priorityImageUrl();
        if (!priority.isEmpty() && !urls.contains(priority))
            urls.append(priority);
    }
    return urls;
}

void GardenPlantDetailState::start()
{
    // A second call would subscribe to the blocs again and run every handler twice.
    if (m_started)
        return;
    m_started = true;
    m_backend = GardenPlantBackend::current();
    // The route's records are shown before the subscriptions, so m_fromArguments is already set
    // when onGardenState first runs and a loading or failed bloc cannot replace the content.
    if (auto records = recordsOf(m_gardenArg, m_gardenPlantArg)) {
        m_fromArguments = true;
        showContent(std::move(records->first), std::move(records->second));
    }
    if (m_backend.gardens.onState)
        m_backend.gardens.onState(this, [this] { onGardenState(); });
    if (m_backend.onNoteState)
        m_backend.onNoteState(this, [this] { onNoteState(); });
    // The current states are read by hand, so the page need not wait for the next change. Gardens
    // go first, because the photos are picked by the shown plant's ids.
    onGardenState();
    onNoteState();
}

void GardenPlantDetailState::onGardenState()
{
    const GardenState state = m_backend.gardens.state ? m_backend.gardens.state() : GardenState{};
    const services::GardenContextResult found = services::resolveByGardenPlantId(loadedGardens(state), m_gardenPlantId);
    if (m_fromArguments) {
        // The shown plant stays; a newer garden object of it is taken over.
        if (found.garden && m_shown)
            m_shown->setGarden(found.garden);
        return;
    }
    // From here on the plant comes from the bloc alone, and each state chooses the phase. A
    // failure state without a failure object gives an empty text.
    if (const auto *failure = std::get_if<application::GardenFailure>(&state)) {
        setPhase(u"failure"_qs, failure->failure ? failure->failure->toString() : QString());
    } else if (std::holds_alternative<application::GardenListLoaded>(state)) {
        if (found.gardenPlant) {
            showContent(found.garden, *found.gardenPlant);
        } else {
            // m_loggedMissing is never reset, so a missing plant is logged once per page object
            // however often the gardens reload.
            if (!m_loggedMissing && m_backend.error)
                m_backend.error(u"GardenPlant not found: "_qs + QString::number(m_gardenPlantId));
            m_loggedMissing = true;
            setPhase(u"notFound"_qs);
        }
    } else if (std::holds_alternative<application::NewGardenLoading>(state)
               || std::holds_alternative<application::GardenInitial>(state)) {
        setPhase(u"loading"_qs);
    } else if (m_phase != u"content") {
        // A passing state (a plant added, a garden created) keeps a shown plant on screen.
        setPhase(u"none"_qs);
    }
}

void GardenPlantDetailState::showContent(std::optional<Garden> garden, GardenPlant gardenPlant)
{
    const QDateTime now = m_backend.now ? m_backend.now() : QDateTime::currentDateTime();
    // The season phase is worked out while the garden is still here, since it is moved into the
    // handle below. Without a garden it is 0.
    const int phase = garden ? services::SeasonSlots::phaseForDate(*garden, now) : 0;
    // A plant without an id counts as 0 in this comparison. For a match the handle object stays
    // the same, so bindings to it stay valid.
    if (m_shown && m_shown->gardenPlantId() == gardenPlant.id().value_or(0)) {
        // The content keeps the plant it shows; only the garden is renewed.
        m_shown->setGarden(std::move(garden));
        m_shown->setClock(now.date().year(), phase);
        setPhase(u"content"_qs);
        return;
    }
    auto *previous = m_shown;
    m_shown = new GardenPlantHandle(std::move(garden), std::move(gardenPlant), this);
    m_shown->setClock(now.date().year(), phase);
    setPhase(u"content"_qs);
    // setPhase is silent when the page already shows content, yet the plant property now has
    // another handle and shares this signal.
    emit phaseChanged();
    // The old handle goes only after the signal has let bindings move to the new one, and through
    // the event loop, in case one of its own calls is still running.
    if (previous)
        previous->deleteLater();
    onNoteState();
}

void GardenPlantDetailState::showPlant(GardenPlantHandle *changed)
{
    if (!changed || !m_shown)
        return;
    // Copies the plant into the existing handle and keeps that handle's garden. The pointer does
    // not change, so phaseChanged is not needed.
    m_shown->setGardenPlant(changed->gardenPlant());
    onNoteState();
}

void GardenPlantDetailState::setPhase(const QString &phase, const QString &failure)
{
    if (phase == m_phase && failure == m_failureText)
        return;
    m_phase = phase;
    m_failureText = failure;
    emit phaseChanged();
}

void GardenPlantDetailState::onNoteState()
{
    QVariantList photos;
    const application::NoteState state = m_backend.noteState ? m_backend.noteState() : application::NoteState{};
    if (const auto *loaded = std::get_if<application::NotesLoadSuccess>(&state); loaded && m_shown) {
        const QString gardenId = QString::number(m_shown->gardenId());
        const QString plantId = QString::number(m_shown->gardenPlantId());
        for (const domain::Note &note : loaded->notes) {
            // Notes hold their ids as text, hence the converted numbers. A missing id becomes an
            // empty string, which equals no number, so such a note is skipped.
            if (note.gardenId.value_or(QString()) != gardenId || note.gardenPlantId.value_or(QString()) != plantId)
                continue;
            for (const domain::NotePhoto &photo : note.photos)
                photos.append(QVariantMap{{u"photoId"_qs, photo.id}, {u"path"_qs, photo.photoPath}});
        }
    }
    // Any state but NotesLoadSuccess leaves the list empty and so clears earlier photos. An equal
    // list sends no signal.
    if (photos == m_notePhotos)
        return;
    m_notePhotos = photos;
    emit photosChanged();
}

} // namespace hortana::presentation
