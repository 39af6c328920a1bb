// The firewood heating view's figures.
#include "presentation/self_sufficiency/firewood_self_sufficiency_model.h"

#include "presentation/self_sufficiency/self_sufficiency_backend.h"

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

using services::FirewoodHeating;

// Takes the stored demand through the same snapping as a typed one, so an off-step value still
// fits the slider. Without a getter, a stored value or a finite number the default demand stays.
// Nothing is written back.
FirewoodSelfSufficiencyModel::FirewoodSelfSufficiencyModel(QObject *parent) : QObject(parent)
{
    const SelfSufficiencyBackend &backend = selfSufficiencyBackend();
    if (const std::optional<double> stored = backend.getDouble ? backend.getDouble(QString::fromLatin1(demandKey))
                                                               : std::nullopt;
        stored && std::isfinite(*stored))
        m_demand = snappedDemand(*stored);
}

double FirewoodSelfSufficiencyModel::snappedDemand(double kwh)
{
    // Clamped first, then rounded to steps counted from the minimum: 12,400 is 7.4 steps above
    // 5,000 and gives 12,000, 12,500 gives 13,000, and 80,000 ends at 50,000.
    const double held = std::clamp(kwh, FirewoodHeating::minDemandKwh, FirewoodHeating::maxDemandKwh);
    return FirewoodHeating::minDemandKwh
           + std::round((held - FirewoodHeating::minDemandKwh) / demandStep()) * demandStep();
}

void FirewoodSelfSufficiencyModel::setGarden(GardenHandle *garden)
{
    if (garden == m_garden)
        return;
    // The former garden must stop triggering recompute; on the first call the connection is empty
    // and this does nothing.
    disconnect(m_gardenConnection);
    m_garden = garden;
    if (garden)
        m_gardenConnection =
            connect(garden, &GardenHandle::gardenChanged, this, &FirewoodSelfSufficiencyModel::recompute);
    // Handlers of this signal still read the former garden's figures; the new ones come with
    // figuresChanged from recompute.
    emit gardenChanged();
    recompute();
}

void FirewoodSelfSufficiencyModel::setDemandKwh(double kwh)
{
    // Clamping does not remove a NaN, and a NaN never equals m_demand, so it would be stored and
    // would spoil the figures.
    if (!std::isfinite(kwh))
        return;
    const double demand = snappedDemand(kwh);
    // Exact comparison is enough for values on whole steps; moves within one step are neither
    // stored nor logged.
    if (demand == m_demand)
        return;
    m_demand = demand;
    const SelfSufficiencyBackend &backend = selfSufficiencyBackend();
    if (backend.setDouble)
        backend.setDouble(QString::fromLatin1(demandKey), demand);
    if (backend.info)
        backend.info(u"Heating demand → "_qs + QString::number(demand, 'f', 0));
    recompute();
}

// Rebuilds the figures from the garden and the demand, and announces the demand too, since
// demandKwh and demandText share figuresChanged.
void FirewoodSelfSufficiencyModel::recompute()
{
    m_figures = m_garden ? FirewoodHeating::compute(m_garden->garden(), m_demand) : FirewoodHeating{};
    // Set for both branches, because the default figures used without a garden do not take
    // m_demand.
    m_figures.demandKwh = m_demand;
    const SelfSufficiencyBackend &backend = selfSufficiencyBackend();
    if (m_figures.hasLivingPlants && backend.info)
        backend.info(u"SelfSufficiency → demand="_qs + QString::number(m_demand, 'f', 0) + u" kWh | total="_qs
                     + QString::number(m_figures.totalKwh, 'f', 0) + u" kWh | growth="_qs
                     + QString::number(m_figures.growthKwh, 'f', 0) + u" kWh"_qs);
    emit figuresChanged();
}

QString FirewoodSelfSufficiencyModel::demandText() const
{
    return QString::number(m_demand, 'f', 0) + u" kWh"_qs;
}

// The order is that of the text's placeholders. The years appear twice, as a percentage and as a
// number: 1.5 years gives "150.0" and "1.5".
QStringList FirewoodSelfSufficiencyModel::stockArguments() const
{
    return {QString::number(m_figures.woodVolume, 'f', 2), QString::number(m_figures.totalKwh, 'f', 0),
            QString::number(m_figures.yearsIfCut * 100.0, 'f', 1), QString::number(m_figures.yearsIfCut, 'f', 1)};
}

// Volume, energy and percentage in placeholder order; a share of 0.42 becomes "42.0".
QStringList FirewoodSelfSufficiencyModel::growthArguments() const
{
    return {QString::number(m_figures.growthVolume(), 'f', 2), QString::number(m_figures.growthKwh, 'f', 0),
            QString::number(m_figures.growthShare * 100.0, 'f', 1)};
}

} // namespace hortana::presentation
