// Specialty choices of the plant search.
#include "domain/search/plant_traits_list.h"

#include "domain/search/filter_flags.h"

namespace hortana::domain {

using filter_flags::acceptedValues;

SpecialtyList SpecialtyList::copyWith(const Changes &c) const
{
    return SpecialtyList{
        .evergreen = c.evergreen.value_or(evergreen),
        .leafs = c.leafs.value_or(leafs),
        .spikes = c.spikes.value_or(spikes),
        .hedge = c.hedge.value_or(hedge),
        .groundcoverer = c.groundcoverer.value_or(groundcoverer),
        .runners = c.runners.value_or(runners),
        .nitrogenbinding = c.nitrogenbinding.value_or(nitrogenbinding),
        .nutripump = c.nutripump.value_or(nutripump),
        .wind = c.wind.value_or(wind),
        .marine = c.marine.value_or(marine),
        .slope = c.slope.value_or(slope),
        .pioneer = c.pioneer.value_or(pioneer),
        .scented = c.scented.value_or(scented),
        .wildlifefood = c.wildlifefood.value_or(wildlifefood),
        .wildlifeshelter = c.wildlifeshelter.value_or(wildlifeshelter),
        .coppicing = c.coppicing.value_or(coppicing),
    };
}

QList<bool> SpecialtyList::evergreenValues() const { return acceptedValues(evergreen); }
QList<bool> SpecialtyList::leafsValues() const { return acceptedValues(leafs); }
QList<bool> SpecialtyList::spikesValues() const { return acceptedValues(spikes); }
QList<bool> SpecialtyList::hedgeValues() const { return acceptedValues(hedge); }
QList<bool> SpecialtyList::groundcovererValues() const { return acceptedValues(groundcoverer); }
QList<bool> SpecialtyList::scentedValues() const { return acceptedValues(scented); }
QList<bool> SpecialtyList::coppicingValues() const { return acceptedValues(coppicing); }

nlohmann::ordered_json SpecialtyList::toMap() const
{
    return filter_flags::toMap({
        {"evergreen", evergreen},
        {"leafs", leafs},
        {"spikes", spikes},
        {"hedge", hedge},
        {"groundcoverer", groundcoverer},
        {"runners", runners},
        {"nitrogenbinding", nitrogenbinding},
        {"nutripump", nutripump},
        {"wind", wind},
        {"marine", marine},
        {"slope", slope},
        {"pioneer", pioneer},
        {"wildlifefood", wildlifefood},
        {"wildlifeshelter", wildlifeshelter},
        {"scented", scented},
        {"coppicing", coppicing},
        {"propagation_cuttings", propagation_cuttings},
        {"propagation_seeds", propagation_seeds},
        {"propagation_division", propagation_division},
        {"propagation_sinker", propagation_sinker},
        {"propagation_grafting", propagation_grafting},
        {"read_permission", read_permission},
    });
}

} // namespace hortana::domain
