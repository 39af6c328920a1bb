// QML's side of the onboarding tour for one window: the tour's state as the spotlight shows
// it, the operations its buttons call, and the app events that move it on (through
// OnboardingHostListeners). The tour is the app's, or the one a test scene installs.
#pragma once

#include <QObject>
#include <QQmlEngine>

#include <memory>

namespace hortana::application {
class GardenBloc;
class OnboardingCubit;
class OnboardingHostListeners;
class UserCubit;
} // namespace hortana::application

namespace hortana::presentation {

class OnboardingHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The layer shows: the tour runs and is not done.
    Q_PROPERTY(bool active READ active NOTIFY stateChanged)
    // The step's value name ("createGarden").
    Q_PROPERTY(QString step READ step NOTIFY stateChanged)
    Q_PROPERTY(int subStep READ subStep NOTIFY stateChanged)
    Q_PROPERTY(bool testMode READ testMode NOTIFY stateChanged)
    Q_PROPERTY(bool canSkip READ canSkip NOTIFY stateChanged)

public:
    explicit OnboardingHost(QObject *parent = nullptr);
    ~OnboardingHost() override;

    // A scene's own tour (with its user and gardens, either may be null) in place of the
    // app's, for hosts made from then on; nullptr goes back to the app's.
    static void install(std::shared_ptr<application::OnboardingCubit> tour,
                        std::shared_ptr<application::UserCubit> user = nullptr,
                        std::shared_ptr<application::GardenBloc> gardens = nullptr);

    [[nodiscard]] bool active() const;
    [[nodiscard]] QString step() const;
    [[nodiscard]] int subStep() const;
    [[nodiscard]] bool testMode() const;
    [[nodiscard]] bool canSkip() const;

    Q_INVOKABLE void advance();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void forceNext();
    Q_INVOKABLE void abortTest();
    Q_INVOKABLE void notifyPlantPlaced();
    Q_INVOKABLE void finishRemovingDemoPlants();
    Q_INVOKABLE void finishKeepingDemoPlants();

signals:
    void stateChanged();

private:
    std::shared_ptr<application::OnboardingCubit> m_tour;
    std::shared_ptr<application::UserCubit> m_user;
    std::shared_ptr<application::GardenBloc> m_gardens;
    std::unique_ptr<application::OnboardingHostListeners> m_listeners;
};

} // namespace hortana::presentation
