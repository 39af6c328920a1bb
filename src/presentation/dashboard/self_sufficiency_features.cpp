// The self-sufficiency features of a garden.
#include "presentation/dashboard/self_sufficiency_features.h"

#include "domain/core/json_decoders.h"
#include "services/statistics/feature_collector.h"
#include "services/statistics/garden_plant_stats_service.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QVariantMap>

namespace hortana::presentation {

using domain::GardenPlant;
using services::FeatureCollector;

namespace {

// Measures how far a garden's living plants cover a fixed set of edible, medicinal and other uses,
// and finds the plants behind one use. The tables fix the names looked for, their icons and their
// order. selfSufficiencyGroups filters the living plants, folds them into one parsed
// SpeciesFeatures per species with a plant count, and has group() turn each table into values for
// display. gardenPlantsWithFeature applies the same has() test plant by plant, so its result
// matches an icon's count as long as plants sharing an id carry the same lists.
FeatureTable table(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    FeatureTable t;
    for (const auto &[name, icon] : rows)
        t.append({QString::fromLatin1(name), u"assets/icons/"_qs + QString::fromLatin1(icon)});
    return t;
}


// One species' feature lists, read once: a garden repeats its species many times and each
// list is a JSON text.
struct SpeciesFeatures
{
    QStringList edibleParts;
    QStringList edibleUse;
    QStringList medicine;
    QStringList specific;
    // Set when the edible_raw text is "true" in any letter case; a missing text leaves it false.
    bool raw = false;
    bool poison = false;

    // Copies out everything it needs and keeps no reference to the plant, so the result may
    // outlive it.
    explicit SpeciesFeatures(const domain::Plant &species)
        : edibleParts(domain::parseListField(species.edible_parts()))
        , edibleUse(domain::parseListField(species.edible_use()))
        , medicine(domain::parseListField(species.medicine_use()))
        , specific(domain::parseListField(species.specificuse()))
        , raw(species.edible_raw() && species.edible_raw()->toLower() == u"true")
        , poison(isPoisonous(species))
    {
    }

