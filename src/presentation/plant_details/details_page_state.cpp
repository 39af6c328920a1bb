// The details page's credit load and discovery reward.
#include "presentation/plant_details/details_page_state.h"

#include "app/navigation/scheduler.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/core/app_state_access.h"
#include "presentation/shared/card_photo_credits.h"
#include "presentation/shared/plant_variant.h"
#include "services/rewards/activity_service.h"

#include <QPointer>

namespace hortana::presentation {

namespace {

// Runs two independent jobs for a details page: it fetches the photo credit in a coroutine and
// counts down to the discovery reward on a scheduler. Both start once the QML component is
// complete, and again whenever the plant changes. The credit's answer carries the generation it
// was asked under, so one for an earlier plant is ignored; the countdown is cancelled through its
// ticket instead. Everything external is reached through hooks, which each page copies when it is
// constructed.
std::optional<DetailsPageState::Hooks> &installedDetailsHooks()
{
    static std::optional<DetailsPageState::Hooks> hooks;
    return hooks;
}

// Without an activity service logActivity stays empty, so the reward code tests it before the
// call.
DetailsPageState::Hooks detailsAppHooks()
{
    DetailsPageState::Hooks hooks;
    hooks.scheduler = std::make_shared<app::QtScheduler>();
    const CardPhotoCredits credits = CardPhotoCredits::through(appService<infrastructure::CloudService>());
    hooks.cardCredit = credits.cardCredit;
    hooks.signedUrl = credits.signedUrl;
    if (auto activity = appService<services::ActivityService>()) {
        hooks.logActivity = [activity](const QString &type, const QString &reference) {
            (void)activity->log(type, reference);
        };
    }
    return hooks;
}

// The hooks and the plant are taken by value because the coroutine can outlive the page; self
// turns null when the page is destroyed.
QCoro::Task<> loadCreditOf(QPointer<DetailsPageState> self, int generation, DetailsPageState::Hooks hooks,
                           domain::Plant plant)
{
    domain::PlantCreditPtr credit;
    try {
        credit = co_await hooks.cardCredit(plant.plantId());
    } catch (const std::exception &error) {
        domain::logger.debug(u"plant-photo credit failed: "_qs + QString::fromUtf8(error.what()));
    }
    domain::logger.debug(u"plant-photo credit for plant %1: %2"_qs.arg(plant.plantId())
                             .arg(credit ? credit->license() + u" (attrib="_qs +
                                               (credit->attributionRequired() ? u"true"_qs : u"false"_qs) + u")"_qs
                                         : u"none"_qs));
    // A failed request leaves the credit null and ends here too, so the page keeps showing its own
    // plant.
    if (!self || !credit)
        co_return;
    // Stays empty when the plant has its own photo or signing fails; the credit is still delivered
    // then.
    QString photo;
    // Only a plant without any photo takes the credited one.
    if (plant.getPriorityImageUrl().isEmpty() && hooks.signedUrl) {
        try {
            photo = co_await hooks.signedUrl(credit);
        } catch (const std::exception &error) {
            domain::logger.debug(u"Signing the credited photo failed: "_qs + QString::fromUtf8(error.what()));
        }
    }
    // Tested again because the page may have closed while the address was being signed.
    if (self)
        self->creditLoaded(generation, credit, photo);
}

QVariantMap creditMap(const domain::PlantPhotoCredit &credit)
{
    return {{u"attributionRequired"_qs, credit.attributionRequired()},
            {u"attributionLine"_qs, credit.attributionLine()},
            {u"sourceUrl"_qs, credit.sourceUrl()},
            {u"license"_qs, credit.license()}};
}

} // namespace

// Affects only pages constructed afterwards; existing ones keep the hooks they copied.
void DetailsPageState::install(std::optional<Hooks> hooks)
{
    installedDetailsHooks() = std::move(hooks);
}

DetailsPageState::DetailsPageState(QObject *parent)
    : QObject(parent), m_hooks(installedDetailsHooks() ? *installedDetailsHooks() : detailsAppHooks())
{
}

DetailsPageState::~DetailsPageState()
{
    stopDiscovery();
}

void DetailsPageState::componentComplete()
{
    // Until now setPlant and setShown only stored their values, so the initial property
    // assignments start one load and one countdown, not several.
    m_complete = true;
    loadCredit();
    restartDiscovery();
}

void DetailsPageState::setPlant(const QVariant &plant)
{
    m_plant = plant;
    // Dropped before the signals, so that currentPlant falls back to the new plant at once instead
    // of showing the previous one's credited copy.
    m_credited = QVariant();
    m_credit.clear();
    m_discoveredOnce = false;
    emit plantChanged();
    emit currentPlantChanged();
    if (m_complete) {
        loadCredit();
        restartDiscovery();
    }
}

void DetailsPageState::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
    // Leaving before the 3 seconds cancels the reward; coming back starts a new stay.
    if (m_complete)
        restartDiscovery();
}

// Ticket 0 means that no countdown is pending, which makes repeated calls harmless.
void DetailsPageState::stopDiscovery()
{
    if (m_ticket && m_hooks.scheduler)
        m_hooks.scheduler->cancel(m_ticket);
    m_ticket = 0;
}

// Cancels first, so at most one countdown runs. The reward is given once per setPlant: hiding and
// showing the page afterwards does not start another.
void DetailsPageState::restartDiscovery()
{
    stopDiscovery();
    if (!m_shown || m_discoveredOnce || !m_hooks.scheduler)
        return;
    const auto plant = plantFromVariant(m_plant);
    if (!plant)
        return;
    const qint64 id = plant->plantId();
    QPointer<DetailsPageState> self(this);
    m_ticket = m_hooks.scheduler->schedule(discoveryMs, [self, id] {
        if (!self || !self->m_shown)
            return;
        // This ticket has fired, so it is cleared to keep stopDiscovery from cancelling it later.
        self->m_ticket = 0;
        self->m_discoveredOnce = true;
        if (self->m_hooks.logActivity)
            self->m_hooks.logActivity(u"plant_discovered"_qs, QString::number(id));
        emit self->discovered();
    });
}

void DetailsPageState::loadCredit()
{
    // Raised even when there is no plant to load, so an answer still under way becomes stale. If
    // plant A was asked under 1 and plant B under 2, A's late answer fails the comparison in
    // creditLoaded.
    ++m_generation;
    const auto plant = plantFromVariant(m_plant);
    if (!plant || !m_hooks.cardCredit)
        return;
    (void)loadCreditOf(QPointer<DetailsPageState>(this), m_generation, m_hooks, *plant);
}

void DetailsPageState::creditLoaded(int generation, domain::PlantCreditPtr credit, const QString &photoUrl)
{
    if (generation != m_generation || !credit)
        return;
    auto plant = plantFromVariant(m_plant);
    if (!plant)
        return;
    // The plant is checked again here, since the photo is put only into a copy; m_plant itself
    // stays unchanged.
    if (plant->getPriorityImageUrl().isEmpty() && !photoUrl.isEmpty()) {
        domain::PlantChanges changes;
        changes.image_card_url = QStringList{photoUrl};
        plant = plant->copyWith(changes);
    }
    QVariantMap credited = plantToVariant(*plant);
    m_credited = credited;
    // A credit that needs no attribution still yields a credited plant, but an empty map, so there
    // is no line to show.
    m_credit = credit->attributionRequired() ? creditMap(*credit) : QVariantMap();
    emit currentPlantChanged();
}

} // namespace hortana::presentation
