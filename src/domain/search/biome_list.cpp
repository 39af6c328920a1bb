// Habitat choices of the plant search.
#include "domain/search/biome_list.h"

#include "domain/search/filter_flags.h"

namespace hortana::domain {

using filter_flags::acceptedValues;

BiomeList BiomeList::copyWith(const Changes &c) const
{
    return BiomeList{
        .forest = c.forest.value_or(forest),
        .steppe = c.steppe.value_or(steppe),
        .montan = c.montan.value_or(montan),
        .openland = c.openland.value_or(openland),
        .wetland = c.wetland.value_or(wetland),
        .edge = c.edge.value_or(edge),
        .urban = c.urban.value_or(urban),
        .culture = c.culture.value_or(culture),
        .coast = c.coast.value_or(coast),
    };
}

QList<bool> BiomeList::forestValues() const { return acceptedValues(forest); }
QList<bool> BiomeList::steppeValues() const { return acceptedValues(steppe); }
QList<bool> BiomeList::montanValues() const { return acceptedValues(montan); }
QList<bool> BiomeList::openlandValues() const { return acceptedValues(openland); }
QList<bool> BiomeList::wetlandValues() const { return acceptedValues(wetland); }
QList<bool> BiomeList::edgeValues() const { return acceptedValues(edge); }
QList<bool> BiomeList::urbanValues() const { return acceptedValues(urban); }
QList<bool> BiomeList::cultureValues() const { return acceptedValues(culture); }
QList<bool> BiomeList::coastValues() const { return acceptedValues(coast); }

nlohmann::ordered_json BiomeList::toMap() const
{
    return filter_flags::toMap({{"forest", forest}, {"steppe", steppe}, {"montan", montan},
                                {"openland", openland}, {"wetland", wetland}, {"edge", edge},
                                {"urban", urban}, {"culture", culture}, {"coast", coast}});
}

} // namespace hortana::domain
