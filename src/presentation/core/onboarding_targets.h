// QML's side of the onboarding spotlight's registry: marked controls enter it after their
// first frame and leave it when they go; the spotlight asks it where a control is. The
// registry is the app's, or the one a test scene installs.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSet>
#include <QVariant>

#include <memory>

namespace hortana::app {
class OnboardingTargetRegistry;
}

namespace hortana::presentation {

class OnboardingTargets final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static OnboardingTargets &instance();
    static OnboardingTargets *create(QQmlEngine *, QJSEngine *engine);

    // A scene's own registry in place of the app's; nullptr goes back to the app's.
    static void install(std::shared_ptr<app::OnboardingTargetRegistry> registry);
    [[nodiscard]] static std::shared_ptr<app::OnboardingTargetRegistry> registry();

    // Marks `item` as the control of `targetId` from the end of its next frame on, in place of
    // what it marked before; an empty or unknown id marks nothing.
    Q_INVOKABLE void mark(QQuickItem *item, const QString &targetId);
    // Ends `item`'s mark, whatever id it had.
    Q_INVOKABLE void unmark(QQuickItem *item);
    // Whether a control is marked as `targetId`.
    Q_INVOKABLE bool isMarked(const QString &targetId) const;
    // The marked control of `targetId`, null without one.
    Q_INVOKABLE QQuickItem *keyFor(const QString &targetId) const;
    // The control's rectangle in window coordinates, or undefined while it has none.
    Q_INVOKABLE QVariant rectFor(const QString &targetId) const;

signals:
    // A control was marked or its mark ended (in the registry in use).
    void changed();

private:
    OnboardingTargets() = default;
    // Follows the registry in use, which a scene may swap.
    void follow(const std::shared_ptr<app::OnboardingTargetRegistry> &registry);

    QPointer<app::OnboardingTargetRegistry> m_followed;
    QMetaObject::Connection m_followConnection;
    QSet<const QObject *> m_watched;
};

} // namespace hortana::presentation
