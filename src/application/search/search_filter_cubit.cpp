// The application-wide search filter.
#include "application/search/search_filter_cubit.h"

namespace hortana::application {

// Keeps one search filter as its state, starting from SearchFilterPlants::init, and can fit it to
// a garden. applyGardenSettings only publishes; the merging is done by the static
// withGardenSettings, which works from its arguments alone and so can be used without changing the
// shared filter.
SearchFilterCubit::SearchFilterCubit(QObject *parent)
    : Cubit(domain::SearchFilterPlants::init(), parent)
{
}

void SearchFilterCubit::applyGardenSettings(const domain::Garden &garden)
{
    emitState(withGardenSettings(state(), garden));
}

domain::SearchFilterPlants SearchFilterCubit::withGardenSettings(const domain::SearchFilterPlants &current,
                                                                 const domain::Garden &garden)
{
    const domain::Garden::Fields &fields = garden.fields();
    // A garden without a pH value counts as 7.0 and one without a hardiness zone as 6.0, so both
    // ranges are set in either case.
    const double ph = fields.phValue.value_or(defaultGardenPh);
    const double zone = fields.hardinessZone ? double(*fields.hardinessZone) : defaultGardenFrostZone;
    QStringList soil;
    if (fields.soilType)
        soil.append(domain::soilTypeName(*fields.soilType));
    QStringList stoneLime;
    for (const domain::SoilConditions condition : fields.soilConditions.value_or(QList<domain::SoilConditions>())) {
        const QString name = domain::soilConditionsName(condition);
        // Only R and K count for this criterion; a garden with neither hands on an empty list.
        if (name == u"R" || name == u"K")
            stoneLime.append(name);
    }
    domain::SearchFilterPlants::Changes changes;
    // Both ends get the same value: a garden of pH 6.5 gives the range 6.5 to 6.5.
    changes.pHRange = domain::RangeObject{ph, ph};
    changes.soiltype = soil;
    changes.lime_stone_tolerant = stoneLime;
    changes.frostResistanceRange = domain::RangeObject{zone, zone};
    return current.copyWith(changes);
}

} // namespace hortana::application
