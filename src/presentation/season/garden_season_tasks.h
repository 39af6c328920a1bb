// The care tasks of a garden's current season phase as the tasks tab shows them: the phase,
// the plants to tend in it with the phases each was pruned in this year, and how many of
// them are not yet pruned in this phase.
#pragma once

#include "presentation/statistics/garden_handle.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class GardenSeasonTasks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::GardenHandle *garden READ garden WRITE setGarden NOTIFY gardenChanged)
    Q_PROPERTY(int phase READ phase NOTIFY gardenChanged)
    Q_PROPERTY(QString phaseKey READ phaseKey NOTIFY gardenChanged)
    Q_PROPERTY(QColor phaseColor READ phaseColor NOTIFY gardenChanged)
    // One entry per care plant in the garden's order: {gardenPlant (its map form), values
    // (SeasonCards), prunedPhases}.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)
    Q_PROPERTY(int careCount READ careCount NOTIFY gardenChanged)
    // The care count until the plants' events are read, then the unpruned ones.
    Q_PROPERTY(int unprunedCount READ unprunedCount NOTIFY unprunedCountChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY cardsChanged)

public:
    explicit GardenSeasonTasks(QObject *parent = nullptr);

    [[nodiscard]] GardenHandle *garden() const { return m_garden; }
    void setGarden(GardenHandle *garden);
    [[nodiscard]] int phase() const { return m_phase; }
    [[nodiscard]] QString phaseKey() const;
    [[nodiscard]] QColor phaseColor() const;
    [[nodiscard]] QVariantList cards() const { return m_cards; }
    [[nodiscard]] int careCount() const { return int(m_cards.size()); }
    [[nodiscard]] int unprunedCount() const { return m_unpruned; }
    [[nodiscard]] bool loading() const { return m_loading; }

signals:
    void gardenChanged();
    void cardsChanged();
    void unprunedCountChanged();

private:
    void rebuild();
    friend QCoro::Task<> readCareEvents(QPointer<GardenSeasonTasks> self, domain::Garden garden,
                                        QList<domain::GardenPlant> care, int generation);

    QPointer<GardenHandle> m_garden;
    QMetaObject::Connection m_gardenConnection;
    int m_phase = 0;
    QList<qint64> m_careIds;
    QVariantList m_cards;
    int m_unpruned = 0;
    bool m_loading = false;
    int m_generation = 0;
};

} // namespace hortana::presentation
