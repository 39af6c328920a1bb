// Per-slot figures of the blossom, pollinator and nutrient charts.
#include "services/statistics/seasonal_charts.h"

#include "services/statistics/garden_plant_stats_service.h"
#include "services/statistics/season_slots.h"
#include "services/statistics/tree_yield.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <bitset>
#include <cmath>

namespace hortana::services {

using domain::GardenPlant;

quint32 getColorFromName(const QString &word)
{
    static const QHash<QString, quint32> colors{
        {u"weiß"_qs, 0xFFFFFFFF}, {u"weiss"_qs, 0xFFFFFFFF},  {u"rot"_qs, 0xFFF44336},   {u"blau"_qs, 0xFF2196F3},
        {u"gelb"_qs, 0xFFFFEB3B}, {u"hellgelb"_qs, 0xFFFFF597}, {u"grün"_qs, 0xFF4CAF50}, {u"lila"_qs, 0xFF9C27B0},
        {u"orange"_qs, 0xFFFF9800}, {u"rosa"_qs, 0xFFE91E63}, {u"pink"_qs, 0xFFE91E63},  {u"braun"_qs, 0xFF795548},
        {u"violett"_qs, 0xFF673AB7}};
    return colors.value(word, 0xFF9E9E9E);
}

BlossomAreaChart BlossomAreaChart::compute(const QList<GardenPlant> &plants)
{
    BlossomAreaChart chart;
    SlotListCache slotLists;
    for (const GardenPlant &plant : plants) {
        const auto &colorWord = plant.plant().blossom_color();
        const auto &months = plant.plant().blossom_months();
        if (!colorWord || !months)
            continue;
        const qint64 copies = plant.fields().copies;
        // Without a diameter each specimen stands for one square metre.
        const double weight = plant.occupiedSpace().value_or(copies > 0 ? double(copies) : 1.0);
        const quint32 color = getColorFromName(colorWord->toLower().trimmed());
        for (int slot : slotLists.validSlots(months)) {
            auto it = std::find_if(chart.values.begin(), chart.values.end(),
                                   [color](const auto &entry) { return entry.first == color; });
            if (it == chart.values.end()) {
                chart.values.append({color, SlotValues{}});
                it = chart.values.end() - 1;
            }
            it->second[size_t(slot)] += weight;
        }
    }
    double top = 0.0;
    for (int slot = 0; slot < SeasonSlots::slotCount; ++slot)
        top = std::max(top, chart.slotTotal(slot));
    chart.yMax = top > 0.0 ? top : 1.0;
    return chart;
}

QList<std::pair<quint32, SlotValues>> BlossomAreaChart::stackingOrder() const
{
    QList<std::pair<quint32, SlotValues>> sorted = values;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return sorted;
}

double BlossomAreaChart::slotTotal(int slot) const
{
    double total = 0.0;
    for (const auto &entry : values)
        total += entry.second[size_t(slot)];
    return total;
}

double BlossomAreaChart::rodHeight(int slot, double chartHeight) const
{
    return slotTotal(slot) / (1.05 * yMax) * chartHeight;
}

NectarPollenHoneyChart NectarPollenHoneyChart::compute(const QList<GardenPlant> &plants)
{
    NectarPollenHoneyChart chart;
    std::array<AreaWeightedMean, SeasonSlots::slotCount> nectar, pollen;
    const int currentYear = QDate::currentDate().year();
    SlotListCache slotLists;
    for (const GardenPlant &plant : plants) {
        // A plant counts once in each slot its blossom list names.
        std::bitset<SeasonSlots::slotCount> inSlot;
        for (int slot : slotLists.validSlots(plant.plant().blossom_months()))
            inSlot.set(size_t(slot));
        if (inSlot.none())
            continue;
        const double n = double(plant.plant().nectar().value_or(0));
        const double p = double(plant.plant().pollen().value_or(0));
        const double area = plant.occupiedSpace().value_or(0.0);
        const auto age = TreeYield::ageInYear(plant, currentYear);
        const double honey = n * n * n * TreeYield::honeyKgPerNectarCubedPerM2 * area
                             * TreeYield::maturity(age ? double(*age) : 1.0, double(plant.plant().fruits_after_years()));
        for (size_t slot = 0; slot < inSlot.size(); ++slot) {
            if (!inSlot.test(slot))
                continue;
            nectar[slot].add(n, area);
            pollen[slot].add(p, area);
            chart.honey[slot] += honey;
        }
    }
    double top = 1.0;
    for (size_t slot = 0; slot < nectar.size(); ++slot) {
        chart.nectar[slot] = nectar[slot].value();
        chart.pollen[slot] = pollen[slot].value();
        top = std::max({top, chart.nectar[slot], chart.pollen[slot], chart.honey[slot]});
    }
    chart.yMax = 1.2 * top;
    return chart;
}

MacroCalorieChart MacroCalorieChart::compute(const QList<GardenPlant> &plants)
{
    MacroCalorieChart chart;
    SlotListCache slotLists;
    for (const GardenPlant &plant : plants) {
        const QList<int> &slotList = slotLists.validSlots(plant.plant().harvestmonth_fruit());
        if (slotList.isEmpty())
            continue;
        // The year's nutrients spread evenly over the harvest slotList; a repeated slot gets its share again.
        const double n = double(slotList.size());
        const double carbs = plant.carbohydrates() / n * 4.0;
        const double fat = plant.fat() / n * 9.0;
        const double protein = plant.protein() / n * 4.0;
        for (int slot : slotList) {
            chart.carbsKcal[size_t(slot)] += carbs;
            chart.fatKcal[size_t(slot)] += fat;
            chart.proteinKcal[size_t(slot)] += protein;
        }
    }
    double top = 0.0;
    for (int slot = 0; slot < SeasonSlots::slotCount; ++slot)
        top = std::max(top, chart.slotTotal(slot));
    chart.yMax = std::ceil(std::max(top, gridStepKcal) / gridStepKcal) * gridStepKcal;
    return chart;
}

double MacroCalorieChart::slotTotal(int slot) const
{
    const size_t s = size_t(slot);
    return carbsKcal[s] + fatKcal[s] + proteinKcal[s];
}

QString formatKcal(double kcal)
{
    const qint64 rounded = qint64(std::round(kcal));
    const QString digits = QString::number(rounded < 0 ? -rounded : rounded);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char('.');
        grouped += digits[i];
    }
    return rounded < 0 ? QLatin1Char('-') + grouped : grouped;
}

} // namespace hortana::services
