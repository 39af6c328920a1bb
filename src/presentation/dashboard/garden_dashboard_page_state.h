// The statistics page of one garden: the garden taken from the garden bloc on every state,
// as it is or as future mode simulates it, narrowed to the plants that pass the filter.
#pragma once

#include "application/garden/garden_state.h"
#include "presentation/statistics/garden_handle.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace hortana::presentation {

class FutureModeProvider;

class GardenDashboardPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 gardenId READ gardenId WRITE setGardenId NOTIFY gardenIdChanged)
    // The filter panel's choices; only keys that hold a choice.
    Q_PROPERTY(QVariantMap filters READ filters WRITE setFilters NOTIFY filtersChanged)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    // The displayed garden with the plants that pass the filter; its name carries the years
    // in future mode.
    Q_PROPERTY(hortana::presentation::GardenHandle *garden READ garden CONSTANT)
    // The real garden's map form for the section destinations and bars.
    Q_PROPERTY(QVariantMap gardenMap READ gardenMap NOTIFY changed)

public:
    struct Backend
    {
        std::function<application::GardenState()> gardenState;
        std::function<QMetaObject::Connection(QObject *context, std::function<void()>)> onGardenState;
        std::function<QString(const QString &key, const QVariantMap &args)> text;
        std::function<void(const QString &line)> error;
    };

    explicit GardenDashboardPageState(QObject *parent = nullptr);
    // A test scene's garden bloc; none: the app's again.
    static void install(std::optional<Backend> backend);

    [[nodiscard]] qint64 gardenId() const { return m_gardenId; }
    void setGardenId(qint64 id);
    [[nodiscard]] QVariantMap filters() const { return m_filters; }
    void setFilters(const QVariantMap &filters);
    [[nodiscard]] bool found() const { return m_found; }
    [[nodiscard]] GardenHandle *garden() const { return m_garden; }
    [[nodiscard]] QVariantMap gardenMap() const { return m_gardenMap; }

    // The timeline button: future mode the other way round, from at least one year ahead.
    Q_INVOKABLE static void toggleFutureMode();

signals:
    void gardenIdChanged();
    void filtersChanged();
    void changed();

private:
    void rebuild();

    Backend m_backend;
    qint64 m_gardenId = 0;
    QVariantMap m_filters;
    bool m_found = false;
    GardenHandle *m_garden;
    QVariantMap m_gardenMap;
    QMetaObject::Connection m_stateConnection;
};

} // namespace hortana::presentation
