// Growth, age and status of a garden plant some years ahead.
#include "domain/garden/simulated_plant.h"

#include "domain/core/number_text.h"
#include "domain/plant/growth_model.h"

#include <QDate>

#include <algorithm>

namespace hortana::domain {

namespace {

// The growth model takes ages as int; out-of-range stored years must not overflow.
int clampedAge(qint64 age)
{
    return static_cast<int>(std::clamp<qint64>(age, -1'000'000, 1'000'000));
}

bool isLayerG(const GardenPlant &plant)
{
    return plant.fields().layer == PlantLayer::G;
}

QString lookup(const TextLookup &texts, const char *key)
{
    const QString name = QString::fromLatin1(key);
    return texts ? texts(name, {}) : name;
}

} // namespace

SimulatedPlant::SimulatedPlant(GardenPlant gardenPlant, qint64 years)
    : SimulatedPlant(std::move(gardenPlant), years, QDateTime::currentDateTime())
{
}

qint64 SimulatedPlant::age() const
{
    const auto now = ageNow();
    return now ? *now + m_years : m_years + 1;
}

double SimulatedPlant::calculateFutureDiameterAnchored(const GardenPlant &gp, qint64 years)
{
    return calculateFutureDiameterAnchored(gp, years, QDate::currentDate().year());
}

double SimulatedPlant::calculateFutureDiameterAnchored(const GardenPlant &gp, qint64 years, int currentYear)
{
    const GardenPlant::Fields &f = gp.fields();
    const Plant &plant = f.plant;
    double current = f.diameter.value_or(0.0);
    const int ageNow = f.germYear ? clampedAge(currentYear - *f.germYear) : 1;
    const QString layerLetter = f.layer ? PlantLayerExtension::name(*f.layer) : QStringLiteral("C");
    const GrowthParams params = GrowthModel::fromPlant(plant.growrate(), layerLetter, plant.height().toDouble(),
                                                       plant.age_max(), plant.width().toDouble());
    if (current <= 0)
        current = GrowthModel::widthAtAge(ageNow, params);
    const qint64 sum = years + ageNow;
    const int ageFuture = sum > 0 ? clampedAge(sum) : 0;
    const double anchored = GrowthModel::anchoredWidth(ageNow, params, ageFuture, current);
    const double modelled = GrowthModel::widthAtAge(ageFuture, params);
    const double ownMax = f.maxWidth ? f.maxWidth->toDouble() : 0.0;
    const double cap = ownMax > 0 ? ownMax : params.maxWidth;
    return std::clamp((anchored + modelled) / 2.0, 0.0, cap);
}

std::optional<double> SimulatedPlant::futureDiameter() const
{
    const GardenPlant::Fields &f = m_gardenPlant.fields();
    if (isLayerG(m_gardenPlant))
        return f.diameter;
    const double anchored = calculateFutureDiameterAnchored(m_gardenPlant, m_years, m_currentYear);
    if (f.isHedge && f.hedgeLength)
        return roundToTwoDecimals(anchored / 10.0 + f.diameter.value_or(1.0));
    return roundToTwoDecimals(anchored);
}

PlantStatus SimulatedPlant::simulatedStatus() const
{
    const GardenPlant::Fields &f = m_gardenPlant.fields();
    const auto agedNow = ageNow();
    const qint64 ageMax = f.plant.age_max();
    const bool due = m_years >= f.futureEvent.value_or(0);
    if (f.plantStatus == PlantStatus::idea && agedNow && *agedNow + m_years <= ageMax && due)
        return PlantStatus::planted;
    if (f.plantStatus == PlantStatus::idea_of_removal && due)
        return PlantStatus::transplanted;
    if (agedNow && age() >= ageMax && !isLayerG(m_gardenPlant))
        return PlantStatus::dead;
    return f.plantStatus;
}

GardenPlant SimulatedPlant::toGardenPlant(const TextLookup &texts) const
{
    const GardenPlant::Fields &source = m_gardenPlant.fields();
    GardenPlant::Fields f;
    f.id = source.id;
    f.gardenId = source.gardenId;
    f.plant = source.plant;
    f.addedOn = source.addedOn;
    f.sublayerPossible = source.sublayerPossible;
    f.isHedge = source.isHedge;
    f.isPlanted = source.isPlanted;
    f.hedgeLength = source.hedgeLength;
    f.copies = source.copies;
    f.layer = source.layer;
    f.geoData = source.geoData;
    f.groupIds = source.groupIds;
    f.futureEvent = source.futureEvent;
    f.variant = source.variant.value_or(lookup(texts, "tFUTUREPLANT")) + QStringLiteral(" in ")
                + numberText(m_years) + QLatin1Char(' ') + lookup(texts, "tYEARS");
    f.germYear = source.germYear.value_or(m_currentYear) - m_years;
    f.diameter = futureDiameter();
    f.lastEditOn = m_now;
    f.quantityInCache = 1;
    f.plantStatus = simulatedStatus();
    return GardenPlant(std::move(f));
}

} // namespace hortana::domain
