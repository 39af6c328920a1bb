// Plant link slugs through the plant repository.
#include "presentation/plant_details/plant_slug_resolver.h"

#include "domain/core/logger.h"
#include "domain/repositories/plant_repository.h"
#include "presentation/core/app_state_access.h"
#include "presentation/shared/plant_variant.h"

#include <QPointer>
#include <QTimer>

namespace hortana::presentation {

namespace {

// Turns a link's slug into a plant. componentComplete queues start, which picks the installed
// lookup or else the plant repository's; the resolve coroutine awaits it and hands the result to
// resolved, which emits found or reports not found. The lookup uses the slug held when start runs,
// and start works only once, so a later setSlug changes the property without resolving again.
PlantSlugResolver::Lookup &installedLookup()
{
    static PlantSlugResolver::Lookup lookup;
    return lookup;
}

// The arguments are taken by value because the coroutine outlives the call that starts it. The
// QPointer turns null when the resolver is destroyed during the wait, and the result is then
// dropped.
QCoro::Task<> resolve(QPointer<PlantSlugResolver> self, PlantSlugResolver::Lookup lookup, QString slug)
{
    domain::logger.debug(u"Resolving plant deep-link slug: "_qs + slug);
    auto result = co_await lookup(slug);
    if (self)
        self->resolved(result);
}

} // namespace

void PlantSlugResolver::install(Lookup lookup)
{
    installedLookup() = std::move(lookup);
}

PlantSlugResolver::PlantSlugResolver(QObject *parent) : QObject(parent) {}

void PlantSlugResolver::setSlug(const QString &slug)
{
    if (slug == m_slug)
        return;
    m_slug = slug;
    emit slugChanged();
}

void PlantSlugResolver::componentComplete()
{
    // The page's creator may set the slug right after creating it: resolve after that.
    QTimer::singleShot(0, this, [this] { start(); });
}

void PlantSlugResolver::start()
{
    if (m_started)
        return;
    m_started = true;
    Lookup lookup = installedLookup();
    if (!lookup) {
        auto plants = appService<domain::PlantRepository>();
        if (plants)
            lookup = [plants](QString slug) { return plants->getBySlug(std::move(slug)); };
    }
    // With neither an installed lookup nor a repository, not found is reported at once, as no
    // result would ever arrive.
    if (!lookup) {
        m_notFound = true;
        emit notFoundChanged();
        return;
    }
    (void)resolve(QPointer<PlantSlugResolver>(this), std::move(lookup), m_slug);
}

void PlantSlugResolver::resolved(const domain::Result<domain::Plant> &result)
{
    if (!result) {
        domain::logger.debug(u"Plant slug not resolvable: "_qs + m_slug + u" ("_qs +
                             (result.error() ? result.error()->toString() : QString()) + u")"_qs);
        m_notFound = true;
        emit notFoundChanged();
        return;
    }
    emit found(plantToVariant(*result));
}

} // namespace hortana::presentation
