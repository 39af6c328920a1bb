// The kept animals' yearly revenue of the money panel's garden: loaded once, when the panel
// first has its garden; a failed load leaves 0 and says nothing, an answer after the panel
// is gone is dropped.
#pragma once

#include "domain/animal/garden_animal.h"
#include "domain/core/result.h"
#include "presentation/statistics/garden_handle.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>

namespace hortana::presentation {

class MoneyAnimals : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::GardenHandle *garden READ garden WRITE setGarden NOTIFY gardenChanged)
    Q_PROPERTY(double revenue READ revenue NOTIFY revenueChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY revenueChanged)

public:
    // The animals of a garden; a scene puts its own in place of the app's repository.
    using Loader = std::function<QCoro::Task<domain::Result<QList<domain::GardenAnimal>>>(qint64 gardenId)>;
    static void setLoaderForTests(Loader loader);

    explicit MoneyAnimals(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] GardenHandle *garden() const { return m_garden; }
    void setGarden(GardenHandle *garden);
    [[nodiscard]] double revenue() const { return m_revenue; }
    [[nodiscard]] bool loaded() const { return m_loaded; }

signals:
    void gardenChanged();
    void revenueChanged();

private:
    static QCoro::Task<> load(QPointer<MoneyAnimals> self, qint64 gardenId);

    QPointer<GardenHandle> m_garden;
    bool m_started = false;
    bool m_loaded = false;
    double m_revenue = 0.0;
};

} // namespace hortana::presentation
