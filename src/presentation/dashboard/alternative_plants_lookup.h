// The catalogue plants that would give a garden a feature none of its plants has: looked
// up without blocking the window, then shown as photo tiles that open the plant details.
#pragma once

#include "domain/plant/plant.h"
#include "presentation/statistics/garden_handle.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <optional>

namespace hortana::presentation {

class AlternativePlantsLookup : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // {label, name, evergreen, hedge, plantId, imageUrl} of the plants found last.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY found)

public:
    // The catalogue plants with the feature that suit the garden.
    using Search = std::function<QCoro::Task<QList<domain::Plant>>(QString feature, domain::Garden garden)>;

    explicit AlternativePlantsLookup(QObject *parent = nullptr);
    // A test's search; none: the app's plant catalogue.
    static void install(std::optional<Search> search);

    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QVariantList tiles() const;

    Q_INVOKABLE void lookup(const QString &feature, hortana::presentation::GardenHandle *garden);
    // Selects the tile's plant and opens the paged details of the plants found.
    Q_INVOKABLE void openTile(int index) const;

signals:
    void busyChanged();
    // The plants found for `feature`; `count` 0 means none.
    void found(const QString &feature, int count);

private:
    friend QCoro::Task<> runLookup(QPointer<AlternativePlantsLookup> self, Search search, QString feature,
                                   domain::Garden garden);

    Search m_search;
    bool m_busy = false;
    QList<domain::Plant> m_plants;
};

} // namespace hortana::presentation
