// The display preference of the preferences dialog: Latin plant names first.
#pragma once

#include <QObject>
#include <QQmlEngine>

namespace hortana::application {
class UserPreferences;
}

namespace hortana::presentation {

class DisplayPreferences : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // Tests bring preferences of their own; null: the app's.
    static void install(application::UserPreferences *preferences);

    // The stored choice; missing: false.
    [[nodiscard]] Q_INVOKABLE static bool preferLatinName();
    // Stores the choice; false when there is no store to keep it.
    Q_INVOKABLE static bool setPreferLatinName(bool prefer);
};

} // namespace hortana::presentation
