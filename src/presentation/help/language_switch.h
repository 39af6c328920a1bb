// The switch of the app's language from the language dialog: the choice is stored, server
// requests and the interface follow it, and the local plant catalogue, whose texts are in one
// language, is marked for a new copy: fetched at once when online, at the next catalogue read
// when offline. The old copy stays until the new one replaces it in one step, so a download
// that fails leaves the catalogue as it was.
#pragma once

#include "domain/core/result.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <optional>

namespace hortana::application {
class UserPreferences;
}

namespace hortana::presentation {

class LanguageSwitch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool switching READ switching NOTIFY switchingChanged)

public:
    struct Sources
    {
        application::UserPreferences *preferences = nullptr;
        std::function<bool()> online;
        // Switches the interface's language and its texts.
        std::function<void(const QString &code)> setLocale;
        // Replaces the local catalogue by the cloud's copy in the request language.
        std::function<QCoro::Task<domain::UnitResult>()> refreshCatalogue;
    };

    explicit LanguageSwitch(QObject *parent = nullptr);
    // Tests bring preferences and a catalogue of their own; none: the app's.
    static void install(std::optional<Sources> sources);

    // The languages offered, in order: {code, name, flag}.
    [[nodiscard]] Q_INVOKABLE static QVariantList languages();
    // The country whose flag stands for `code`.
    [[nodiscard]] Q_INVOKABLE static QString flagFor(const QString &code);

    [[nodiscard]] bool switching() const { return m_switching; }
    // Switches to `code`, also when it is the active language.
    Q_INVOKABLE void pick(const QString &code);

signals:
    void switchingChanged();
    // Offline: the catalogue is fetched in the new language once online.
    void catalogueDeferred();
    // The switch is done: the dialog closes and says so.
    void switched();

private:
    friend QCoro::Task<> runLanguageSwitch(QPointer<LanguageSwitch> self, LanguageSwitch::Sources sources, QString code);

    Sources m_sources;
    bool m_switching = false;
};

} // namespace hortana::presentation
