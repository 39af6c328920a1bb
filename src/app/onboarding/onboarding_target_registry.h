// The controls the onboarding spotlight can point at, and where each is on screen: pages mark
// a control with an id, the spotlight asks for the control and its window rectangle.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>

#include <array>
#include <optional>

namespace hortana::app {

enum class OnboardingTargetId {
    profileDropdown,
    createGardenButton,
    gardensTab,
    planningGuideTile,
    addPlantButton,
    mapButton,
    achievementsMenu
};

// The id of its value name ("createGardenButton"); none for any other text.
[[nodiscard]] std::optional<OnboardingTargetId> onboardingTargetIdNamed(const QString &name);
[[nodiscard]] QString onboardingTargetIdName(OnboardingTargetId id);

class OnboardingTargetRegistry final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Stores `key` for `id` (a later control of the same id replaces the earlier one) and
    // notifies; the key already stored for the id changes nothing and notifies nobody.
    void registerTarget(OnboardingTargetId id, QQuickItem *key);
    // Removes the entry only while `key` is the one stored: an earlier control of the id,
    // replaced by a later one, leaves the later entry as it is. `key` may be going away.
    void unregisterTarget(OnboardingTargetId id, const QObject *key);

    [[nodiscard]] QQuickItem *keyFor(OnboardingTargetId id) const;
    // The control's rectangle in window coordinates while it is shown in a window and laid
    // out with a size; none otherwise.
    [[nodiscard]] std::optional<QRectF> rectFor(OnboardingTargetId id) const;

signals:
    void changed();

private:
    struct Entry
    {
        QPointer<QQuickItem> item;
        // The control as it was stored: a control being destroyed is no longer reachable
        // through its pointer, yet its removal must still find its entry.
        const QObject *identity = nullptr;
    };
    std::array<Entry, 7> m_entries{};
};

} // namespace hortana::app
