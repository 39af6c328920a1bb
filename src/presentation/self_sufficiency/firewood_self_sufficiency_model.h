// The firewood heating of a garden as its view shows it: the stored heating demand, the
// years the standing wood would heat the household and the share one year's growth covers.
#pragma once

#include "presentation/statistics/garden_handle.h"
#include "services/statistics/firewood_heating.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace hortana::presentation {

class FirewoodSelfSufficiencyModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::GardenHandle *garden READ garden WRITE setGarden NOTIFY gardenChanged)
    // kWh a year, 5,000 to 50,000 in steps of 1,000.
    Q_PROPERTY(double demandKwh READ demandKwh WRITE setDemandKwh NOTIFY figuresChanged)
    Q_PROPERTY(double minDemand READ minDemand CONSTANT)
    Q_PROPERTY(double maxDemand READ maxDemand CONSTANT)
    Q_PROPERTY(double demandStep READ demandStep CONSTANT)
    Q_PROPERTY(bool hasLivingPlants READ hasLivingPlants NOTIFY figuresChanged)
    Q_PROPERTY(bool showsGrowth READ showsGrowth NOTIFY figuresChanged)
    // The demand without decimals and " kWh".
    Q_PROPERTY(QString demandText READ demandText NOTIFY figuresChanged)
    // The positional arguments of the two texts, formatted.
    Q_PROPERTY(QStringList stockArguments READ stockArguments NOTIFY figuresChanged)
    Q_PROPERTY(QStringList growthArguments READ growthArguments NOTIFY figuresChanged)
    Q_PROPERTY(double stockFraction READ stockFraction NOTIFY figuresChanged)
    Q_PROPERTY(QColor stockColor READ stockColor NOTIFY figuresChanged)
    Q_PROPERTY(double growthFraction READ growthFraction NOTIFY figuresChanged)
    Q_PROPERTY(QColor growthColor READ growthColor NOTIFY figuresChanged)

public:
    static constexpr auto demandKey = "firewood_heating_demand_kwh";

    explicit FirewoodSelfSufficiencyModel(QObject *parent = nullptr);

    [[nodiscard]] GardenHandle *garden() const { return m_garden; }
    void setGarden(GardenHandle *garden);
    [[nodiscard]] double demandKwh() const { return m_demand; }
    void setDemandKwh(double kwh);
    [[nodiscard]] static double minDemand() { return services::FirewoodHeating::minDemandKwh; }
    [[nodiscard]] static double maxDemand() { return services::FirewoodHeating::maxDemandKwh; }
    [[nodiscard]] static double demandStep() { return 1000.0; }
    [[nodiscard]] bool hasLivingPlants() const { return m_figures.hasLivingPlants; }
    [[nodiscard]] bool showsGrowth() const { return m_figures.showsGrowth(); }
    [[nodiscard]] QString demandText() const;
    [[nodiscard]] QStringList stockArguments() const;
    [[nodiscard]] QStringList growthArguments() const;
    [[nodiscard]] double stockFraction() const { return services::FirewoodHeating::barFraction(m_figures.yearsIfCut); }
    [[nodiscard]] QColor stockColor() const { return QColor::fromRgba(services::FirewoodHeating::barColor(m_figures.yearsIfCut)); }
    [[nodiscard]] double growthFraction() const { return services::FirewoodHeating::barFraction(m_figures.growthShare); }
    [[nodiscard]] QColor growthColor() const { return QColor::fromRgba(services::FirewoodHeating::barColor(m_figures.growthShare)); }
    [[nodiscard]] const services::FirewoodHeating &figures() const { return m_figures; }

    // A demand on the slider's scale: held to its range, on a whole step.
    [[nodiscard]] static double snappedDemand(double kwh);

signals:
    void gardenChanged();
    void figuresChanged();

private:
    void recompute();

    QPointer<GardenHandle> m_garden;
    QMetaObject::Connection m_gardenConnection;
    double m_demand = services::FirewoodHeating::defaultDemandKwh;
    services::FirewoodHeating m_figures;
};

} // namespace hortana::presentation
