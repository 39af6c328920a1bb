// The vision questionnaire's state.
#include "presentation/vision/dragon_dreaming_form_state.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/repositories/vision/garden_vision_repo.h"
#include "presentation/core/app_state_access.h"
#include "presentation/vision/vision_tile_backend.h"

#include <algorithm>

namespace hortana::presentation {

namespace {

// Read by the constructor alone: a form keeps the backend it was made with, whatever is installed
// later.
std::optional<DragonDreamingFormState::Backend> &installedFormBackend()
{
    static std::optional<DragonDreamingFormState::Backend> backend;
    return backend;
}

DragonDreamingFormState::Backend appFormBackend()
{
    // The garden page's vision tiles reach the same cloud, pages and messages.
    const std::shared_ptr<const VisionTileBackend> tiles = VisionTileBackend::current();
    DragonDreamingFormState::Backend b;
    b.fetch = tiles->fetch;
    const std::shared_ptr<infrastructure::CloudService> cloud = appService<infrastructure::CloudService>();
    // The coroutine reads `cloud` from this closure, not from its own frame, so the closure must
    // outlive the save. saveDragonDreamingVision() ensures that by holding the backend. A missing
    // cloud is reported only here, as a failed save, and loading is not affected by it.
    b.save = [cloud](domain::GardenVision vision) -> QCoro::Task<void> {
        if (!cloud)
            throw std::runtime_error("no cloud client");
        infrastructure::GardenVisionRepo repo(*cloud);
        co_await repo.save(std::move(vision));
    };
    b.navigate = tiles->navigate;
    b.snack = tiles->snack;
    b.text = tiles->text;
    b.logError = tiles->logError;
    b.debug = [](const QString &line) { domain::logger.debug(line); };
    return b;
}

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

// The backend is shared and constant so that a load or save still running can go on using it after
// the form is destroyed.
DragonDreamingFormState::DragonDreamingFormState(QObject *parent)
    : QObject(parent),
      m_backend(std::make_shared<const Backend>(installedFormBackend() ? *installedFormBackend() : appFormBackend()))
{
}

void DragonDreamingFormState::install(std::optional<Backend> backend)
{
    installedFormBackend() = std::move(backend);
}

// Changing the id does not load anything. load() takes the id at the moment it is called, so set
// it first.
void DragonDreamingFormState::setGardenId(qint64 gardenId)
{
    if (m_values.gardenId == gardenId)
        return;
    m_values.gardenId = gardenId;
    emit gardenIdChanged();
}

void DragonDreamingFormState::setUserId(const QString &userId)
{
    if (m_userId == userId)
        return;
    m_userId = userId;
    emit userIdChanged();
}

// Does not call rebuilt(), so typing leaves reset()'s text alone. Type "a pond", move a slider,
// type "a pond and trees": reset() brings back "a pond".
void DragonDreamingFormState::setVision(const QString &vision)
{
    if (m_values.vision == vision)
        return;
    m_values.vision = vision;
    emit visionChanged();
}

QVariantList DragonDreamingFormState::weights() const
{
    QVariantList list;
    for (const qint64 weight : m_values.weights)
        list.append(int(weight));
    return list;
}

QVariantList DragonDreamingFormState::scales() const
{
    QVariantList list;
    for (const qint64 scale : m_values.scales)
        list.append(int(scale));
    return list;
}

void DragonDreamingFormState::setLoadState(const QString &state)
{
    if (m_loadState == state)
        return;
    m_loadState = state;
    emit loadStateChanged();
}

void DragonDreamingFormState::setVisionRefused(bool refused)
{
    if (m_visionRefused == refused)
        return;
    m_visionRefused = refused;
    emit visionRefusedChanged();
}

void DragonDreamingFormState::rebuilt()
{
    m_visionAtRebuild = m_values.vision;
}

void DragonDreamingFormState::load()
{
    // "idle" and "failed" pass, which makes a retry possible; a second call during a load starts
    // no competing read.
    if (m_loadState == u"loading" || m_loadState == u"ready")
        return;
    // Must come before the coroutine starts: it runs at once up to its first suspension, and an
    // early failure would otherwise be overwritten with "loading".
    setLoadState(u"loading"_qs);
    (void)loadDragonDreamingVision(this, m_backend, m_values.gardenId);
}

// A free function taking everything by value, so its frame owns what it needs across the
// suspension. `self` becomes null when the form is destroyed, and dropping the returned task does
// not stop the work.
QCoro::Task<> loadDragonDreamingVision(QPointer<DragonDreamingFormState> self,
                                       std::shared_ptr<const DragonDreamingFormState::Backend> backend, qint64 gardenId)
{
    std::optional<domain::GardenVision> loaded;
    bool failed = false;
    try {
        // An id of 0 or below takes the same path as a failed read, without asking the backend.
        if (gardenId <= 0)
            throw std::runtime_error("the garden has no id");
        const std::optional<domain::Json> row = co_await backend->fetch(gardenId);
        // A garden without a row is no failure: the form keeps its present values and becomes
        // "ready", so a first vision can be saved.
        if (row)
            loaded = domain::GardenVision::fromRow(*row, gardenId);
        else
            backend->debug(u"No saved garden vision found for gardenId="_qs + QString::number(gardenId));
    } catch (const std::exception &error) {
        failed = true;
        backend->logError(u"Failed to load garden vision"_qs, errorText(error));
    }
    // The form may have gone during the read; its members are touched only after this check.
    if (!self)
        co_return;
    if (failed) {
        self->setLoadState(u"failed"_qs);
        co_return;
    }
    if (loaded) {
        // Replaces all values at once, including edits made while the load ran.
        self->m_values = *loaded;
        // Before the signals, so the loaded text is already what reset() restores.
        self->rebuilt();
        emit self->visionChanged();
        emit self->elementsChanged();
        emit self->valuesChanged();
    }
    // Last, so whoever reacts to "ready" finds the loaded values in place.
    self->setLoadState(u"ready"_qs);
}

void DragonDreamingFormState::setWeight(int index, int value)
{
    // A wrong index is ignored, whereas a value out of range is clamped to the nearest limit.
    if (index < 0 || index >= int(m_values.weights.size()))
        return;
    m_values.weights[std::size_t(index)] = std::clamp(value, domain::visionWeightMin, domain::visionWeightMax);
    // A slider move also makes the text typed so far the one reset() restores.
    rebuilt();
    emit valuesChanged();
}

void DragonDreamingFormState::setScale(int index, int value)
{
    if (index < 0 || index >= int(m_values.scales.size()))
        return;
    m_values.scales[std::size_t(index)] = std::clamp(value, domain::visionScaleMin, domain::visionScaleMax);
    rebuilt();
    emit valuesChanged();
}

void DragonDreamingFormState::setTimeNow(int value)
{
    m_values.timeNow = std::clamp(value, domain::visionTimeMin, domain::visionTimeMax);
    rebuilt();
    emit valuesChanged();
}

void DragonDreamingFormState::setTimeFuture(int value)
{
    m_values.timeFuture = std::clamp(value, domain::visionTimeMin, domain::visionTimeMax);
    rebuilt();
    emit valuesChanged();
}

// Points into m_values, so changes through it are changes to the form. An unknown name gives null,
// which callers treat as nothing to do.
QStringList *DragonDreamingFormState::list(const QString &which)
{
    if (which == u"existing")
        return &m_values.existingElements;
    if (which == u"desired")
        return &m_values.desiredElements;
    return nullptr;
}

void DragonDreamingFormState::setElements(const QString &which, const QStringList &elements)
{
    QStringList *target = list(which);
    if (!target)
        return;
    *target = elements;
    rebuilt();
    emit elementsChanged();
}

void DragonDreamingFormState::removeElement(const QString &which, int index)
{
    QStringList *target = list(which);
    // With two elements, 0 and 1 are accepted and 2 is ignored.
    if (!target || index < 0 || index >= target->size())
        return;
    target->removeAt(index);
    rebuilt();
    emit elementsChanged();
}

void DragonDreamingFormState::reset()
{
    setVisionRefused(false);
    // Has to precede rebuilt(), which would otherwise record the typed text as the one to restore.
    setVision(m_visionAtRebuild);
    m_values.existingElements.clear();
    m_values.desiredElements.clear();
    rebuilt();
    emit elementsChanged();
}

bool DragonDreamingFormState::save()
{
    if (m_loadState != u"ready")
        return false;
    // Blanks pass the check and are stored trimmed, as ""; only an empty field is refused.
    if (m_values.vision.isEmpty()) {
        setVisionRefused(true);
        m_backend->snack(m_backend->text(u"tNO_VISION_ENTERED"_qs), u"plain"_qs, 2000);
        return false;
    }
    setVisionRefused(false);
    // A copy, so edits made while the save runs do not alter what is written.
    domain::GardenVision vision = m_values;
    // The user comes from the form's property and replaces any id held in the values.
    vision.userId = m_userId;
    (void)saveDragonDreamingVision(this, m_backend, std::move(vision));
    // True means the write was started; its outcome arrives through saveFinished.
    return true;
}

QCoro::Task<> saveDragonDreamingVision(QPointer<DragonDreamingFormState> self,
                                       std::shared_ptr<const DragonDreamingFormState::Backend> backend,
                                       domain::GardenVision vision)
{
    // Taken now because `vision` is moved away below and the id is still needed for the route.
    const qint64 gardenId = vision.gardenId;
    bool saved = false;
    try {
        co_await backend->save(std::move(vision));
        saved = true;
    } catch (const std::exception &error) {
        backend->logError(u"Error saving Dragon Dreaming form"_qs, errorText(error));
    }
    // When the form has gone, the write has still been attempted and any error logged, but no
    // message or page follows.
    if (!self)
        co_return;
    if (saved)
        backend->snack(backend->text(u"tDD_SAVE_SUCCESS"_qs), u"plain"_qs, 4000);
    else
        backend->snack(backend->text(u"tDD_SAVE_ERROR"_qs), u"error"_qs, 4000);
    // Sent before the navigation, which uses only local values and so works even if a handler
    // destroys the form.
    emit self->saveFinished(saved ? u"saved"_qs : u"failed"_qs);
    // The garden page opens either way; its vision tile loads the row anew.
    backend->navigate({{u"verb"_qs, u"push"_qs},
                       {u"route"_qs, u"GardenDetailRoute"_qs},
                       {u"args"_qs, QVariantMap{{u"gardenId"_qs, gardenId}}}});
}

} // namespace hortana::presentation
