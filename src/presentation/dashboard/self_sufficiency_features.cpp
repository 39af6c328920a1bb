// The self-sufficiency features of a garden.
#include "presentation/dashboard/self_sufficiency_features.h"

#include "domain/core/json_decoders.h"
#include "services/statistics/feature_collector.h"
#include "services/statistics/garden_plant_stats_service.h"

#include <QColor>
#include <QSet>
#include <QVariantMap>

namespace hortana::presentation {

using domain::GardenPlant;
using services::FeatureCollector;

namespace {

FeatureTable table(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    FeatureTable t;
    for (const auto &[name, icon] : rows)
        t.append({QString::fromLatin1(name), u"assets/icons/"_qs + QString::fromLatin1(icon)});
    return t;
}

QSet<QString> namesIn(const QList<GardenPlant> &plants, std::initializer_list<const std::optional<QString> &(domain::Plant::*)() const> fields)
{
    QSet<QString> names;
    for (const GardenPlant &plant : plants) {
        for (const auto field : fields) {
            for (const QString &name : domain::parseListField((plant.plant().*field)()))
                names.insert(name);
        }
    }
    return names;
}

QVariantMap group(const QString &id, const QString &titleKey, const FeatureTable &features, const QSet<QString> &present,
                  qsizetype found, const QList<GardenPlant> &living)
{
    QVariantList icons;
    for (const auto &[name, icon] : features) {
        qsizetype count = 0;
        for (const GardenPlant &plant : living)
            count += speciesHasFeature(plant.plant(), name) ? 1 : 0;
        icons.append(QVariantMap{{u"name"_qs, name},
                                 {u"icon"_qs, icon},
                                 {u"present"_qs, present.contains(name)},
                                 {u"count"_qs, count},
                                 {u"tooltipKey"_qs, u"t"_qs + name.toUpper()}});
    }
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
    return ok && value > 1;
}

bool speciesHasFeature(const domain::Plant &species, const QString &name)
{
    static const QSet<QString> edible = [] {
        QSet<QString> names;
        for (const auto &row : edibleFeatureTable())
            names.insert(row.first);
        return names;
    }();
    if (edible.contains(name) && domain::parseListField(species.edible_parts()).contains(name))
        return true;
    if (domain::parseListField(species.edible_use()).contains(name))
        return true;
    if (name == u"Raw") {
        const auto &raw = species.edible_raw();
        return raw && raw->toLower() == u"true";
    }
    if (name == u"Poison")
        return isPoisonous(species);
    return domain::parseListField(species.medicine_use()).contains(name) ||
           domain::parseListField(species.specificuse()).contains(name);
}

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
    QVariantList groups;
    const auto &all = garden.gardenPlants();
    if (std::any_of(all.begin(), all.end(), [](const GardenPlant &p) { return isPoisonous(p.plant()); })) {
        QSet<QString> poison;
        if (std::any_of(living.begin(), living.end(), [](const GardenPlant &p) { return isPoisonous(p.plant()); }))
            poison.insert(u"Poison"_qs);
        groups.append(group(u"poison"_qs, u"tPOISON"_qs, poisonFeatureTable(), poison, 0, living));
    }
    QSet<QString> edible = namesIn(living, {&domain::Plant::edible_parts, &domain::Plant::edible_use});
    if (std::any_of(living.begin(), living.end(), [](const GardenPlant &p) {
            const auto &raw = p.plant().edible_raw();
            return raw && raw->toLower() == u"true";
        }))
        edible.insert(u"Raw"_qs);
    groups.append(group(u"edible"_qs, u"tEDIBLETEXT"_qs, edibleFeatureTable(), edible,
                        FeatureCollector::collectRelevantEdibleFeatures(living).size(), living));
    groups.append(group(u"medicinal"_qs, u"tMEDICINALTEXT"_qs, medicinalFeatureTable(),
                        namesIn(living, {&domain::Plant::medicine_use}),
                        FeatureCollector::collectRelevantMedicinalFeatures(living).size(), living));
    groups.append(group(u"other"_qs, u"tOTHERTEXT"_qs, otherUseFeatureTable(),
                        namesIn(living, {&domain::Plant::specificuse}),
                        FeatureCollector::collectRelevantOtherUseFeatures(living).size(), living));
    return groups;
}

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
