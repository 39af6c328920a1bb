// The app container's state holder that a QML singleton shows, or the one a
// test scene installed in its place; the owner hears of each of its states.
#pragma once

#include "app/di/service_locator.h"
#include "application/core/state_holder.h"

#include <QObject>

#include <functional>
#include <memory>

namespace hortana::presentation {

// The app's container; null where no app was started (a test scene).
[[nodiscard]] app::ServiceLocator *appServices();

template <class Holder>
class FollowedState final
{
public:
    FollowedState(QObject *owner, std::function<void()> changed)
        : m_owner(owner)
        , m_changed(std::move(changed))
    {
    }
    FollowedState(const FollowedState &) = delete;
    FollowedState &operator=(const FollowedState &) = delete;
    ~FollowedState() { QObject::disconnect(m_following); }

    // `holder` stands in for the container's; null goes back to the container's.
    void install(std::shared_ptr<Holder> holder)
    {
        m_installed = bool(holder);
        follow(std::move(holder));
    }

    // The installed holder, else the container's once the app has one (the
    // container is filled after the first page may ask); null without either.
    [[nodiscard]] const std::shared_ptr<Holder> &get()
    {
        if (!m_installed) {
            std::shared_ptr<Holder> shared;
            app::ServiceLocator *services = appServices();
            if (services && services->isRegistered<Holder>())
                shared = services->get<Holder>();
            if (shared != m_holder)
                follow(std::move(shared));
        }
        return m_holder;
    }

private:
    void follow(std::shared_ptr<Holder> holder)
    {
        QObject::disconnect(m_following);
        m_holder = std::move(holder);
        if (m_holder)
            m_following = QObject::connect(m_holder.get(), &application::StateHolder::stateChanged, m_owner, m_changed);
    }

    QObject *m_owner;
    std::function<void()> m_changed;
    std::shared_ptr<Holder> m_holder;
    bool m_installed = false;
    QMetaObject::Connection m_following;
};

} // namespace hortana::presentation
