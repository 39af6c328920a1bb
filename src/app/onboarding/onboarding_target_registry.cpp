// The onboarding spotlight's registry of marked controls.
#include "app/onboarding/onboarding_target_registry.h"

#include <QQuickWindow>

namespace hortana::app {

namespace {

// Links each onboarding id to a name and to the control registered for it. This table and
// `m_entries` are both indexed by the enum's value, so a new id needs its name at the same
// position and room in both arrays. Registering and unregistering emit `changed`, after which
// keyFor and rectFor give the new state.
constexpr std::array<const char *, 7> targetNames{"profileDropdown", "createGardenButton", "gardensTab",
                                                  "planningGuideTile", "addPlantButton",     "mapButton",
                                                  "achievementsMenu"};

} // namespace

std::optional<OnboardingTargetId> onboardingTargetIdNamed(const QString &name)
{
    for (std::size_t i = 0; i < targetNames.size(); ++i) {
        if (name == QLatin1String(targetNames[i]))
            return static_cast<OnboardingTargetId>(i);
    }
    return std::nullopt;
}

QString onboardingTargetIdName(OnboardingTargetId id)
{
    return QString::fromLatin1(targetNames[static_cast<std::size_t>(id)]);
}

void OnboardingTargetRegistry::registerTarget(OnboardingTargetId id, QQuickItem *key)
{
    Entry &entry = m_entries[static_cast<std::size_t>(id)];
    // Both fields must match: if the stored control was destroyed without being unregistered, a
    // new one may have the same address, but `item` is null by then and the new control still gets
    // stored.
    if (!key || (entry.item == key && entry.identity == key))
        return;
    entry.item = key;
    entry.identity = key;
    emit changed();
}

void OnboardingTargetRegistry::unregisterTarget(OnboardingTargetId id, const QObject *key)
{
    Entry &entry = m_entries[static_cast<std::size_t>(id)];
    if (!key || entry.identity != key)
        return;
    entry = Entry{};
    emit changed();
}

QQuickItem *OnboardingTargetRegistry::keyFor(OnboardingTargetId id) const
{
    return m_entries[static_cast<std::size_t>(id)].item.data();
}

std::optional<QRectF> OnboardingTargetRegistry::rectFor(OnboardingTargetId id) const
{
    const QQuickItem *item = keyFor(id);
    if (!item || !item->window() || !item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return std::nullopt;
    return QRectF(item->mapToScene(QPointF(0, 0)), item->size());
}

} // namespace hortana::app
