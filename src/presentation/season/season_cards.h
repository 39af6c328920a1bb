// What the season cards of garden plants read: the card texts and figures of a garden plant
// and where a tap on a card leads, with the seam a test scene fills instead of the app.
#pragma once

#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"
#include "domain/garden/garden_plant_event.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

#include <functional>
#include <optional>

namespace hortana::presentation {

// What the season views talk to; the app's garden bloc and event store by default.
struct SeasonBackend
{
    // The gardens of the garden bloc's loaded list; none while it is not loaded.
    std::function<std::optional<QList<domain::Garden>>()> loadedGardens;
    // A plant's locally stored events; none when they cannot be read.
    std::function<QCoro::Task<std::optional<QList<domain::GardenPlantEvent>>>(qint64 gardenPlantId)> localEvents;
    std::function<QDateTime()> now;
};

// The installed backend, else the app's.
[[nodiscard]] SeasonBackend seasonBackend();

class SeasonCards final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A test scene's backend; none: the app's again.
    static void install(std::optional<SeasonBackend> backend);

    // Everything a season card shows of a garden plant (its map form with the catalogue
    // plant under "plant"); the keys are listed in season_cards.cpp.
    [[nodiscard]] Q_INVOKABLE static QVariantMap values(const QVariant &gardenPlant);
    [[nodiscard]] static QVariantMap valuesOf(const domain::GardenPlant &gardenPlant, int currentYear);

    // The arguments of the garden plant's detail route: its id, its garden as the garden list
    // holds it and the plant itself; empty when it has no id or its garden is not loaded.
    [[nodiscard]] Q_INVOKABLE static QVariantMap routeArgs(const QVariant &gardenPlant);
};

} // namespace hortana::presentation
