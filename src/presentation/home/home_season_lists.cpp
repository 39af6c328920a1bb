// The season strips and tiles of the home page.
#include "presentation/home/home_season_lists.h"

#include "domain/search/blossom_color_list.h"
#include "services/statistics/season_plants.h"
#include "services/statistics/season_slots.h"

#include <QHash>
#include <QSet>

namespace hortana::presentation {

using domain::Garden;
using domain::GardenPlant;
using domain::Plant;
using services::SeasonSlots;

namespace {

// Picks the garden plants that are in season and arranges them for the home page, either as strips
// for one garden or as tiles over several. The strips match each plant's month lists against a
// phase handed in; the tiles leave that matching to SeasonPlants and add grouping by garden and a
// tint per card. Both build their harvest from the fruit, leaf and sap matches through harvestOf,
// but the strips drop repeats and use a higher edibility threshold. Nothing is kept between calls,
// so results depend on the arguments alone.
constexpr quint32 red = 0xFFE53935;
constexpr quint32 yellow = 0xFFFDD835;
constexpr quint32 green = 0xFF43A047;
constexpr quint32 blue = 0xFF1E88E5;
constexpr quint32 noEdiblePart = 0xFF666666;

// A plant without a rating counts as 0.0, so it stays below both harvest thresholds used here.
double edibility(const Plant &plant)
{
    return plant.edibility_rating_zd() ? plant.edibility_rating_zd()->toDouble() : 0.0;
}

bool ediblePart(const Plant &plant, QStringView word)
{
    return plant.edible_parts() && plant.edible_parts()->contains(word);
}

// The fruit, leaf and sap matches in that order, above the edibility threshold.
template <class Matches>
QList<GardenPlant> harvestOf(const Matches &fruit, const Matches &leaves, const Matches &sap, double threshold)
{
    // The comparison is strict: at a threshold of 4.0 a plant rated 4.0 is left out and one rated
    // 4.5 is kept. A plant found in two of the lists is appended twice; callers that want it once
    // must filter the result.
    QList<GardenPlant> harvest;
    for (const auto *list : {&fruit, &leaves, &sap})
        for (const GardenPlant &plant : *list)
            if (edibility(plant.plant()) > threshold)
                harvest.append(plant);
    return harvest;
}

qsizetype distinctGardens(const QList<GardenPlant> &plants)
{
    QSet<qint64> ids;
    for (const GardenPlant &plant : plants)
        ids.insert(plant.gardenId());
    return ids.size();
}

} // namespace

// C++ keeps the dividend's sign in %, so a large offset gives a negative remainder that the added
// n brings back into range. With ten slots, phase 2 and offset 5 give -3, then 7; phase 8 and
// offset 3 give 5, which the second % leaves at 5.
int displayedSeasonPhase(int todayPhase, int offset)
{
    const int n = SeasonSlots::slotCount;
    return (((todayPhase - offset) % n) + n) % n;
}

QList<SeasonStrip> quickOverviewStrips(const Garden &garden, int phase)
{
    // One cache serves the whole call, since the same month texts can recur across plants and
    // fields.
    services::SlotListCache slotLists;
    // A missing or empty month text matches no phase, so the plant stays out of that list.
    const auto lists = [&](const std::optional<QString> &text) {
        return text && !text->isEmpty() && slotLists.validSlots(text).contains(phase);
    };
    QList<GardenPlant> blossom, fruit, leaves, sap, care;
    for (const GardenPlant &gardenPlant : garden.gardenPlants()) {
        const Plant &plant = gardenPlant.plant();
        if (lists(plant.blossom_months()))
            blossom.append(gardenPlant);
        if (lists(plant.harvestmonth_fruit()))
            fruit.append(gardenPlant);
        if (lists(plant.harvestmonth_leafs()))
            leaves.append(gardenPlant);
        if (lists(plant.harvestmonth_plantjuice()))
            sap.append(gardenPlant);
        if (lists(plant.harvestmonth_other()))
            care.append(gardenPlant);
    }
    // The strip lists each garden plant once, at its first place.
    QList<GardenPlant> harvest;
    QSet<qint64> seen;
    // A plant in both the fruit and leaf lists arrives twice and keeps its fruit position. Plants
    // without an id can't be told apart, so they skip the check and stay.
    for (const GardenPlant &plant : harvestOf(fruit, leaves, sap, 4.0)) {
        if (plant.id() && seen.contains(*plant.id()))
            continue;
        if (plant.id())
            seen.insert(*plant.id());
        harvest.append(plant);
    }
    QList<SeasonStrip> strips;
    // The order of these pairs is the order of the strips, and an empty list leaves no strip
    // behind.
    for (auto &&[kind, plants] : {std::pair{u"blossom"_qs, blossom}, std::pair{u"fruit"_qs, fruit},
                                   std::pair{u"harvest"_qs, harvest}, std::pair{u"plantcare"_qs, care}})
        if (!plants.isEmpty())
            strips.append({kind, plants});
    return strips;
}

QList<SeasonTile> seasonTiles(const QList<Garden> &gardens, const QDateTime &now)
{
    using services::SeasonPlants;
    const auto info = [&](SeasonPlants::SlotField field) {
        return SeasonPlants::getSeasonPlantsInfo(gardens, field, now);
    };
    // The spelled-out reference return type hands back the plant's own field; without it the
    // lambda would return a copy.
    const auto blossom = info([](const Plant &p) -> const std::optional<QString> & { return p.blossom_months(); });
    const auto fruit = info([](const Plant &p) -> const std::optional<QString> & { return p.harvestmonth_fruit(); });
    const auto leaves = info([](const Plant &p) -> const std::optional<QString> & { return p.harvestmonth_leafs(); });
    const auto sap = info([](const Plant &p) -> const std::optional<QString> & { return p.harvestmonth_plantjuice(); });
    const auto care = info([](const Plant &p) -> const std::optional<QString> & { return p.harvestmonth_other(); });
    // Duplicates stay: a plant harvested for fruit and leaves is listed twice.
    const QList<GardenPlant> harvest = harvestOf(fruit.plants, leaves.plants, sap.plants, 3.0);

    // The pointers refer to elements of `gardens`, which outlives this call's use of them. The
    // first garden with a given id wins, and a garden without an id gets no entry, so its plants
    // form no group.
    QHash<qint64, const Garden *> byId;
    QHash<qint64, quint32> phaseColors;
    for (const Garden &garden : gardens) {
        if (!garden.id() || byId.contains(*garden.id()))
            continue;
        byId.insert(*garden.id(), &garden);
        phaseColors.insert(*garden.id(), SeasonSlots::phaseColor(SeasonSlots::phaseForDate(garden, now)));
    }
    const quint32 defaultTint = domain::colorFromName(u"default"_qs);

    const auto grouped = [&](const QList<GardenPlant> &plants, const auto &tintOf) {
        QList<SeasonTileGroup> groups;
        // Maps a garden id to a position in `groups`, not to a pointer, because appending a group
        // may move the others. Plants from gardens 7, 9, 7 give group 7 with two cards, then group
        // 9 with one.
        QHash<qint64, qsizetype> groupIndex;
        for (qsizetype i = 0; i < plants.size(); ++i) {
            const GardenPlant &plant = plants[i];
            const Garden *garden = byId.value(plant.gardenId());
            if (!garden)
                continue;
            auto at = groupIndex.constFind(plant.gardenId());
            if (at == groupIndex.constEnd()) {
                at = groupIndex.insert(plant.gardenId(), groups.size());
                groups.append({plant.gardenId(), garden->name(), phaseColors.value(plant.gardenId()), {}});
            }
            groups[*at].cards.append({plant, tintOf(plant, i)});
        }
        return groups;
    };

    QList<SeasonTile> tiles;
    tiles.append({u"tFLOWERINGPLANTS"_qs, u"flowering"_qs, blossom.plantCount, blossom.gardenCount,
                  grouped(blossom.plants, [](const GardenPlant &p, qsizetype) {
                      const auto &colour = p.plant().blossom_color();
                      return domain::colorFromName(colour && !colour->isEmpty() ? *colour : u"default"_qs);
                  })});
    tiles.append({u"tFRUITINGPLANTS"_qs, u"fruiting"_qs, fruit.plantCount, fruit.gardenCount,
                  grouped(fruit.plants, [](const GardenPlant &p, qsizetype) {
                      // "Fruit" is tested first, so a plant with both edible fruit and seed is
                      // red.
                      return ediblePart(p.plant(), u"Fruit") ? red
                           : ediblePart(p.plant(), u"Seed")  ? yellow
                                                             : noEdiblePart;
                  })});
    // A garden plant's harvest tint follows the lists it is in, the same for both its entries.
    const auto idsOf = [](const QList<GardenPlant> &plants) {
        QSet<qint64> ids;
        for (const GardenPlant &p : plants)
            ids.insert(p.id().value_or(-1));
        return ids;
    };
    const QSet<qint64> inFruit = idsOf(fruit.plants), inLeaves = idsOf(leaves.plants), inSap = idsOf(sap.plants);
    // The tests run in priority order and the first hit decides. A plant in the fruit and leaf
    // lists is red if its fruit is edible, but green if neither fruit nor seed is. One in the
    // fruit list alone with neither gets the default tint.
    const auto harvestTint = [&](const GardenPlant &p, qsizetype) {
        const qint64 id = p.id().value_or(-1);
        if (inFruit.contains(id) && ediblePart(p.plant(), u"Fruit"))
            return red;
        if (inFruit.contains(id) && ediblePart(p.plant(), u"Seed"))
            return yellow;
        if (inLeaves.contains(id))
            return green;
        if (inSap.contains(id))
            return blue;
        return defaultTint;
    };
    // The count includes repeats while the garden count does not: one plant harvested for fruit
    // and leaves counts as 2 plants in 1 garden.
    tiles.append({u"tHARVESTPLANTS"_qs, u"harvest"_qs, harvest.size(), distinctGardens(harvest),
                  grouped(harvest, harvestTint)});
    tiles.append({u"tPLANTCARETASKS"_qs, u"plantcare"_qs, care.plantCount, care.gardenCount,
                  grouped(care.plants, [&](const GardenPlant &, qsizetype) { return defaultTint; })});
    return tiles;
}

} // namespace hortana::presentation
