// Blossom colour tables, shares and segments.
#include "presentation/dashboard/blossom_color_bars.h"

#include "services/view/view_helpers.h"

#include <QColor>
#include <QVariantMap>

#include <algorithm>

namespace hortana::presentation {

using domain::GardenPlant;

namespace {

// Groups garden plants by a normalised blossom colour and turns the groups into bar segments. One
// template builds both tables, summing either copies or occupied area per key. The segments then
// take their share of the table's total, and a segment's key can be passed back to find its
// plants. Grouping and finding both go through blossomColorKey, so they agree on which plants
// belong together.
template <class Value, class Of>
QList<std::pair<QString, Value>> tableOf(const QList<GardenPlant> &plants, Of of)
{
    // A list instead of a map keeps the keys in order of first appearance, which sets the segment
    // order from left to right.
    QList<std::pair<QString, Value>> table;
    for (const GardenPlant &plant : plants) {
        const QString key = blossomColorKey(plant);
        // Plants without a colour enter no table, so the shares refer to the coloured plants
        // alone.
        if (key.isEmpty())
            continue;
        auto found = std::find_if(table.begin(), table.end(), [&](const auto &entry) { return entry.first == key; });
        // "Red" with 2 copies followed by " red" with 3 ends as one entry, "red" with 5.
        if (found == table.end())
            table.append({key, of(plant)});
        else
            found->second += of(plant);
    }
    return table;
}

} // namespace

QString blossomColorKey(const GardenPlant &plant)
{
    const auto &color = plant.plant().blossom_color();
    return color ? color->toLower().trimmed() : QString();
}

QList<std::pair<QString, qint64>> countBlossomColorsWithCopies(const QList<GardenPlant> &plants)
{
    return tableOf<qint64>(plants, [](const GardenPlant &p) { return p.fields().copies; });
}

QList<std::pair<QString, double>> calculateBlossomColorAreas(const QList<GardenPlant> &plants)
{
    // An unknown occupied space counts as 0, yet its colour still gets an entry and so a segment.
    return tableOf<double>(plants, [](const GardenPlant &p) { return p.occupiedSpace().value_or(0.0); });
}

int blossomSegmentWeight(double fraction)
{
    // The lower limit keeps tiny shares visible: 0.004 truncates to 0 and becomes 1. Weights need
    // not add up to 100; three equal thirds give 33 each, 99 together.
    return std::clamp(int(fraction * 100.0), 1, 100);
}

QVariantList blossomColorSegments(const QList<GardenPlant> &plants, bool byArea)
{
    QVariantList segments;
    auto segment = [](const QString &key, double fraction, const QString &label, const QString &title) {
        return QVariantMap{{u"key"_qs, key},
                           {u"weight"_qs, blossomSegmentWeight(fraction)},
                           {u"color"_qs, QColor::fromRgba(services::getColorFromName(key))},
                           {u"label"_qs, label},
                           {u"title"_qs, title}};
    };
    if (byArea) {
        const auto table = calculateBlossomColorAreas(plants);
        double total = 0.0;
        for (const auto &entry : table)
            total += entry.second;
        // If no area is known the total is 0, so each fraction is 0 and all segments get the equal
        // weight 1. The label is rounded to whole metres while the title keeps one decimal: 12.34
        // gives "12 m²" and "12.3 m²".
        for (const auto &[key, area] : table)
            segments.append(segment(key, total > 0.0 ? area / total : 0.0, QString::number(area, 'f', 0) + u" m²"_qs,
                                    QString::number(area, 'f', 1) + u" m²"_qs));
    } else {
        const auto table = countBlossomColorsWithCopies(plants);
        qint64 total = 0;
        for (const auto &entry : table)
            total += entry.second;
        for (const auto &[key, copies] : table)
            segments.append(segment(key, total >= 1 ? double(copies) / double(total) : 0.0, QString::number(copies),
                                    QString::number(copies)));
    }
    return segments;
}

QList<GardenPlant> plantsOfBlossomColor(const QList<GardenPlant> &plants, const QString &key)
{
    QList<GardenPlant> matching;
    for (const GardenPlant &plant : plants) {
        // The key must already be normalised, as "Red" would match nothing. An empty key picks the
        // plants without a colour.
        if (blossomColorKey(plant) == key)
            matching.append(plant);
    }
    return matching;
}

} // namespace hortana::presentation
