// The season phases of this year in which one garden plant was pruned, read once from the
// device's event store for PrunedThisSeasonBuilder.
#pragma once

#include "domain/garden/garden_plant_event.h"
#include "presentation/statistics/garden_handle.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::domain {
class GardenPlantEventRepository;
}

namespace hortana::presentation {

struct PrunedThisSeasonBackend
{
    // The device's garden plant event store; none when the app has none.
    std::function<std::shared_ptr<domain::GardenPlantEventRepository>()> events;
    std::function<QDateTime()> now;

    // The installed backend, else the app's.
    [[nodiscard]] static PrunedThisSeasonBackend current();
    // A test scene's backend; none: the app's again.
    static void install(std::optional<PrunedThisSeasonBackend> backend);
};

class PrunedThisSeasonLoader : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The garden whose season start days place the events' dates.
    Q_PROPERTY(hortana::presentation::GardenHandle *garden READ garden WRITE setGarden NOTIFY gardenChanged)
    Q_PROPERTY(qint64 gardenPlantId READ gardenPlantId WRITE setGardenPlantId NOTIFY gardenPlantIdChanged)
    // Ascending; empty until a load found prunings.
    Q_PROPERTY(QList<int> prunedPhases READ prunedPhases NOTIFY prunedPhasesChanged)

public:
    explicit PrunedThisSeasonLoader(QObject *parent = nullptr);

    [[nodiscard]] GardenHandle *garden() const { return m_garden; }
    void setGarden(GardenHandle *garden);
    [[nodiscard]] qint64 gardenPlantId() const { return m_gardenPlantId; }
    void setGardenPlantId(qint64 id);
    [[nodiscard]] QList<int> prunedPhases() const;

    // Reads the plant's 20 newest stored events, without asking the cloud, at the first call
    // only: later calls, and later changes of the garden or the plant, read nothing. A plant
    // without an id (0) has no events to read.
    Q_INVOKABLE void load();

signals:
    void gardenChanged();
    void gardenPlantIdChanged();
    void prunedPhasesChanged();

private:
    // Keeps an equal set, so that what shows it is not rebuilt.
    void replacePhases(QSet<int> phases);
    friend QCoro::Task<> readPrunedPhases(QPointer<PrunedThisSeasonLoader> self, PrunedThisSeasonBackend backend,
                                          qint64 gardenPlantId);

    QPointer<GardenHandle> m_garden;
    qint64 m_gardenPlantId = 0;
    bool m_loadStarted = false;
    QSet<int> m_phases;
};

} // namespace hortana::presentation
