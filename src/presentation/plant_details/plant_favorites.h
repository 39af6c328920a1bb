// The favourite plants for QML through the app's favourites bloc, with a seam a scene fills.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

#include <functional>

namespace hortana::domain {
class Plant;
}

namespace hortana::presentation {

class PlantFavorites final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Bumped on every change of the favourites; bindings read it to follow them.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    struct Hooks
    {
        std::function<QList<qint64>()> ids;
        std::function<void(const domain::Plant &)> add;
        std::function<void(const domain::Plant &)> remove;
        // Calls the function on every change while `context` lives.
        std::function<QMetaObject::Connection(QObject *context, std::function<void()>)> onChange;
    };

    static PlantFavorites &instance();
    static PlantFavorites *create(QQmlEngine *, QJSEngine *engine);
    // Scenes replace the app's bloc; empty hooks put it back.
    void setHooks(Hooks hooks);

    [[nodiscard]] int revision() const { return m_revision; }
    Q_INVOKABLE bool isFavorite(qint64 plantId);
    // Adds the plant (a map) to the favourites, or removes it when it is one; the bloc shows
    // its own message with an undo action.
    Q_INVOKABLE void toggle(const QVariant &plant);

Q_SIGNALS:
    void changed();

private:
    PlantFavorites() = default;
    Hooks &hooks();
    void install(Hooks hooks);
    void notifyChanged();

    Hooks m_hooks;
    bool m_ready = false;
    QMetaObject::Connection m_connection;
    int m_revision = 0;
};

} // namespace hortana::presentation
