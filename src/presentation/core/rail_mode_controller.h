// The side rail's extended or compact form, shared by every page of the process
// and remembered in the preferences.
#pragma once

#include <QObject>
#include <QQmlEngine>

#include <memory>
#include <optional>

namespace hortana::application {
class UserPreferences;
}

namespace hortana::presentation {

class RailModeController final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool extended READ extended NOTIFY extendedChanged)

public:
    static constexpr auto preferenceKey = "nav_rail_extended";

    // The one instance of the process; QML gets the same one.
    static RailModeController &instance();
    static RailModeController *create(QQmlEngine *, QJSEngine *);

    // Read on first use: the stored flag, true when it is missing or unreadable.
    [[nodiscard]] bool extended() const;
    // Flips the flag at once and stores it without waiting for the write.
    Q_INVOKABLE void toggle();
    // An alias of AppTheme::formFactor (AppRoot.theme.formFactor) for the modules below the shell:
    // the window's size class for a logical width: 0 mobile, 1 tablet, 2 desktop, 3 large.
    Q_INVOKABLE static int formFactor(qreal logicalWidth);

    // The preferences to use instead of the app's (a test scene); the flag is read again.
    static void usePreferences(std::shared_ptr<application::UserPreferences> preferences);

signals:
    void extendedChanged();

private:
    // Not default-constructible from outside: QML would build an instance of its own
    // instead of asking create() for the shared one.
    RailModeController() = default;
    [[nodiscard]] std::shared_ptr<application::UserPreferences> preferences() const;

    mutable std::optional<bool> m_extended;
    std::shared_ptr<application::UserPreferences> m_installed;
};

} // namespace hortana::presentation
