// The marked controls of the onboarding spotlight, as QML reaches them.
#include "presentation/core/onboarding_targets.h"

#include "app/onboarding/onboarding_target_registry.h"
#include "presentation/core/after_next_frame.h"
#include "presentation/core/app_state_access.h"
#include "presentation/shared/shared_singleton.h"

#include <QQuickWindow>

namespace hortana::presentation {

namespace {

// Connects QML controls to the registry that the onboarding spotlight asks. Marking writes the
// target id on the item as a property and registers the item after its next frame; unmarking
// clears the property and takes the entry out. Lookups go through registry(), which picks the
// installed registry or else the app's and moves the change signal over when that choice differs
// from the last. Queries give an empty answer for an unknown id or without a registry.
std::shared_ptr<app::OnboardingTargetRegistry> &installedRegistry()
{
    static std::shared_ptr<app::OnboardingTargetRegistry> registry;
    return registry;
}

// The id an item marks now, kept on the item: a new id or its end replaces it.
constexpr const char *markedIdProperty = "_onboardingTargetId";

} // namespace

OnboardingTargets &OnboardingTargets::instance()
{
    static OnboardingTargets targets;
    return targets;
}

OnboardingTargets *OnboardingTargets::create(QQmlEngine *, QJSEngine *engine)
{
    return sharedSingleton<OnboardingTargets>(engine);
}

void OnboardingTargets::install(std::shared_ptr<app::OnboardingTargetRegistry> registry)
{
    installedRegistry() = std::move(registry);
    // Asks registry() instead of using the argument, so that installing null follows the app's
    // registry at once.
    instance().follow(OnboardingTargets::registry());
}

std::shared_ptr<app::OnboardingTargetRegistry> OnboardingTargets::registry()
{
    std::shared_ptr<app::OnboardingTargetRegistry> registry =
        installedRegistry() ? installedRegistry() : appService<app::OnboardingTargetRegistry>();
    instance().follow(registry);
    return registry;
}

void OnboardingTargets::follow(const std::shared_ptr<app::OnboardingTargetRegistry> &registry)
{
    // m_followed is a QPointer and turns null when its registry dies, so a new registry at the
    // same address is not taken for the old one.
    if (m_followed == registry.get())
        return;
    // Otherwise a replaced registry that is still alive would go on signalling changes.
    disconnect(m_followConnection);
    m_followed = registry.get();
    if (registry)
        m_followConnection = connect(registry.get(), &app::OnboardingTargetRegistry::changed, this,
                                     &OnboardingTargets::changed);
    // The swap is itself a change: the answers may differ although neither registry has signalled.
    emit changed();
}

void OnboardingTargets::mark(QQuickItem *item, const QString &targetId)
{
    if (!item)
        return;
    // Must come before the property is overwritten, because unmark reads the old id from it.
    unmark(item);
    const std::optional<app::OnboardingTargetId> id = app::onboardingTargetIdNamed(targetId);
    if (!id)
        return;
    item->setProperty(markedIdProperty, targetId);
    const std::weak_ptr<app::OnboardingTargetRegistry> weak = registry();
    // The control's box has its size and place once its first frame is drawn.
    afterNextFrame(item, [item, targetId, id = *id, weak] {
        const auto registry = weak.lock();
        // Marked as A and then as B before the frame, the item fails A's check and is registered
        // only for B.
        if (registry && item->property(markedIdProperty).toString() == targetId)
            registry->registerTarget(id, item);
    }, item->window());
    // A control destroyed without its QML end (a C++ owner deleting it) leaves the registry
    // too; only its address is compared, which stays fit for that while it goes.
    const QObject *identity = item;
    // An item marked several times needs just one destroyed connection.
    if (m_watched.contains(identity))
        return;
    m_watched.insert(identity);
    connect(item, &QObject::destroyed, this, [this, identity] {
        // Another item may later get the same address and must be watched afresh.
        m_watched.remove(identity);
        if (const auto registry = OnboardingTargets::registry()) {
            // Tries each id up to achievementsMenu instead of reading the mark from an item that
            // is being destroyed. An enum value placed after achievementsMenu would not be
            // covered, so the bound has to move with it.
            for (int i = 0; i <= static_cast<int>(app::OnboardingTargetId::achievementsMenu); ++i)
                registry->unregisterTarget(static_cast<app::OnboardingTargetId>(i), identity);
        }
    });
}

void OnboardingTargets::unmark(QQuickItem *item)
{
    if (!item)
        return;
    // Read before the property is cleared, since it is the item's record of its id.
    const std::optional<app::OnboardingTargetId> id =
        app::onboardingTargetIdNamed(item->property(markedIdProperty).toString());
    item->setProperty(markedIdProperty, QVariant());
    if (const auto registry = OnboardingTargets::registry(); id && registry)
        registry->unregisterTarget(*id, item);
}

bool OnboardingTargets::isMarked(const QString &targetId) const
{
    return keyFor(targetId) != nullptr;
}

QQuickItem *OnboardingTargets::keyFor(const QString &targetId) const
{
    const std::optional<app::OnboardingTargetId> id = app::onboardingTargetIdNamed(targetId);
    const auto registry = OnboardingTargets::registry();
    return id && registry ? registry->keyFor(*id) : nullptr;
}

QVariant OnboardingTargets::rectFor(const QString &targetId) const
{
    const std::optional<app::OnboardingTargetId> id = app::onboardingTargetIdNamed(targetId);
    const auto registry = OnboardingTargets::registry();
    const std::optional<QRectF> rect = id && registry ? registry->rectFor(*id) : std::nullopt;
    return rect ? QVariant(*rect) : QVariant();
}

} // namespace hortana::presentation
