// The UI root's view of the app: start-up phase, crash screen, restart.
#pragma once

#include <QObject>
#include <QQmlEngine>

namespace hortana::app {
class AppStartup;
class GlobalErrorHandler;
}

namespace hortana::presentation {

class AppRoot final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool starting READ starting NOTIFY phaseChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY phaseChanged)
    Q_PROPERTY(QString failedLabel READ failedLabel NOTIFY phaseChanged)
    Q_PROPERTY(bool crashed READ crashed NOTIFY crashedChanged)
    Q_PROPERTY(QString crashLine READ crashLine NOTIFY crashedChanged)
    Q_PROPERTY(int generation READ generation NOTIFY generationChanged)
    // The process-wide router (null without a start-up), an alias of
    // Destinations' router (navigation_destinations.h), and the theme.
    Q_PROPERTY(QObject *router READ router CONSTANT)
    Q_PROPERTY(QObject *theme READ theme CONSTANT)

public:
    AppRoot(app::AppStartup *startup, app::GlobalErrorHandler *errors, QObject *parent = nullptr);
    static AppRoot *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool starting() const;
    [[nodiscard]] bool failed() const;
    [[nodiscard]] QString failedLabel() const;
    [[nodiscard]] bool crashed() const;
    [[nodiscard]] QString crashLine() const;
    [[nodiscard]] int generation() const { return m_generation; }
    [[nodiscard]] QObject *router() const;
    [[nodiscard]] QObject *theme() const;

    // Rebuilds the UI root from scratch; the app's services stay as they are.
    Q_INVOKABLE void restart();
    Q_INVOKABLE void copyCrashDetails() const;
    // The pages are up: the garden session follows the signed-in user from now on.
    Q_INVOKABLE void startSession() const;

signals:
    void phaseChanged();
    void crashedChanged();
    void generationChanged();

private:
    app::AppStartup *m_startup;
    app::GlobalErrorHandler *m_errors;
    int m_generation = 0;
};

} // namespace hortana::presentation
