// What the dashboard keeps and changes beyond one page: whether the calendar tile is open
// (carried to the next garden's dashboard), hiding the planning guide, the main garden,
// and the current season of a garden.
#pragma once

#include "presentation/statistics/garden_handle.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

namespace hortana::presentation {

class DashboardSession final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool calendarExpanded READ calendarExpanded WRITE setCalendarExpanded NOTIFY calendarExpandedChanged)

public:
    static DashboardSession *create(QQmlEngine *, QJSEngine *);
    static DashboardSession &instance();

    [[nodiscard]] bool calendarExpanded() const { return m_calendarExpanded; }
    void setCalendarExpanded(bool expanded);

    // {phase, key "tSEASON<n>", color} of the garden today.
    Q_INVOKABLE static QVariantMap currentSeason(hortana::presentation::GardenHandle *garden);
    // Stores the hidden flag, then clears the planning flag of `pageState` if it is still there.
    Q_INVOKABLE void hidePlanning(QObject *pageState);
    // Stores the garden as main garden (or none), then, while `context` is still shown, tells
    // the user; removing it also returns to the home page alone.
    Q_INVOKABLE void setMainGarden(QObject *context, qint64 gardenId, bool make);

signals:
    void calendarExpandedChanged();
    // The main-garden preference was written.
    void mainGardenStored(qint64 gardenId, bool made);

private:
    DashboardSession() = default;
    friend QCoro::Task<> storeMainGarden(QPointer<DashboardSession> self, QPointer<QObject> context,
                                         qint64 gardenId, bool make);

    bool m_calendarExpanded = false;
};

} // namespace hortana::presentation