    // Looks the name up in every list, whichever group it belongs to, and is case-sensitive. "Raw"
    // and "Poison" are answered from the flags unless the edible lists already contain the name.
    [[nodiscard]] bool has(const QString &name) const
    {
        // Built on the first call and kept, since has() runs for each pairing of feature and
        // species.
        static const QSet<QString> edible = [] {
            QSet<QString> names;
            for (const auto &row : edibleFeatureTable())
                names.insert(row.first);
            return names;
        }();
        // An edible part counts only if the edible table has a row for it; a part without a row
        // falls through to the other lists.
        if (edible.contains(name) && edibleParts.contains(name))
            return true;
        if (edibleUse.contains(name))
            return true;
        if (name == u"Raw")
            return raw;
        if (name == u"Poison")
            return poison;
        return medicine.contains(name) || specific.contains(name);
    }
};

// The living plants' species with the number of garden plants of each.
using SpeciesCounts = QList<std::pair<SpeciesFeatures, qsizetype>>;

// Plants with ids 7, 7, 0, 0 and 9 give four entries: 7 with a count of 2, two separate entries
// with a count of 1, and 9 with a count of 1. Only the first plant of an id has its lists parsed;
// later ones just raise the count.
SpeciesCounts speciesCounts(const QList<GardenPlant> &living)
{
    SpeciesCounts counts;
    // Holds positions, not pointers, because the list may move its entries as it grows.
    QHash<qint64, qsizetype> indexOf;
    for (const GardenPlant &plant : living) {
        const qint64 id = plant.plant().plantId();
        // A plant without a catalogue id stands for itself.
        if (const auto found = indexOf.constFind(id); id > 0 && found != indexOf.cend()) {
            ++counts[*found].second;
            continue;
        }
        // Must come before the append: the size at this moment is the index the new entry will
        // get.
        if (id > 0)
            indexOf.insert(id, counts.size());
        counts.append({SpeciesFeatures(plant.plant()), 1});
    }
    return counts;
}

// Two sources feed each icon: "present" comes from the set passed in, which covers this group's
// own lists, while "count" asks has(), which searches all lists. The number of features found is
// passed in too and is not derived from either.
QVariantMap group(const QString &id, const QString &titleKey, const FeatureTable &features, const QSet<QString> &present,
                  qsizetype found, const SpeciesCounts &species)
{
    QVariantList icons;
    for (const auto &[name, icon] : features) {
        qsizetype count = 0;
        // Inside this loop "features" means the species' lists and hides the table parameter of
        // the same name.
        for (const auto &[features, plants] : species)
            count += features.has(name) ? plants : 0;
        icons.append(QVariantMap{{u"name"_qs, name},
                                 {u"icon"_qs, icon},
                                 {u"present"_qs, present.contains(name)},
                                 {u"count"_qs, count},
                                 {u"tooltipKey"_qs, u"t"_qs + name.toUpper()}});
    }
    // Poison is not something to complete, so its total is 0 and its fraction stays 0; this also
    // avoids a division by zero. For the edible table with its 16 rows, 8 found give 0.5 and the
    // colour 0xFFFF9800.
    const qsizetype total = id == u"poison" ? 0 : features.size();
    const double fraction = total > 0 ? double(found) / double(total) : 0.0;
    return {{u"group"_qs, id},     {u"titleKey"_qs, titleKey},
            {u"found"_qs, found},  {u"total"_qs, total},
            {u"fraction"_qs, fraction}, {u"color"_qs, QColor::fromRgba(featureProgressColor(fraction))},
            {u"icons"_qs, icons}};
}

} // namespace

const FeatureTable &edibleFeatureTable()
{
    // Names must be spelled exactly as in the species' lists, because they are compared as they
    // stand. The number of rows is also the group's total, so a new row lowers the fraction of
    // every garden. "Raw" is the exception among the names: it is answered by a flag.
    static const FeatureTable t = table({{"Fruit", "g-fruits.png"}, {"Seed", "g-seeds.png"}, {"Sap", "g-sap.png"},
                                         {"Bark", "g-bark.png"}, {"Leaves", "g-shoots.png"}, {"Flower", "g-flower.png"},
                                         {"Root", "g-roots.png"}, {"Raw", "g-raw.png"}, {"Juice", "g-juice.png"},
                                         {"Flour", "g-flour.png"}, {"Oil", "g-oil.png"}, {"Nuts", "g-nuts.png"},
                                         {"Storage", "g-stroage.png"}, {"Spices", "g-spices.png"},
                                         {"Sugar", "g-sugar.png"}, {"Stimulants", "g-stimulants.png"}});
    return t;
}

const FeatureTable &medicinalFeatureTable()
{
    // Different names may share one icon, as "burns" and "inflammation" do; they still count as
    // separate rows. The names are matched against the medicine_use list.
    static const FeatureTable t = table(
        {{"parasites", "a-g-parasites.png"}, {"intestinal", "a-g-intestinal.png"}, {"urine", "a-g-urine.png"},
         {"heart", "a-l-heart.png"},         {"liver", "a-l-liver.png"},           {"gout", "a-l-gout.png"},
         {"pressure", "a-l-pressure.png"},   {"lymph", "a-lymph.png"},             {"skin", "a-haut.png"},
         {"stings", "a-h-stings.png"},       {"acne", "a-h-acne.png"},             {"burns", "a-h-burns.png"},
         {"inflammation", "a-h-burns.png"},  {"plaster", "a-h-plaster.png"},       {"immunsystem", "a-immunsystem.png"},
         {"fever", "a-i-fever.png"},         {"anemia", "a-i-anemia.png"},         {"cold", "a-i-cold.png"},
         {"cough", "a-i-cough.png"},         {"openings", "a-openings.png"},       {"eyes", "a-o-eyes.png"},
         {"mouth", "a-o-mouth.png"},         {"gender", "a-o-gender.png"},         {"desinfectant", "a-o-desinfectant.png"},
         {"special", "a-s-star.png"},       {"head", "a-s-star.png"},            {"bones", "a-s-star.png"},
         {"pain", "a-s-pain.png"},           {"sleep", "a-s-sleep.png"},           {"cancer", "a-s-cancer.png"},
         {"women", "a-s-women.png"}});
    return t;
}

const FeatureTable &otherUseFeatureTable()
{
    // Matched against the specificuse list. "ink" and "charcoal" share an icon but count
    // separately.
    static const FeatureTable t = table(
        {{"adhesive", "b3b-adhesive.png"},   {"construction", "b3b-construction.png"}, {"building", "b3bA-housebuilding.png"},
         {"household", "b1hAousehold.png"},  {"scent", "b4g-scent.png"},               {"firewood", "b1h-firewood.png"},
         {"rope", "b2k-rope.png"},           {"fiber", "b2k-fiber.png"},               {"handles", "b3b-handles.png"},
         {"compost", "b4g-compost.png"},     {"garden", "b4gA-gardening.png"},         {"erosion", "b4g-erosion.png"},
         {"diversity", "b4g-diversity.png"}, {"weaving", "b3b-weaving.png"},           {"illuminant", "b1h-illuminant.png"},
         {"ink", "b1h-ink-charcoal.png"},    {"charcoal", "b1h-ink-charcoal.png"},     {"clothing", "b2kA-clothes.png"},
         {"dye", "b2k-dye.png"},             {"tannin", "b2k-tannin.png"},             {"cosmetic", "b1h-cosmetic.png"},
         {"roof", "b3b-roofing.png"},        {"insulation", "b3b-insulation.png"},     {"washing", "b1h-washing.png"}});
    return t;
}

const FeatureTable &poisonFeatureTable()
{
    // The name has to stay equal to the one has() compares with and the one selfSufficiencyGroups
    // inserts, or the icon is never marked present.
    static const FeatureTable t = table({{"Poison", "g-poison4a.png"}});
    return t;
}

bool isPoisonous(const domain::Plant &plant)
{
    const auto &level = plant.poison_parts();
    if (!level)
        return false;
    bool ok = false;
    const int value = level->trimmed().toInt(&ok);
    // The level has to be a whole number of at least 2: " 2 " counts after trimming, while "1",
    // "1.5" and text that is no number do not.
    return ok && value > 1;
}

bool speciesHasFeature(const domain::Plant &species, const QString &name)
{
    // Parses the species' lists anew on each call, which adds up when asked for many plants;
    // speciesCounts avoids that by parsing once per species.
    return SpeciesFeatures(species).has(name);
}

// Each limit belongs to the next step, so exactly 0.3 already gives 0xFFFF9800. In practice the
// last colour needs a full table: even in the longest one, 30 of 31 is about 0.97 and stays below
// 0.99.
quint32 featureProgressColor(double fraction)
{
    if (fraction < 0.3)
        return 0xFFF44336;
    if (fraction < 0.6)
        return 0xFFFF9800;
    if (fraction < 0.99)
        return 0xFF8BC34A;
    return 0xFF017605;
}

QVariantList selfSufficiencyGroups(const domain::Garden &garden)
{
    const QList<GardenPlant> living = services::GardenPlantStatsService::alivePlants(garden.gardenPlants());
    const SpeciesCounts species = speciesCounts(living);
    // Collects the distinct names from the chosen lists over all living species. The lists are
    // picked by member pointer, so one helper serves groups that read one list as well as the
    // edible group, which reads two.
    const auto namesIn = [&species](std::initializer_list<QStringList SpeciesFeatures::*> lists) {
        QSet<QString> names;
        for (const auto &entry : species) {
            for (const auto list : lists) {
                for (const QString &name : entry.first.*list)
                    names.insert(name);
            }
        }
        return names;
    };
    QVariantList groups;
    const auto &all = garden.gardenPlants();
    // Tests all plants, not just the living ones. If the only poisonous plant is no longer alive,
    // the group still appears, but its icon is not present and has a count of 0.
    if (std::any_of(all.begin(), all.end(), [](const GardenPlant &p) { return isPoisonous(p.plant()); })) {
        QSet<QString> poison;
        if (std::any_of(species.begin(), species.end(), [](const auto &entry) { return entry.first.poison; }))
            poison.insert(u"Poison"_qs);
        groups.append(group(u"poison"_qs, u"tPOISON"_qs, poisonFeatureTable(), poison, 0, species));
    }
    QSet<QString> edible = namesIn({&SpeciesFeatures::edibleParts, &SpeciesFeatures::edibleUse});
    // Raw edibility is a flag and not necessarily a list entry, so the name has to be added by
    // hand for its icon to show as present.
    if (std::any_of(species.begin(), species.end(), [](const auto &entry) { return entry.first.raw; }))
        edible.insert(u"Raw"_qs);
    // The number found comes from FeatureCollector over the living plants, not from the size of
    // the set, which may also hold names without a row in the table.
    groups.append(group(u"edible"_qs, u"tEDIBLETEXT"_qs, edibleFeatureTable(), edible,
                        FeatureCollector::collectRelevantEdibleFeatures(living).size(), species));
    groups.append(group(u"medicinal"_qs, u"tMEDICINALTEXT"_qs, medicinalFeatureTable(),
                        namesIn({&SpeciesFeatures::medicine}),
                        FeatureCollector::collectRelevantMedicinalFeatures(living).size(), species));
    groups.append(group(u"other"_qs, u"tOTHERTEXT"_qs, otherUseFeatureTable(), namesIn({&SpeciesFeatures::specific}),
                        FeatureCollector::collectRelevantOtherUseFeatures(living).size(), species));
    return groups;
}

// Keeps the order of the living plants and returns each matching garden plant, so a species
// planted three times appears three times. A name that no species carries gives an empty list.
QList<GardenPlant> gardenPlantsWithFeature(const domain::Garden &garden, const QString &name)
{
    QList<GardenPlant> matching;
    for (const GardenPlant &plant : services::GardenPlantStatsService::alivePlants(garden.gardenPlants())) {
        if (speciesHasFeature(plant.plant(), name))
            matching.append(plant);
    }
    return matching;
}

} // namespace hortana::presentation
