// The planting mode's offer and order.
#include "presentation/planting/planting_order.h"

#include "domain/garden/garden_plant_enums.h"

#include <QHash>

#include <algorithm>

namespace hortana::presentation {

using domain::GardenPlant;

// Ranks and divides garden plants for the planting mode, with nothing stored between calls. The
// growtype code yields a category number, which gives both the section key and the sort order, so
// sections and order agree. The split weighs the copies of a plant against the points in its geo
// data, then sorts both halves unless group mode is on. The two filters narrow a list by growtype
// or layer and keep its order.
int PlantingOrder::categoryIndex(const QString &growtype)
{
    const QString code = growtype.toUpper();
    if (code.startsWith(u'B'))
        return 0;
    if (code.startsWith(u'S'))
        return 1;
    if (code.startsWith(u'K'))
        return 2;
    // Tested before the general P check, which would otherwise take "PA" and return 3. Only the
    // exact code counts: "PAX" gets 3.
    if (code == u"PA")
        return 4;
    if (code.startsWith(u'P'))
        return 3;
    if (code.startsWith(u'W'))
        return 5;
    // Unknown and empty codes sort behind the known categories.
    return 99;
}

QString PlantingOrder::categoryKey(const QString &growtype)
{
    switch (categoryIndex(growtype)) {
    case 0: return u"B"_qs;
    case 1: return u"S"_qs;
    case 2: return u"K"_qs;
    case 3: return u"P"_qs;
    case 4: return u"PA"_qs;
    case 5: return u"W"_qs;
    default: return u"?"_qs;
    }
}

QString PlantingOrder::categoryLabelKey(const QString &key)
{
    static const QHash<QString, QString> labels{{u"B"_qs, u"tPLANT_TYPE_BAUM"_qs},
                                                {u"S"_qs, u"tPLANT_TYPE_STRAUCH"_qs},
                                                {u"K"_qs, u"tPLANT_TYPE_KLETTERPFLANZE"_qs},
                                                {u"P"_qs, u"tPLANT_TYPE_STAUDE"_qs},
                                                {u"PA"_qs, u"tPLANT_TYPE_ANNUELLE"_qs},
                                                {u"W"_qs, u"tPLANT_TYPE_WASSER"_qs}};
    return labels.value(key, u"tPLANT_TYPE_UNKNOWN"_qs);
}

int PlantingOrder::pointsSet(const GardenPlant &plant)
{
    const auto &geo = plant.fields().geoData;
    if (!geo || !geo->is_object())
        return 0;
    const auto it = geo->find("points");
    return it != geo->end() && it->is_array() ? int(it->size()) : 0;
}

PlantingSplit PlantingOrder::split(const QList<GardenPlant> &plants, bool groupMode)
{
    PlantingSplit split;
    for (const GardenPlant &plant : plants) {
        const qint64 copies = plant.fields().copies;
        // The upper bound is held at 0 or more because std::clamp needs low <= high, even for
        // negative copies. With 3 copies, 1 point leaves 2 and 5 points leave 0.
        const qint64 left = std::clamp<qint64>(copies - pointsSet(plant), 0, std::max<qint64>(copies, 0));
        const auto &geo = plant.fields().geoData;
        const bool hasGeo = geo && geo->is_object() && !geo->empty();
        // A partly placed plant stays unplaced although it has geo data: 3 copies with 1 point. A
        // single copy counts as placed with any non-empty geo object, even one without points.
        if (copies >= 2 && left >= 1)
            split.unplaced.append(plant);
        else if (hasGeo)
            split.placed.append(plant);
        else
            split.unplaced.append(plant);
    }
    if (!groupMode) {
        const auto before = [](const GardenPlant &a, const GardenPlant &b) {
            const int ca = categoryIndex(a.plant().growtype());
            const int cb = categoryIndex(b.plant().growtype());
            if (ca != cb)
                return ca < cb;
            return a.plant().height().toDouble() > b.plant().height().toDouble();
        };
        // Stable, so plants equal in category and height keep their incoming order.
        std::stable_sort(split.unplaced.begin(), split.unplaced.end(), before);
        std::stable_sort(split.placed.begin(), split.placed.end(), before);
    }
    return split;
}

QList<GardenPlant> PlantingOrder::ofGrowtype(const QList<GardenPlant> &plants, const QString &code)
{
    QList<GardenPlant> kept;
    // Case matters here, unlike in categoryIndex. An empty code keeps only plants with an empty
    // growtype, not all plants.
    std::copy_if(plants.begin(), plants.end(), std::back_inserter(kept),
                 [&code](const GardenPlant &p) { return p.plant().growtype() == code; });
    return kept;
}

QList<GardenPlant> PlantingOrder::ofLayer(const QList<GardenPlant> &plants, const QString &letter)
{
    QList<GardenPlant> kept;
    std::copy_if(plants.begin(), plants.end(), std::back_inserter(kept), [&letter](const GardenPlant &p) {
        return p.fields().layer && domain::PlantLayerExtension::name(*p.fields().layer) == letter;
    });
    return kept;
}

} // namespace hortana::presentation
